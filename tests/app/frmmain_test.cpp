// The trainer window driven as a user drives it, on Qt's offscreen
// platform: typing, clicking, keys, and the modal boxes it opens. The
// controls are found by their object names.
#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>
#include <vector>

#include "application.h"
#include "apptest.h"
#include "darkstyle.h"
#include "frmuMain.h"
#include "language.h"
#include "stringcolumns.h"

using matchwright::apptest::kPatience;

namespace {

// What a modal message box showed before it was closed.
struct TSeenBox {
    // The box's object name tells the kinds apart: tests hold it against kNoMatchBoxName or
    // kExceptionReportName.
    QString name;
    QString title;
    QString text;
    QMessageBox::Icon icon;
    int buttons;
};

// Watches for modal message boxes while it lives; records each one and
// closes it with its OK button, as the user would.
class TBoxCloser {
public:
    // A modal box runs its own event loop inside the call that opened it, so the test cannot close
    // it from the next statement. The timer also fires in that inner loop, and Poll closes the box
    // from there. A closer must therefore exist before the click or key that may open a box.
    TBoxCloser() {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
    }
    // A reference into this object: a caller that needs the list after the closer is gone must
    // copy it, as Click does by returning it by value.
    const std::vector<TSeenBox>& Seen() const { return FSeen; }

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The cast also gives null when no modal widget is active or when it is another kind of
        // dialog; such a dialog is left open.
        if (box == nullptr || !box->isVisible()) return;
        // Recorded before the box is closed, while its text and buttons can still be read.
        FSeen.push_back({box->objectName(), box->windowTitle(), box->text(), box->icon(),
                         static_cast<int>(box->buttons().size())});
        // A box without an OK button is rejected instead, so that its event loop ends and the test
        // goes on.
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }
    QTimer FTimer;
    std::vector<TSeenBox> FSeen;
};

// The five cells of a grid row as shown, in column order. A default TRow stands for a blank row,
// since a null and an empty QString compare equal.
struct TRow {
    QString index, name, value, position, length;
    // Compares the members one by one and also provides the != that the invalid pattern test uses.
    bool operator==(const TRow&) const = default;
};

// QCOMPARE finds this by argument lookup and prints a failing row as, say, {0||b|2|1}. It takes
// over the returned array and frees it.
char* toString(const TRow& r) {
    return QTest::toString(
        QStringLiteral("{%1|%2|%3|%4|%5}").arg(r.index, r.name, r.value, r.position, r.length));
}

}  // namespace

// Holds the main window's tests and their helpers. Each test gets a window of its own from init,
// so the tests share no state through it and can run in any order.
class TfrmMainTest : public matchwright::apptest::TWindowTest {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, and init and cleanup around each one.
    void initTestCase();
    void init();
    void cleanup();

    void controlsStandWhereTheTablePutsThem();
    void controlsHaveTheirKindsTextsAndStates();
    void windowIsCentredAndShowRunsOnce();
    void anchoredControlsFollowAResize();
    void splitterKeepsTheGridAtLeast64High();
    void gridHasItsColumnsAtFirstShow();
    void buttonsFollowTheStateTable();
    void matchFillsTheGridAndSelectsTheMatch();
    void groupsThatDidNotTakePartShowEmpty();
    void noMatchShowsTheBoxAndClearsTheResult();
    void lineBreaksCountAsOneCharacter();
    void nextMatchStepsThroughEmptyMatches();
    void selectionCountsUtf16Units();
    void optionBoxesReachTheEngine();
    void escapeQuotesThePattern();
    void invalidPatternReportsAndShowsNoStaleResult();
    void returnAndF3PressOnlyEnabledButtons();
    void tabGoesFromTopToBottom();
    void styleKeepsTextAndSelectionVisible();

private:
    // Controls are looked up at each call and not kept in fields, because the window they belong
    // to is replaced between tests.
    QTableWidget* Grid() const { return Find<QTableWidget>("sgMatchResult"); }
    QPushButton* MatchButton() const { return Find<QPushButton>("btnMatch"); }
    QPushButton* NextButton() const { return Find<QPushButton>("btnNextMatch"); }
    QString Status() const { return Find<QLabel>("lblSimpleText")->text(); }

