// The relaxed DFA (lazydfa_nfa.h): an automaton that accepts more than the
// pattern, for the patterns the exact DFA declines, and the search's
// rejecter built on it. Its one promise: where it rejects a text, the
// pattern has no match there. Each construct it passes over is shown with a
// text it must not reject and one it rejects, and the shared table holds
// with the rejecter serving every pattern it takes.
#include <gtest/gtest.h>

#include <string>

#include "dfatable.h"
#include "matcher.h"
#include "search/lazydfa.h"
#include "search/strategy.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

TRELazyDFA* RejecterOf(TVelRegExp& re) {
    return re.FMatchEngine->FStrategy->Rejecter(*re.FMatchEngine);
}

std::string RejecterStatusOf(TVelRegExp& re) {
    return re.FMatchEngine->FStrategy->RejecterStatus(*re.FMatchEngine);
}

// Whether the relaxed DFA of APattern rejects the whole of AText.
bool Rejects(const std::u16string& APattern, const std::u16string& AText) {
    TVelRegExp re;
    re.SetExpression(APattern);
    re.Compile();
    TRELazyDFA dfa(re, TRELazyDFA::TKind::dkRelaxed);
    EXPECT_TRUE(dfa.Usable()) << dfa.Status();
    re.SetInputString(AText);
    return dfa.Rejects(re.FMatchTopP, re.FMatchEndP);
}

TEST(RelaxedDfaTest, EachConstructPassedOverKeepsEveryMatch) {
    const struct {
        std::u16string Pattern;
        std::u16string Matching;  // the pattern matches in it: never rejected
        std::u16string Rejected;  // no match, and the relaxed automaton sees it
    } cases[] = {
        {u"^(a+)+\\1$", u"aaaa", u"aaaa!"},
        {u"(a+)b\\1c", u"xaabac", u"aab!c"},
        {u"(?<n>a)b\\k<n>c", u"abac", u"ab!c"},  // named: the whole pattern's units
        {u"(?i)(a)\\1!", u"aA!", u"aA"},         // folded: any units
        {u"(?<=x)(a)\\1z", u"xaaz", u"xaay"},
        {u"(?=\\d)(\\d)\\1x", u"a11x", u"a11y"},
        {u"(?!b)(a)\\1x", u"aax", u"aay"},
        {u"(?>a+)(b)\\1x", u"aabbx", u"aabby"},
        {u"(a++)b\\1x", u"aabaax", u"aab!x"},
        {u"(a+?)b\\1x", u"abax", u"ab!x"},
        {u"(a)(?1)c", u"aac", u"aab"},
        {u"(a)(?R)?b", u"aabb", u"aa"},
        {u"a(*COMMIT)(b)\\1x", u"abbx", u"abby"},
        {u"(b)(*FAIL)|(c)\\2", u"cc", u"bb"},
        {u"a\\K(b)\\1x", u"abbx", u"abby"},
        {u"(a)?(?(1)b|c)\\1x", u"abax", u"d"},
        {u"(?(DEFINE)(?<d>\\d))x(?&d)y", u"x7y", u"x7z"},
        {u"(a|b\\1)+\\Z", u"aba", u"c"},
        {u"\\G(a)\\1x", u"aax", u"aay"},
        {u"(\\R)\\1x", u"\r\n\r\nx", u"\ny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.Pattern));
        TVelRegExp re;
        re.SetExpression(c.Pattern);
        ASSERT_TRUE(re.Exec(c.Matching));
        ASSERT_FALSE(re.Exec(c.Rejected));
        EXPECT_FALSE(Rejects(c.Pattern, c.Matching));
        EXPECT_TRUE(Rejects(c.Pattern, c.Rejected));
    }
}

TEST(RelaxedDfaTest, WhatEvenItCannotTakeSaysWhy) {
    const struct {
        std::u16string Pattern;
        const char* Reason;
    } cases[] = {
        {u"(a)(?=b(*ACCEPT))\\1c", "a backtracking verb"},
        {u"(a)(?C1)\\1", "a callout"},
    };
    for (const auto& c : cases) {
        TVelRegExp re;
        re.SetExpression(c.Pattern);
        re.Compile();
        TRELazyDFA dfa(re, TRELazyDFA::TKind::dkRelaxed);
        EXPECT_FALSE(dfa.Usable()) << Utf16ToUtf8(c.Pattern);
        EXPECT_EQ(dfa.Status(), c.Reason) << Utf16ToUtf8(c.Pattern);
    }
}

// Where the memo cannot keep the search linear, the rejecter answers "no
// match" before an attempt; elsewhere it is not made.
TEST(RelaxedDfaTest, TheSearchRejectsWhereAttemptsMayCostWithoutBound) {
    const struct {
        std::u16string Pattern;
        const char* Status;
    } cases[] = {
        {u"^(a+)+\\1$", "used"},
        {u"(\\w+)\\s+\\1", "used"},
        {u"(a|b(?1))c", "used"},
        {u"(a+)+(?=b)", "not needed: the memo keeps the search linear"},
        {u"(a+)+b", "not needed: the DFA serves the pattern"},
    };
    for (const auto& c : cases) {
        TVelRegExp re;
        re.SetExpression(c.Pattern);
        re.Compile();
        EXPECT_EQ(RejecterStatusOf(re), c.Status) << Utf16ToUtf8(c.Pattern);
    }
    // Before, the memo keyed by the captures let this run into the step
    // budget's error after a minute; the answer is "no match".
    TVelRegExp re;
    re.SetExpression(u"^(a+)+\\1$");
    EXPECT_FALSE(re.Exec(std::u16string(300, u'a') + u"!"));
    EXPECT_TRUE(re.Exec(std::u16string(300, u'a')));
    EXPECT_EQ(re.Groups()->Items(0).Length(), 300);
}

TEST(RelaxedDfaTest, TheSharedTableHoldsWhereverTheRejecterServes) {
    const int rejecters =
        testing::SharedTableServed([](TVelRegExp& re) { return RejecterOf(re) != nullptr; });
    EXPECT_GT(rejecters, 20);  // the table reaches the rejecter
}

}  // namespace
}  // namespace matchwright::engine
