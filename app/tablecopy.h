// Copying rows of a table view: Ctrl+C (the platform's Copy key) puts the
// selected rows on the clipboard, a row per line, its cells separated by
// TABs, as spreadsheets and text editors take them.
#pragma once

#include <QString>

class QAbstractItemView;

namespace matchwright::app {

// The selected rows of AView as tab-separated text, top to bottom; every
// column of a row that has any cell selected.
QString SelectedRowsText(const QAbstractItemView* AView);

// Gives AView the Copy shortcut.
void InstallRowCopy(QAbstractItemView* AView);

}  // namespace matchwright::app
