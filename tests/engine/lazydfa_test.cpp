// The lazy DFA (lazydfa.h): which patterns it takes and why not, and that a
// search it serves finds exactly what the backtracker alone finds (the
// unoptimised search), through ExecNext walks, in regions, with a cache too
// small to hold its states, over texts it must give up on, and under a
// cancel flag.
#include "search/lazydfa.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "dfatable.h"
#include "groups.h"
#include "matchcases.h"
#include "matcher.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

// The DFA serves every pattern it takes, not only those where it pays, so
// that these tests reach it with short patterns and texts.
class LazyDfaTest : public ::testing::Test {
protected:
    void SetUp() override { TRELazyDFA::SetServeEverything(true); }
    void TearDown() override { TRELazyDFA::SetServeEverything(false); }
};

// Every match of a walk, groups included, in the shared table's notation.
std::string Walk(TVelRegExp& re, bool AFound) {
    std::string out;
    for (int guard = 0; AFound && guard < 500; AFound = re.ExecNext(), ++guard) {
        for (int g = 0; g <= re.GroupCount(); ++g)
            out += std::to_string(re.Groups()->Items(g).Index()) + "," +
                   std::to_string(re.Groups()->Items(g).Length()) + " ";
        out += "| ";
    }
    return out;
}

TRELazyDFA* DfaOf(TVelRegExp& re) {
    return re.FMatchEngine->FStrategy->Dfa(*re.FMatchEngine);
}

std::string StatusOf(TVelRegExp& re) {
    return re.FMatchEngine->FStrategy->DfaStatus(*re.FMatchEngine);
}

struct TDfaCase {
    std::u16string Pattern;
    TREOptions Options;
    std::u16string Subject;
};

