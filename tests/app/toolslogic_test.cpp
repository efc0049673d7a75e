// The tool panes' logic without their widgets, held to the engine: the
// replace preview makes what Replace makes and knows where each replacement
// went, template errors point at the character typed, the split pieces are
// what Split cuts, the samples are judged and a runaway sample ends as an
// error, and every example of the quick reference compiles. References to
// groups a pattern lacks are flagged where they were typed, and a sample's
// verdict says on hover what its search did.
#include <QtTest>
#include <chrono>
#include <string>
#include <vector>

#include "apptest.h"
#include "livesearch.h"
#include "quickrefdata.h"
#include "replacepreview.h"
#include "samplesmodel.h"
#include "sampletests.h"
#include "splitmodel.h"
#include "velregularexpressions.h"

using namespace matchwright;
using namespace matchwright::app;

Q_DECLARE_METATYPE(std::u16string)

namespace {

// Copies the text into a shared, immutable string, the form in which the preview and the live
// search take their text.
facade::TSharedText Shared(const std::u16string& AText) {
    return std::make_shared<const std::u16string>(AText);
}

std::u16string U16(const QString& AText) {
    return AText.toStdU16String();
}

// AText without the spans ASpans (in order, not overlapping).
std::u16string Outside(const std::u16string& AText, const std::vector<TSpan>& ASpans) {
    std::u16string kept;
    int from = 0;
    for (const TSpan& span : ASpans) {
        if (span.Start > from) kept += AText.substr(from, span.Start - from);
        // The maximum keeps the position from moving backwards if a span ends before an earlier
        // one did.
        from = std::max(from, span.End());
    }
    // substr throws when its start is past the end of the string, so a span that runs beyond the
    // text is clamped to give an empty tail.
    return kept + AText.substr(std::min<std::size_t>(from, AText.size()));
}

// Runs the preview with default options on the calling thread. The cancel flag is a local that is
// never set, so the run cannot be stopped through it.
std::shared_ptr<const TReplaceResult> Preview(const QString& APattern, const QString& ATemplate,
                                              const std::u16string& AText) {
    const std::atomic<bool> cancel{false};
    return RunReplacePreview({U16(APattern), {}, Shared(AText), U16(ATemplate)}, cancel);
}

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, once, to fill the rows; the test then runs for each row. The tests call the panes'
// functions directly, with no window. Where the engine has the same operation, Replace or Split,
// its result is the expected value, so those rows hold only inputs; elsewhere the expected values
// are written out.
class TToolsLogicTest : public QObject {
    Q_OBJECT

private slots:
    void replacePreviewIsWhatReplaceMakes_data();
    void replacePreviewIsWhatReplaceMakes();
    void replacePreviewStopsAtItsCaps();
    void replacePreviewStopsWhenCancelled();
    void templateErrorsPointAtTheTypedCharacter_data();
    void templateErrorsPointAtTheTypedCharacter();
    void templateReferencesToMissingGroupsAreFlagged_data();
    void templateReferencesToMissingGroupsAreFlagged();
    void splitPiecesAreWhatSplitCuts_data();
    void splitPiecesAreWhatSplitCuts();
    void samplesAreJudged();
    void runawaySampleIsAnErrorNotAHang();
    void sampleVerdictsSayWhatTheSearchDid();
    void everyQuickReferenceExampleCompiles();
};

void TToolsLogicTest::replacePreviewIsWhatReplaceMakes_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("tmpl");
    QTest::addColumn<QString>("text");
    QTest::newRow("groups swapped") << "(\\w+) (\\w+)"
                                    << "$2 $1"
                                    << "ab cd ef gh";
    // In "baa" the only non-empty match of a* is "aa", at offset 1 with length 2, so exactly one
    // span is expected although the pattern also matches emptily.
    QTest::newRow("empty matches are left alone") << "a*"
                                                  << "-"
                                                  << "baa";
    QTest::newRow("whole match and an escape") << "\\d+"
                                               << "<$&>\\t"
                                               << "a1b22c";
    // A different group takes part in each match: group 1 for the "a", group 2 for the "b". The
    // template must therefore be worked out afresh for each match.
    QTest::newRow("last group that took part") << "(a)|(b)"
                                               << "[$+]"
                                               << "ab";
    QTest::newRow("text before and after") << "b"
                                           << "[$`|$']"
                                           << "abc";
    // The text has no x, so group 2 takes part in neither match, and the position and length forms
    // meet an unset group.
    QTest::newRow("positions and lengths") << "(b)(x)?"
                                           << "@- @+"
                                           << "abcb";
    QTest::newRow("named group") << "(?<d>\\d)"
                                 << "${d}${d}"
                                 << "a1b2";
    QTest::newRow("no match") << "z"
                              << "-"
                              << "abc";
    // \K moves the start of the match past the "a", so only the "b" at offsets 1 and 3 is replaced
    // and each span covers just that replacement.
    QTest::newRow("\\K keeps the start out") << "a\\Kb"
                                             << "-"
                                             << "abab";
    // Each of the two matches must still give a span, though of length 0, because the test
    // compares the number of spans with the number of non-empty matches.
    QTest::newRow("empty replacement") << "b"
                                       << ""
                                       << "abcb";
}

