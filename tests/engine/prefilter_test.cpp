// The match driver's prefilter: the modes it chooses, and the rule that no
// optimisation level changes what a search finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "matchcases.h"
#include "matcher.h"
#include "nfa.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

using testing::AllMatches;
using testing::MatchCases;

TEST(PrefilterTest, EveryOptimisationLevelFindsTheSameMatches) {
    for (const auto& c : MatchCases())
        for (TOptimizeKind kind : {opNone, opCompileOnly, opRuntimeOnly, opBoth})
            EXPECT_EQ(AllMatches(c.Pattern, c.Subject, c.Options, kind), c.Matches)
                << Utf16ToUtf8(c.Pattern) << " on " << Utf16ToUtf8(c.Subject) << " at level "
                << static_cast<int>(kind);
}

// Patterns with verbs: the outcome and the marks reported after the search
// are the same at every level, as the plain search of every start gives them
// (a scan that skips starts would skip the commit at the first one, or the
// attempts that pass a mark).
TEST(PrefilterTest, VerbsAnswerAlikeAtEveryLevel) {
    const struct {
        std::u16string pattern;
        std::u16string subject;
        bool found;
        std::u16string mark;   // RegMark
        std::u16string error;  // RegError
    } cases[] = {
        {u"(*COMMIT)ABC", u"DEFABC", false, u"", u""},
        {u"(*MARK:A)ABC|(*MARK:B)XYZ", u"DEF", false, u"", u"B"},
        {u"a(*MARK:m)bc", u"xyz", false, u"", u""},
        {u"x(*MARK:m)bc", u"xbd", false, u"", u"m"},
        {u"(*MARK:n)\\d+z", u"12a", false, u"", u"n"},
        {u"(?:(*MARK:p)a|b)c", u"bc", true, u"", u""},
    };
    for (const auto& c : cases)
        for (TOptimizeKind kind : {opNone, opCompileOnly, opRuntimeOnly, opBoth}) {
            SCOPED_TRACE(Utf16ToUtf8(c.pattern) + " on " + Utf16ToUtf8(c.subject) + " at level " +
                         std::to_string(static_cast<int>(kind)));
            TVelRegExp re;
            re.SetOptimizeKind(kind);
            re.SetExpression(c.pattern);
            EXPECT_EQ(re.Exec(c.subject), c.found);
            EXPECT_EQ(re.RegMark(), c.mark);
            EXPECT_EQ(re.RegError(), c.error);
        }
}

struct ModeCase {
    std::u16string pattern;
    TREOptions options;
    const char* lead;
    const char* preMatch;
    std::u16string subject;
    std::string matches;
};

TEST(PrefilterTest, ModesAndTheirMatches) {
    const ModeCase cases[] = {
        {u"abc", {}, "lcmSimple", "pmNone", u"xxabc", "3,3"},
        {u"a.c", {}, "lcmFirstLiteral", "pmNone", u"xabcadc", "2,3 | 5,3"},
        {u"^abc", {}, "lcmTextTop", "pmNone", u"abc\nabc", "1,3"},
        {u"^abc", {roMultiLine}, "lcmLineTop", "pmNone", u"abc\nabc", "1,3 | 5,3"},
        {u"^$", {roMultiLine}, "lcmLineTop", "pmNone", u"a\n\nb", "3,0"},
        {u".*abc", {}, "lcmNone", "pmTail", u"xyz", ""},
        {u".*abc", {}, "lcmNone", "pmTail", u"1abc2abc3", "1,8"},
        {u"[ab]c", {}, "lcmAnchor", "pmNone", u"xxbc", "3,2"},
        {u"a?b", {}, "lcmMap", "pmTail", u"xab b", "2,2 | 5,1"},
        {u"(?(DEFINE)(?<d>x))y", {}, "lcmAnchor", "pmNone", u"y", "1,1 0,0"},
        {u"a*(?:b|a)", {}, "lcmMap", "pmBranch", u"aa", "1,2"},
        {u"(?i)s", {}, "lcmSimple", "pmNone", u"x\u017F", "2,1"},
        {u"(?i)[x]?s", {}, "lcmMap", "pmTail", u"x\u017F", "1,2"},
        {u"foo|bar", {}, "lcmMap", "pmNone", u"a bar foo", "3,3 | 7,3"},
        // Through zero-width assertions: a look-behind's literal just before
        // the start; a word list between boundaries, each alternative's
        // literal required.
        {u"(?<=Dr\\. )\\w+", {}, "lcmAnchor", "pmNone", u"Dr. Who Dr.X", "5,3"},
        {u"\\b(?:foo|bar)\\b", {}, "lcmMap", "pmBranch", u"foobar bar foo", "8,3 | 12,3"},
        {u"(?!.*zzz).*abc", {}, "lcmNone", "pmTail", u"xabc zzz", ""},
        {u"a(*SKIP)b|.", {}, "lcmNone", "pmNone", u"aab", "2,2"},
        {u"\\d+(*COMMIT)x|.", {}, "lcmNone", "pmNone", u"12y", ""},
    };
    for (const ModeCase& c : cases) {
        TVelRegExp re;
        re.SetOptionsDirect(c.options);
        re.SetExpression(c.pattern);
        re.Compile();
        SCOPED_TRACE(Utf16ToUtf8(c.pattern));
        EXPECT_STREQ(TREMatchEngine::LeadCharModeName(re.FMatchEngine->LeadCharMode()), c.lead);
        EXPECT_STREQ(TREMatchEngine::PreMatchModeName(re.FMatchEngine->PreMatchMode()), c.preMatch);
        for (TOptimizeKind kind : {opNone, opBoth})
            EXPECT_EQ(AllMatches(c.pattern, c.subject, c.options, kind), c.matches);
    }
}