// Patterns the DFA serves; each subject shows the fault it would make if
// it got the priorities, the folding or the line breaks wrong.
const TDfaCase kServed[] = {
    // Leftmost-first, not longest: the earlier alternative wins.
    {u"(?:a|ab)(?:c|bcd)", {}, u"xabcd abc"},
    {u"(a|ab)(c|bcd)(d*)", {}, u"abcd abcd"},
    {u"ab|a", {}, u"aab ba"},
    {u"[ab]+?b|c", {}, u"aabbc abab"},
    // Lazy and greedy ends.
    {u"[A-Z][^.]*?\\.", {}, u"No. Two. three. Four."},
    {u"[A-Z][^.]*\\.", {}, u"No. Two. three. Four."},
    {u"(?:[A-Z][a-z]+\\s*){2,3}", {}, u"Ab Cd Ef Gh Ij Kl x Mn"},
    {u"(?:ab){2,}?c|(?:ab)+", {}, u"ababab ababc abc"},
    {u"x[^y]{0,3}?y", {}, u"xy xay xaaay xaaaay"},
    // Case folding: the long s, the Kelvin sign, and classes.
    {u"(?i)s+k", {}, u"sS\u017Fk \u017F\u212A SK"},
    {u"[a-z]+k", {roIgnoreCase}, u"AbK \u212Ak x\u017Fk"},
    {u"(?i)[^k]+", {}, u"ab\u212Akc"},
    // Line breaks: the dot leaves out this engine's line-break set unless
    // single-line; \s, \v and \h theirs.
    {u".+", {}, u"ab\ncd\rx\u2028y\x85z"},
    {u".+", {roSingleLine}, u"ab\ncd\rx\u2028y"},
    {u"\\v+|\\h+", {}, u"a \t\u3000\n\x0B\u2029b"},
    {u"\\w+\\s*\\d", {}, u"ab  1 \u00E9\u0301 2 \u0660"},
    // Empty matches, matches at the text's edges.
    {u"a*", {}, u"baab"},
    {u"x?", {}, u""},
    {u"[ab]*?", {}, u"ab"},
    {u"c[ab]*", {}, u"cabbc"},
    // Counted repetitions, nested loops.
    {u"(?:(?:25[0-5]|2[0-4]\\d|1?\\d?\\d)\\.){3}(?:25[0-5]|2[0-4]\\d|1?\\d?\\d)",
     {},
     u"1.2.3.4 256.1.1.1 10.0.0.255"},
    {u"(?:x+x+)+[yz]", {}, u"xxxxxxz xy xxxxxxxxx"},
    {u"(a(?:b|c)+){2}d", {}, u"abcacd abcd"},
    // More classes than the table's first width: the table widens in the
    // middle of the walks, and the transitions it held (matches among them)
    // must still lead where they did.
    {u"(?:a|b|c|d|e|f|g|h|i|j|k|l)+m?", {}, u"ab ba abcdefghijklm ab ba lkm"},
    // Assertions, decided from the units beside the position; the region's
    // edges count as the text's, the text beyond them does not.
    {u"\\b(?:(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)\\.){3}(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)"
     u"\\b",
     {},
     u"1.2.3.4 a1.2.3.4 1.2.3.45 256.1.1.1x 10.0.0.255"},
    {u"\\Bx\\B|\\bx[a-z]*", {}, u"axb x xa \u00E9x"},
    {u"\\b\\w+\\b", {roDefinedCharClassLegacy}, u"\u00E9t\u00E9 ab1_ \u0660"},
    {u"\\b|x", {}, u"ab cd"},
    {u"^[a-z]+$|^$", {roMultiLine}, u"ab\ncd\r\nef\n\n\u2028gh"},
    {u"(?m)[a-z]*$", {}, u"ab\ncd"},
    {u"\\A[ab]+|[ab]+\\z", {}, u"abxba"},
    // Loops whose body can match the empty text: an empty iteration ends
    // the loop, which the automaton matches where the empty way is the
    // body's last, or the loop lazy.
    {u"(a*)*b", {}, u"aaacb aab b"},
    {u"(?:a|b?)+c", {}, u"abbc c ac x"},
    {u"(a|)*b|(?:x*)*?y", {}, u"aab xxy b y"},
    {u"((?:a*)*)*b|(?:x|\\b)*z", {}, u"aab az xxz z"},
    {u"(a*)*", {}, u"baab"},
    {u"(?:a?)*$", {}, u"aa\nab"},
    // $ without multi-line: at the region's end, or before a line break
    // that is its last unit (not before a CR LF's CR, nor a break before
    // another); nested repetitions before it.
    {u"[a-z]+$", {}, u"ab\ncd\n"},
    {u"[a-z]+$", {}, u"ab\r\n"},
    {u"[a-z]*$", {}, u"ab\n\n"},
    {u"\\n$|a$\\n", {}, u"a\n\na\n"},
    {u"$", {}, u"a\u2028"},
    {u"^(\\w+\\s?)*$", {}, u"ab cd!"},
    {u"^(\\w+\\s?)*$", {}, u"ab cd\n"},
    // The walk begins at the first unit a match can begin with: the units
    // it passes over still decide the assertions there.
    {u"\\bx[a-z]+|\\Bq", {}, u"axb qq xab yx xy"},
    {u"^x+|q$", {roMultiLine}, u"ax\nxx yx\rxxx aq\nq"},
    // Long runs that hold no such unit, in Latin-1 and beyond it, with the
    // first candidates past them (and units that share their low bits
    // with a candidate: \u00B7 and 7, \u00E9 and i).
    {u"[\u00E97]\\w*|\u0416+z",
     {},
     u"xx777xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\u00B7\u00B7iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"
     u"\u00E9ab \u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416"
     u"\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416"
     u"\u0416\u0416\u0416\u0416z 7b"},
    {u"(?:(?:\"|'|\\]|\\}|\\\\|\\d|(?:nan|infinity|true|false|null|undefined|symbol|math)|\\`|\\-|"
     u"\\+)+[)]*;?((?:\\s|-|~|!|{}|\\|\\||\\+)*.*(?:.*=.*)))",
     {},
     u"x=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'a=b; null-x=1"},
};

