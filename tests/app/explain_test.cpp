// The pattern explained, as the user meets it in the tools dock: one row per
// construct in plain words with its text, the options in force, the
// engine's message for a bad pattern; a row selected selects its text in the
// pattern and the caret in the pattern selects the row around it.
#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

#include "apptest.h"
#include "explainpane.h"
#include "toolsdock.h"

using matchwright::apptest::kPatience;

namespace {

// "explanation | text" of every row, in tree order.
QStringList Rows(QTreeWidget* ATree) {
    QStringList rows;
    std::vector<QTreeWidgetItem*> pending;
    for (int i = ATree->topLevelItemCount() - 1; i >= 0; --i)
        pending.push_back(ATree->topLevelItem(i));
    while (!pending.empty()) {
        QTreeWidgetItem* item = pending.back();
        pending.pop_back();
        rows << item->text(0) + QStringLiteral(" | ") + item->text(1);
        for (int i = item->childCount() - 1; i >= 0; --i) pending.push_back(item->child(i));
    }
    return rows;
}

QTreeWidgetItem* RowWithText(QTreeWidget* ATree, const QString& AText) {
    const QList<QTreeWidgetItem*> found =
        ATree->findItems(AText, Qt::MatchExactly | Qt::MatchRecursive, 1);
    return found.isEmpty() ? nullptr : found.front();
}

}  // namespace

class TExplainTest : public matchwright::apptest::TWindowTest {
    Q_OBJECT

private slots:
    void init() {
        OpenWindow();
        FPane = Find<matchwright::app::TExplainPane>(matchwright::app::kExplainPaneName);
        FWindow->Tools()->ShowPane(FPane);
        FTree = Find<QTreeWidget>(matchwright::app::kExplainTreeName);
        FStatus = Find<QLabel>(matchwright::app::kExplainStatusName);
    }
    void cleanup() { CloseWindow(); }

    void rowsNameEachConstructWithItsText() {
        TypePattern(QStringLiteral("(?<year>\\d{4})-(?=x)(?<!\\s)[a-z]++\\1|\\bq.?$"));
        QVERIFY(WaitForLiveSearch());
        const QStringList rows = Rows(FTree);
        const QStringList expected = {
            QStringLiteral(
                "either of 2 alternatives | (?<year>\\d{4})-(?=x)(?<!\\s)[a-z]++\\1|\\bq.?$"),
            QStringLiteral("in sequence: | (?<year>\\d{4})-(?=x)(?<!\\s)[a-z]++\\1"),
            QStringLiteral("capturing group 1 'year': exactly 4 digits | (?<year>\\d{4})"),
            QStringLiteral("exactly 4 digits | \\d{4}"),
            QStringLiteral("a digit | \\d"),
            QStringLiteral("the character '-' | -"),
            QStringLiteral("look-ahead: followed by the character 'x' | (?=x)"),
            QStringLiteral("look-behind: not preceded by a whitespace character | (?<!\\s)"),
            QStringLiteral("possessive: one or more of [a-z], never gives back | [a-z]++"),
            QStringLiteral("a character in [a-z] | [a-z]"),
            QStringLiteral("back-reference to group 1 | \\1"),
            QStringLiteral("word boundary | \\b"),
            QStringLiteral("optional: any character except line breaks | .?"),
            QStringLiteral("end of a line | $"),  // the window starts with MultiLine on
        };
        for (const QString& row : expected)
            QVERIFY2(rows.contains(row), qPrintable(row + QStringLiteral("\n  not among\n") +
                                                    rows.join(QLatin1Char('\n'))));
        QCOMPARE(FStatus->text(), QStringLiteral("Options: multi-line (^ and $ at every line)"));
    }