    // Types a new pattern as the user does: select all, then type over the
    // selection. Unlike the base's TypePattern there is no Delete first, so the
    // state table never sees an empty pattern between the old and the new one.
    void TypePattern(const QString& AText) {
        Pattern()->selectAll();
        // An empty string would send no key at all and leave the old pattern in place, still
        // selected; Delete removes it.
        if (AText.isEmpty())
            QTest::keyClick(Pattern(), Qt::Key_Delete);
        else
            QTest::keyClicks(Pattern(), AText);
    }
    // Clicks a button, waits until the search it started is over (the
    // header is enabled again) and answers the boxes that opened meanwhile.
    std::vector<TSeenBox> Click(QAbstractButton* AButton) {
        // Set up before the click, because a box may open while the click is still being handled.
        TBoxCloser closer;
        QTest::mouseClick(AButton, Qt::LeftButton);
        WaitForButtonSearch();
        return closer.Seen();
    }
    void WaitForButtonSearch() const {
        QWidget* header = Find<QWidget>("pnlHeader");
        // The waiting runs the event loop, so a closer alive in the caller can answer boxes
        // meanwhile. If the header is enabled already, the wait ends at once. A timeout gives a
        // warning here and leaves the failing to the checks that follow.
        if (!QTest::qWaitFor([&] { return header->isEnabled(); }, kPatience))
            qWarning("the button's search did not end");
        // Delivers what was queued while the header was being enabled, so that the checks see the
        // window settled.
        QCoreApplication::processEvents();
    }
    // The window's client area (below the menu bar) in window coordinates.
    QPoint ClientOrigin() const { return FWindow->centralWidget()->mapTo(FWindow.get(), QPoint()); }
    std::vector<TSeenBox> PressMatch() { return Click(MatchButton()); }
    std::vector<TSeenBox> PressNext() { return Click(NextButton()); }

    TRow Row(int r) const {
        auto cell = [&](int c) {
            // A cell without an item reads as empty, and so does a row outside the grid. Row(0)
            // equal to TRow{} thus does not prove that the row exists; the tests check rowCount
            // beside it.
            QTableWidgetItem* item = Grid()->item(r, c);
            return item ? item->text() : QString();
        };
        return {cell(0), cell(1), cell(2), cell(3), cell(4)};
    }
    // Selection start and length in the memo, in UTF-16 units.
    std::pair<int, int> Selection() const {
        // Counted from 0, while the grid's position column counts from 1: a match on the b of
        // "abc" is (1, 1) here and position 2 there. With nothing selected the length is 0 and the
        // start is the caret.
        const QTextCursor c = Memo()->textCursor();
        return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
    }
};

// The offscreen platform warns each time a window's size limits change;
// that says nothing about the window under test.
QtMessageHandler gPreviousHandler = nullptr;

void DropPlatformNoise(QtMsgType AType, const QMessageLogContext& AContext, const QString& AText) {
    if (AText.contains(QStringLiteral("does not support propagateSizeHints"))) return;
    // Everything else goes on to the handler that was there before, so warnings and failures still
    // reach the test log.
    gPreviousHandler(AType, AContext, AText);
}

void TfrmMainTest::initTestCase() {
    // The old handler is kept for forwarding. Nothing puts it back, so the filter also stays on
    // for the test classes that main runs afterwards.
    gPreviousHandler = qInstallMessageHandler(DropPlatformNoise);
}

// Every test starts as on a first run: settings cleared, a new window.
void TfrmMainTest::init() {
    OpenWindow();
}

void TfrmMainTest::cleanup() {
    // Qt Test also calls this after a failed check, which returns from the test early, so the
    // window is closed in that case too.
    CloseWindow();
}

void TfrmMainTest::controlsStandWhereTheTablePutsThem() {
    QCOMPARE(FWindow->centralWidget()->width(), 784);
    // The client height is the sum of the parts: 130 header, 290 memo, 3 handle, 120 grid and 19
    // status bar make 562. The origin's y adds what stands above the client area.
    QCOMPARE(FWindow->size(), QSize(784, 562 + ClientOrigin().y()));
    const struct {
        const char* name;
        QRect rect;  // in the window's client area
    } places[] = {
        {"pnlHeader", {0, 0, 784, 130}},
        {"edExpression", {16, 29, 673, 22}},
        {"btnEscape", {695, 29, 75, 22}},
        {"chbIgnoreCase", {16, 77, 116, 23}},
        {"chbMultiLine", {134, 77, 116, 23}},
        {"chbExplicitCapture", {252, 77, 116, 23}},
        {"chbSingleLine", {370, 77, 160, 23}},
        {"chbCompiled", {16, 100, 116, 23}},
        {"chbIgnorePatternSpace", {134, 100, 151, 23}},
        {"btnMatch", {641, 70, 129, 25}},
        {"btnNextMatch", {641, 99, 129, 25}},
        {"meInputString", {0, 130, 784, 290}},
        // The grid shares its place with the match list beside it.
        {"Splitter2", {0, 423, 784, 120}},
        {"sbStatus", {0, 543, 784, 19}},
    };
    // Controls sit in different parents, so each corner is first mapped to the window and then
    // moved by the client origin; pos() alone would give places relative to the parent.
    const auto clientRect = [&](QWidget* w) {
        return QRect(w->mapTo(FWindow.get(), QPoint(0, 0)) - ClientOrigin(), w->size());
    };
    for (const auto& p : places) QVERIFY2(clientRect(Find<QWidget>(p.name)) == p.rect, p.name);
    const QRect grid = clientRect(Grid());
    const QRect list = clientRect(Find<QWidget>("lvMatches"));
    QCOMPARE(grid.topLeft(), QPoint(0, 423));
    QCOMPARE(grid.height(), 120);
    QCOMPARE(list.top(), 423);
    // QRect's right edge is left + width - 1, so a list that ends at the edge of a 784 wide window
    // has 783.
    QCOMPARE(list.right(), 783);
    QVERIFY(grid.right() < list.left());
    QLabel* label = Find<QLabel>("lblExpression");
    QCOMPARE(label->pos(), QPoint(16, 9));
    QVERIFY(label->width() >= label->sizeHint().width());
    QVERIFY(!label->wordWrap());
    // The splitter's handle is the 3 units between memo and grid.
    QCOMPARE(Find<QSplitter>("Splitter1")->handleWidth(), 3);
    // Handle 1 is the one between the first and second widget; QSplitter keeps handle 0 hidden.
    QCOMPARE(Find<QSplitter>("Splitter1")->handle(1)->cursor().shape(), Qt::SizeVerCursor);
}