TEST_F(LazyDfaTest, ServedPatternsFindWhatTheBacktrackerFinds) {
    for (const TDfaCase& c : kServed) {
        SCOPED_TRACE(Utf16ToUtf8(c.Pattern) + " on " + Utf16ToUtf8(c.Subject));
        TVelRegExp fast, slow;
        for (TVelRegExp* re : {&fast, &slow}) {
            re->SetOptionsDirect(c.Options);
            re->SetExpression(c.Pattern);
        }
        slow.SetOptimizeKind(opNone);
        const std::string expected = Walk(slow, slow.Exec(c.Subject));
        EXPECT_EQ(Walk(fast, fast.Exec(c.Subject)), expected);
        EXPECT_EQ(StatusOf(fast), "used");
        // Every region: the DFA never reads outside it.
        const int n = static_cast<int>(c.Subject.size());
        for (int offset = 1; offset <= n; ++offset)
            for (int length = 1; offset + length <= n + 1; length += 2) {
                fast.SetInputString(c.Subject);
                slow.SetInputString(c.Subject);
                EXPECT_EQ(Walk(fast, fast.ExecPos(offset, length)),
                          Walk(slow, slow.ExecPos(offset, length)))
                    << "region " << offset << "+" << length;
            }
        ASSERT_NE(DfaOf(fast), nullptr);
        EXPECT_EQ(DfaOf(fast)->GiveUps(), 0);
    }
}

TEST_F(LazyDfaTest, TheSharedTableHoldsWhereverTheDfaServes) {
    const int served =
        testing::SharedTableServed([](TVelRegExp& re) { return DfaOf(re) != nullptr; });
    EXPECT_GT(served, 20);  // the table reaches the DFA, not only the backtracker
}

TEST_F(LazyDfaTest, ThePatternsItPaysForGetItByDefault) {
    TRELazyDFA::SetServeEverything(false);
    const struct {
        std::u16string Pattern;
        const char* Status;
    } cases[] = {
        {u"(x+x+)+y", "used"},                     // nested repetitions: whatever the scan
        {u"(?:[A-Z][a-z]+\\s*){10,100}", "used"},  // choices under a scan of start after start
        {u"[A-Z][a-z]*(?:\\s+[a-z]+){2,5}[.!?]", "used"},
        // The lazy repetition runs possessive: its follower cannot continue it.
        {u"[A-Z][^.]*?\\.", "not needed: the pattern offers no choice to backtrack into"},
        {u"[cgt]gggtaaa|tttaccc[acg]", "not needed: the strategy finds starts by a literal"},
        {u"[A-Z][^.]*\\.", "not needed: the pattern offers no choice to backtrack into"},
        {u"\"[^\"]*\"", "not needed: the strategy finds starts by a literal"},
        {u"Holmes", "not needed: the strategy makes at most one attempt per search"},
    };
    for (const auto& c : cases) {
        TVelRegExp re;
        re.SetExpression(c.Pattern);
        re.Compile();
        EXPECT_EQ(StatusOf(re), c.Status) << Utf16ToUtf8(c.Pattern);
    }
}

TEST_F(LazyDfaTest, DeclinedPatternsSayWhy) {
    const struct {
        std::u16string Pattern;
        TREOptions Options;
        const char* Reason;
    } cases[] = {
        {u"(\\w)\\1x?", {}, "a code that is not one unit test"},
        {u"\\w+(?=;)", {}, "look-around"},
        {u"\\w+\\Z", {}, "\\Z looks ahead over a run of line breaks"},
        {u"\\G[ab]+", {}, "an assertion"},
        {u"(?:ab|c)++d", {}, "a possessive repetition"},
        {u"(?>[ab]+)c", {}, "an atomic group"},
        {u"(?:b?|a)+c", {}, "a repetition whose body can match the empty text"},
        {u"(?:a*?)*b", {}, "a repetition whose body can match the empty text"},
        {u"(?:a?){1,3}c", {}, "a repetition whose body can match the empty text"},
        {u"(?:(?:[ab]{200}){200})c", {}, "counted repetitions too large to unroll"},
        {u"[a-c]+\\R", {}, "a code that is not one unit test"},
        {u"[\u30AB]+x?", {roIgnoreWidth}, "width or kana folding"},
        {u"[ab](*SKIP)c|d", {}, "a backtracking verb"},
    };
    for (const auto& c : cases) {
        TVelRegExp re;
        re.SetOptionsDirect(c.Options);
        re.SetExpression(c.Pattern);
        re.Compile();
        EXPECT_EQ(StatusOf(re), c.Reason) << Utf16ToUtf8(c.Pattern);
        EXPECT_EQ(DfaOf(re), nullptr) << Utf16ToUtf8(c.Pattern);
    }
    TVelRegExp off;
    off.SetOptimizeKind(opCompileOnly);
    off.SetExpression(u"[ab]+c");
    off.Compile();
    EXPECT_EQ(StatusOf(off), "not used: run-time optimisation off");
}

