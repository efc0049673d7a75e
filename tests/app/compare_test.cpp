// The Compare pane's logic held to the other engines: a table of patterns
// and texts on which the engines are known to agree or to differ, each
// engine's count and the likely cause the pane names; runaway patterns
// stopped by each engine's limit without holding the caller; and the pane
// in the window, marking the first difference in the text.
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <chrono>
#include <string>

#include "apptest.h"
#include "codegen.h"
#include "comparecauses.h"
#include "compareengines.h"
#include "comparepane.h"
#include "toolsdock.h"

using namespace matchwright;
using namespace matchwright::app;

namespace {

// Runs patterns through this engine, PCRE2, ICU and std::regex and checks their results, the
// causes named for a difference, the limits and the code generated for the other engines. Options
// turns letters into engine options, CompareText hands them to CompareAll, and Count shrinks a run
// to one word, so a table row can state four results as one string. Index 0 of Runs,
// DiffersFromThis and Causes is this engine; the peers follow in the order PCRE2, ICU, std::regex,
// and the tests rely on it. One test drives the pane in a window, which it opens and closes
// itself.
engine::TREOptions Options(const QString& ALetters) {
    engine::TREOptions options;
    // The order of the letters does not matter and an unknown letter is ignored. "ix" adds
    // roIgnoreCase and roExtended; an empty or null string adds nothing.
    if (ALetters.contains(QLatin1Char('i'))) options.Include(engine::roIgnoreCase);
    if (ALetters.contains(QLatin1Char('m'))) options.Include(engine::roMultiLine);
    if (ALetters.contains(QLatin1Char('s'))) options.Include(engine::roSingleLine);
    if (ALetters.contains(QLatin1Char('x'))) options.Include(engine::roExtended);
    if (ALetters.contains(QLatin1Char('n'))) options.Include(engine::roNamedGroupOnly);
    return options;
}

// "3" for a count, "E" for a compile error.
QString Count(const TPeerRun& ARun) {
    // Tested before the size is taken, so that a refused pattern does not read as a plain number
    // of matches. A run stopped by a limit gets no letter of its own; its matches are counted as
    // they stand.
    if (ARun.Outcome == poCompileError) return QStringLiteral("E");
    return QString::number(ARun.Matches.size());
}

TComparison CompareText(const QString& APattern, const QString& AOptions, const QString& AText,
                        const TPeerLimits& ALimits = {}) {
    // Nothing sets this flag, so a comparison made through this helper ends by finishing or by one
    // of ALimits.
    const std::atomic<bool> cancel{false};
    // The text stays in UTF-16 units on the way: U+1F600 goes in as two, which the surrogate pair
    // row of the table depends on.
    return CompareAll(APattern.toStdU16String(), Options(AOptions),
                      std::make_shared<const std::u16string>(AText.toStdU16String()), nullptr,
                      cancel, ALimits);
}

}  // namespace

class TCompareTest : public matchwright::apptest::TWindowTest {
    Q_OBJECT

private slots:
    // Qt Test pairs the two by name: the slot ending in _data fills the table, then the other one
    // runs once for each row.
    void enginesAgreeOrDifferForAKnownCause_data();
    void enginesAgreeOrDifferForAKnownCause();
    void runawaysStopAtEachEnginesLimit();
    void stdRegexGetsACappedTextAndSurvivesALongOne();
    void thePaneMarksTheFirstDifferenceInTheText();
    void theCodeForOtherEnginesKeepsTheMeaningOrSaysWhy();
};

