// The grid's column kinds; declared in stringcolumns.h.
#include "stringcolumns.h"

#include <QLineEdit>

namespace matchwright::app {

TStringColumn::TStringColumn(QObject* AParent)
    : TStringColumn(AParent, Qt::AlignLeading | Qt::AlignVCenter) {}

TStringColumn::TStringColumn(QObject* AParent, Qt::Alignment AAlignment)
    : QStyledItemDelegate(AParent), FAlignment(AAlignment) {}

QWidget* TStringColumn::createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption,
                                     const QModelIndex& AIndex) const {
    QWidget* editor = QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
    // Text cells are edited in a line edit (Qt's factory default for strings).
    // The cells show results: the editor lets the user select and copy a
    // part of one, never change it.
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setAlignment(FAlignment);
        edit->setReadOnly(true);
    }
    return editor;
}

void TStringColumn::initStyleOption(QStyleOptionViewItem* AOption,
                                    const QModelIndex& AIndex) const {
    QStyledItemDelegate::initStyleOption(AOption, AIndex);
    AOption->displayAlignment = FAlignment;
}

TStringColumn_Center::TStringColumn_Center(QObject* AParent)
    : TStringColumn(AParent, Qt::AlignCenter) {}

TStringColumn_Right::TStringColumn_Right(QObject* AParent)
    : TStringColumn(AParent, Qt::AlignTrailing | Qt::AlignVCenter) {}

}  // namespace matchwright::app