void TToolsLogicTest::replacePreviewIsWhatReplaceMakes() {
    QFETCH(QString, pattern);
    QFETCH(QString, tmpl);
    QFETCH(QString, text);
    const facade::TRegEx regEx(U16(pattern));
    // The engine's own Replace supplies the expected output, so a change in the engine's template
    // rules moves both sides together.
    const std::u16string expected = regEx.Replace(U16(text), U16(tmpl));
    const auto result = Preview(pattern, tmpl, U16(text));
    QCOMPARE(result->Outcome, TReplaceResult::TOutcome::Done);
    QCOMPARE(QString::fromStdU16String(result->Output), QString::fromStdU16String(expected));
    QVERIFY(!result->Capped);

    // The spans are the replacements: outside them the output is the text
    // outside the non-empty matches, one span for each.
    std::vector<TSpan> matches;
    // Index() counts from 1 and TSpan from 0, hence the subtraction: the first "b" of "abcb" has
    // index 2 and becomes {1, 1}. Empty matches are dropped because they get no replacement and no
    // span.
    for (const facade::TMatch& m : regEx.Matches(U16(text)))
        if (m.Length() != 0) matches.push_back({m.Index() - 1, m.Length()});
    QCOMPARE(result->Spans.size(), matches.size());
    // Equal counts would not show a misplaced span; this does. With "ab cd ef gh" swapped to "cd
    // ab gh ef", the spans on either side cover all but the middle space, so both reduce to a
    // single space.
    QCOMPARE(QString::fromStdU16String(Outside(result->Output, result->Spans)),
             QString::fromStdU16String(Outside(U16(text), matches)));
}

void TToolsLogicTest::replacePreviewStopsAtItsCaps() {
    // One replacement longer than the cap: the output is cut inside it.
    const std::u16string long_text(kReplaceOutputCap + 10, u'a');
    auto result = Preview(QStringLiteral("a+"), QStringLiteral("$&"), long_text);
    QCOMPARE(result->Outcome, TReplaceResult::TOutcome::Done);
    QVERIFY(result->Capped);
    QCOMPARE(result->Output.size(), kReplaceOutputCap);
    QCOMPARE(result->Spans.size(), std::size_t{1});
    // The last span is shortened along with the output, so no span points past the end of the text
    // it marks. The cast is there because QCOMPARE wants the same type on both sides.
    QCOMPARE(static_cast<std::size_t>(result->Spans[0].End()), kReplaceOutputCap);

    // More matches than the count cap: the replacements stop there.
    result = Preview(QStringLiteral("a"), QStringLiteral("b"),
                     std::u16string(static_cast<std::size_t>(kReplaceCountCap) + 5, u'a'));
    // Five matches lie beyond the count cap. This part relies on kReplaceCountCap not being above
    // kReplaceOutputCap; otherwise the output cap would cut first and the counts below would not
    // be reached.
    QVERIFY(result->Capped);
    QCOMPARE(static_cast<int>(result->Spans.size()), kReplaceCountCap);
    // The output ends with the last replacement made: the five characters "a" after it are not
    // copied.
    QCOMPARE(result->Output, std::u16string(static_cast<std::size_t>(kReplaceCountCap), u'b'));
}

void TToolsLogicTest::replacePreviewStopsWhenCancelled() {
    // The worker's flag reaches the engine: a set flag ends the walk early
    // with what was made so far, reported as stopped.
    std::u16string text;
    for (int i = 0; i < 200000; ++i) text += u"ab";
    // The flag is set before the call, so the test needs no second thread and no timing.
    const std::atomic<bool> cancel{true};
    const auto result = RunReplacePreview({u"b", {}, Shared(text), u"c"}, cancel);
    QCOMPARE(result->Outcome, TReplaceResult::TOutcome::Stopped);
    // Only fewer than all 200000 replacements is required, which leaves open how soon the flag is
    // noticed.
    QVERIFY(result->Spans.size() < 200000);
}