void TCompareTest::enginesAgreeOrDifferForAKnownCause_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("text");
    // This engine, PCRE2, ICU, std::regex: a count each, E for a refusal.
    QTest::addColumn<QString>("counts");
    // The cause named for every engine that differs; empty: all agree.
    QTest::addColumn<QString>("cause");

    QTest::newRow("digits agree") << "\\d+"
                                  << ""
                                  << "a1 b22 c333"
                                  << "3 3 3 3"
                                  << "";
    QTest::newRow("alternation agrees") << "colou?r|gr[ae]y"
                                        << "i"
                                        << "Color, GREY, colour"
                                        << "3 3 3 3"
                                        << "";
    QTest::newRow("multi-line anchors agree") << "^\\w"
                                              << "m"
                                              << "ab\ncd\nef"
                                              << "3 3 3 3"
                                              << "";
    // With Unicode letters the words are né, à and Paris; with ASCII letters é and à are no word
    // characters, which leaves n and Paris.
    QTest::newRow("\\w outside ASCII") << "\\w+"
                                       << ""
                                       << "n\u00E9 \u00E0 Paris"
                                       << "3 2 3 2"
                                       << "unicode-shorthands";
    // U+0663 is an Arabic-Indic digit, so it counts where \d is Unicode; the other engines find
    // just the 4.
    QTest::newRow("\\d outside ASCII") << "\\d"
                                       << ""
                                       << "\u0663 4"
                                       << "2 1 2 1"
                                       << "unicode-shorthands";
    // U+017F folds to s under Unicode case folding. std::regex finds the capital S alone.
    QTest::newRow("long s") << "s"
                            << "i"
                            << "\u017F S"
                            << "2 2 2 1"
                            << "special-case-folds";
    QTest::newRow("Kelvin sign") << "k"
                                 << "i"
                                 << "\u212A K"
                                 << "2 2 2 1"
                                 << "special-case-folds";
    // This engine's dot takes one UTF-16 unit, so the pair gives two matches; the peers take the
    // character whole.
    QTest::newRow("dot on a surrogate pair") << "."
                                             << ""
                                             << "\U0001F600"
                                             << "2 1 1 1"
                                             << "dot-surrogates";
    // Three engines let $ hold before a line feed that ends the text; std::regex wants the very
    // end, and there the a is not next to it.
    QTest::newRow("$ before a final LF") << "a$"
                                         << ""
                                         << "a\n"
                                         << "1 1 1 0"
                                         << "dollar-final-break";
    // Where # stays a character the pattern finds "a#b" once. PCRE2 and ICU take "#b" as a
    // comment, so a lone a remains and is found at both ends of the text.
    QTest::newRow("# under x") << "a#b"
                               << "x"
                               << "a#b a"
                               << "1 2 2 1"
                               << "x-mode-hash";
    // ICU and std::regex read \K as a plain K; ECMAScript reads a++ as (a+)+.
    QTest::newRow("\\K") << "a\\Kb"
                         << ""
                         << "ab"
                         << "1 1 0 0"
                         << "keep-verbs";
    // a++ takes the three a's and gives none back, so the last a of the pattern has nothing left.
    // Read as (a+)+ it gives one back and matches.
    QTest::newRow("possessive") << "a++a"
                                << ""
                                << "aaa"
                                << "0 0 0 1"
                                << "possessive-atomic";
    // A refusal is a difference like a wrong count, so it needs a cause too.
    QTest::newRow("look-behind") << "(?<=a)b"
                                 << ""
                                 << "ab"
                                 << "1 1 1 E"
                                 << "ecmascript-syntax";
    QTest::newRow("dot-all lacking") << "a.b"
                                     << "s"
                                     << "a\nb"
                                     << "1 1 1 0"
                                     << "option-missing";
    // After the empty match at 0, PCRE2 and std::regex try again at 0 for one that is not empty
    // and find a, then the empty match at 1: three. The other two step on to 1 directly: two.
    QTest::newRow("after an empty match") << "x*|a"
                                          << ""
                                          << "a"
                                          << "2 3 2 3"
                                          << "empty-match-step";
}

void TCompareTest::enginesAgreeOrDifferForAKnownCause() {
    QFETCH(QString, pattern);
    QFETCH(QString, options);
    QFETCH(QString, text);
    QFETCH(QString, counts);
    QFETCH(QString, cause);
    const TComparison c = CompareText(pattern, options, text);
    // Joined into one string, so a failure shows the four results side by side instead of stopping
    // at the first that is off.
    QStringList found;
    for (const TPeerRun& run : c.Runs) found << Count(run);
    QCOMPARE(found.join(QLatin1Char(' ')), counts);

    // Checked in both directions: a row with a cause must have an engine that differs, and a row
    // without one must have none.
    const bool anyDiffers =
        std::any_of(c.DiffersFromThis.begin(), c.DiffersFromThis.end(), [](bool d) { return d; });
    QCOMPARE(anyDiffers, !cause.isEmpty());
    // Starts at 1 because index 0 is this engine, the one the others are held against.
    for (std::size_t e = 1; e < kPeerCount; ++e) {
        if (!c.DiffersFromThis[e]) continue;
        QStringList named;
        // Several causes may be named for one engine; the expected one has to be among them, at no
        // fixed place.
        for (const TCompareCause* likely : c.Causes[e]) named << QString::fromLatin1(likely->Id);
        QVERIFY2(named.contains(cause),
                 qPrintable(QStringLiteral("%1 names %2")
                                .arg(TComparePane::EngineName(kPeerEngines[e]),
                                     named.join(QLatin1Char(',')))));
    }
}

void TCompareTest::runawaysStopAtEachEnginesLimit() {
    // Exponential backtracking in every backtracking engine.
    const std::u16string pattern = u"(a*)*b";
    // No b follows, so the match must fail, and forty a's can be split between the two stars in
    // 2^39 ways. Trying them out would far outlast the limit.
    const std::u16string text(40, u'a');
    TPeerLimits limits;
    limits.TimeLimitMs = 500;
    const std::atomic<bool> cancel{false};
    for (TPeerEngine engine : {peStd, peIcu}) {
        // The steady clock is not moved by changes of the system time, which could otherwise spoil
        // the measured span.
        const auto start = std::chrono::steady_clock::now();
        const TPeerRun run = RunPeer(engine, pattern, {}, text, cancel, limits);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        QVERIFY2(run.HitLimit(), qPrintable(TComparePane::EngineName(engine)));
        // Ten times the 500 ms limit: the engine may notice its limit late, but must not hold the
        // caller much longer.
        QVERIFY2(ms < 5000, qPrintable(QString::number(ms)));
    }
    // A cancel stops std::regex too, well before its own limits.
    const std::atomic<bool> cancelled{true};
    // Raised to a minute so that the time limit cannot be what ends the run; the flag is set
    // before the call, and the outcome must say so.
    limits.TimeLimitMs = 60000;
    QCOMPARE(RunPeer(peStd, pattern, {}, text, cancelled, limits).Outcome, poCancelled);
}