TEST(PrefilterTest, PossessiveConversionKeepsWhatFollowsAbleToMatch) {
    TVelRegExp re;
    re.SetExpression(u"a*b");
    re.Compile();
    EXPECT_EQ(re.FLooptList->Get(0)->FMatchKind, lkPossessive);
    re.SetExpression(u"a*(?:b|a)");
    re.Compile();
    EXPECT_EQ(re.FLooptList->Get(0)->FMatchKind, lkGreedy);
    re.SetExpression(u"a*b*a");
    re.Compile();
    EXPECT_EQ(re.FLooptList->Get(0)->FMatchKind, lkGreedy);
    EXPECT_EQ(AllMatches(u"a*b*a", u"aa"), "1,2");
    re.SetOptimizeKind(opNone);
    re.SetExpression(u"a*c");
    re.Compile();
    EXPECT_EQ(re.FLooptList->Get(0)->FMatchKind, lkGreedy);
    EXPECT_EQ(AllMatches(u"(?1)a(a*)", u"aaa"), "1,3 4,0");
}

// A positive look-ahead after a repetition blocks the stops it could give
// back to when every way through its body begins with a character the
// repetition cannot take: the repetition gives nothing back (a simple or
// lazy one runs possessive, a loop one-way), and with no other repetition
// the memo stays off. The shared table holds the matches of each case;
// here, which ones convert.
TEST(PrefilterTest, ALookAheadItCannotStartLetsARepetitionGiveNothingBack) {
    const struct {
        std::u16string pattern;
        bool converted;  // the pattern's one repetition gives nothing back
    } cases[] = {
        {u"\\b[a-z]+(?=[,;])", true},
        {u"[a-z]+(?=,|\\d)", true},
        {u"\\d+(?=[a-z]*,)", true},
        {u"[a-z]+(?=(?=;)[;,])", true},
        {u"([a-z]+)(?=(,))", true},
        {u"[a-z]+(?=\\b)", true},
        {u"x[a-z]+?(?=,)", true},            // lazy
        {u"(?:[a-z]|\\.\\d)+(?=,)", true},   // one-way loop
        {u"[a-z]+(?=[a-z],)", false},        // the look-ahead may begin with its character
        {u"(?i)[a-z]+(?=[A-Z]\\d)", false},  // ... a case variant of one
        {u"[a-z]+(?!,)", false},             // a negative look-ahead
        {u"[a-z]+(?=,?)[a-z]", false},       // a body that may match nothing
        {u"(c)[a-z]+(?=\\1)", false},        // a back-reference
        {u"[a-z]+(?<=b)", false},            // a look-behind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pattern));
        TVelRegExp re;
        re.SetExpression(c.pattern);
        re.Compile();
        EXPECT_EQ(std::string(re.FMatchEngine->MemoReason()) ==
                      "off: no repetition gives anything back, nothing to memoise",
                  c.converted);
    }
}

// The tail test looks for the last occurrence from the end backwards, in
// growing windows: the last one far before the end, none at all, one right at
// the end, a case-folded one, and a region that ends before the text does.
TEST(PrefilterTest, TheLastTailOccurrenceIsFoundWhereverItLies) {
    const std::u16string far = u"Ab. Cd." + std::u16string(3000, u'x');
    const std::u16string none = u"Ab Cd" + std::u16string(3000, u'x');
    const std::u16string many = [] {
        std::u16string s;
        for (int i = 0; i < 500; ++i) s += u"Word word. ";
        return s;
    }();
    const struct {
        std::u16string pattern;
        std::u16string subject;
        TREOptions options;
        int matches;
    } cases[] = {
        {u"[A-Z][^.]*\\.", far, {}, 2},
        {u"[A-Z][^.]*?\\.", far, {}, 2},
        {u"[A-Z][^.]*\\.", none, {}, 0},
        {u"[A-Z][^.]*\\.", many + u"Zz.", {}, 501},
        {u"(?i)[a-z]\\w*END", u"xx fooend" + std::u16string(700, u'.'), {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pattern));
        const std::string expected = AllMatches(c.pattern, c.subject, c.options, opNone);
        EXPECT_EQ(AllMatches(c.pattern, c.subject, c.options, opBoth), expected);
        EXPECT_EQ(expected.empty() ? 0 : std::count(expected.begin(), expected.end(), '|') + 1,
                  c.matches);
    }
    // A region that stops before the last occurrence: the one before it is
    // the last the region holds.
    TVelRegExp re;
    re.SetExpression(u"[A-Z][^.]*\\.");
    re.SetInputString(far);
    EXPECT_TRUE(re.ExecPos(1, 5));
    EXPECT_EQ(re.Groups()->Items(0).Index(), 1);
    EXPECT_EQ(re.Groups()->Items(0).Length(), 3);
    EXPECT_FALSE(re.ExecNext());
}

TEST(PrefilterTest, ANewPatternDropsTheOldTailTest) {
    TVelRegExp re;
    re.SetExpression(u".*abc");
    EXPECT_FALSE(re.Exec(u"xyz"));
    re.SetExpression(u"xyz");
    EXPECT_TRUE(re.Exec(u"xyz"));
}

TEST(PrefilterTest, TheNarrowedRangeIsRestoredAfterTheSearch) {
    TVelRegExp re;
    re.SetExpression(u".*c");
    EXPECT_TRUE(re.Exec(u"abc abc xyz"));
    EXPECT_EQ(re.FMatchEndP, re.FTextEndP);
    re.SetExpression(u"x.z");
    EXPECT_TRUE(re.ExecPos(1, 0));
}

}  // namespace
}  // namespace matchwright::engine