void TToolsLogicTest::templateErrorsPointAtTheTypedCharacter_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("tmpl");
    QTest::addColumn<QString>("text");
    // The expected index is a 0-based offset into the template as typed, so an escape such as \t
    // counts as two characters, not as the one it stands for.
    QTest::addColumn<int>("index");
    // Escapes are decoded before any match.
    QTest::newRow("hex digit missing at the end") << "b"
                                                  << "ab\\x4"
                                                  << "b" << 4;
    // The offset is that of the "?" after \c, not of the backslash that starts the escape.
    QTest::newRow("malformed control escape") << "b"
                                              << "\\c?z"
                                              << "b" << 2;
    // 110000 is one past the highest Unicode code point, 10FFFF. The digits fill offsets 3 to 8,
    // and the error is placed on the closing brace at 9.
    QTest::newRow("code point out of range") << "b"
                                             << "\\x{110000}"
                                             << "b" << 9;
    // $ forms fail at a match; the index is in the template as typed.
    QTest::newRow("$- without a number") << "b"
                                         << "$-x"
                                         << "b" << 2;
    // The text "b" matches through the second alternative, so group n exists but is unset. The
    // error points at the $, at offset 3: "x" is 0 and \t takes 1 and 2.
    QTest::newRow("named group that did not take part, after an escape") << "(?<n>a)|b"
                                                                         << "x\\t${n}"
                                                                         << "b" << 3;
    // The offset is that of the "a" inside the brackets: \t is 0 and 1, then $, +, [ and 1 take 2
    // to 5.
    QTest::newRow("bad digit in $+[n]") << "b"
                                        << "\\t$+[1a]"
                                        << "b" << 6;
}

void TToolsLogicTest::templateErrorsPointAtTheTypedCharacter() {
    QFETCH(QString, pattern);
    QFETCH(QString, tmpl);
    QFETCH(QString, text);
    QFETCH(int, index);
    const auto result = Preview(pattern, tmpl, U16(text));
    QCOMPARE(result->Outcome, TReplaceResult::TOutcome::TemplateError);
    QVERIFY(result->Error.Id != 0);
    QCOMPARE(result->ErrorIndex, index);
}

void TToolsLogicTest::templateReferencesToMissingGroupsAreFlagged_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("tmpl");
    // "kind@index:reference" of each warning, in order; empty for none.
    QTest::addColumn<QStringList>("warnings");
    using TKind = TTemplateWarning::TKind;
    // Writes a warning in the same form as the loop in the test does, so that the two lists can be
    // compared as strings. The kind appears as the number of its enum value.
    auto w = [](TKind AKind, int AIndex, const char* AReference) {
        return QStringLiteral("%1@%2:%3")
            .arg(static_cast<int>(AKind))
            .arg(AIndex)
            .arg(QString::fromUtf8(AReference));
    };
    // $$9 is an escaped dollar followed by a plain 9, so it must not be taken for a reference to a
    // group 9.
    QTest::newRow("every reference exists") << "(?<first>\\w+) (\\w+)"
                                            << "$2 ${first} $0 $& $$9 $+ @-" << QStringList{};
    QTest::newRow("a group number past the last")
        << "(a)(b)"
        << "$1$2$3" << QStringList{w(TKind::NoGroupNumber, 4, "$3")};
    QTest::newRow("no groups at all") << "a"
                                      << "<$1>" << QStringList{w(TKind::NoGroupNumber, 1, "$1")};
    // ${word} fills offsets 0 to 6 and the space is 7, so the unknown name starts at 8.
    QTest::newRow("a name the pattern lacks")
        << "(?<word>\\w+)"
        << "${word} ${nope}" << QStringList{w(TKind::NoGroupName, 8, "${nope}")};
    // Group 1 exists, yet the reference is flagged: a number in braces has a kind of its own,
    // apart from a missing name.
    QTest::newRow("a number in braces")
        << "(a)"
        << "${1}" << QStringList{w(TKind::NumberInBraces, 0, "${1}")};
    // With no closing brace the reported reference takes in the rest of the template, the space
    // included.
    QTest::newRow("unclosed braces run to the end")
        << "(a)(b)"
        << "x${2 y" << QStringList{w(TKind::Unclosed, 1, "${2 y")};
    QTest::newRow("after an escape, at the $ as typed")
        << "(a)"
        << "\\t$9" << QStringList{w(TKind::NoGroupNumber, 2, "$9")};
    QTest::newRow("several, in order")
        << "(a)"
        << "$7${x}"
        << QStringList{w(TKind::NoGroupNumber, 0, "$7"), w(TKind::NoGroupName, 2, "${x}")};
}