void TfrmMainTest::controlsHaveTheirKindsTextsAndStates() {
    QCOMPARE(FWindow->windowTitle(), QStringLiteral("Matchwright"));
    QCOMPARE(Find<QLabel>("lblExpression")->text(), QStringLiteral("Expression:"));
    QCOMPARE(Find<QPushButton>("btnEscape")->text(), QStringLiteral("Escape"));
    QCOMPARE(MatchButton()->text(), QStringLiteral("Match"));
    QCOMPARE(NextButton()->text(), QStringLiteral("NextMatch"));
    const std::pair<const char*, bool> boxes[] = {
        {"IgnoreCase", false}, {"MultiLine", true}, {"ExplicitCapture", false},
        {"SingleLine", false}, {"Compiled", false}, {"IgnorePatternSpace", false},
    };
    for (const auto& [text, ticked] : boxes) {
        // The object name is built from the caption, so one string checks both. The temporary
        // string lives until the call has returned, which keeps c_str valid for the lookup.
        auto* box = Find<QCheckBox>(("chb" + std::string(text)).c_str());
        QCOMPARE(box->text(), QString::fromLatin1(text));
        QCOMPARE(box->isChecked(), ticked);
    }
    QVERIFY(Pattern()->text().isEmpty());
    QVERIFY(Memo()->toPlainText().isEmpty());
    QVERIFY(Find<QStatusBar>("sbStatus")->isSizeGripEnabled());
    QVERIFY(Status().isEmpty());
}

void TfrmMainTest::windowIsCentredAndShowRunsOnce() {
    const QPoint screenCentre = FWindow->screen()->availableGeometry().center();
    const QPoint windowCentre = FWindow->frameGeometry().center();
    // Up to 2 pixels are allowed, since halving odd sizes rounds in both directions, across and
    // down.
    QVERIFY2(
        (screenCentre - windowCentre).manhattanLength() <= 2,
        qPrintable(
            QStringLiteral("window centre %1,%2").arg(windowCentre.x()).arg(windowCentre.y())));

    TypePattern(QStringLiteral("(a)"));
    PasteText(QStringLiteral("xa"));
    // A result has to be there before the window is hidden, or a second show that reset the grid
    // would go unnoticed.
    PressMatch();
    FWindow->hide();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    // A second show changes nothing: same columns, result and buttons.
    QCOMPARE(Grid()->columnCount(), 5);
    // One row for the whole match and one for the group (a).
    QCOMPARE(Grid()->rowCount(), 2);
    QVERIFY(MatchButton()->isEnabled());
    QVERIFY(NextButton()->isEnabled());
}

void TfrmMainTest::anchoredControlsFollowAResize() {
    // 200 wider and 100 higher than at first show, so the expected values below differ from the
    // first layout by 200 or 100, or not at all.
    FWindow->resize(984, 662 + ClientOrigin().y());
    QCoreApplication::processEvents();
    // The edit grows with the width, from 673 to 873; the buttons keep their size and move right
    // by 200, such as Escape from 695 to 895.
    QCOMPARE(Pattern()->geometry(), QRect(16, 29, 873, 22));
    QCOMPARE(Find<QWidget>("btnEscape")->geometry(), QRect(895, 29, 75, 22));
    QCOMPARE(MatchButton()->geometry(), QRect(841, 70, 129, 25));
    QCOMPARE(NextButton()->geometry(), QRect(841, 99, 129, 25));
    QCOMPARE(Find<QWidget>("chbSingleLine")->geometry(), QRect(370, 77, 160, 23));
    QCOMPARE(Find<QWidget>("pnlHeader")->height(), 130);
    // The memo takes the extra height; grid and status bar keep theirs.
    QCOMPARE(Memo()->height(), 390);
    QCOMPARE(Grid()->height(), 120);
    // The bar moves down by the 100 units, from 543 to 643. Its geometry is relative to the
    // window, so the client origin is added.
    QCOMPARE(Find<QWidget>("sbStatus")->geometry(), QRect(0, 643 + ClientOrigin().y(), 984, 19));
}

