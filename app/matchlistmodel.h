// TMatchListModel: the list of all matches of the live search as a table
// model: number, position, length, text, and one column per group. A group
// that did not take part shows "—", an empty capture an empty cell, so the
// two stay apart. Positions are 1-based, as in the group grid.
//
// Cells are made when the view asks for them, so a list of ten thousand
// matches over a text of megabytes costs only the rows on screen.
#pragma once

#include <QAbstractTableModel>
#include <memory>

#include "livesearch.h"

namespace matchwright::app {

// What a group that did not take part shows.
inline constexpr char16_t kNoCapture[] = u"\u2014";

class TMatchListModel : public QAbstractTableModel {
public:
    explicit TMatchListModel(QObject* AParent = nullptr);

    // Shows AResult (null: nothing); the model shares it.
    void SetResult(std::shared_ptr<const TLiveResult> AResult);
    const TLiveResult* Result() const { return FResult.get(); }

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;

    // Group AGroup's text as a cell shows it: cut at a few hundred units,
    // line breaks as visible marks.
    static QString CellText(const TLiveResult& AResult, const TSpan& ASpan);

private:
    std::shared_ptr<const TLiveResult> FResult;  // null or Done/Stopped/RuntimeError
};

}  // namespace matchwright::app