void TToolsLogicTest::templateReferencesToMissingGroupsAreFlagged() {
    QFETCH(QString, pattern);
    QFETCH(QString, tmpl);
    QFETCH(QStringList, warnings);
    // Several of the patterns, such as (a)(b), match twice in this text, yet each bad reference is
    // expected once: warnings belong to the template, not to the matches.
    const auto result = Preview(pattern, tmpl, u"ab ab");
    QStringList found;
    for (const TTemplateWarning& w : result->Warnings)
        found << QStringLiteral("%1@%2:%3")
                     .arg(static_cast<int>(w.Kind))
                     .arg(w.Index)
                     .arg(QString::fromStdU16String(w.Reference));
    QCOMPARE(found, warnings);
    // The preview is still what the engine's Replace makes of the template.
    facade::TRegEx regex(U16(pattern));
    // A warning leaves the output as it is. The engine's Replace must also accept each of these
    // templates without throwing, or the row fails here.
    QCOMPARE(result->Output, regex.Replace(u"ab ab", U16(tmpl)));
}

void TToolsLogicTest::splitPiecesAreWhatSplitCuts_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::newRow("adjacent separators give an empty piece") << ","
                                                             << "a,b,,c";
    QTest::newRow("separators at both ends") << ","
                                             << ",a,";
    QTest::newRow("no match gives no pieces") << ","
                                              << "abc";
    QTest::newRow("only empty matches: the whole text") << "x*"
                                                        << "abc";
    QTest::newRow("digits") << "\\d"
                            << "a1b2c3";
    // Only the "b" is the separator, since \K leaves the "a" before it out of the match; that "a"
    // stays in the piece.
    QTest::newRow("\\K") << "a\\Kb"
                         << "abab";
}

void TToolsLogicTest::splitPiecesAreWhatSplitCuts() {
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    // Split cuts the text itself, while the pieces below are derived from the matches of a
    // finished live search, so the two ways are checked against each other.
    const facade::TStringDynArray expected = facade::TRegEx(U16(pattern)).Split(U16(text));
    const std::atomic<bool> cancel{false};
    const auto live = RunLiveSearch({U16(pattern), {}, Shared(U16(text))}, cancel);
    std::vector<std::u16string> pieces;
    // The spans hold only offsets, so the strings are cut from the text the result carries. An
    // empty piece is kept as an empty string, which makes its absence show as a difference.
    for (const TSpan& piece : SplitPieces(*live))
        pieces.push_back(live->Text->substr(piece.Start, piece.Length));
    QCOMPARE(pieces, expected);
}

void TToolsLogicTest::samplesAreJudged() {
    // Each sample is a text, whether it must match, and the first match expected. An empty
    // expectation accepts any match.
    const std::vector<TSample> samples = {
        {u"abc 123", true, u""},  // matches
        {u"abc", true, u""},      // no match where one must be
        {u"abc", false, u""},     // no match, as it must
        {u"x42", true, u"42"},    // the expected first match
        {u"x42", true, u"4"},     // another first match than expected
        {u"7", false, u""},       // a match where none may be
    };
    const std::atomic<bool> cancel{false};
    const std::vector<TSampleOutcome> outcomes = EvaluateSamples(u"\\d+", {}, samples, cancel);
    std::vector<TSampleVerdict> verdicts;
    for (const TSampleOutcome& outcome : outcomes) verdicts.push_back(outcome.Verdict);
    // The parentheses keep the commas inside the braces from being read as separators of the
    // macro's arguments.
    QCOMPARE(verdicts, (std::vector{svPass, svFail, svPass, svPass, svFail, svFail}));
    // A failed expectation reports what was really found: \d+ takes the whole "42", not the "4"
    // asked for.
    QCOMPARE(outcomes[4].Found, std::u16string(u"42"));

    // A sample that must match and does not tells how far the search got.
    const std::vector<TSampleOutcome> near =
        EvaluateSamples(u"ab+c", {}, {{u"abbd", true, u""}}, cancel);
    QCOMPARE(near[0].Verdict, svFail);
    // Furthest is a 0-based offset: in "abbd", ab+ takes offsets 0 to 2, and c is then tried at 3,
    // where the "d" stands.
    QCOMPARE(near[0].Furthest, 3);
    QCOMPARE(near[0].Trying, std::u16string(u"c"));

    // A pattern that does not compile makes every sample an error.
    for (const TSampleOutcome& outcome : EvaluateSamples(u"(", {}, samples, cancel)) {
        // This covers the samples that must not match too: a broken pattern finds nothing, and
        // that must not count as a pass.
        QCOMPARE(outcome.Verdict, svError);
        QVERIFY(outcome.Error.Id != 0);
    }
}

