// The Replace, Split, Samples, Code and Quick reference panes as the user
// meets them in the tools dock: a template previews the replaced text with
// the replacements marked, a template error points at its character, Split
// lists its pieces, sample lines turn red when the pattern changes and come
// back with the session, the code pane writes the facade call and copies it,
// and the reference narrows to a filter (by a construct's names too) and
// inserts at the pattern's caret with the caret in the construct's first
// slot. A reference to a group the pattern lacks is flagged under the
// template, and the panes turn Japanese and back with the interface.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>

#include "apptest.h"
#include "codepane.h"
#include "darkstyle.h"
#include "errorline.h"
#include "explainpane.h"
#include "language.h"
#include "quickrefdata.h"
#include "quickrefpane.h"
#include "replacepane.h"
#include "samplesmodel.h"
#include "samplespane.h"
#include "splitmodel.h"
#include "splitpane.h"
#include "velregexpconst.h"

using matchwright::apptest::kPatience;
using namespace matchwright::app;

class TToolPanesTest : public matchwright::apptest::TWindowTest {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void templateWithGroupsPreviewsTheReplacedText();
    void templateErrorShowsItsPosition();
    void templateReferenceToAMissingGroupIsFlagged();
    void splitListsThePieces();
    void samplesTurnRedWhenThePatternChangesAndStayWithTheSession();
    void codePaneWritesTheFacadeCallAndCopiesIt();
    void referenceFilterNarrowsAndDoubleClickInsertsAtTheCaret();
    void referenceFindsConstructsByTheirNames();
    void referenceInsertionPutsTheCaretInTheFirstSlot();
    void panesTurnJapaneseAndBack();

private:
    // Opens the dock on the pane named AName (its Tools menu entry).
    template <typename T>
    T* OpenPane(const char* AName) {
        Find<QAction>(qPrintable(QStringLiteral("actTool_") + QLatin1String(AName)))->trigger();
        T* pane = Find<T>(AName);
        if (!QTest::qWaitFor([pane] { return pane->isVisible(); }, kPatience))
            qFatal("pane %s does not show", AName);
        return pane;
    }
    bool WaitForReplace(const TReplacePane* APane) const {
        return WaitForLiveSearch() &&
               QTest::qWaitFor([APane] { return !APane->Pending(); }, kPatience);
    }
    bool WaitForSamples(const TSamplesPane* APane) const {
        return WaitForLiveSearch() &&
               QTest::qWaitFor([APane] { return !APane->Pending(); }, kPatience);
    }
    // The marks of a view as (start, length, background).
    using TMarks = std::vector<std::tuple<int, int, QColor>>;
    static TMarks Marks(const QPlainTextEdit* AView) {
        TMarks marks;
        for (const QTextEdit::ExtraSelection& s : AView->extraSelections())
            marks.emplace_back(s.cursor.selectionStart(),
                               s.cursor.selectionEnd() - s.cursor.selectionStart(),
                               s.format.background().color());
        return marks;
    }
    QString Label(const char* AName) const { return Find<QLabel>(AName)->text(); }
    // The colour the verdict cell of sample ARow is painted in.
    QColor Verdict(const TSamplesModel* AModel, int ARow) const {
        return AModel->index(ARow, TSamplesModel::colVerdict)
            .data(Qt::BackgroundRole)
            .value<QColor>();
    }
    void DoubleClickRow(QTableView* AView, int ARow, int AColumn) {
        // A double-click counts only on the item the press before it hit.
        const QRect cell = AView->visualRect(AView->model()->index(ARow, AColumn));
        QTest::mouseClick(AView->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(AView->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

void TToolPanesTest::templateWithGroupsPreviewsTheReplacedText() {
    PasteText(QStringLiteral("John Smith, Jane Doe"));
    TypePattern(QStringLiteral("(?<first>\\w+) (\\w+)"));
    auto* pane = OpenPane<TReplacePane>("ReplacePane");
    QTest::keyClicks(Find<QLineEdit>("edReplaceTemplate"), QStringLiteral("$2, ${first}"));
    QVERIFY(WaitForReplace(pane));

    auto* output = Find<QPlainTextEdit>("meReplaceOutput");
    QCOMPARE(output->toPlainText(), QStringLiteral("Smith, John, Doe, Jane"));
    // Each replacement marked where it landed, in the matches' colours.
    const TMarks expected = {{0, 11, MatchColor(0)}, {13, 9, MatchColor(1)}};
    QCOMPARE(Marks(output), expected);
    QVERIFY2(Label("lblReplaceNote").startsWith(QStringLiteral("2 replacements")),
             qPrintable(Label("lblReplaceNote")));

    // A new pattern previews again with the same template.
    TypePattern(QStringLiteral("(?<first>J)(\\w+)"));
    QVERIFY(WaitForReplace(pane));
    QCOMPARE(output->toPlainText(), QStringLiteral("ohn, J Smith, ane, J Doe"));

    // The view keeps a CR LF as one line break; the marks stay on their text.
    PasteText(QStringLiteral("a b c "));
    TypePattern(QStringLiteral("(\\w) "));
    Find<QLineEdit>("edReplaceTemplate")->setText(QStringLiteral("$1\\r\\n"));
    QVERIFY(WaitForReplace(pane));
    const TMarks lines = {{0, 2, MatchColor(0)}, {2, 2, MatchColor(1)}, {4, 2, MatchColor(2)}};
    QCOMPARE(Marks(output), lines);
}

void TToolPanesTest::templateErrorShowsItsPosition() {
    PasteText(QStringLiteral("a1b2"));
    TypePattern(QStringLiteral("\\d"));
    auto* pane = OpenPane<TReplacePane>("ReplacePane");
    auto* edit = Find<QLineEdit>("edReplaceTemplate");
    QTest::keyClicks(edit, QStringLiteral("<$&>\\x4"));
    QVERIFY(WaitForReplace(pane));
    auto* error = Find<TErrorLine>("lblReplaceError");
    QVERIFY(error->isVisible());
    // The engine's message in English, without the copy of the template.
    QCOMPARE(error->Message(), QStringLiteral("Hexadecimal digit expected"));
    QVERIFY2(error->toolTip().endsWith(QStringLiteral("at character 7")),
             qPrintable(error->toolTip()));
    QVERIFY(Find<QPlainTextEdit>("meReplaceOutput")->toPlainText().isEmpty());
    // The link selects the offending character of the template.
    emit error->linkActivated(QStringLiteral("#error"));
    QCOMPARE(edit->selectionStart(), 6);
    QCOMPARE(edit->selectedText(), QStringLiteral("4"));

    // An error found at a match points into the template as typed too.
    edit->setText(QStringLiteral("\\t$-x"));
    QVERIFY(WaitForReplace(pane));
    QVERIFY2(error->toolTip().endsWith(QStringLiteral("at character 5")),
             qPrintable(error->toolTip()));

    // Fixed, the error goes and the preview comes back.
    edit->setText(QStringLiteral("<$&>\\x41"));
    QVERIFY(WaitForReplace(pane));
    QVERIFY(!error->isVisible());
    QCOMPARE(Find<QPlainTextEdit>("meReplaceOutput")->toPlainText(), QStringLiteral("a<1>Ab<2>A"));
}

void TToolPanesTest::templateReferenceToAMissingGroupIsFlagged() {
    PasteText(QStringLiteral("ab"));
    TypePattern(QStringLiteral("(a)"));
    auto* pane = OpenPane<TReplacePane>("ReplacePane");
    auto* edit = Find<QLineEdit>("edReplaceTemplate");
    auto* warning = Find<QLabel>("lblReplaceWarning");
    QTest::keyClicks(edit, QStringLiteral("<$1$9>"));
    QVERIFY(WaitForReplace(pane));
    QVERIFY(warning->isVisible());
    QVERIFY2(warning->text().contains(QStringLiteral("$9 at character 4")),
             qPrintable(warning->text()));
    QVERIFY2(warning->text().contains(QStringLiteral("no group 9")), qPrintable(warning->text()));
    // The preview shows what the engine does: $9 writes nothing.
    QCOMPARE(Find<QPlainTextEdit>("meReplaceOutput")->toPlainText(), QStringLiteral("<a>b"));
    QVERIFY(!Find<TErrorLine>("lblReplaceError")->isVisible());
    // The warning's link selects the reference in the field.
    emit warning->linkActivated(QStringLiteral("#warning"));
    QCOMPARE(edit->selectedText(), QStringLiteral("$9"));

    edit->setText(QStringLiteral("${nope}${1"));
    QVERIFY(WaitForReplace(pane));
    QVERIFY2(warning->text().contains(QStringLiteral("${nope} at character 1")),
             qPrintable(warning->text()));
    QVERIFY2(warning->text().contains(QStringLiteral("${1 at character 8")),
             qPrintable(warning->text()));

    // A template whose references all exist has no warning.
    edit->setText(QStringLiteral("[$1]"));
    QVERIFY(WaitForReplace(pane));
    QVERIFY(!warning->isVisible());
    QCOMPARE(Find<QPlainTextEdit>("meReplaceOutput")->toPlainText(), QStringLiteral("[a]b"));
}

void TToolPanesTest::splitListsThePieces() {
    PasteText(QStringLiteral("a,b,,c"));
    auto* pane = OpenPane<TSplitPane>("SplitPane");
    TypePattern(QStringLiteral(","));
    QVERIFY(WaitForLiveSearch());
    auto* view = Find<QTableView>("tvSplitPieces");
    QStringList pieces;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        pieces << view->model()->index(row, TSplitModel::colPiece).data().toString();
    QCOMPARE(pieces, (QStringList{"a", "b", EmptyPieceText(), "c"}));
    QCOMPARE(view->model()->index(3, TSplitModel::colIndex).data().toInt(), 4);
    QCOMPARE(view->model()->index(3, TSplitModel::colPosition).data().toInt(), 6);
    QCOMPARE(Label("lblSplitNote"), QStringLiteral("4 pieces"));

    // Double-clicking a piece selects it in the text.
    DoubleClickRow(view, 1, TSplitModel::colPiece);
    QCOMPARE(Memo()->textCursor().selectedText(), QStringLiteral("b"));
    QCOMPARE(Memo()->textCursor().selectionStart(), 2);

    // Without a match Split gives no pieces, and the note says so.
    TypePattern(QStringLiteral(";"));
    QVERIFY(WaitForLiveSearch());
    QCOMPARE(view->model()->rowCount(), 0);
    QVERIFY(Label("lblSplitNote").contains(QStringLiteral("no pieces")));
    QCOMPARE(pane->Model()->rowCount(), 0);
}

void TToolPanesTest::samplesTurnRedWhenThePatternChangesAndStayWithTheSession() {
    PasteText(QStringLiteral("order 66"));
    TypePattern(QStringLiteral("\\d+"));
    auto* pane = OpenPane<TSamplesPane>("SamplesPane");
    TSamplesModel* model = pane->Model();
    auto* view = Find<QTableView>("tvSamples");
    // Add opens the new row's sample cell for typing.
    QPointer<QWidget> editor;
    for (const QString& text : {QStringLiteral("room 101"), QStringLiteral("no digits")}) {
        QTest::mouseClick(Find<QAbstractButton>("btnAddSample"), Qt::LeftButton);
        // The last row's editor, not the one closed before it, which goes later.
        QTRY_VERIFY(QApplication::focusWidget() != editor &&
                    view->isAncestorOf(QApplication::focusWidget()));
        editor = QApplication::focusWidget();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);  // the view commits it a moment later
        QTRY_COMPARE(model->Samples().back().Text, text.toStdU16String());
    }
    QVERIFY(model->setData(model->index(1, TSamplesModel::colMustMatch), Qt::Unchecked,
                           Qt::CheckStateRole));
    QCOMPARE(model->rowCount(), 2);
    QVERIFY(WaitForSamples(pane));
    QCOMPARE(Label("lblSamplesSummary"), QStringLiteral("2 of 2 pass"));
    QCOMPARE(Verdict(model, 0), TSamplesModel::PassColor());
    QCOMPARE(Verdict(model, 1), TSamplesModel::PassColor());

    // \w+ finds something in "no digits", which must not match: red.
    TypePattern(QStringLiteral("\\w+"));
    QVERIFY(WaitForSamples(pane));
    QTRY_COMPARE_WITH_TIMEOUT(Label("lblSamplesSummary"), QStringLiteral("1 of 2 pass"), kPatience);
    QCOMPARE(Verdict(model, 0), TSamplesModel::PassColor());
    QCOMPARE(Verdict(model, 1), TSamplesModel::FailColor());

    // An expected first match that differs fails the sample too.
    TypePattern(QStringLiteral("\\d+"));
    QVERIFY(model->setData(model->index(0, TSamplesModel::colExpected), QStringLiteral("10"),
                           Qt::EditRole));
    QVERIFY(WaitForSamples(pane));
    QTRY_COMPARE_WITH_TIMEOUT(Label("lblSamplesSummary"), QStringLiteral("1 of 2 pass"), kPatience);
    QCOMPARE(Verdict(model, 0), TSamplesModel::FailColor());

    // The samples come back with the session.
    QVERIFY(FWindow->close());
    FWindow.reset();
    FWindow = std::make_unique<TfrmMain>();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    const std::vector<TSample> expected = {{u"room 101", true, u"10"}, {u"no digits", false, u""}};
    QCOMPARE(Find<TSamplesPane>("SamplesPane")->Model()->Samples(), expected);
}

void TToolPanesTest::codePaneWritesTheFacadeCallAndCopiesIt() {
    TypePattern(QStringLiteral("\"(\\w+)\""));
    QTest::mouseClick(Find<QCheckBox>("chbIgnoreCase"),
                      Qt::LeftButton);  // multi-line is on already
    OpenPane<TReplacePane>("ReplacePane");
    QTest::keyClicks(Find<QLineEdit>("edReplaceTemplate"), QStringLiteral("'$1'"));
    auto* pane = OpenPane<TCodePane>("CodePane");
    QVERIFY(WaitForLiveSearch());
    const QString code = pane->Code();
    QVERIFY2(
        code.contains(QStringLiteral(
            "return TRegEx(u\"\\\"(\\\\w+)\\\"\", TRegExOptions{roIgnoreCase, roMultiLine});")),
        qPrintable(code));
    QVERIFY2(code.contains(QStringLiteral("MakeRegEx().Replace(AText, u\"'$1'\")")),
             qPrintable(code));
    QTest::mouseClick(Find<QAbstractButton>("btnCopyCode"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), code);

    // A pattern that does not compile yet is flagged above the code.
    TypePattern(QStringLiteral("(a"));
    QVERIFY(WaitForLiveSearch());
    QVERIFY(pane->Code().startsWith(QStringLiteral("// Careful: the pattern does not compile")));
}

void TToolPanesTest::referenceFilterNarrowsAndDoubleClickInsertsAtTheCaret() {
    auto* pane = OpenPane<TQuickRefPane>("QuickRefPane");
    const int all = static_cast<int>(QuickRefEntries().size());
    QCOMPARE(pane->VisibleCount(), all);
    auto* filter = Find<QLineEdit>("edQuickRefFilter");
    QTest::keyClicks(filter, QStringLiteral("LOOK-AROUND"));
    auto* view = Find<QTableView>("tvQuickRef");
    QVERIFY(pane->VisibleCount() > 0 && pane->VisibleCount() < all);
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        QString line;
        for (int column = 0; column < view->model()->columnCount(); ++column)
            line += view->model()->index(row, column).data().toString() + QLatin1Char(' ');
        QVERIFY2(line.contains(QStringLiteral("look-around"), Qt::CaseInsensitive),
                 qPrintable(line));
    }

    filter->setText(QStringLiteral("(?<="));
    QCOMPARE(pane->VisibleCount(), 1);
    TypePattern(QStringLiteral("ab"));
    Pattern()->setCursorPosition(1);
    DoubleClickRow(view, 0, 0);
    QCOMPARE(Pattern()->text(), QStringLiteral("a(?<=)b"));
}

void TToolPanesTest::referenceFindsConstructsByTheirNames() {
    auto* pane = OpenPane<TQuickRefPane>("QuickRefPane");
    auto* filter = Find<QLineEdit>("edQuickRefFilter");
    // The constructs shown for AFilter.
    auto shown = [&](const QString& AFilter) {
        filter->setText(AFilter);
        QStringList constructs;
        for (int row = 0; row < pane->VisibleCount(); ++row)
            constructs << pane->VisibleConstruct(row);
        return constructs;
    };
    struct TCase {
        const char* Filter;
        const char* Construct;  // must be among the rows shown
    };
    const TCase cases[] = {
        {"look-behind", "(?<=...)"},
        {"lookbehind", "(?<=...)"},
        {"behind", "(?<=...)"},
        {"Look Behind", "(?<!...)"},
        {"lookahead", "(?=...)"},
        {"negative lookahead", "(?!...)"},
        {"backreference", "\\1 .. \\9"},
        {"backref", "\\k<name>"},
        {"named group", "(?<name>...)"},
        {"non-capturing", "(?:...)"},
        {"noncapturing", "(?:...)"},
        {"atomic", "(?>...)"},
        {"possessive", "*+ ++ ?+ {n,m}+"},
        {"non-greedy", "*? +? ?? {n,m}?"},
        {"lazy", "*? +? ?? {n,m}?"},
        {"word boundary", "\\b \\B"},
        {"anchor", "^ $"},
        {"unicode property", "\\p{L} \\pL"},
        {"recursion", "(?R) (?0)"},
        {"conditional", "(?(1)yes|no)"},
        {"verb", "(*PRUNE)"},
        {"callout", "(?C) (?Cn)"},
        {"comment", "(?#...)"},
        {"x-mode", "(?m) (?s) (?x) (?n)"},
        {"(?<", "(?<=...)"},
    };
    for (const TCase& c : cases) {
        const QStringList rows = shown(QString::fromUtf8(c.Filter));
        QVERIFY2(rows.contains(QString::fromUtf8(c.Construct)),
                 qPrintable(QStringLiteral("\"%1\" does not find %2 among: %3")
                                .arg(QString::fromUtf8(c.Filter), QString::fromUtf8(c.Construct),
                                     rows.join(QStringLiteral("  ")))));
    }
    // Every word must be found: a name with a word no entry has finds nothing.
    QVERIFY(shown(QStringLiteral("lookbehind zebra")).isEmpty());
    QVERIFY(shown(QStringLiteral("behind")).size() < static_cast<int>(QuickRefEntries().size()));
}

void TToolPanesTest::referenceInsertionPutsTheCaretInTheFirstSlot() {
    TQuickRefPane pane;
    QSignalSpy inserted(&pane, &TToolPane::insertIntoPattern);
    auto* filter = pane.findChild<QLineEdit*>(QStringLiteral("edQuickRefFilter"));
    struct TCase {
        const char* Construct;
        const char* Text;
        int Caret;   // in the inserted text
        int Select;  // what the caret selects from there
    };
    const TCase cases[] = {
        {"(?<=...)", "(?<=)", 4, 0},          // between (?<= and )
        {"(?<name>...)", "(?<name>)", 3, 4},  // the name, selected to type over
        {"(?(1)yes|no)", "(?()|)", 3, 0},     // the condition first
        {"\\x{H..H}", "\\x{}", 3, 0},        {"\\b \\B", "\\b", 2, 0},  // nothing to fill: after it
    };
    for (const TCase& c : cases) {
        filter->setText(QString::fromUtf8(c.Construct));
        int row = 0;
        while (row < pane.VisibleCount() &&
               pane.VisibleConstruct(row) != QString::fromUtf8(c.Construct))
            ++row;
        QVERIFY2(row < pane.VisibleCount(), c.Construct);
        inserted.clear();
        pane.InsertVisibleRow(row);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0][0].toString(), QString::fromUtf8(c.Text));
        QCOMPARE(inserted[0][1].toInt(), c.Caret);
        QCOMPARE(inserted[0][2].toInt(), c.Select);
    }
}