void TfrmMainTest::splitterKeepsTheGridAtLeast64High() {
    auto* splitter = Find<QSplitter>("Splitter1");
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // 300 down is more than the grid's whole 120, so the drag would squeeze it to nothing if its
    // minimum did not hold.
    QTest::mouseMove(handle, grip + QPoint(0, 300));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, 300));
    QCoreApplication::processEvents();
    QCOMPARE(Grid()->height(), 64);
    // The same limit must hold when the sizes are set by code: 10 is asked for and 64 is given.
    splitter->setSizes({400, 10});
    QCOMPARE(Grid()->height(), 64);
}

void TfrmMainTest::gridHasItsColumnsAtFirstShow() {
    QTableWidget* grid = Grid();
    // The widths are lower bounds, except for the value column, whose 472 is not checked: the grid
    // shares its row with the match list.
    const struct {
        const char* header;
        int width;
        Qt::Alignment alignment;
    } columns[] = {
        {"GroupIndex", 73, Qt::AlignCenter},
        {"GroupName", 84, Qt::AlignLeading | Qt::AlignVCenter},
        {"Item.Value", 472, Qt::AlignLeading | Qt::AlignVCenter},
        {"Item.Index", 68, Qt::AlignTrailing | Qt::AlignVCenter},
        {"Item.Length", 68, Qt::AlignTrailing | Qt::AlignVCenter},
    };
    QCOMPARE(grid->columnCount(), 5);
    const QFontMetrics header = grid->horizontalHeader()->fontMetrics();
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(grid->horizontalHeaderItem(c)->text(), QString::fromLatin1(columns[c].header));
        // At least the designed width, and never narrower than the header.
        if (c != 2) QVERIFY2(grid->columnWidth(c) >= columns[c].width, columns[c].header);
        QVERIFY2(
            grid->columnWidth(c) >= header.horizontalAdvance(grid->horizontalHeaderItem(c)->text()),
            columns[c].header);
        // The alignment comes from the column's delegate, so a column left with the plain delegate
        // gives null here and fails.
        auto* kind = dynamic_cast<matchwright::app::TStringColumn*>(grid->itemDelegateForColumn(c));
        QVERIFY(kind != nullptr);
        QCOMPARE(kind->Alignment(), columns[c].alignment);
    }
    QVERIFY(dynamic_cast<matchwright::app::TStringColumn_Center*>(grid->itemDelegateForColumn(0)));
    QVERIFY(dynamic_cast<matchwright::app::TStringColumn_Right*>(grid->itemDelegateForColumn(4)));
    // Before the first search the grid shows one blank row, the same state it returns to when a
    // result is outdated.
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->rowHeight(0), 21);
    QCOMPARE(Row(0), TRow{});

    // The cell editor takes its column's alignment.
    grid->setCurrentCell(0, 3);
    // The editor is created inside the grid, which is why findChild can reach it; before this call
    // there is no line edit to find.
    grid->editItem(grid->item(0, 3));
    auto* editor = grid->findChild<QLineEdit*>();
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->alignment(), Qt::AlignTrailing | Qt::AlignVCenter);
}

