// The pieces of the Split pane: what Split cuts the live search's text into,
// taken from the live search's matches (the walk Split makes is the same
// Exec / ExecNext walk), and TSplitModel, the table that lists them: number,
// position, length and the piece itself, an empty piece marked as such.
// Pieces are numbered from 1 and positions are 1-based, as everywhere in the
// window (the match list, the debugger).
//
// Pieces are spans of the shared text, so a list over a text of megabytes
// holds no copies; cells are made when the view asks for them.
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "livesearch.h"

namespace matchwright::app {

// What an empty piece shows, in the interface's language.
QString EmptyPieceText();

// The pieces of AResult's text as Split makes them: the text between
// non-empty matches and after the last one, 0-based spans in order; none
// when nothing matched. When the result stopped at its cap, the rest after
// the last match found is left out, since later matches would cut it.
std::vector<TSpan> SplitPieces(const TLiveResult& AResult);

class TSplitModel : public QAbstractTableModel {
public:
    enum TColumn { colIndex, colPosition, colLength, colPiece, colCount };

    explicit TSplitModel(QObject* AParent = nullptr);

    // Lists the pieces of AResult (null, or an unfinished search: none).
    void SetResult(std::shared_ptr<const TLiveResult> AResult);
    const std::vector<TSpan>& Pieces() const { return FPieces; }

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;

private:
    std::shared_ptr<const TLiveResult> FResult;  // the text FPieces point into
    std::vector<TSpan> FPieces;
};

}  // namespace matchwright::app