void TToolsLogicTest::runawaySampleIsAnErrorNotAHang() {
    // Many seconds of search without reaching an engine limit (see
    // trainer_test.cpp), stopped by the time limit; the next sample is still
    // judged.
    const std::u16string runaway =
        U16((QString(21, QLatin1Char('a')) + QStringLiteral("!\n")).repeated(40));
    const std::vector<TSample> samples = {{runaway, true, u""}, {u"aab", true, u""}};
    const std::atomic<bool> cancel{false};
    const auto started = std::chrono::steady_clock::now();
    // The last argument is the time limit in milliseconds. It holds for each sample, so the second
    // one still gets its turn after the first has used its time up.
    const auto outcomes = EvaluateSamples(u"(a+)+(?=b)(?1)?", {}, samples, cancel, 200);
    // The bound is far above the 200 ms limit, so a slow machine passes while a search that
    // ignores the limit does not.
    QVERIFY(std::chrono::steady_clock::now() - started < std::chrono::seconds(10));
    QCOMPARE(outcomes[0].Verdict, svError);
    // The value is the limit that was set, not the time measured, which is why an exact comparison
    // works.
    QCOMPARE(outcomes[0].TimedOutMs, 200);
    // In "aab" the loop takes "aa", the look-ahead sees the "b", and the optional call may match
    // nothing, so the sample passes.
    QCOMPARE(outcomes[1].Verdict, svPass);
}

void TToolsLogicTest::sampleVerdictsSayWhatTheSearchDid() {
    // Each case gives a pattern, one sample and the whole hover text expected. The engine's
    // offsets count from 0 and the text's from 1: in "xabbd" the search fails at offset 4, shown
    // as position 5, and "abb" ends at offset 3, shown as position 4.
    struct TCase {
        const char* Name;
        std::u16string Pattern;
        TSample Sample;
        QString Tip;
    };
    // Positions are 1-based, as everywhere in the window.
    const TCase cases[] = {
        {"got part of the way",
         u"ab+c",
         {u"xabbd", true, u""},
         "no match: the search got as far as position 5, trying c there"},
        {"got to the sample's end",
         u"ab+c",
         {u"abb", true, u""},
         "no match: the search got to the end of the sample (position 4), trying c there"},
        {"no position could begin a match",
         u"\\d+",
         {u"no digits", true, u""},
         "no match: the search made no attempt, since no position in the sample can begin a "
         "match"},
        {"another first match than expected",
         u"\\d+",
         {u"x42", true, u"4"},
         "first match: “42”, not the expected “4”"},
        {"a match where none may be",
         u"\\d",
         {u"7", false, u""},
         "matches, though it must not; first match: “7”"},
        {"passes", u"\\d+", {u"x42", true, u""}, "first match: “42”"},
    };
    const std::atomic<bool> cancel{false};
    for (const TCase& c : cases) {
        TSamplesModel model;
        model.SetSamples({c.Sample});
        // The samples are set first and then read back from the model for evaluation, so the
        // outcomes line up with its rows.
        model.SetOutcomes(EvaluateSamples(c.Pattern, {}, model.Samples(), cancel));
        QCOMPARE(model.index(0, TSamplesModel::colVerdict).data(Qt::ToolTipRole).toString(), c.Tip);
    }
}

void TToolsLogicTest::everyQuickReferenceExampleCompiles() {
    // An empty table would let the loop below pass without checking anything.
    QVERIFY(!QuickRefEntries().empty());
    for (const TQuickRefEntry& entry : QuickRefEntries()) {
        // Each entry gets an engine object of its own, so no expression or error carries over from
        // the one before.
        engine::TVelRegExp regExp;
        regExp.SetExpression(std::u16string(entry.Example));
        try {
            // The examples are only compiled, not run against a text.
            regExp.Compile();
        } catch (const Exception& e) {
            // Turning the exception into a failure names the construct and the example at fault.
            // QFAIL returns from the test, so the first entry that does not compile is the one
            // reported.
            QFAIL(qPrintable(QStringLiteral("%1: %2: %3")
                                 .arg(QString::fromStdU16String(std::u16string(entry.Construct)),
                                      QString::fromStdU16String(std::u16string(entry.Example)),
                                      QString::fromStdU16String(e.Message()))));
        }
    }
}

MW_APP_TEST(TToolsLogicTest);

#include "toolslogic_test.moc"