// A long text with matches spread through it, in a few shapes.
std::u16string LongText() {
    std::u16string text;
    for (int i = 0; i < 400; ++i) {
        text += u"Ab cd. ";
        text += static_cast<char16_t>(u'a' + i % 26);
        text += (i % 7 == 0) ? u"1.22.3.44 " : u"xy ";
        if (i % 11 == 0) text += u"K\u212A\u017Fs.";
    }
    return text;
}

TEST_F(LazyDfaTest, SmallCachesClearAndGiveUpWithoutChangingAnswers) {
    const std::u16string text = LongText();
    const std::u16string patterns[] = {
        u"(?i)[a-z]+\\s(?:\\d+\\.){2}|k+s",
        u"(\\w+)\\s+[a-c][^.]*?\\.",
        u"(?:(?:25[0-5]|2[0-4]\\d|1?\\d?\\d)\\.){3}(?:25[0-5]|2[0-4]\\d|1?\\d?\\d)",
    };
    // A budget of one state per clear gives up at once; a few kilobytes
    // clear now and then and go on.
    for (std::size_t budget : {std::size_t{1}, std::size_t{600}, std::size_t{8000}}) {
        for (const std::u16string& pattern : patterns) {
            SCOPED_TRACE(Utf16ToUtf8(pattern) + " budget " + std::to_string(budget));
            TVelRegExp fast, slow;
            fast.SetExpression(pattern);
            slow.SetExpression(pattern);
            slow.SetOptimizeKind(opNone);
            fast.Compile();
            TRELazyDFA* dfa = DfaOf(fast);
            ASSERT_NE(dfa, nullptr) << StatusOf(fast);
            dfa->SetCacheBudget(budget);
            EXPECT_EQ(Walk(fast, fast.Exec(text)), Walk(slow, slow.Exec(text)));
            if (budget == 1) {
                EXPECT_GT(dfa->GiveUps(), 0);
            }
        }
    }
}

// The walk skips to the first unit a match can begin with, over Latin-1
// text many units at a time. Once every Latin-1 unit has been met (the
// first search reads them all), each unit is told by its own class only:
// a candidate among long runs of other units, at every offset, must still
// be found, also beside units that share its low bits (i and \u00E9, \u00B7
// and 7) and beside wider units.
TEST_F(LazyDfaTest, TheSkipToAMatchsFirstUnitMissesNone) {
    std::u16string all;
    for (char16_t u = 1; u < 256; ++u)
        if (u != u'7' && u != u'\u00E9' && u != u'\n') all += u;
    const std::u16string run(40, u'x');
    for (const std::u16string& tail :
         {run + u"\u00E9" + run, run + u"7x" + run, std::u16string(40, u'i') + u"\u00E9x",
          std::u16string(40, u'\u00B7') + u"7" + run, run + u"\u0416\u00E9" + run}) {
        const std::u16string subject = all + u"\n" + tail;
        TVelRegExp fast, slow;
        fast.SetExpression(u"[\u00E97]x?");
        slow.SetExpression(u"[\u00E97]x?");
        slow.SetOptimizeKind(opNone);
        EXPECT_EQ(Walk(fast, fast.Exec(subject)), Walk(slow, slow.Exec(subject)));
        const int n = static_cast<int>(subject.size());
        for (int offset = static_cast<int>(all.size()); offset < n; ++offset) {
            fast.SetInputString(subject);
            slow.SetInputString(subject);
            EXPECT_EQ(Walk(fast, fast.ExecPos(offset, n - offset + 1)),
                      Walk(slow, slow.ExecPos(offset, n - offset + 1)))
                << "from " << offset;
        }
        EXPECT_EQ(StatusOf(fast), "used");
    }
}