void TCompareTest::stdRegexGetsACappedTextAndSurvivesALongOne() {
    // Its executor recurses per character: on a megabyte it would overflow
    // the stack, so it sees only the cap and says so.
    const std::u16string text(1000000, u'a');
    const std::atomic<bool> cancel{false};
    TPeerLimits limits;
    const TPeerRun run = RunPeer(peStd, u"(a|b)*", {}, text, cancel, limits);
    QVERIFY(run.TextCut);
    QCOMPARE(run.TextSearched, limits.StdTextCap);
    // Whether the capped text is finished within the limits is left open; what counts is that the
    // run comes back with one of these outcomes.
    QVERIFY(run.Outcome == poDone || run.HitLimit());
    // PCRE2 runs out of its JIT stack there, which QRegularExpression
    // reports as no match; the pane names that limit.
    const QString longText(200000, QLatin1Char('a'));
    const TComparison limited = CompareText(QStringLiteral("(a|b)*c?"), {}, longText);
    // This engine matches the long run of a's where PCRE2 reports nothing, so index 1 has to be
    // marked as different.
    QVERIFY(limited.DiffersFromThis[1]);
    QStringList named;
    for (const TCompareCause* likely : limited.Causes[1]) named << QString::fromLatin1(likely->Id);
    QVERIFY2(named.contains(QStringLiteral("pcre2-limit")), qPrintable(named.join(',')));
    // The rows past its text do not count as a difference.
    const TComparison c =
        CompareText(QStringLiteral("a"), {}, QString(limits.StdTextCap + 10, QLatin1Char('a')));
    // The text is ten characters longer than the cap, so the last ten a's are out of reach for
    // std::regex.
    QVERIFY(c.Runs[3].TextCut);
    QVERIFY(c.Agree());
}

void TCompareTest::thePaneMarksTheFirstDifferenceInTheText() {
    OpenWindow();
    PasteText(QStringLiteral("Paris n\u00E9e \u00E0 Lyon"));
    TypePattern(QStringLiteral("\\w+"));
    QVERIFY(WaitForLiveSearch());
    auto* pane = Find<TComparePane>("ComparePane");
    FWindow->Tools()->ShowPane(pane);
    // The comparison comes after the live search and on its own time, so the test waits until
    // there is one and no newer one is pending.
    QTRY_VERIFY_WITH_TIMEOUT(pane->Comparison() != nullptr && !pane->Pending(),
                             matchwright::apptest::kPatience);
    const TComparison& c = *pane->Comparison();
    // Counted from 0: match 0 is Paris in each engine, match 1 is née here but n in PCRE2.
    QCOMPARE(c.FirstDifference, 1);
    QVERIFY(Find<QLabel>("lblCompareDetails")->text().contains(QStringLiteral("Unicode")));
    auto* table = Find<QTableWidget>("tvCompare");
    QVERIFY(table->horizontalHeaderItem(1)->text().contains(QStringLiteral("PCRE2")));
    QCOMPARE(table->currentRow(), 1);
    QTest::mouseClick(Find<QPushButton>("btnCompareMark"), Qt::LeftButton);
    // The mark covers this engine's match, not the shorter n that PCRE2 finds.
    QCOMPARE(Memo()->textCursor().selectedText(), QStringLiteral("n\u00E9e"));
    CloseWindow();
}

void TCompareTest::theCodeForOtherEnginesKeepsTheMeaningOrSaysWhy() {
    // x mode: # is a character here, so PCRE2 and ICU get \#; \w stays
    // Unicode in PCRE2 through UseUnicodePropertiesOption.
    QString code =
        QString::fromStdString(GeneratePeerCode(u"a#b\\w", Options(QStringLiteral("ix"))));
    // The fourth string is source text inside source text: the generated code must hold
    // u"a\\#b\\w", which its compiler reads as the pattern a\#b\w. The last one is the note for
    // std::regex, which has no x mode.
    for (const char* part :
         {"QRegularExpression::UseUnicodePropertiesOption", "CaseInsensitiveOption",
          "ExtendedPatternSyntaxOption", "u\"a\\\\#b\\\\w\"", "UREGEX_COMMENTS",
          "Not the same there: An option that engine lacks"})
        QVERIFY2(code.contains(QLatin1String(part)), part);
    // Escaping # kept its meaning, so a note about it would be wrong.
    QVERIFY(!code.contains(QLatin1String("Not the same there: # under")));
    // \K: nothing to write for ICU and std::regex, so each gets a note.
    code = QString::fromStdString(GeneratePeerCode(u"a\\Kb", {}));
    QCOMPARE(code.count(QLatin1String("Not the same there: \\K or a verb")), 2);
}

// Registers the class, so that main in frmmain_test.cpp runs it through RegisteredTests.
MW_APP_TEST(TCompareTest);

#include "compare_test.moc"
