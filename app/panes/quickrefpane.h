// TQuickRefPane, the Quick reference tool pane: every construct the engine
// accepts (quickrefdata.h), one row each with an example and its meaning,
// narrowed by a filter field that finds a construct by its syntax, its
// meaning, its kind ("Look-around", "Verbs", ...) and the names people call
// it ("lookbehind", "non-greedy", "backref"), in English and in the
// interface's language, hyphens and spaces aside. Double-clicking a row (or
// Enter on it) inserts the construct into the pattern at the caret, with the
// caret in the construct's first slot.
#pragma once

#include "toolpane.h"

class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace matchwright::app {

class TQuickRefFilter;

class TQuickRefPane : public TToolPane {
    Q_OBJECT

public:
    explicit TQuickRefPane(QWidget* AParent = nullptr);

    QString Title() const override;
    void SetInput(const TToolInput& AInput) override;

    // The rows the filter lets through.
    int VisibleCount() const;
    // The construct of visible row ARow, as the list shows it.
    QString VisibleConstruct(int ARow) const;
    // Inserts visible row ARow into the pattern, as a double-click does.
    void InsertVisibleRow(int ARow);

protected:
    void RetranslateUi() override;

private:
    void InsertRow(const QModelIndex& AIndex);

    QLineEdit* edFilter = nullptr;
    QTableView* tvReference = nullptr;
    QStandardItemModel* FModel = nullptr;
    TQuickRefFilter* FFilter = nullptr;
};

}  // namespace matchwright::app