// Back in a start state with nothing begun, the walk leaps to the next
// unit a match can begin with. The leaps must miss no match: across the
// walk's cancel chunks (runs over 64 K units), beside word characters that
// decide \b at the landing, when the scan meets units for the first time
// (the table widens between the step and the leap), and after close
// candidates have switched the leaps off halfway through a search.
TEST_F(LazyDfaTest, LeapsFromAStartStateMissNoMatch) {
    // ADense: the block after which 600 candidates stand a unit apart.
    auto textWith = [](int ADense) {
        std::u16string text;
        for (int i = 0; i < 40; ++i) {
            text.append(static_cast<std::size_t>(i % 9 == 4 ? 70000 : 1 + i * 37 % 300), u'x');
            text += i % 3 == 0 ? u" 1.2.3.4 " : i % 3 == 1 ? u" 9.8.7 a1.2.3.4 " : u" 5.6.7.8x ";
            if (i == 20) text += u"\u0416\u00E9 7.7.7.7 ";
            if (i == ADense)
                for (int k = 0; k < 600; ++k) {
                    text += static_cast<char16_t>(u'0' + k % 10);
                    text += u' ';
                }
        }
        return text;
    };
    const std::u16string pattern = u"\\b(?:\\d+\\.){3}\\d+\\b";
    for (int dense : {-1, 2, 30}) {
        SCOPED_TRACE(dense);
        const std::u16string text = textWith(dense);
        TVelRegExp fast, slow;
        fast.SetExpression(pattern);
        slow.SetExpression(pattern);
        slow.SetOptimizeKind(opNone);
        EXPECT_EQ(Walk(fast, fast.Exec(text)), Walk(slow, slow.Exec(text)));
        EXPECT_EQ(StatusOf(fast), "used");
        EXPECT_EQ(DfaOf(fast)->GiveUps(), 0);
    }
}

TEST_F(LazyDfaTest, SurrogatesLeaveTheSearchToTheBacktracker) {
    const std::u16string subject =
        u"ab \U00010400ab \xD800"
        u"ab\xDC00 ab";
    for (const std::u16string pattern : {u"[a-z]+", u"(?:b|\\W)+", u".b", u"[^x]+?b"}) {
        SCOPED_TRACE(Utf16ToUtf8(pattern));
        TVelRegExp fast, slow;
        fast.SetExpression(pattern);
        slow.SetExpression(pattern);
        slow.SetOptimizeKind(opNone);
        EXPECT_EQ(Walk(fast, fast.Exec(subject)), Walk(slow, slow.Exec(subject)));
    }
    // Giving up often enough retires the DFA for the pattern.
    TVelRegExp re;
    re.SetExpression(u"[^x]+?b");
    for (int i = 0; i < TRELazyDFA::kMaxGiveUps; ++i) re.Exec(u"\U00010400b");
    EXPECT_EQ(StatusOf(re), "given up: the text defeats it too often");
    EXPECT_TRUE(re.Exec(u"\U00010400b"));
}

class TCount final : public TRETracer {
public:
    bool Step(const TRETraceStep&) override {
        ++Steps;
        return true;
    }
    int Steps = 0;
};

TEST_F(LazyDfaTest, ATracerSeesTheBacktrackerAndACancelFlagStopsTheWalk) {
    TVelRegExp re;
    re.SetExpression(u"(?:x+x+)+[yz]");
    TCount trace;
    re.SetTracer(&trace);
    EXPECT_FALSE(re.Exec(u"xxxxxxxx"));
    EXPECT_GT(trace.Steps, 0);  // every start was tried and traced
    re.SetTracer(nullptr);
    EXPECT_FALSE(re.Exec(u"xxxxxxxx"));
    EXPECT_EQ(StatusOf(re), "used");

    std::atomic<bool> cancel{true};
    re.SetCancelFlag(&cancel);
    EXPECT_THROW(re.Exec(std::u16string(300000, u'x')), EVelRegExpRuntime);
    cancel = false;
    EXPECT_FALSE(re.Exec(std::u16string(300000, u'x')));
}

}  // namespace
}  // namespace matchwright::engine