void TfrmMainTest::buttonsFollowTheStateTable() {
    // Just shown.
    QVERIFY(!MatchButton()->isEnabled());
    QVERIFY(!NextButton()->isEnabled());
    // No search starts, so the header stays enabled and the wait in Click ends at once.
    QVERIFY(PressMatch().empty());  // a disabled button does nothing
    QVERIFY(Status().isEmpty());

    TypePattern(QStringLiteral("b"));
    QVERIFY(MatchButton()->isEnabled());
    QVERIFY(!NextButton()->isEnabled());
    // Deletes the single b. An empty pattern must switch Match off again.
    QTest::keyClick(Pattern(), Qt::Key_Backspace);
    QVERIFY(!MatchButton()->isEnabled());
    QVERIFY(!NextButton()->isEnabled());

    TypePattern(QStringLiteral("b"));
    PasteText(QStringLiteral("abc"));
    PressMatch();
    QVERIFY(MatchButton()->isEnabled());
    QVERIFY(NextButton()->isEnabled());

    // Every change outdates the result.
    const std::function<void()> changes[] = {
        [&] {
            // The match is selected in the memo, so typing at once would replace the b. From the
            // end of the text the x is appended, "abcx", and the next round still finds a match.
            QTest::keyClick(Memo(), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(Memo(), Qt::Key_X);
        },
        [&] { QTest::mouseClick(Find<QCheckBox>("chbIgnoreCase"), Qt::LeftButton); },
        [&] { QTest::keyClicks(Pattern(), QStringLiteral("?")); },
    };
    for (const auto& change : changes) {
        // The changes add up from round to round, and each round needs a fresh match first, or
        // NextMatch would be disabled before the change was made.
        PressMatch();
        QVERIFY(NextButton()->isEnabled());
        change();
        QVERIFY(!NextButton()->isEnabled());
        QVERIFY(MatchButton()->isEnabled());
        // The grid and the status no longer show the old result.
        QCOMPARE(Grid()->rowCount(), 1);
        QCOMPARE(Row(0), TRow{});
        QCOMPARE(Status(), QString());
    }

    // A failed search leaves Match enabled, since pattern and text are still usable, but there is
    // no match to go on from.
    TypePattern(QStringLiteral("z"));
    PressMatch();
    QVERIFY(MatchButton()->isEnabled());
    QVERIFY(!NextButton()->isEnabled());
}

void TfrmMainTest::matchFillsTheGridAndSelectsTheMatch() {
    TypePattern(QStringLiteral("b"));
    PasteText(QStringLiteral("abc"));
    QVERIFY(PressMatch().empty());
    QCOMPARE(Status(), QStringLiteral("Match"));
    QCOMPARE(Grid()->rowCount(), 1);
    // The grid counts positions from 1, the memo's selection from 0, so the same b is 2 in the row
    // and 1 in the selection.
    QCOMPARE(Row(0), (TRow{"0", "", "b", "2", "1"}));
    QCOMPARE(Selection(), std::make_pair(1, 1));
    QCOMPARE(Memo()->textCursor().selectedText(), QStringLiteral("b"));
    // The header is disabled while a search runs; it has to come back, or the user could press
    // nothing more.
    QVERIFY(Find<QWidget>("pnlHeader")->isEnabled());
}

void TfrmMainTest::groupsThatDidNotTakePartShowEmpty() {
    TypePattern(QStringLiteral("(?<x>a)(b)?"));
    PasteText(QStringLiteral("ac"));
    PressMatch();
    QCOMPARE(Grid()->rowCount(), 3);
    QCOMPARE(Row(0), (TRow{"0", "", "a", "1", "1"}));
    QCOMPARE(Row(1), (TRow{"1", "x", "a", "1", "1"}));
    // The row keeps its group number though (b)? took no part. Position 0 cannot be mistaken for a
    // real one, as positions start at 1.
    QCOMPARE(Row(2), (TRow{"2", "", "", "0", "0"}));
    for (int r = 0; r < 3; ++r) QCOMPARE(Grid()->rowHeight(r), 21);

    // A result with fewer groups shrinks the grid again.
    TypePattern(QStringLiteral("c"));
    PressMatch();
    QCOMPARE(Grid()->rowCount(), 1);
    // Searching "ac" for c gives the second character and no groups, so two of the three rows must
    // go.
    QCOMPARE(Row(0), (TRow{"0", "", "c", "2", "1"}));
}

void TfrmMainTest::noMatchShowsTheBoxAndClearsTheResult() {
    TypePattern(QStringLiteral("(a)(b)"));
    PasteText(QStringLiteral("abc"));
    PressMatch();
    // The match "ab" fills three rows and selects two characters, so there is an old result and a
    // selection for the failed search to clear.
    QCOMPARE(Grid()->rowCount(), 3);

    TypePattern(QStringLiteral("z"));
    const std::vector<TSeenBox> boxes = PressMatch();
    QCOMPARE(boxes.size(), std::size_t{1});
    QCOMPARE(boxes[0].name, QString::fromLatin1(matchwright::app::kNoMatchBoxName));
    QCOMPARE(boxes[0].text, QStringLiteral("No match"));
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    // The box only informs, so there is one button and nothing to choose.
    QCOMPARE(boxes[0].buttons, 1);
    QCOMPARE(Status(), QStringLiteral("No match"));
    QCOMPARE(Grid()->rowCount(), 1);
    QCOMPARE(Row(0), TRow{});
    // The selection shrinks to nothing where it started.
    QCOMPARE(Selection(), std::make_pair(0, 0));
    QVERIFY(!NextButton()->isEnabled());
    QVERIFY(MatchButton()->isEnabled());
    QVERIFY(Find<QWidget>("pnlHeader")->isEnabled());
}

void TfrmMainTest::lineBreaksCountAsOneCharacter() {
    TypePattern(QStringLiteral("c"));
    PasteText(QStringLiteral("ab\r\ncd"));  // pasted CR LF becomes one line break
    PressMatch();
    // The text is held as "ab\ncd", so c is the fourth unit. Had CR and LF both been kept it would
    // be the fifth.
    QCOMPARE(Row(0), (TRow{"0", "", "c", "4", "1"}));
    QCOMPARE(Selection(), std::make_pair(3, 1));

    // MultiLine is ticked at start, so ^ holds after the line break.
    TypePattern(QStringLiteral("^c"));
    PressMatch();
    QCOMPARE(Row(0).position, QStringLiteral("4"));
    QTest::mouseClick(Find<QCheckBox>("chbMultiLine"), Qt::LeftButton);
    // Without MultiLine ^ holds just at the start of the text, where an a stands, so the same
    // pattern now ends in one box.
    QCOMPARE(PressMatch().size(), std::size_t{1});
    QCOMPARE(Status(), QStringLiteral("No match"));

    // A line break matched by \n is one unit too.
    TypePattern(QStringLiteral("b\\nc"));
    PressMatch();
    QCOMPARE(Row(0), (TRow{"0", "", "b\nc", "2", "3"}));
    QCOMPARE(Selection(), std::make_pair(1, 3));
}

void TfrmMainTest::nextMatchStepsThroughEmptyMatches() {
    TypePattern(QStringLiteral("a*"));
    PasteText(QStringLiteral("baa"));
    PressMatch();
    // At the b there is no a, and a* matches nothing there: a match of length 0 at the first
    // position, which is still a match and opens no box.
    QCOMPARE(Row(0), (TRow{"0", "", "", "1", "0"}));
    QCOMPARE(Selection(), std::make_pair(0, 0));
    PressNext();
    // The search must move on after an empty match; starting again at the same place with the same
    // rule would return it forever.
    QCOMPARE(Row(0), (TRow{"0", "", "aa", "2", "2"}));
    QCOMPARE(Selection(), std::make_pair(1, 2));
    PressNext();
    // After "aa" the search stands at the end of the three characters, and a* matches empty there:
    // offset 3, shown as position 4.
    QCOMPARE(Row(0), (TRow{"0", "", "", "4", "0"}));
    QCOMPARE(Selection(), std::make_pair(3, 0));
    // That no match is left is found out only by searching, so the button stays enabled until a
    // press fails.
    QVERIFY(NextButton()->isEnabled());
    const std::vector<TSeenBox> boxes = PressNext();
    QCOMPARE(boxes.size(), std::size_t{1});
    QCOMPARE(boxes[0].text, QStringLiteral("No match"));
    QVERIFY(!NextButton()->isEnabled());
    QCOMPARE(Row(0), TRow{});
}

void TfrmMainTest::selectionCountsUtf16Units() {
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, two units
    PasteText(face + QStringLiteral("ab\n") + face + QStringLiteral("b"));
    TypePattern(QStringLiteral("b"));
    PressMatch();
    // The face takes units 0 and 1, a is 2 and b is 3, so the grid shows 4. Counted in whole
    // characters it would be 3.
    QCOMPARE(Row(0).position, QStringLiteral("4"));
    QCOMPARE(Selection(), std::make_pair(3, 1));
    PressNext();
    // The line break is unit 4 and the second face 5 and 6, which puts the last b at 7, shown as
    // 8.
    QCOMPARE(Row(0).position, QStringLiteral("8"));
    QCOMPARE(Selection(), std::make_pair(7, 1));
    QCOMPARE(Memo()->textCursor().selectedText(), QStringLiteral("b"));

    Pattern()->selectAll();
    // Inserted as text instead of typed, since keyClicks sends one key per unit and would split
    // the pair. The selected old pattern is replaced.
    Pattern()->insert(face + QStringLiteral("b"));
    PressMatch();
    QCOMPARE(Row(0), (TRow{"0", "", face + "b", "6", "3"}));
    // The match starts at the second face, unit 5, and is two units for the face and one for b.
    QCOMPARE(Selection(), std::make_pair(5, 3));
    QCOMPARE(Memo()->textCursor().selectedText(), face + QStringLiteral("b"));
}

void TfrmMainTest::optionBoxesReachTheEngine() {
    // Each box on its own: the result without it, then with it ticked.
    const struct {
        const char* box;
        QString pattern;
        QString text;
        QString without;  // the match without the box; empty: no match
        QString with;
        int rowsWith;
    } cases[] = {
        {"chbIgnoreCase", "B", "abc", "", "b", 1},
        {"chbSingleLine", "a.b", "a\nb", "", "a\nb", 1},
        {"chbIgnorePatternSpace", "a b", "ab", "", "ab", 1},
        {"chbExplicitCapture", "(a)(?<n>b)", "ab", "ab", "ab", 2},
        {"chbCompiled", "b+", "abb", "bb", "bb", 1},
    };
    for (const auto& c : cases) {
        // The first three patterns match solely with their box ticked. Explicit capture and
        // Compiled leave the match as it is; for explicit capture the number of rows shows the
        // effect.
        TypePattern(c.pattern);
        PasteText(c.text);
        auto* box = Find<QCheckBox>(c.box);
        QVERIFY2(!box->isChecked(), c.box);
        PressMatch();
        // A search without a match leaves the blank row, whose empty value equals the empty string
        // in the table. The box it opens is closed inside PressMatch.
        QCOMPARE(Row(0).value, c.without);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY2(PressMatch().empty(), c.box);
        QCOMPARE(Row(0).value, c.with);
        // (a) and n would give three rows with the whole match; with explicit capture (a) no
        // longer counts and two remain.
        QCOMPARE(Grid()->rowCount(), c.rowsWith);
        // Unticked again so that the next case tests its own box alone.
        QTest::mouseClick(box, Qt::LeftButton);
    }
    // Explicit capture leaves the named group as group 1.
    QTest::mouseClick(Find<QCheckBox>("chbExplicitCapture"), Qt::LeftButton);
    TypePattern(QStringLiteral("(a)(?<n>b)"));
    PressMatch();
    QCOMPARE(Row(1), (TRow{"1", "n", "b", "2", "1"}));
}

void TfrmMainTest::escapeQuotesThePattern() {
    TypePattern(QStringLiteral("a.b"));
    PasteText(QStringLiteral("axb a.b"));
    PressMatch();
    QVERIFY(NextButton()->isEnabled());
    // Escape changes the pattern, so the result found before is outdated and NextMatch must go
    // off, as after typing.
    QTest::mouseClick(Find<QPushButton>("btnEscape"), Qt::LeftButton);
    QCOMPARE(Pattern()->text(), QStringLiteral("a\\.b"));
    QVERIFY(!NextButton()->isEnabled());
    PressMatch();
    // The dot is now literal, so "axb" at position 1 no longer matches and the "a.b" after the
    // space is found, at position 5.
    QCOMPARE(Row(0).position, QStringLiteral("5"));
}

void TfrmMainTest::invalidPatternReportsAndShowsNoStaleResult() {
    TypePattern(QStringLiteral("(b)"));
    PasteText(QStringLiteral("abc"));
    PressMatch();
    // Kept from the good search, to show further down that there was a result to lose and that the
    // selection is unchanged.
    const TRow row0 = Row(0), row1 = Row(1);
    const std::pair<int, int> selection = Selection();

    TypePattern(QStringLiteral("a("));
    const std::vector<TSeenBox> boxes = PressMatch();
    QCOMPARE(boxes.size(), std::size_t{1});
    // A bad pattern must open the error report and not the No match box; the two differ by name.
    QCOMPARE(boxes[0].name, QString::fromLatin1(matchwright::app::kExceptionReportName));
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    // The engine's message repeats the pattern and puts an arrow at the place where it failed,
    // here after the open bracket.
    QVERIFY2(boxes[0].text.contains(QStringLiteral("a( <-- ")), qPrintable(boxes[0].text));
    // The old result went with the change of pattern; the memo keeps its
    // selection.
    QCOMPARE(Status(), QString());
    QCOMPARE(Grid()->rowCount(), 1);
    QCOMPARE(Row(0), TRow{});
    QVERIFY(row0 != TRow{} && row1 != TRow{});
    // A search that fails to match shrinks the selection; a pattern that does not compile leaves
    // it at the b, (1, 1).
    QCOMPARE(Selection(), selection);
    QVERIFY(Find<QWidget>("pnlHeader")->isEnabled());
    QVERIFY(MatchButton()->isEnabled());
    QVERIFY(!NextButton()->isEnabled());

    // The window goes on working.
    TypePattern(QStringLiteral("c"));
    QVERIFY(PressMatch().empty());
    QCOMPARE(Row(0).position, QStringLiteral("3"));
}

void TfrmMainTest::returnAndF3PressOnlyEnabledButtons() {
    PasteText(QStringLiteral("b b"));
    Pattern()->setFocus();
    {
        // The block ends this closer before the real searches, so its empty list speaks for the
        // two keys alone.
        TBoxCloser closer;
        QTest::keyClick(Pattern(), Qt::Key_Return);  // Match is disabled
        QTest::keyClick(FWindow.get(), Qt::Key_F3);  // NextMatch is disabled
        QVERIFY(closer.Seen().empty());
    }
    QVERIFY(Status().isEmpty());

    QTest::keyClicks(Pattern(), QStringLiteral("b"));
    QTest::keyClick(Pattern(), Qt::Key_Return);
    // Keys return without waiting for the search, unlike Click, so the test waits itself before it
    // reads the result.
    WaitForButtonSearch();
    QCOMPARE(Status(), QStringLiteral("Match"));
    QCOMPARE(Row(0).position, QStringLiteral("1"));
    // The focus stays in the edit, ready for the next change.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Pattern()));

    QTest::keyClick(FWindow.get(), Qt::Key_F3);
    WaitForButtonSearch();
    // In "b b" the second b is the third character.
    QCOMPARE(Row(0).position, QStringLiteral("3"));
    // The next F3 finds nothing and opens a box, so a closer must be in place before the key.
    TBoxCloser closer;
    QTest::keyClick(FWindow.get(), Qt::Key_F3);
    WaitForButtonSearch();
    QCOMPARE(closer.Seen().size(), std::size_t{1});
    QVERIFY(!NextButton()->isEnabled());
    QTest::keyClick(FWindow.get(), Qt::Key_F3);
    WaitForButtonSearch();
    // Still one box: the last F3 met a disabled button and started no search, or a second box
    // would have been recorded.
    QCOMPARE(closer.Seen().size(), std::size_t{1});
}

void TfrmMainTest::tabGoesFromTopToBottom() {
    TypePattern(QStringLiteral("x"));  // enables Match
    const QStringList expected = {"edExpression",   "btnEscape",          "chbIgnoreCase",
                                  "chbMultiLine",   "chbExplicitCapture", "chbSingleLine",
                                  "btnMatch",       "chbCompiled",        "chbIgnorePatternSpace",
                                  "chbIgnoreWidth", "chbIgnoreKana",      "meInputString",
                                  "sgMatchResult",  "lvMatches",          "edExpression"};
    Pattern()->setFocus();
    // The expected list begins and ends with the edit: 15 names for 14 presses, so the last press
    // also checks that the focus comes round again.
    QStringList visited = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        // The key goes to whatever has the focus at that moment. Tab must therefore also lead out
        // of the memo and the grid, and not be typed or kept there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // NextMatch is disabled and so left out.
    QCOMPARE(visited, expected);
}

void TfrmMainTest::styleKeepsTextAndSelectionVisible() {
    // The colour is checked against a fixed value first, then used for both edits, so a change of
    // the constant alone is noticed.
    const QColor text(QString::fromLatin1(matchwright::app::kEditTextColor));
    QCOMPARE(text, QColor(0xEA, 0xEA, 0xEA));
    QCOMPARE(Pattern()->palette().color(QPalette::Active, QPalette::Text), text);
    QCOMPARE(Memo()->palette().color(QPalette::Active, QPalette::Text), text);
    QCOMPARE(Memo()->palette().color(QPalette::Inactive, QPalette::Text), text);

    // The selection looks the same whether the memo has the focus or not.
    const QPalette memo = Memo()->palette();
    // The memo loses the focus as soon as the user goes back to the pattern, and the match it
    // selects still has to stand out.
    QCOMPARE(memo.color(QPalette::Inactive, QPalette::Highlight),
             memo.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(memo.color(QPalette::Inactive, QPalette::HighlightedText),
             memo.color(QPalette::Active, QPalette::HighlightedText));
    QCOMPARE(memo.color(QPalette::Active, QPalette::Highlight),
             QColor(QString::fromLatin1(matchwright::app::kSelectionColor)));

    // And it is drawn: a pixel inside the selected match has the selection
    // colour while the pattern edit has the focus.
    TypePattern(QStringLiteral("b+"));
    PasteText(QStringLiteral("a bbbbbbbbbbbbbbbb c"));
    PressMatch();
    Pattern()->setFocus();
    // Makes sure that the picture shows the inactive selection; with the focus in the memo it
    // would prove less.
    QVERIFY(!Memo()->hasFocus());
    const QImage image = Memo()->viewport()->grab().toImage();
    const QRect selected = Memo()->cursorRect(Memo()->textCursor());  // caret at the end
    // The caret stands right after the last b, so 8 pixels to its left is inside the selection;
    // sixteen b's make the run wide enough for that.
    const QPoint inside(selected.left() - 8, selected.center().y());
    QCOMPARE(image.pixelColor(inside), memo.color(QPalette::Active, QPalette::Highlight));
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The window keeps its session in QSettings: the tests keep theirs in a
    // folder of their own, never in the user's.
    QTemporaryDir settings;
    // Names, format and folder are set before the first window is made, because QSettings objects
    // created earlier would not follow them. The temporary folder goes away with its object when
    // main ends.
    QCoreApplication::setOrganizationName(QStringLiteral("MatchwrightTests"));
    QCoreApplication::setApplicationName(QStringLiteral("app_tests"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QTEST_SET_MAIN_SOURCE_PATH
    // English, as the window speaks it, whatever the machine's locale.
    matchwright::app::SetLanguage(matchwright::app::TLanguage::English);
    TfrmMainTest window;
    // qExec returns the number of failed tests. A class that Selected turns down counts as 0 and
    // is not run.
    int failures =
        matchwright::apptest::Selected("TfrmMainTest") ? QTest::qExec(&window, argc, argv) : 0;
    // The other test files add themselves to this list through MW_APP_TEST, so a new class needs
    // no change here. They run after the window's own tests and with the same arguments.
    for (const matchwright::apptest::TTestRunner run : matchwright::apptest::RegisteredTests())
        failures += run(argc, argv);
    // The sum is the exit code: 0 when no test failed.
    return failures;
}

#include "frmmain_test.moc"
