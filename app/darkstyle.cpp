// The dark style sheet; declared in darkstyle.h.
//
// Qt configures a widget's inactive palette from the rule of its enabled
// state, so the selection colours below hold for an unfocused memo too;
// only the disabled state gets its own, dimmer rules.
#include "darkstyle.h"

namespace matchwright::app {

QString DarkStyleSheet() {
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

QPushButton, QSlider::groove:horizontal {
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
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5b8fd0, stop:1 #2f65a8);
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
)");
}

QColor MatchColor(int AMatch) {
    return AMatch % 2 == 0 ? QColor(0x6b, 0x55, 0x1c) : QColor(0x1c, 0x5a, 0x5e);
}

QColor GroupColor(int AGroup) {
    static const QColor kTints[] = {
        QColor(0x5d, 0x7f, 0x2c), QColor(0x8a, 0x46, 0x78), QColor(0x36, 0x6f, 0xa0),
        QColor(0xa0, 0x5a, 0x32), QColor(0x5e, 0x55, 0xa8), QColor(0x2f, 0x8a, 0x6a),
    };
    return kTints[(AGroup - 1 + 600) % 6];
}

QColor HoverColor() {
    return QColor(0xc0, 0x8a, 0x1a);
}

}  // namespace matchwright::app