    void optionsInForceAreNamed() {
        Find<QCheckBox>("chbIgnoreCase")->click();
        TypePattern(QStringLiteral("^a(?-i)b(?-m:$)"));
        QVERIFY(WaitForLiveSearch());
        QVERIFY2(FStatus->text().contains(QStringLiteral("multi-line")),
                 qPrintable(FStatus->text()));
        const QStringList rows = Rows(FTree);
        for (const QString& row :
             {QStringLiteral("start of a line | ^"),
              QStringLiteral("from here on: case-sensitive | (?-i)b(?-m:$)"),
              QStringLiteral("group (not capturing), ^ and $ only at the text's ends: end of the "
                             "text (or before a line break that ends it) | (?-m:$)")})
            QVERIFY2(rows.contains(row), qPrintable(row + QStringLiteral("\n  not among\n") +
                                                    rows.join(QLatin1Char('\n'))));
        // Options switched at the very start change what the window's were.
        TypePattern(QStringLiteral("(?s-i)."));
        QVERIFY(WaitForLiveSearch());
        QCOMPARE(Rows(FTree).front(),
                 QStringLiteral("from here on: case-sensitive, dot matches line breaks | (?s-i)."));
    }

    void aRowSelectsItsTextAndTheCaretSelectsTheRow() {
        const QString pattern = QStringLiteral("(?<year>\\d{4})-(?<month>\\d\\d)");
        TypePattern(pattern);
        QVERIFY(WaitForLiveSearch());
        QTreeWidgetItem* month = RowWithText(FTree, QStringLiteral("(?<month>\\d\\d)"));
        QVERIFY(month != nullptr);
        FTree->setCurrentItem(month);
        QCOMPARE(Pattern()->selectedText(), QStringLiteral("(?<month>\\d\\d)"));
        QCOMPARE(Pattern()->selectionStart(), 15);
        // The pane keeps the row it chose though the caret moved to the end.
        QCOMPARE(FTree->currentItem(), month);

        // The caret inside \d{4} stands in the repeat's \d; after the {4}
        // it stands just after the repeat.
        Pattern()->setCursorPosition(9);
        QCOMPARE(FTree->currentItem()->text(1), QStringLiteral("\\d"));
        Pattern()->setCursorPosition(13);
        QCOMPARE(FTree->currentItem()->text(1), QStringLiteral("\\d{4}"));
        Pattern()->setCursorPosition(0);
        QCOMPARE(FTree->currentItem()->text(1), QStringLiteral("(?<year>\\d{4})"));
        // Following the caret asks nothing of the pattern.
        QVERIFY(!Pattern()->hasSelectedText());
    }

    void aBadPatternShowsTheEnginesMessage() {
        TypePattern(QStringLiteral("ab(c"));
        QVERIFY(WaitForLiveSearch());
        QTRY_VERIFY_WITH_TIMEOUT(FTree->topLevelItemCount() == 0, kPatience);
        // The engine's own message, which marks the pattern.
        QVERIFY2(FStatus->text().contains(QStringLiteral("ab(c")), qPrintable(FStatus->text()));
        QVERIFY(!FStatus->text().startsWith(QStringLiteral("Options")));
        TypePattern(QStringLiteral("abc"));
        QVERIFY(WaitForLiveSearch());
        QCOMPARE(FTree->topLevelItemCount(), 1);
    }

    void aHugePatternIsListedInPart() {
        QString pattern = QStringLiteral("a");
        for (int i = 0; i < 6000; ++i) pattern += QStringLiteral("|b");
        Pattern()->setText(pattern);
        QVERIFY(WaitForLiveSearch());
        QTRY_VERIFY_WITH_TIMEOUT(FTree->topLevelItemCount() == 1, kPatience);
        QCOMPARE(FTree->topLevelItem(0)->childCount(),
                 matchwright::app::TExplainPane::kMaxRows - 1);
        QVERIFY2(FStatus->text().contains(QStringLiteral("6002 constructs")),
                 qPrintable(FStatus->text()));
    }

private:
    matchwright::app::TExplainPane* FPane = nullptr;
    QTreeWidget* FTree = nullptr;
    QLabel* FStatus = nullptr;
};

MW_APP_TEST(TExplainTest);

#include "explain_test.moc"
