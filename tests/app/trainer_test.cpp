// The trainer's live side, driven as a user drives it on Qt's offscreen
// platform: typing a pattern highlights every match and fills the match
// list, a newer keystroke's search wins over an older one, compile errors
// show under the pattern without a box, a runaway search can be stopped, and
// the options, the colouring, the hover links and copying work.
#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <set>

#include "apptest.h"
#include "darkstyle.h"
#include "errorline.h"
#include "frmuMain.h"
#include "matchhighlighter.h"
#include "patterndecorator.h"
#include "patternhistory.h"
#include "textfile.h"

using matchwright::app::TfrmMain;
using matchwright::apptest::kPatience;

namespace {

// A search that runs for many seconds without reaching any limit: the call
// keeps the runaway memo off, and each line's attempts stay under the
// per-start backtracking budget, so only the number of lines sets the time.
// On this text the look-ahead fails at every way the loop splits a run, and
// the call keeps the memo off; without the look-ahead the pattern would
// match, so no automaton rejects the text before the attempts.
const QString kRunawayPattern = QStringLiteral("(a+)+(?=b)(?1)?");
constexpr int kRunawayLines = 40;
QString RunawayText() {
    return (QString(21, QLatin1Char('a')) + QStringLiteral("!\n")).repeated(kRunawayLines);
}

// Counts the modal boxes that open while it lives and closes each.
class TBoxCounter {
public:
    TBoxCounter() {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                ++FCount;
                box->close();
            }
        });
        FTimer.start();
    }
    int Count() const { return FCount; }

private:
    QTimer FTimer;
    int FCount = 0;
};

}  // namespace

class TTrainerTest : public matchwright::apptest::TWindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingHighlightsEveryMatch();
    void matchListTellsMissingGroupsFromEmptyOnes();
    void newerKeystrokeWinsOverAnOlderSearch();
    void invalidPatternShowsTheErrorInline();
    void runawayLiveSearchCanBeStopped();
    void runawayMatchCanBeStoppedAndTheWindowRepaints();
    void closingDuringARunawayMatchEnds();
    void hugeCountsStopAtTheCap();
    void widthAndKanaBoxesReachTheEngine();
    void everyOptionAndButtonExplainsItself();
    void patternIsColouredFromTheEnginesTokens();
    void hoverLinksGroupsInPatternAndText();
    void nothingOverlapsAtTheMinimumSize();
    void copyPutsSelectedRowsOnTheClipboard();
    void textFilesDecodeAsTheySay();
    void droppedUtf16FileWithBomOpens();
    void reopeningRestoresTheSession();
    void historyKeepsTheLast30DistinctPatterns();

private:
    QTableView* List() const { return Find<QTableView>("lvMatches"); }
    QTableWidget* Grid() const { return Find<QTableWidget>("sgMatchResult"); }
    QString Stats() const { return Find<QLabel>("lblMatchStats")->text(); }
    matchwright::app::TErrorLine* ErrorLine() const {
        return Find<matchwright::app::TErrorLine>("lblError");
    }
    matchwright::app::TPatternDecorator* Decorator() const {
        return Find<matchwright::app::TPatternDecorator>("PatternDecorator");
    }
    matchwright::app::TMatchHighlighter* Highlighter() const {
        return Find<matchwright::app::TMatchHighlighter>("MatchHighlighter");
    }

    QString Cell(int ARow, int AColumn) const {
        return List()->model()->index(ARow, AColumn).data().toString();
    }
    // The memo's highlight selections as (start, length, background).
    std::vector<std::tuple<int, int, QColor>> Highlights() const {
        std::vector<std::tuple<int, int, QColor>> out;
        for (const QTextEdit::ExtraSelection& s : Memo()->extraSelections())
            out.emplace_back(s.cursor.selectionStart(),
                             s.cursor.selectionEnd() - s.cursor.selectionStart(),
                             s.format.background().color());
        return out;
    }
};

