// Row copying; declared in tablecopy.h.
#include "tablecopy.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QShortcut>
#include <set>

namespace matchwright::app {

// Turns a view's selection into text and binds that to the Copy key; the ordered set reduces
// selected cells to distinct rows, so cells in rows 4, 1 and 4 give row 1, then row 4.
QString SelectedRowsText(const QAbstractItemView* AView) {
    const QAbstractItemModel* model = AView->model();
    if (model == nullptr || AView->selectionModel() == nullptr) return {};
    std::set<int> rows;
    for (const QModelIndex& index : AView->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    QStringList lines;
    for (int row : rows) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(row, c).data(Qt::DisplayRole).toString();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void InstallRowCopy(QAbstractItemView* AView) {
    auto* copy = new QShortcut(QKeySequence::Copy, AView);
    // Fires only while the view or a child of it has the focus, so other widgets keep their own
    // Copy.
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(copy, &QShortcut::activated, AView, [AView] {
        const QString text = SelectedRowsText(AView);
        // With nothing selected the clipboard keeps its content.
        if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
    });
}

}  // namespace matchwright::app
