// The tools dock as the user meets it: hidden until asked for, it then
// opens beside the client area without squeezing it; panes get every live
// search's input, and what they ask of the window (a selection in the
// pattern or the text, an insertion at the pattern's caret) happens.
#include "toolsdock.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include "apptest.h"
#include "toolpane.h"

using matchwright::apptest::kPatience;

namespace {

// A pane that keeps what it was told and asks the window for what a test
// tells it to.
class TProbePane : public matchwright::app::TToolPane {
public:
    TProbePane() { setObjectName(QStringLiteral("ProbePane")); }
    QString Title() const override { return QStringLiteral("Probe"); }
    void SetInput(const matchwright::app::TToolInput& AInput) override {
        ++Inputs;
        Last = AInput;
    }
    void PatternCaretMoved(int APos) override { Caret = APos; }

    int Inputs = 0;
    matchwright::app::TToolInput Last;
    int Caret = -1;
};

}  // namespace

class TToolsDockTest : public matchwright::apptest::TWindowTest {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void dockOpensBesideTheClientArea() {
        auto* dock = Find<QDockWidget>("dkTools");
        QVERIFY(!dock->isVisible());
        const int client = FWindow->centralWidget()->width();
        auto* show = Find<QAction>("actShowTools");
        show->trigger();
        QTRY_VERIFY(dock->isVisible());
        QTRY_COMPARE(FWindow->centralWidget()->width(), client);
        QVERIFY(show->isChecked());
        show->trigger();
        QTRY_VERIFY(!dock->isVisible());
        QTRY_COMPARE(FWindow->centralWidget()->width(), client);
    }

    void theDockStaysOnASmallScreen() {
        // The second screen of the test platform is 1024 wide: the window
        // there has no room for the whole dock beside it.
        QScreen* small = QGuiApplication::screens().value(1);
        QVERIFY(small != nullptr);
        FWindow->move(small->availableGeometry().topLeft() + QPoint(150, 20));
        QTRY_COMPARE(FWindow->screen(), small);
        const QRect before = FWindow->geometry();
        auto* dock = Find<QDockWidget>("dkTools");
        Find<QAction>("actShowTools")->trigger();
        QTRY_VERIFY(dock->isVisible());
        QVERIFY2(small->availableGeometry().contains(FWindow->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(FWindow->frameGeometry().x())
                                .arg(FWindow->frameGeometry().y())
                                .arg(FWindow->frameGeometry().width())
                                .arg(FWindow->frameGeometry().height())));
        QVERIFY(dock->width() >= 300);
        // Its own close button gives everything back, as Ctrl+T does.
        dock->close();
        QTRY_VERIFY(!dock->isVisible());
        QTRY_COMPARE(FWindow->geometry(), before);
        QCOMPARE(FWindow->centralWidget()->width(), 784);
        QVERIFY(!Find<QAction>("actShowTools")->isChecked());
    }

    void everyTabIsInViewAtTheDefaultSize() {
        Find<QAction>("actShowTools")->trigger();
        auto* tabs = Find<QTabWidget>("tabTools");
        QTRY_VERIFY(tabs->isVisible());
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
    }

    void panesHearTheSearchAndReachTheWindow() {
        auto* pane = new TProbePane;
        FWindow->Tools()->AddPane(pane);
        PasteText(QStringLiteral("one two"));
        TypePattern(QStringLiteral("t(w)o"));
        QVERIFY(WaitForLiveSearch());
        QTRY_VERIFY_WITH_TIMEOUT(pane->Last.Result != nullptr, kPatience);
        QCOMPARE(pane->Last.Pattern, u"t(w)o");
        QCOMPARE(*pane->Last.Text, u"one two");
        QCOMPARE(pane->Last.Result->MatchCount(), 1);

        emit pane->selectInPattern(1, 3);
        QCOMPARE(Pattern()->selectedText(), QStringLiteral("(w)"));
        QCOMPARE(pane->Caret, 4);
        emit pane->selectInText(4, 3);
        QCOMPARE(Memo()->textCursor().selectedText(), QStringLiteral("two"));
        Pattern()->setCursorPosition(0);
        emit pane->insertIntoPattern(QStringLiteral("\\b"));
        QCOMPARE(Pattern()->text(), QStringLiteral("\\bt(w)o"));
        // A construct with a slot leaves the caret in it, or selects its
        // placeholder.
        Pattern()->setCursorPosition(2);
        emit pane->insertIntoPattern(QStringLiteral("(?<=)"), 4);
        QCOMPARE(Pattern()->text(), QStringLiteral("\\b(?<=)t(w)o"));
        QCOMPARE(Pattern()->cursorPosition(), 6);
        Pattern()->setCursorPosition(0);
        emit pane->insertIntoPattern(QStringLiteral("(?<name>)"), 3, 4);
        QCOMPARE(Pattern()->selectedText(), QStringLiteral("name"));

        // An empty pattern still reaches the panes, with no result.
        TypePattern(QString());
        QVERIFY(WaitForLiveSearch());
        QTRY_VERIFY_WITH_TIMEOUT(pane->Last.Pattern.empty(), kPatience);
        QVERIFY(pane->Last.Result == nullptr);
        QCOMPARE(*pane->Last.Text, u"one two");
    }
};

MW_APP_TEST(TToolsDockTest);

#include "toolsdock_test.moc"