void TTrainerTest::init() {
    OpenWindow();
}

void TTrainerTest::cleanup() {
    CloseWindow();
}

void TTrainerTest::typingHighlightsEveryMatch() {
    PasteText(QStringLiteral("ab xab ab"));
    TBoxCounter boxes;
    TypePattern(QStringLiteral("(a)b"));
    QVERIFY(WaitForLiveSearch());
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(List()->model()->rowCount(), 3);
    QVERIFY2(Stats().startsWith(QStringLiteral("3 matches \u00B7 ")), qPrintable(Stats()));
    QVERIFY(Stats().endsWith(QStringLiteral(" ms")));

    // Each match in its colour, alternating, and group 1 in its own tint.
    using namespace matchwright::app;
    const std::vector<std::tuple<int, int, QColor>> expected = {
        {0, 2, MatchColor(0)}, {0, 1, GroupColor(1)}, {4, 2, MatchColor(1)},
        {4, 1, GroupColor(1)}, {7, 2, MatchColor(2)}, {7, 1, GroupColor(1)},
    };
    QCOMPARE(Highlights(), expected);
    QVERIFY(MatchColor(0) != MatchColor(1));

    // Nothing of the Match button's result changed: grid and selection.
    QCOMPARE(Grid()->rowCount(), 1);
    QVERIFY(Grid()->item(0, 2) == nullptr || Grid()->item(0, 2)->text().isEmpty());
    QVERIFY(!Memo()->textCursor().hasSelection());

    // A change of the text searches again.
    QTest::keyClick(Memo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Memo(), QStringLiteral(" ab"));
    QVERIFY(WaitForLiveSearch());
    QCOMPARE(List()->model()->rowCount(), 4);

    // No match, and an empty pattern shows nothing.
    TypePattern(QStringLiteral("z"));
    QVERIFY(WaitForLiveSearch());
    QCOMPARE(Stats(), QStringLiteral("no match"));
    QVERIFY(Highlights().empty());
    TypePattern(QString());
    QVERIFY(WaitForLiveSearch());
    QVERIFY(Stats().isEmpty());
    QCOMPARE(List()->model()->rowCount(), 0);
}

void TTrainerTest::matchListTellsMissingGroupsFromEmptyOnes() {
    PasteText(QStringLiteral("c\nabc"));
    TypePattern(QStringLiteral("(a)?(?<bs>b*)c"));
    QVERIFY(WaitForLiveSearch());
    QAbstractItemModel* model = List()->model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->columnCount(), 6);
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("1"));
    QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), QStringLiteral("2 bs"));
    // number, index, length, text, group 1, group 2
    const QStringList first = {"1", "1", "1", "c", QString(QChar(0x2014)), ""};
    const QStringList second = {"2", "3", "3", "abc", "a", "b"};
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(Cell(0, c), first[c]);
        QCOMPARE(Cell(1, c), second[c]);
    }

    // Selecting a row selects the match in the memo and shows it in the grid.
    List()->selectRow(1);
    QCOMPARE(Memo()->textCursor().selectionStart(), 2);
    QCOMPARE(Memo()->textCursor().selectedText(), QStringLiteral("abc"));
    QCOMPARE(Grid()->rowCount(), 3);
    QCOMPARE(Grid()->item(1, 2)->text(), QStringLiteral("a"));
    QCOMPARE(Grid()->item(2, 1)->text(), QStringLiteral("bs"));
    QCOMPARE(Grid()->item(2, 3)->text(), QStringLiteral("4"));
    List()->selectRow(0);
    QCOMPARE(Grid()->item(1, 3)->text(), QStringLiteral("0"));  // did not take part

    // A match far down a long text is scrolled into view.
    QString lines;
    for (int i = 0; i < 3000; ++i) lines += QStringLiteral("line\n");
    PasteText(lines + QStringLiteral("abc"));
    QVERIFY(WaitForLiveSearch());
    List()->selectRow(0);
    const QRect caret = Memo()->cursorRect();
    QVERIFY(Memo()->viewport()->rect().contains(caret.center()));
}

