// The main window TfrmMain (unit frmuMain): the user types a pattern, a text
// and options, and sees every match of the whole text highlighted as they
// type, a list of all matches beside the group grid, and compile errors
// under the pattern. Match selects the first match in the text and lists it
// and its groups in a five-column grid; NextMatch steps on; Escape turns the
// pattern into one that matches its own text literally.
//
// Layout at the design client size of 784 x 562 (below the menu bar): the
// header panel (130 high) with the pattern edit, the error line, the buttons
// and the option boxes placed at fixed positions and anchored; below it the
// memo and, side by side, the grid and the match list, separated from the
// memo by a splitter; the status bar at the bottom with the Match/No match
// field, the live search's field and, during a long search, a busy
// indicator and Stop. The controls carry their names as object names; tests
// and style rules find them by those names.
//
// Searching never runs on the window's thread. Every change of the pattern,
// the text or an option starts the live search after a short pause on one
// worker (TSearchWorker), superseding the search before it; Match and
// NextMatch run on a second worker with the header disabled, so the window
// keeps repainting and Stop stays reachable. Every handler runs inside
// Guarded, so an exception (an invalid pattern on Match, say) reaches the
// application's report and never Qt's event loop.
//
// What the window shows always belongs to the pattern, text and options in
// the fields: every change clears the group grid and the Match/No match
// field (and the file name it shows after File › Open) until the next
// search fills them again. The window speaks the interface's language
// (View › Language); on a change of language every text is put anew.
//
// The members are defined in three files: frmuMain.cpp builds the window
// and holds its handlers, frmuMain_search.cpp runs the searches and shows
// their results, frmuMain_texts.cpp holds the texts, menus and the session.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "livesearch.h"
#include "velregularexpressions.h"

class QActionGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTableView;
class QTableWidget;
class QTimer;
class QToolButton;

namespace matchwright::app {

// Object name of the "No match" box, by which tests find it.
inline constexpr const char* kNoMatchBoxName = "NoMatchBox";

// The pause after the last change before the live search starts, and how
// long a search runs before the busy indicator and Stop show.
inline constexpr int kLiveSearchDelayMs = 150;
inline constexpr int kBusyDelayMs = 500;
// Longer texts are not kept for the next run.
inline constexpr int kMaxSavedText = 1000000;
// Object name of the box that refuses a file, by which tests find it.
inline constexpr const char* kOpenErrorBoxName = "OpenTextError";
// The pattern and text the window opens with at its very first start.
inline constexpr const char16_t* kExamplePattern = u"(?<user>[\\w.]+)@(?<host>\\w+(?:\\.\\w+)+)";
inline constexpr const char16_t* kExampleText =
    u"Write to ann.lee@example.org or to bob@mail.example.com;\n"
    u"the old address bob(at)example.com no longer works.\n";

// Counts in the status bar: "10 000", thousands apart; Plural clamps a
// count to what tr()'s %n takes, and Spaced writes the count tr() put into
// AText the window's way.
QString Count(qlonglong AValue);
int Plural(qlonglong AValue);
QString Spaced(QString AText, qlonglong AValue);

class TErrorLine;
class TMatchHighlighter;
class TMatchListModel;
class TPatternDecorator;
class TPatternHistory;
class TSearchWorker;
class TToolsDock;

class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* AParent = nullptr);
    ~TfrmMain() override;

    // The dock of tool panes (replace preview, explanation, ...).
    TToolsDock* Tools() const { return FTools; }

    // The live search's result shown at present; null before the first.
    const TLiveResult* LiveResult() const { return FLiveResult.get(); }
    // A change waits for its live search, or the search runs.
    bool LiveSearchPending() const;

    // Puts the text of the file APath into the memo; a file that is not
    // UTF-8 or UTF-16 text gets a message and leaves the memo as it was.
    void OpenTextFile(const QString& APath);

