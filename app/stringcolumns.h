// The grid's column kinds. In Qt terms a column's kind is its item delegate:
// it draws the column's cells and creates the editor a cell is edited in.
//
// TStringColumn is the plain string column: text and editor aligned to the
// leading edge. TStringColumn_Center and TStringColumn_Right differ from it
// only in the alignment, centred and trailing, which their cell editor uses
// and which the cells are drawn with, so that a number reads the same while
// it is shown and while it is edited. The editor is read-only: a cell can be
// opened to select and copy part of its text, not to change it.
#pragma once

#include <QStyledItemDelegate>

namespace matchwright::app {

class TStringColumn : public QStyledItemDelegate {
public:
    explicit TStringColumn(QObject* AParent);

    Qt::Alignment Alignment() const { return FAlignment; }

    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption,
                          const QModelIndex& AIndex) const override;

protected:
    TStringColumn(QObject* AParent, Qt::Alignment AAlignment);
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override;

private:
    Qt::Alignment FAlignment;
};

class TStringColumn_Center : public TStringColumn {
public:
    explicit TStringColumn_Center(QObject* AParent);
};

class TStringColumn_Right : public TStringColumn {
public:
    explicit TStringColumn_Right(QObject* AParent);
};

}  // namespace matchwright::app