void TTrainerTest::newerKeystrokeWinsOverAnOlderSearch() {
    // The first pattern backtracks for a long time on this text; the
    // keystroke after it must win however long the first search would take.
    PasteText(RunawayText());
    TypePattern(kRunawayPattern);
    QTest::qWait(matchwright::app::kLiveSearchDelayMs * 2);  // it has started
    for (int i = 5; i < kRunawayPattern.size(); ++i)         // back to (a+)+
        QTest::keyClick(Pattern(), Qt::Key_Backspace);
    QVERIFY(WaitForLiveSearch());
    QCOMPARE(List()->model()->rowCount(), kRunawayLines);
    QCOMPARE(Cell(0, 3), QString(21, QLatin1Char('a')));
    // And stays: no late result of the first search arrives.
    QTest::qWait(300);
    QCOMPARE(List()->model()->rowCount(), kRunawayLines);
    QCOMPARE(FWindow->LiveResult()->Outcome, matchwright::app::TLiveResult::TOutcome::Done);
}

void TTrainerTest::invalidPatternShowsTheErrorInline() {
    const QString text = QStringLiteral("abcxdef");
    PasteText(text);
    TBoxCounter boxes;
    TypePattern(QStringLiteral("abc(?<n>x))def"));
    QVERIFY(WaitForLiveSearch());
    QCOMPARE(boxes.Count(), 0);
    QVERIFY(ErrorLine()->isVisible());
    // In the interface's language, the engine's own text one hover away.
    QVERIFY2(ErrorLine()->Message().startsWith(QStringLiteral("Unmatched (")),
             qPrintable(ErrorLine()->Message()));
    QVERIFY2(ErrorLine()->toolTip().contains(
                 QStringLiteral("( \u304C\u30DE\u30C3\u30C1\u3057\u307E\u305B\u3093")),
             qPrintable(ErrorLine()->toolTip()));
    QVERIFY(!ErrorLine()->Message().contains(QStringLiteral(" <-- ")));
    QVERIFY(ErrorLine()->text().contains(QStringLiteral("at character 11")));
    // The second ) is the offending character: a red wavy line under it.
    QCOMPARE(Decorator()->ErrorIndex(), 10);
    bool underlined = false;
    for (const QTextLayout::FormatRange& r : Decorator()->Formats())
        if (r.format.underlineStyle() == QTextCharFormat::WaveUnderline)
            underlined = r.start == 10 && r.length == 1;
    QVERIFY(underlined);
    QCOMPARE(Memo()->toPlainText(), text);
    QCOMPARE(Stats(), QStringLiteral("invalid pattern"));
    QVERIFY(Highlights().empty());

    // On request the caret goes to the offending character.
    Memo()->setFocus();
    QMetaObject::invokeMethod(ErrorLine(), "linkActivated", Q_ARG(QString, QStringLiteral("#")));
    QCOMPARE(Pattern()->cursorPosition(), 10);
    QVERIFY(Pattern()->hasFocus());

    // Mending the pattern takes the error away.
    QTest::keyClick(Pattern(), Qt::Key_Delete);
    QVERIFY(WaitForLiveSearch());
    QVERIFY(!ErrorLine()->isVisible());
    QCOMPARE(Decorator()->ErrorIndex(), -1);
    QCOMPARE(List()->model()->rowCount(), 1);
}

