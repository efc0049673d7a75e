// What the window shows belongs to what is in its fields, and what it says
// can be acted on: the Match/No match field and the file name go with a
// change, matches past the list's cap are still highlighted on screen,
// empty matches are marked, an unclosed bracket is marked where it was
// opened, # under x gets a hint, and the very first start opens on an
// example.
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>

#include "apptest.h"
#include "darkstyle.h"
#include "errorline.h"
#include "matchhighlighter.h"
#include "toolsdock.h"

using matchwright::apptest::kPatience;
namespace app = matchwright::app;

class TWindowStateTest : public matchwright::apptest::TWindowTest {
    Q_OBJECT

    QString SimpleText() const { return Find<QLabel>("lblSimpleText")->text(); }
    app::TErrorLine* ErrorLine() const { return Find<app::TErrorLine>("lblError"); }
    app::TMatchHighlighter* Highlighter() const {
        return Find<app::TMatchHighlighter>("MatchHighlighter");
    }

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void theFileNameGoesWithAChangeOfText() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("holmes.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Holmes 1\n");
        file.close();
        FWindow->OpenTextFile(path);
        QCOMPARE(SimpleText(), QStringLiteral("holmes.txt (UTF-8)"));
        QTest::keyClick(Memo(), Qt::Key_X);
        QCOMPARE(SimpleText(), QString());
    }

    void matchesPastTheCapAreHighlightedOnScreen() {
        QString text;
        for (int i = 0; i < 6000; ++i) text += QStringLiteral("ab ab\n");
        PasteText(text);
        TypePattern(QStringLiteral("a"));
        QVERIFY(WaitForLiveSearch());
        QVERIFY(FWindow->LiveResult()->Capped);
        Memo()->verticalScrollBar()->setValue(Memo()->verticalScrollBar()->maximum());
        // Two matches a line of six units: the 10 000th ends at 29 998.
        const int listedEnd = 29998;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QTextEdit::ExtraSelection& s : Memo()->extraSelections())
                    if (s.cursor.selectionStart() > listedEnd) return true;
                return false;
            }(),
            kPatience);
        // What is painted there is what the pattern matches.
        for (const QTextEdit::ExtraSelection& s : Memo()->extraSelections())
            QCOMPARE(s.cursor.selectedText(), QStringLiteral("a"));
    }

    void emptyMatchesAreMarked() {
        PasteText(QStringLiteral("ab\ncd"));
        TypePattern(QStringLiteral("\\b"));
        QVERIFY(WaitForLiveSearch());
        QCOMPARE(Highlighter()->EmptyMarks(), (QList<int>{0, 2, 3, 5}));
        const QImage image = Memo()->viewport()->grab().toImage();
        const QRect caret = Memo()->cursorRect(QTextCursor(Memo()->document()));
        QCOMPARE(image.pixelColor(std::max(0, caret.left() - 1), caret.center().y()),
                 app::EmptyMatchColor());
    }

    void anUnclosedBracketIsMarkedWhereItWasOpened() {
        const struct {
            QString pattern;
            int opened;  // 1-based, as the error line counts
        } cases[] = {
            {QStringLiteral("a(b(c)d"), 2},
            {QStringLiteral("x[abc"), 2},
            {QStringLiteral("((a)|(b)"), 1},
        };
        for (const auto& c : cases) {
            TypePattern(c.pattern);
            QVERIFY(WaitForLiveSearch());
            const QString expected = QStringLiteral("opened at character %1").arg(c.opened);
            QVERIFY2(ErrorLine()->text().contains(expected), qPrintable(ErrorLine()->text()));
        }
        TypePattern(QStringLiteral("a(b"));
        QVERIFY(WaitForLiveSearch());
        emit ErrorLine()->linkActivated(QStringLiteral("#open"));
        QCOMPARE(Pattern()->cursorPosition(), 1);
    }

    void aHashUnderXGetsAHint() {
        PasteText(QStringLiteral("a#b"));
        TypePattern(QStringLiteral("a # b"));
        QVERIFY(WaitForLiveSearch());
        QVERIFY(!ErrorLine()->isVisible());
        QTest::mouseClick(Find<QCheckBox>("chbIgnorePatternSpace"), Qt::LeftButton);
        QVERIFY(WaitForLiveSearch());
        QVERIFY(ErrorLine()->isVisible());
        QVERIFY(ErrorLine()->IsHint());
        QVERIFY2(ErrorLine()->Message().contains(QStringLiteral("#")),
                 qPrintable(ErrorLine()->Message()));
        // Escaped or in a class, # is plainly a character: no hint.
        TypePattern(QStringLiteral("a [#] \\# b"));
        QVERIFY(WaitForLiveSearch());
        QVERIFY(!ErrorLine()->isVisible());
    }

    void theFirstStartOpensOnAnExample() {
        CloseWindow();
        OpenWindow(true);
        QVERIFY(WaitForLiveSearch());
        QCOMPARE(Pattern()->text(), QString::fromStdU16String(app::kExamplePattern));
        QVERIFY(FWindow->LiveResult() != nullptr);
        QVERIFY(FWindow->LiveResult()->MatchCount() >= 2);
        QVERIFY(FWindow->LiveResult()->GroupCount >= 2);
        QVERIFY(Find<QDockWidget>("dkTools")->isVisible());
        // The client area keeps its design width beside the dock.
        QCOMPARE(FWindow->centralWidget()->width(), 784);
    }
};

MW_APP_TEST(TWindowStateTest);

#include "windowstate_test.moc"
