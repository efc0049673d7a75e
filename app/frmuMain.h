// The main window TfrmMain (unit frmuMain): the user types a pattern, a text
// and options, presses Match, and sees the match selected in the text and
// the match and its groups in a five-column grid. NextMatch steps on; Escape
// turns the pattern into one that matches its own text literally.
//
// Layout at the design client size of 784 x 562: the header panel (130
// high) with the pattern edit, the buttons and the six option boxes placed at
// fixed positions and anchored; below it the memo and the grid, separated by
// a splitter; the status bar at the bottom. The controls carry their names as
// object names; tests and style rules find them by those names.
//
// All matching goes through the facade. Every handler runs inside Guarded,
// so an exception (an invalid pattern, say) reaches the application's report
// and never Qt's event loop.
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

#include "velregularexpressions.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTableWidget;

namespace matchwright::app {

// Object name of the "No match" box, by which tests find it.
inline constexpr const char* kNoMatchBoxName = "NoMatchBox";

class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* AParent = nullptr);
    ~TfrmMain() override;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    // Handlers; each takes the sender.
    void FormShow(QObject* Sender);
    void edExpressionChange(QObject* Sender);
    void meInputStringChange(QObject* Sender);
    void chb_Click(QObject* Sender);
    void btnEscapeClick(QObject* Sender);
    void btnMatchClick(QObject* Sender);
    void btnNextMatchClick(QObject* Sender);

    // One row, every cell empty.
    void ClearResultGrid();
    // Status text, grid and memo selection for Match; without success also
    // the modal "No match" box.
    void ShowMatchResult(bool ASuccess);

    void BuildControls();
    void ConnectHandlers();
    // The memo's lines joined by LF, nothing after the last: index i of this
    // text is position i of the memo.
    std::u16string SubjectText() const;
    void SetCell(int ARow, int ACol, const QString& AText);
    // Runs AStep with the header disabled; the header is enabled again and
    // the focus put back on every way out.
    void WithHeaderDisabled(const std::function<void()>& AStep);

    QWidget* pnlHeader = nullptr;
    QLabel* lblExpression = nullptr;
    QLineEdit* edExpression = nullptr;
    QPushButton* btnEscape = nullptr;
    QCheckBox* chbIgnoreCase = nullptr;
    QCheckBox* chbMultiLine = nullptr;
    QCheckBox* chbExplicitCapture = nullptr;
    QCheckBox* chbSingleLine = nullptr;
    QCheckBox* chbCompiled = nullptr;
    QCheckBox* chbIgnorePatternSpace = nullptr;
    QPushButton* btnMatch = nullptr;
    QPushButton* btnNextMatch = nullptr;
    QPlainTextEdit* meInputString = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTableWidget* sgMatchResult = nullptr;
    QStatusBar* sbStatus = nullptr;
    QLabel* lblSimpleText = nullptr;

    // The result shown at present; keeps the engine object of the last Match
    // press alive until the next press replaces it.
    facade::TMatch Match;
    // The show handler; FormShow removes it, so it runs once.
    std::function<void(QObject*)> FOnShow;
};

}  // namespace matchwright::app