void TTrainerTest::runawayLiveSearchCanBeStopped() {
    // It waits for the busy indicator, which shows only after half a second.
    PasteText(RunawayText());
    TypePattern(kRunawayPattern);
    auto* stop = Find<QToolButton>("btnStop");
    QTRY_VERIFY_WITH_TIMEOUT(stop->isVisible(), kPatience);
    QVERIFY(Find<QWidget>("pbBusy")->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton);
    QVERIFY(WaitForLiveSearch());
    QCOMPARE(Stats(), QStringLiteral("stopped after 0 matches"));
    QCOMPARE(ErrorLine()->Message(), QStringLiteral("Search stopped"));
    QVERIFY(!stop->isVisible());
    // The window goes on working.
    TypePattern(QStringLiteral("!"));
    QVERIFY(WaitForLiveSearch());
    QCOMPARE(List()->model()->rowCount(), kRunawayLines);
    QVERIFY(!ErrorLine()->isVisible());
}

void TTrainerTest::runawayMatchCanBeStoppedAndTheWindowRepaints() {
    PasteText(RunawayText());
    TypePattern(kRunawayPattern);

    // The live search runs beside the button's; Stop ends both.
    TBoxCounter boxes;
    QTest::mouseClick(Find<QAbstractButton>("btnMatch"), Qt::LeftButton);
    QWidget* header = Find<QWidget>("pnlHeader");
    QVERIFY(!header->isEnabled());
    QVERIFY(Memo()->isReadOnly());
    auto* stop = Find<QToolButton>("btnStop");
    QTRY_VERIFY_WITH_TIMEOUT(stop->isVisible(), kPatience);
    // The window's thread is free: it paints while the engine works.
    QVERIFY(!FWindow->grab().isNull());
    QTest::mouseClick(stop, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(header->isEnabled(), kPatience);
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(ErrorLine()->Message(), QStringLiteral("Search stopped"));
    QVERIFY(!Memo()->isReadOnly());
    QVERIFY(WaitForLiveSearch());
    QVERIFY(!Find<QAbstractButton>("btnNextMatch")->isEnabled());
}

void TTrainerTest::closingDuringARunawayMatchEnds() {
    PasteText(RunawayText());
    TypePattern(kRunawayPattern);
    QTest::mouseClick(Find<QAbstractButton>("btnMatch"), Qt::LeftButton);
    QVERIFY(!Find<QWidget>("pnlHeader")->isEnabled());
    // Destroying the window cancels both searches and joins their threads.
    FWindow.reset();
}

void TTrainerTest::hugeCountsStopAtTheCap() {
    PasteText(QString(25000, QLatin1Char('a')));
    TypePattern(QStringLiteral("a"));
    QVERIFY(WaitForLiveSearch());
    QCOMPARE(List()->model()->rowCount(), matchwright::app::kMatchCap);
    // The status counts every match, not only the listed ones.
    QVERIFY2(Stats().startsWith(QStringLiteral("25 000 matches, the first 10 000 listed")),
             qPrintable(Stats()));
    // Only what is on screen is painted.
    QVERIFY(Memo()->extraSelections().size() < 5000);
    QVERIFY(!Memo()->extraSelections().isEmpty());
}

void TTrainerTest::widthAndKanaBoxesReachTheEngine() {
    const struct {
        const char* box;
        QString pattern;
        QString text;
    } cases[] = {
        {"chbIgnoreWidth", QStringLiteral("A1"), QStringLiteral("\uFF21\uFF11")},
        {"chbIgnoreKana", QStringLiteral("\u3042"), QStringLiteral("\u30A2")},
    };
    for (const auto& c : cases) {
        PasteText(c.text);
        Pattern()->selectAll();
        Pattern()->insert(c.pattern);  // keyClicks types ASCII only
        QVERIFY(WaitForLiveSearch());
        QCOMPARE(List()->model()->rowCount(), 0);
        auto* box = Find<QCheckBox>(c.box);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(WaitForLiveSearch());
        QVERIFY2(List()->model()->rowCount() == 1, c.box);
        // The Match button honours the box too.
        QTest::mouseClick(Find<QAbstractButton>("btnMatch"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Find<QWidget>("pnlHeader")->isEnabled(), kPatience);
        QCOMPARE(Grid()->item(0, 2)->text(), c.text);
        QTest::mouseClick(box, Qt::LeftButton);
    }
}

void TTrainerTest::everyOptionAndButtonExplainsItself() {
    for (QAbstractButton* b : FWindow->findChildren<QAbstractButton*>()) {
        if (b->objectName().startsWith(QLatin1String("chb")) ||
            b->objectName().startsWith(QLatin1String("btn")))
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
    }
    QCOMPARE(FWindow->findChildren<QCheckBox*>().size(), 8);
}

void TTrainerTest::patternIsColouredFromTheEnginesTokens() {
    TypePattern(QStringLiteral("(a[bc]+)\\d"));
    // Formats by first character.
    std::map<int, QTextCharFormat> formats;
    for (const QTextLayout::FormatRange& r : Decorator()->Formats()) formats[r.start] = r.format;
    QVERIFY(formats.count(0) && formats[0].fontWeight() == QFont::Bold);  // (
    QVERIFY(formats.count(2) && formats.count(7) && formats.count(8));    // [ + \d
    QVERIFY(formats[2].foreground() != formats[7].foreground());
    QVERIFY(formats[7].foreground() != formats[8].foreground());
    QVERIFY(!formats.count(1));  // the literal a keeps the edit's colour

    // The caret at the ( marks its ) as well.
    Pattern()->setCursorPosition(0);
    int marked = 0;
    for (const QTextLayout::FormatRange& r : Decorator()->Formats())
        if (r.format.hasProperty(QTextFormat::BackgroundBrush) && (r.start == 0 || r.start == 7))
            ++marked;
    QCOMPARE(marked, 2);
}

void TTrainerTest::hoverLinksGroupsInPatternAndText() {
    PasteText(QStringLiteral("xy xy"));
    TypePattern(QStringLiteral("(x)(y)"));
    QVERIFY(WaitForLiveSearch());

    // Over the second group in the pattern: its captures are marked in the memo.
    const int y = Pattern()->height() / 2;
    QPoint overY;
    for (int x = 0; x < Pattern()->width(); ++x)
        if (Pattern()->cursorPositionAt(QPoint(x, y)) == 4) {
            overY = QPoint(x + 1, y);
            break;
        }
    QTest::mouseMove(Pattern(), overY);
    QTRY_COMPARE(Highlighter()->HoveredGroup(), 2);
    int hovered = 0;
    for (const auto& [start, length, colour] : Highlights())
        if (colour == matchwright::app::HoverColor()) {
            QCOMPARE(length, 1);
            QVERIFY(start == 1 || start == 4);
            ++hovered;
        }
    QCOMPARE(hovered, 2);

    // Over the first capture in the memo: group 1 is marked in the pattern.
    QTextCursor atX(Memo()->document());
    atX.setPosition(3);
    const QRect r = Memo()->cursorRect(atX);
    QTest::mouseMove(Memo()->viewport(), QPoint(r.left() + 3, r.center().y()));
    bool marked = false;
    QTRY_VERIFY([&] {
        for (const QTextLayout::FormatRange& f : Decorator()->Formats())
            if (f.start == 0 && f.format.background().color() == matchwright::app::HoverColor())
                marked = true;
        return marked;
    }());
}

void TTrainerTest::nothingOverlapsAtTheMinimumSize() {
    FWindow->resize(FWindow->minimumSizeHint());
    QCoreApplication::processEvents();
    QVERIFY(FWindow->minimumSizeHint().width() >= 600);
    // The header's visible controls keep apart from each other.
    QWidget* header = Find<QWidget>("pnlHeader");
    QList<QWidget*> controls;
    for (QWidget* w : header->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(header) && !w->objectName().isEmpty()) controls << w;
    for (int i = 0; i < controls.size(); ++i) {
        QVERIFY2(header->rect().contains(controls[i]->geometry()),
                 qPrintable(controls[i]->objectName()));
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                     qPrintable(controls[i]->objectName() + " / " + controls[j]->objectName()));
    }
    for (const char* name : {"meInputString", "sgMatchResult", "lvMatches"})
        QVERIFY2(Find<QWidget>(name)->height() >= 60, name);
    // The grid's headers still read in full.
    QTableWidget* grid = Grid();
    for (int c = 0; c < grid->columnCount(); ++c)
        QVERIFY(grid->columnWidth(c) >= grid->horizontalHeader()->fontMetrics().horizontalAdvance(
                                            grid->horizontalHeaderItem(c)->text()));
}

void TTrainerTest::copyPutsSelectedRowsOnTheClipboard() {
    PasteText(QStringLiteral("a1 b2 c3"));
    TypePattern(QStringLiteral("([a-z])(\\d)"));
    QVERIFY(WaitForLiveSearch());
    List()->setFocus();
    List()->selectRow(0);
    List()->selectionModel()->select(List()->model()->index(2, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("1\t1\t2\ta1\ta\t1\n3\t7\t2\tc3\tc\t3"));

    // The grid too: its cells are read-only, and Ctrl+C copies its rows.
    List()->selectRow(1);
    Grid()->setFocus();
    Grid()->selectAll();
    QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("0\t\tb2\t4\t2\n1\t\tb\t4\t1\n2\t\t2\t5\t1"));
    Grid()->editItem(Grid()->item(0, 2));
    auto* editor = Grid()->findChild<QLineEdit*>();
    QVERIFY(editor != nullptr && editor->isReadOnly());
}

void TTrainerTest::textFilesDecodeAsTheySay() {
    using matchwright::app::DecodeText;
    const QString text = QStringLiteral("h\u00E9 \u3042\n\U0001F600");
    QByteArray le(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QByteArray be;
    for (QChar c : text) be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* encoding;  // null: refused
    } cases[] = {
        {"UTF-8", text.toUtf8(), "UTF-8"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + text.toUtf8(), "UTF-8"},
        {"UTF-16LE with BOM", "\xFF\xFE" + le, "UTF-16LE"},
        {"UTF-16BE with BOM", "\xFE\xFF" + be, "UTF-16BE"},
        {"UTF-16LE without BOM", QByteArray("a\0b\0c\0\n\0", 8), "UTF-16LE"},
        {"UTF-16BE without BOM", QByteArray("\0a\0b\0c\0\n", 8), "UTF-16BE"},
        {"empty", QByteArray(), "UTF-8"},
        {"Latin-1", QByteArray("caf\xE9 cr\xE8me"), nullptr},
        {"binary", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF", 17), nullptr},
    };
    for (const auto& c : cases) {
        const matchwright::app::TTextFile file = DecodeText(c.bytes);
        QCOMPARE(file.Ok, c.encoding != nullptr);
        if (c.encoding == nullptr) {
            QVERIFY2(!file.Error.isEmpty(), c.name);
            continue;
        }
        QVERIFY2(file.Encoding == QLatin1String(c.encoding), c.name);
        if (QByteArray(c.name).startsWith("UTF-8") || QByteArray(c.name).endsWith("with BOM"))
            QVERIFY2(file.Text == text, c.name);
    }
}

void TTrainerTest::droppedUtf16FileWithBomOpens() {
    QTemporaryDir dir;
    const auto write = [&](const char* AName, const QByteArray& ABytes) {
        QFile f(dir.filePath(QLatin1String(AName)));
        f.open(QIODevice::WriteOnly);
        f.write(ABytes);
        return f.fileName();
    };
    const auto drop = [&](const QString& APath) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(APath)});
        QWidget* target = Memo()->viewport();
        const QPointF at = target->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &dropped);
    };
    const QString text = QStringLiteral("h\u00E9llo\r\nw\u00F6rld");
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    TypePattern(QStringLiteral("\\w+"));
    drop(write("utf16.txt", bytes));
    QCOMPARE(Memo()->toPlainText(), QStringLiteral("h\u00E9llo\nw\u00F6rld"));
    QVERIFY(WaitForLiveSearch());
    QCOMPARE(List()->model()->rowCount(), 2);

    // A file that is no text: a message, and the memo as it was.
    TBoxCounter boxes;
    drop(write("latin1.txt", QByteArray("caf\xE9")));
    QTRY_COMPARE(boxes.Count(), 1);
    QCOMPARE(Memo()->toPlainText(), QStringLiteral("h\u00E9llo\nw\u00F6rld"));
}

