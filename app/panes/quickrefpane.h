// TQuickRefPane, the Quick reference tool pane: every construct the engine
// accepts (quickrefdata.h), one row each with an example and its meaning,
// narrowed by a filter field that searches these and the construct's kind
// ("Look-around", "Verbs", ...). Double-clicking a row (or Enter on it)
// inserts the construct into the pattern at the caret.
#pragma once

#include "toolpane.h"

class QLineEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace matchwright::app {

class TQuickRefPane : public TToolPane {
    Q_OBJECT

public:
    explicit TQuickRefPane(QWidget* AParent = nullptr);

    QString Title() const override;
    void SetInput(const TToolInput& AInput) override;

    // The rows the filter lets through.
    int VisibleCount() const;

private:
    void InsertRow(const QModelIndex& AIndex);

    QLineEdit* edFilter = nullptr;
    QTableView* tvReference = nullptr;
    QStandardItemModel* FModel = nullptr;
    QSortFilterProxyModel* FFilter = nullptr;
};

}  // namespace matchwright::app
