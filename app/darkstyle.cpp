// The dark style sheet; declared in darkstyle.h.
//
// Qt configures a widget's inactive palette from the rule of its enabled
// state, so the selection colours below hold for an unfocused memo too;
// only the disabled state gets its own, dimmer rules.
#include "darkstyle.h"

namespace matchwright::app {

// Supplies the dark theme as one Qt style sheet, and the colours for matches, groups, hover and
// empty matches that a style sheet rule cannot pick by number or position. The functions do not
// call each other, keep no changing state and can be called in whatever order. The sheet works
// from general to specific: the QWidget rule sets text colour and size for every control, and
// rules for a class, a state or an object name override it. MatchColor and GroupColor turn a
// number into a colour by remainder, so equal numbers give equal colours.
QString DarkStyleSheet() {
    // The raw string ends at the first closing parenthesis followed by a double quote, so the
    // sheet must not contain that pair. The edit text and selection colours are written out here
    // and not taken from kEditTextColor and kSelectionColor, so a change to either has to be made
    // in both places. Rules with a # match a widget's object name: renaming btnStop, pnlHeader or
    // edExpression drops its rule without a message. An object name outweighs states, so btnStop
    // stays red although the general pressed and disabled rules also match it.
    return QStringLiteral(R"(
QMainWindow, QDialog, QMessageBox {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3b3d40, stop:1 #2b2c2e);
}
QWidget {
    color: #d6d6d6;
    font-size: 9pt;
}
QWidget:disabled {
    color: #7c7c7c;
}
QWidget#pnlHeader {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4a4c50, stop:1 #35373a);
    border-bottom: 1px solid #1c1c1d;
}
QLabel {
    background: transparent;
}

QLineEdit, QPlainTextEdit {
    color: #eaeaea;
    background: #1e1f21;
    border: 1px solid #5a5c60;
    border-radius: 2px;
    selection-background-color: #2f65a8;
    selection-color: #ffffff;
}
QLineEdit {
    padding: 0px 3px;
}
QLineEdit:focus, QPlainTextEdit:focus {
    border: 1px solid #5b8fd0;
}
QLineEdit:disabled, QPlainTextEdit:disabled {
    color: #8a8a8a;
    background: #2a2b2d;
}
QPlainTextEdit {
    font-family: "DejaVu Sans Mono", monospace;
}
QLineEdit#edExpression {
    font-family: "DejaVu Sans Mono", monospace;
}

QPushButton, QToolButton {
    color: #f2f2f2;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #54575c, stop:0.5 #45474b, stop:1 #393b3f);
    border: 1px solid #232426;
    border-radius: 3px;
}
QPushButton {
    padding: 2px 8px;
}
QToolButton {
    padding: 1px 6px;
}
QPushButton:hover, QToolButton:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5e6166, stop:0.5 #4d5054, stop:1 #404246);
}
QPushButton:pressed, QToolButton:pressed, QToolButton:checked {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #38393c, stop:1 #4c4e52);
}
QPushButton:focus, QPushButton:default {
    border: 1px solid #5b8fd0;
}
QPushButton:disabled, QToolButton:disabled {
    color: #7c7c7c;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #47494c, stop:1 #3a3b3e);
    border: 1px solid #2c2d2f;
}

QToolButton#btnStop {
    color: #ffffff;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #b04a4a, stop:1 #8a3030);
    border: 1px solid #401818;
    border-radius: 3px;
    padding: 0px 10px;
    font-size: 8pt;
}
QToolButton#btnStop:hover {
    background: #c85a5a;
}
QProgressBar {
    background: #26272a;
    border: 1px solid #5a5c60;
    border-radius: 2px;
}
QProgressBar::chunk {
    background: #5b8fd0;
}

QCheckBox {
    spacing: 6px;
    background: transparent;
}
QCheckBox::indicator {
    width: 11px;
    height: 11px;
    padding: 2px;
    border: 1px solid #8a8d92;
    border-radius: 2px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #202123, stop:1 #35373a);
    background-clip: border;
}
QCheckBox::indicator:hover {
    border: 1px solid #b4b8be;
}
QCheckBox::indicator:checked {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #7fb2f0, stop:1 #3f7bc4);
    background-clip: content;
}
QCheckBox::indicator:disabled {
    border: 1px solid #55575b;
}
QCheckBox::indicator:checked:disabled {
    background: #56616e;
    background-clip: content;
}
QCheckBox:focus {
    color: #ffffff;
}

QTableView {
    color: #eaeaea;
    background: #202123;
    alternate-background-color: #26272a;
    gridline-color: #3f4145;
    border: none;
    selection-background-color: #2f65a8;
    selection-color: #ffffff;
}
QTableView QLineEdit {
    border: 1px solid #5b8fd0;
    border-radius: 0px;
    padding: 0px 2px;
}
QHeaderView {
    background: #2f3033;
}
QHeaderView::section {
    color: #e0e0e0;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #56585d, stop:1 #3e4044);
    border: none;
    border-right: 1px solid #2a2b2d;
    border-bottom: 1px solid #1c1c1d;
    padding: 1px 2px;
    font-size: 8pt;
}
QTableCornerButton::section {
    background: #3e4044;
    border: none;
}