void TTrainerTest::reopeningRestoresTheSession() {
    PasteText(QStringLiteral("one\ntwo"));
    TypePattern(QStringLiteral("t(w)o"));
    QTest::mouseClick(Find<QCheckBox>("chbIgnoreCase"), Qt::LeftButton);
    QTest::mouseClick(Find<QCheckBox>("chbMultiLine"), Qt::LeftButton);
    QTest::mouseClick(Find<QCheckBox>("chbIgnoreKana"), Qt::LeftButton);
    QTest::mouseClick(Find<QAbstractButton>("btnMatch"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Find<QWidget>("pnlHeader")->isEnabled(), kPatience);
    FWindow->resize(900, 700);
    QVERIFY(FWindow->close());
    FWindow.reset();

    FWindow = std::make_unique<TfrmMain>();  // as init(), but keeping the settings
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    QCOMPARE(Pattern()->text(), QStringLiteral("t(w)o"));
    QCOMPARE(Memo()->toPlainText(), QStringLiteral("one\ntwo"));
    const std::pair<const char*, bool> boxes[] = {
        {"chbIgnoreCase", true},   {"chbMultiLine", false},  {"chbIgnoreKana", true},
        {"chbIgnoreWidth", false}, {"chbSingleLine", false},
    };
    for (const auto& [name, ticked] : boxes)
        QVERIFY2(Find<QCheckBox>(name)->isChecked() == ticked, name);
    QCOMPARE(FWindow->size(), QSize(900, 700));
    QCOMPARE(Find<matchwright::app::TPatternHistory>("PatternHistory")->Entries(),
             QStringList{QStringLiteral("t(w)o")});
    // The state table holds: a pattern and no result yet.
    QVERIFY(Find<QAbstractButton>("btnMatch")->isEnabled());
    QVERIFY(!Find<QAbstractButton>("btnNextMatch")->isEnabled());
    QVERIFY(WaitForLiveSearch());
    QCOMPARE(List()->model()->rowCount(), 1);
}

void TTrainerTest::historyKeepsTheLast30DistinctPatterns() {
    auto* history = Find<matchwright::app::TPatternHistory>("PatternHistory");
    for (int i = 0; i < 40; ++i) history->Add(QStringLiteral("p%1").arg(i % 35));
    history->Add(QString());
    QCOMPARE(history->Entries().size(), matchwright::app::kHistorySize);
    QCOMPARE(history->Entries().first(), QStringLiteral("p4"));
    QCOMPARE(history->Entries().count(QStringLiteral("p4")), 1);
    // Return in the pattern edit keeps the pattern too.
    TBoxCounter boxes;  // "No match": the text is empty
    TypePattern(QStringLiteral("abc"));
    QTest::keyClick(Pattern(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(Find<QWidget>("pnlHeader")->isEnabled(), kPatience);
    QCOMPARE(history->Entries().first(), QStringLiteral("abc"));
    // Choosing an entry of the drop-down puts it into the edit.
    history->Popup();
    auto* menu = FWindow->findChild<QMenu*>(QStringLiteral("mnuHistory"));
    QVERIFY(menu != nullptr);
    QTRY_VERIFY(menu->isVisible());
    menu->actions().at(1)->trigger();
    QCOMPARE(Pattern()->text(), QStringLiteral("p4"));
    menu->close();
}

MW_APP_TEST(TTrainerTest);

#include "trainer_test.moc"