void TToolPanesTest::panesTurnJapaneseAndBack() {
    PasteText(QStringLiteral("a,b,,c"));
    auto* split = OpenPane<TSplitPane>("SplitPane");
    TypePattern(QStringLiteral(","));
    QVERIFY(WaitForLiveSearch());
    auto* note = Find<QLabel>("lblSplitNote");
    auto* pieces = Find<QTableView>("tvSplitPieces");
    auto header = [pieces] {
        return pieces->model()->headerData(TSplitModel::colLength, Qt::Horizontal).toString();
    };
    QCOMPARE(note->text(), QStringLiteral("4 pieces"));
    QCOMPARE(header(), QStringLiteral("Length"));
    QCOMPARE(split->Title(), QStringLiteral("Split"));
    auto* explain = Find<TExplainPane>(kExplainPaneName);
    auto* options = Find<QLabel>(kExplainStatusName);
    const QString english = options->text();
    QVERIFY(english.startsWith(QStringLiteral("Options: ")));

    SetLanguage(TLanguage::Japanese);
    // Whatever the pane made from its input is made again in Japanese (the
    // translator's LanguageChange comes as a posted event).
    QTRY_COMPARE(note->text(), QStringLiteral("4 個の断片"));
    QCOMPARE(header(), QStringLiteral("長さ"));
    QCOMPARE(split->Title(), QStringLiteral("分割"));
    QCOMPARE(explain->Title(), QStringLiteral("解説"));
    QVERIFY2(options->text().startsWith(QStringLiteral("オプション: ")),
             qPrintable(options->text()));
    QCOMPARE(pieces->model()->index(2, TSplitModel::colPiece).data().toString(),
             QStringLiteral("（空）"));
    // The reference finds a construct by its Japanese names, and still by
    // its English ones.
    auto* reference = OpenPane<TQuickRefPane>("QuickRefPane");
    auto* filter = Find<QLineEdit>("edQuickRefFilter");
    for (const QString& name : {QStringLiteral("後読み"), QStringLiteral("lookbehind")}) {
        filter->setText(name);
        QStringList rows;
        for (int row = 0; row < reference->VisibleCount(); ++row)
            rows << reference->VisibleConstruct(row);
        QVERIFY2(rows.contains(QStringLiteral("(?<=...)")), qPrintable(name));
    }
    filter->clear();

    SetLanguage(TLanguage::English);
    QTRY_COMPARE(note->text(), QStringLiteral("4 pieces"));
    QCOMPARE(header(), QStringLiteral("Length"));
    QCOMPARE(options->text(), english);
}

MW_APP_TEST(TToolPanesTest);

#include "toolpanes_test.moc"