protected:
    void changeEvent(QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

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
    // What the Match/No match field says: nothing, the Match button's
    // outcome, or the file just opened (FFileLabel).
    enum class TSimpleText { None, Match, NoMatch, File };
    void SetSimpleText(TSimpleText AWhat);
    // A change of pattern, text or options: nothing shown belongs to it yet.
    void ForgetShownResult();
    // Status text, grid and memo selection for Match; without success also
    // the modal "No match" box.
    void ShowMatchResult(bool ASuccess);

    // Live search: restarts the pause; when it ends, starts the search.
    void ScheduleLiveSearch();
    void StartLiveSearch();
    void ShowLiveResult(std::shared_ptr<const TLiveResult> AResult);
    // The live result's count, time and error, in the interface's language.
    void ShowLiveStatus();
    // Under IgnorePatternSpace, that a # in the pattern is a character.
    void ShowPatternHint();
    // The matches of [AFrom, ATo) for the highlighter, past a capped list.
    void StartRangeSearch(int AFrom, int ATo);
    // The live search's step counts in the status bar.
    void ShowSteps(const TLiveResult* AResult);
    // A row of the match list became current: select, scroll, show in grid.
    void ShowListedMatch(int ARow);
    // The Match and NextMatch buttons' search on the button worker; AFinish
    // runs on this thread with its result.
    void RunButtonSearch(std::function<TButtonResult()> ASearch,
                         std::function<void(const TButtonResult&)> AFinish);
    void FinishButtonSearch(const TButtonResult& AResult);
    void UpdateBusy();
    // The last pattern, text (up to kMaxSavedText), options, window geometry
    // and pattern history, kept in QSettings from one run to the next.
    void RestoreSession();
    void SaveSession();
    void StopClick();
    // The engine options of the option boxes.
    engine::TREOptions EngineOptions() const;
    // Selects [AStart, AStart + ALength) in the memo and scrolls it into view.
    void SelectInMemo(int AStart, int ALength);

    void BuildControls();
    void BuildMenus();
    // Every text the window sets itself, in the interface's language.
    void RetranslateUi();
    // The example of the first start.
    void ShowExample();
    // The tools dock, its menu and what its panes ask of the window.
    void BuildTools();
    void ConnectHandlers();
    // The memo's lines joined by LF, nothing after the last: index i of this
    // text is position i of the memo.
    std::u16string SubjectText() const;
    void SetCell(int ARow, int ACol, const QString& AText);
    // Disables the header (and makes the memo read-only) while a button's
    // search runs; EnableHeader undoes it and puts the focus back where it
    // was.
    void DisableHeader();
    void EnableHeader();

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
    QCheckBox* chbIgnoreWidth = nullptr;
    QCheckBox* chbIgnoreKana = nullptr;
    TErrorLine* lblError = nullptr;
    QPushButton* btnMatch = nullptr;
    QPushButton* btnNextMatch = nullptr;
    QPlainTextEdit* meInputString = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTableWidget* sgMatchResult = nullptr;
    QSplitter* Splitter2 = nullptr;  // grid | match list
    QTableView* lvMatches = nullptr;
    QStatusBar* sbStatus = nullptr;
    QLabel* lblSimpleText = nullptr;
    QLabel* lblMatchStats = nullptr;
    QLabel* lblSteps = nullptr;  // what the engine did for the live search
    QProgressBar* pbBusy = nullptr;
    QToolButton* btnStop = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuLanguage = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* actOpenText = nullptr;
    QAction* actQuit = nullptr;
    QAction* actAbout = nullptr;
    QActionGroup* FLanguages = nullptr;
    TSimpleText FSimpleText = TSimpleText::None;
    QString FFileLabel;  // "name (encoding)" of the file last opened

    TPatternDecorator* FPatternDecorator = nullptr;
    TPatternHistory* FHistory = nullptr;
    TMatchHighlighter* FHighlighter = nullptr;
    TMatchListModel* FMatchList = nullptr;
    TToolsDock* FTools = nullptr;
    QTimer* FLiveTimer = nullptr;  // the pause before the live search
    QTimer* FBusyTimer = nullptr;  // the delay before the busy indicator
    QPointer<QWidget> FFocusBeforeSearch;
    std::shared_ptr<const TLiveResult> FLiveResult;
    // The last live search's pattern, for the error line.
    std::u16string FLivePattern;
    engine::TREOptions FLiveOptions;

    // The result shown at present; keeps the engine object of the last Match
    // press alive until the next press replaces it.
    facade::TMatch Match;
    // The show handler; FormShow removes it, so it runs once.
    std::function<void(QObject*)> FOnShow;
    // The cancel flag of the Match button's engine object, which NextMatch
    // reuses; it outlives Match and the workers (declared before them).
    std::atomic<bool> FButtonCancel{false};
    // Declared last: destroyed first, they stop and join their threads
    // before anything their tasks refer to goes.
    std::unique_ptr<TSearchWorker> FLiveWorker;
    std::unique_ptr<TSearchWorker> FButtonWorker;
    std::unique_ptr<TSearchWorker> FRangeWorker;  // the highlighter's range searches
};

}  // namespace matchwright::app
