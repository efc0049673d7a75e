// The debugger, the no-match report and the step counts, driven as a user
// does: type a pattern and a text, open the tool, step through.
#include <QAbstractButton>
#include <QLabel>
#include <QSlider>

#include "apptest.h"
#include "debugpane.h"
#include "nomatchpane.h"
#include "toolsdock.h"

using matchwright::app::TDebugPane;
using matchwright::app::TNoMatchPane;
using matchwright::apptest::kPatience;
using matchwright::engine::TRETraceEvent;

class TDebugTest : public matchwright::apptest::TWindowTest {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void debuggerStepsToTheMatchAndBack() {
        auto* pane = Find<TDebugPane>("DebugPane");
        FWindow->Tools()->ShowPane(pane);
        PasteText(QStringLiteral("aab"));
        TypePattern(QStringLiteral("a+b"));
        QVERIFY(WaitForLiveSearch());
        QTRY_VERIFY_WITH_TIMEOUT(pane->Record() != nullptr && pane->StepCount() > 2, kPatience);
        QCOMPARE(pane->CurrentStep(), 0);
        QVERIFY(
            Find<QLabel>("lblDebugStep")->text().contains(QStringLiteral("attempt starts at 1")));

        // Forward until the match, through the b.
        auto* forward = Find<QAbstractButton>("btnDebugForward");
        bool sawB = false;
        for (int i = 0; i < pane->StepCount() && pane->CurrentStep() < pane->StepCount() - 1; ++i) {
            QTest::mouseClick(forward, Qt::LeftButton);
            if (Pattern()->selectedText() == QStringLiteral("b")) {
                sawB = true;
                QCOMPARE(Memo()->textCursor().selectedText(), QStringLiteral("aa"));
            }
        }
        QVERIFY(sawB);
        const QString last = Find<QLabel>("lblDebugStep")->text();
        QVERIFY2(last.contains(QStringLiteral("match, ends at 4")), qPrintable(last));
        QCOMPARE(Find<QSlider>("slDebugStep")->value(), pane->StepCount() - 1);

        // Back one step, then to the start.
        QTest::mouseClick(Find<QAbstractButton>("btnDebugBack"), Qt::LeftButton);
        QCOMPARE(pane->CurrentStep(), pane->StepCount() - 2);
        QTest::mouseClick(Find<QAbstractButton>("btnDebugFirst"), Qt::LeftButton);
        QCOMPARE(pane->CurrentStep(), 0);
        QCOMPARE(Find<QSlider>("slDebugStep")->value(), 0);
    }

    void debuggerShowsTheMemosCutsAndTheCap() {
        auto* pane = Find<TDebugPane>("DebugPane");
        // A choice after the loop, so that leaving it is tried, and
        // remembered, at every position; a look-ahead, so that the
        // backtracker searches, not the lazy DFA.
        PasteText(QString(20, QLatin1Char('a')) + QStringLiteral("!b"));
        TypePattern(QStringLiteral("(a*)*(?:b|c)(?!x)"));
        QVERIFY(WaitForLiveSearch());
        QTRY_VERIFY_WITH_TIMEOUT(pane->Record() != nullptr && !pane->Record()->Attempts.empty(),
                                 kPatience);
        bool cut = false;
        for (const auto& step : pane->Record()->Steps)
            cut = cut || step.Event == TRETraceEvent::teMemoCut;
        QVERIFY(cut);

        // A search with the memo off runs past the cap; the pane says so.
        PasteText(QString(18, QLatin1Char('a')));
        TypePattern(QStringLiteral("(a+)+b(?1)?"));
        QVERIFY(WaitForLiveSearch());
        QTRY_VERIFY_WITH_TIMEOUT(pane->Record() != nullptr && pane->Record()->Capped, kPatience);
        QVERIFY(Find<QLabel>("lblDebugNote")->text().contains(QStringLiteral("steps were kept")));
    }

    void noMatchReportsHowFarTheSearchGot() {
        auto* pane = Find<TNoMatchPane>("NoMatchPane");
        PasteText(QStringLiteral("abbd"));
        TypePattern(QStringLiteral("ab+c"));
        QVERIFY(WaitForLiveSearch());
        QTRY_VERIFY_WITH_TIMEOUT(pane->Report() != nullptr, kPatience);
        QCOMPARE(pane->Report()->Furthest, 3);
        QCOMPARE(pane->Report()->AttemptStart, 0);
        const QString summary = Find<QLabel>("lblNoMatchSummary")->text();
        QVERIFY2(summary.contains(QStringLiteral("position 4")) &&
                     summary.contains(QStringLiteral("trying c")),
                 qPrintable(summary));
        QTest::mouseClick(Find<QAbstractButton>("btnNoMatchMark"), Qt::LeftButton);
        QCOMPARE(Pattern()->selectedText(), QStringLiteral("c"));
        QCOMPARE(Memo()->textCursor().selectedText(), QStringLiteral("abb"));

        // Once the pattern matches there is nothing to report.
        TypePattern(QStringLiteral("ab+d"));
        QVERIFY(WaitForLiveSearch());
        QTRY_VERIFY_WITH_TIMEOUT(pane->Report() == nullptr, kPatience);
        QCOMPARE(Find<QLabel>("lblNoMatchSummary")->text(), QStringLiteral("The pattern matches."));
    }

    void statusBarCountsTheEnginesSteps() {
        // A choice after the loop, so that leaving it is tried, and
        // remembered, at every position; a look-ahead, so that the
        // backtracker searches, not the lazy DFA.
        PasteText(QString(20, QLatin1Char('a')) + QStringLiteral("!b"));
        TypePattern(QStringLiteral("(a*)*(?:b|c)(?!x)"));
        QVERIFY(WaitForLiveSearch());
        const QString steps = Find<QLabel>("lblSteps")->text();
        QVERIFY2(steps.contains(QStringLiteral(" steps \u00B7 ")) &&
                     steps.contains(QStringLiteral("cut by the memo")),
                 qPrintable(steps));
        TypePattern(QStringLiteral("(unclosed"));
        QVERIFY(WaitForLiveSearch());
        QVERIFY(Find<QLabel>("lblSteps")->text().isEmpty());
    }
};

MW_APP_TEST(TDebugTest);

#include "debug_test.moc"