QSplitter::handle {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #55575b, stop:1 #2a2b2d);
}
QSplitter::handle:hover {
    background: #5b8fd0;
}

QStatusBar {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #45474b, stop:1 #333538);
    border-top: 1px solid #1c1c1d;
}
QStatusBar::item {
    border: none;
}
QStatusBar QLabel {
    color: #d6d6d6;
    padding: 0px 4px;
}

QScrollBar:vertical {
    background: #26272a;
    width: 12px;
    margin: 0px;
}
QScrollBar:horizontal {
    background: #26272a;
    height: 12px;
    margin: 0px;
}
QScrollBar::handle:vertical {
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #6a6d72, stop:1 #505357);
    min-height: 20px;
    border-radius: 4px;
    margin: 2px;
}
QScrollBar::handle:horizontal {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6a6d72, stop:1 #505357);
    min-width: 20px;
    border-radius: 4px;
    margin: 2px;
}
QScrollBar::handle:hover {
    background: #7d8187;
}
QScrollBar::add-line, QScrollBar::sub-line {
    width: 0px;
    height: 0px;
    border: none;
    background: none;
}
QScrollBar::add-page, QScrollBar::sub-page {
    background: none;
}

QAbstractItemView, QGraphicsView, QTextEdit {
    color: #eaeaea;
    background: #202123;
    alternate-background-color: #26272a;
    border: 1px solid #3f4145;
    selection-background-color: #2f65a8;
    selection-color: #ffffff;
}
QTreeView::item:hover, QListView::item:hover {
    background: #2c3a4d;
}
QSpinBox, QComboBox {
    color: #eaeaea;
    background: #1e1f21;
    border: 1px solid #5a5c60;
    border-radius: 2px;
    padding: 0px 3px;
    selection-background-color: #2f65a8;
}
QSpinBox:focus, QComboBox:focus {
    border: 1px solid #5b8fd0;
}
QSpinBox:disabled, QComboBox:disabled {
    color: #8a8a8a;
    background: #2a2b2d;
}
QComboBox QAbstractItemView {
    color: #eaeaea;
    background: #2b2c2e;
    border: 1px solid #5a5c60;
    selection-background-color: #2f65a8;
}
QSlider::groove:horizontal {
    height: 4px;
    background: #1e1f21;
    border: 1px solid #5a5c60;
    border-radius: 2px;
}
QSlider::sub-page:horizontal {
    background: #3f7bc4;
    border-radius: 2px;
}
QSlider::handle:horizontal {
    width: 10px;
    margin: -5px 0px;
    border-radius: 3px;
    border: 1px solid #232426;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #b4b8be, stop:1 #7d8187);
}
QDockWidget {
    color: #e0e0e0;
}
QDockWidget::title {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4a4c50, stop:1 #35373a);
    padding: 3px 6px;
    border-bottom: 1px solid #1c1c1d;
}
QTabWidget::pane {
    border: none;
    border-top: 1px solid #1c1c1d;
}
QTabBar::tab {
    color: #c8c8c8;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #47494d, stop:1 #36383b);
    border: 1px solid #232426;
    border-bottom: none;
    padding: 3px 10px;
}
QTabBar::tab:selected {
    color: #ffffff;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a72b8, stop:1 #2a5c9a);
}
QTabBar::tab:hover:!selected {
    background: #55585d;
}

QMessageBox QLabel {
    color: #eaeaea;
}
QMessageBox QPushButton {
    min-width: 64px;
}
QToolTip {
    color: #eaeaea;
    background: #2b2c2e;
    border: 1px solid #5a5c60;
}
QMenuBar {
    color: #e0e0e0;
    background: #333538;
    border-bottom: 1px solid #1c1c1d;
}
QMenuBar::item {
    background: transparent;
    padding: 2px 8px;
}
QMenuBar::item:selected {
    background: #2f65a8;
}
QMenu {
    color: #e0e0e0;
    background: #2b2c2e;
    border: 1px solid #5a5c60;
}
QMenu::item:selected {
    background: #2f65a8;
}
QMenu::item:disabled {
    color: #7c7c7c;
}

QTreeView::item:selected, QListView::item:selected, QTableView::item:selected {
    color: #ffffff;
    background: #2f65a8;
}
QAbstractItemView:disabled {
    color: #8a8a8a;
}
QRadioButton {
    spacing: 6px;
    background: transparent;
}
QRadioButton::indicator {
    width: 11px;
    height: 11px;
    border: 1px solid #8a8d92;
    border-radius: 6px;
    background: #26272a;
}
QRadioButton::indicator:checked {
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #7fb2f0, stop:0.6 #3f7bc4, stop:0.7 #26272a);
}
QGroupBox {
    border: 1px solid #5a5c60;
    border-radius: 3px;
    margin-top: 1.2em;
    padding-top: 4px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    left: 8px;
    padding: 0px 3px;
}
QSpinBox::up-button, QSpinBox::down-button {
    width: 14px;
    background: #3e4044;
    border: none;
    border-left: 1px solid #5a5c60;
}
QSpinBox::up-arrow {
    width: 0px;
    height: 0px;
    border-left: 4px solid transparent;
    border-right: 4px solid transparent;
    border-bottom: 4px solid #d6d6d6;
}
QSpinBox::down-arrow {
    width: 0px;
    height: 0px;
    border-left: 4px solid transparent;
    border-right: 4px solid transparent;
    border-top: 4px solid #d6d6d6;
}
QComboBox::drop-down {
    width: 16px;
    border: none;
    border-left: 1px solid #5a5c60;
    background: #3e4044;
}
QComboBox::down-arrow {
    width: 0px;
    height: 0px;
    border-left: 4px solid transparent;
    border-right: 4px solid transparent;
    border-top: 5px solid #d6d6d6;
}
QSlider::groove:vertical {
    width: 4px;
    background: #1e1f21;
    border: 1px solid #5a5c60;
    border-radius: 2px;
}
QSlider::handle:vertical {
    height: 10px;
    margin: 0px -5px;
    border-radius: 3px;
    border: 1px solid #232426;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #b4b8be, stop:1 #7d8187);
}
QDockWidget::close-button, QDockWidget::float-button {
    background: transparent;
    border: none;
    padding: 1px;
}
QDockWidget::close-button:hover, QDockWidget::float-button:hover {
    background: #5b5e63;
}
QTabBar::scroller {
    width: 18px;
}
QTabBar QToolButton {
    padding: 0px;
}
QAbstractScrollArea::corner {
    background: #26272a;
    border: none;
}
QMenu::separator {
    height: 1px;
    background: #5a5c60;
    margin: 3px 6px;
}
QFileDialog QListView, QFileDialog QTreeView {
    border: 1px solid #3f4145;
}
QSizeGrip {
    background: transparent;
}
)");
}

// The parity of the number alone decides, so neighbours differ only if the caller numbers the
// matches consecutively. Leaving one out, say painting 3 next to 5, would give both the same
// colour.
QColor MatchColor(int AMatch) {
    // Matches 0, 2 and 4 come out brown, 1, 3 and 5 teal. Comparing with 0 and not with 1 matters
    // for negative numbers: -3 % 2 is -1 in C++, which still lands on the teal side. Both colours
    // keep their channels at 0x6b or below, so light text stands out on them.
    return AMatch % 2 == 0 ? QColor(0x6b, 0x55, 0x1c) : QColor(0x1c, 0x5a, 0x5e);
}

// Picks the tint by the group's number alone, so separate callers get the same colour for a group
// without sharing anything. After the sixth group the tints repeat, so groups 1 and 7 look alike.
QColor GroupColor(int AGroup) {
    // Built once, on the first call, and reused by later ones. The order of the entries is the
    // order of the groups, from group 1 at index 0. The index below has the number of entries
    // written into it, so adding or removing a tint means changing that line too.
    static const QColor kTints[] = {
        QColor(0x5d, 0x7f, 0x2c), QColor(0x8a, 0x46, 0x78), QColor(0x36, 0x6f, 0xa0),
        QColor(0xa0, 0x5a, 0x32), QColor(0x5e, 0x55, 0xa8), QColor(0x2f, 0x8a, 0x6a),
    };
    // Subtracting 1 maps group 1 to the first tint. Adding 600, a multiple of 6, leaves the
    // remainder as it is but keeps it from going negative: group 1 gives 600 % 6 = 0, group 6
    // gives 605 % 6 = 5, group 7 gives 606 % 6 = 0 again, and group 0 gives 599 % 6 = 5. This
    // holds down to -599; a smaller number would index before the table. With another table size,
    // 600 must become a multiple of that size.
    return kTints[(AGroup - 1 + 600) % 6];
}

// One fixed colour for whichever group is hovered, so it has to differ from all six group tints
// and both match colours. Its red channel, 0xc0, is higher than that of each of them.
QColor HoverColor() {
    return QColor(0xc0, 0x8a, 0x1a);
}

// Brighter than HoverColor in all three channels, which keeps the two ambers apart when both are
// in view. An empty match has no characters whose background could be tinted, so it needs a colour
// that shows on a thin mark.
QColor EmptyMatchColor() {
    return QColor(0xff, 0xb0, 0x30);
}

}  // namespace matchwright::app
