// End-to-end searches: the shared table of cases, the engine object's search
// state, marks and verbs, and patterns that would backtrack exponentially.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "groups.h"
#include "matchcases.h"
#include "runmemo.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {
namespace {

using testing::AllMatches;
using testing::MatchCases;

TEST(MatcherTest, TableOfCases) {
    for (const auto& c : MatchCases())
        EXPECT_EQ(AllMatches(c.Pattern, c.Subject, c.Options), c.Matches)
            << Utf16ToUtf8(c.Pattern) << " on " << Utf16ToUtf8(c.Subject);
}

TEST(MatcherTest, MarksNameTheLastMarkAndTheFailure) {
    TVelRegExp re;
    re.SetExpression(u"a(*MARK:m)b");
    EXPECT_FALSE(re.Exec(u"ac"));
    EXPECT_EQ(re.RegError(), u"m");
    re.SetExpression(u"(*MARK:one)x|(*MARK:two)y");
    EXPECT_TRUE(re.Exec(u"y"));
    EXPECT_EQ(re.RegMark(), u"two");
    // The mark reported after a match is the last on the path that matched;
    // a named (*PRUNE), (*THEN) or (*COMMIT) names one, a (*SKIP) does not.
    const struct {
        const char16_t* pattern;
        const char16_t* subject;
        const char16_t* mark;
    } cases[] = {
        {u"(*:m)x|y", u"y", u""},           {u"(*:m)(?:x|(*:n)y)|z", u"y", u"n"},
        {u"(*:a)(?:(*:b)x)?y", u"y", u"a"}, {u"(*COMMIT:c)a", u"a", u"c"},
        {u"(*PRUNE:p)a", u"a", u"p"},       {u"(*:m)a(*SKIP:m)b", u"ab", u"m"},
        {u"a(*SKIP:x)b", u"ab", u""},
    };
    for (const auto& c : cases) {
        re.SetExpression(c.pattern);
        EXPECT_TRUE(re.Exec(c.subject)) << Utf16ToUtf8(c.pattern);
        EXPECT_EQ(re.RegMark(), c.mark) << Utf16ToUtf8(c.pattern);
        EXPECT_EQ(re.RegError(), u"") << Utf16ToUtf8(c.pattern);
    }
}

TEST(MatcherTest, ExecNextAndExecPosFollowTheSearchState) {
    TVelRegExp re;
    EXPECT_THROW(re.ExecNext(), EVelRegExpRuntime);
    EXPECT_FALSE(re.ExecPos(1, 0));  // no text yet
    re.SetExpression(u"^c");
    EXPECT_TRUE(re.Exec(u"xc") == false);
    EXPECT_FALSE(re.ExecNext());  // after a failed run: no search
    re.SetInputString(u"abcdef");
    EXPECT_TRUE(re.ExecPos(3, 2));  // the region cd starts at 3
    EXPECT_EQ(re.Groups()->Items(0).Index(), 3);
    EXPECT_FALSE(re.ExecPos(3, 0));
    EXPECT_FALSE(re.ExecPos(0, 0));
    re.SetExpression(u"b+");
    re.SetInputString(u"abc");
    EXPECT_TRUE(re.ExecPos(2, 100));
    EXPECT_EQ(re.MatchLength(), 2);
    EXPECT_FALSE(re.ExecPos(9, 0));  // beyond the end
}

// A copied text goes into the buffer of the last one (or is not copied when
// equal): every search must still read the text it was given, and a walk
// begun on the old text must not continue into the new one.
TEST(MatcherTest, ExecOnACopiedTextReadsThatText) {
    TVelRegExp re;
    re.SetExpression(u"[A-Z][^.]*\\.");
    const std::u16string first = u"Ab. Cd. Ef.";
    const std::u16string same = first;
    const std::u16string other = u"Xy. zz. Qr.";  // the same length
    ASSERT_TRUE(re.Exec(first));
    ASSERT_TRUE(re.ExecNext());
    EXPECT_EQ(re.Groups()->Items(0).Strings(), u"Cd.");
    ASSERT_TRUE(re.Exec(same));  // equal text: the walk starts over
    EXPECT_EQ(re.Groups()->Items(0).Strings(), u"Ab.");
    ASSERT_TRUE(re.ExecNext());
    ASSERT_TRUE(re.Exec(other));
    EXPECT_EQ(re.Groups()->Items(0).Strings(), u"Xy.");
    ASSERT_TRUE(re.ExecNext());
    EXPECT_EQ(re.Groups()->Items(0).Strings(), u"Qr.");
    EXPECT_FALSE(re.ExecNext());
    ASSERT_TRUE(re.Exec(re.InputString()));  // the engine's own text
    EXPECT_EQ(re.Groups()->Items(0).Strings(), u"Xy.");
    EXPECT_FALSE(re.Exec(u"no capital here."));  // shorter: no stale tail
    EXPECT_TRUE(re.Exec(u"Long" + std::u16string(5000, u'g') + u"."));
    EXPECT_EQ(re.Groups()->Items(0).Length(), 5005);
}

TEST(MatcherTest, OneCallClassFunctions) {
    EXPECT_TRUE(TVelRegExp::RegIsMatch(u"(a)(b)", u"ab"));
    std::vector<std::u16string> found;
    EXPECT_TRUE(TVelRegExp::RegMatch(u"(a)(b)", u"ab", found));
    EXPECT_EQ(found, (std::vector<std::u16string>{u"ab", u"a", u"b"}));
    EXPECT_FALSE(TVelRegExp::RegMatch(u"x", u"ab", found));
    EXPECT_TRUE(found.empty());
}

TEST(MatcherTest, InlineOptionAtTheTopReachesTheObject) {
    TVelRegExp re;
    re.SetExpression(u"(?i)abc");
    EXPECT_TRUE(re.Exec(u"ABC"));
    EXPECT_TRUE(re.IgnoreCase());
}

TEST(MatcherTest, OptionsWrittenDirectlyWaitForTheNextCompilation) {
    TVelRegExp re;
    re.SetExpression(u"abc");
    EXPECT_FALSE(re.Exec(u"ABC"));
    re.SetOptionsDirect({roIgnoreCase});
    EXPECT_FALSE(re.Exec(u"ABC"));
    re.SetIgnoreCase(false);
    re.SetIgnoreCase(true);
    EXPECT_TRUE(re.Exec(u"ABC"));
}

TEST(MatcherTest, ExponentialLookingPatternsFinish) {
    const std::u16string as(30, u'a');
    const std::u16string xs(40, u'x');
    std::u16string words;
    for (int i = 0; i < 30; ++i) words += u"word ";
    words += u"!";
    EXPECT_EQ(AllMatches(u"(a*)*b", as), "");
    EXPECT_EQ(AllMatches(u"(x+x+)+y", xs), "");
    EXPECT_EQ(AllMatches(u"^(\\w+\\s?)*$", words), "");
    EXPECT_EQ(AllMatches(u"(a|a)*b", as), "");
    EXPECT_EQ(AllMatches(u"(?:a+)+b", std::u16string(5000, u'a')), "");
    // What failed from one start is not tried again from the next, also
    // with back-references (their captures are part of what is remembered).
    const std::u16string many(20000, u'a');
    EXPECT_EQ(AllMatches(u"(a*)*b", many + u"cb"), "20002,1 20002,0");
    EXPECT_EQ(AllMatches(u"(x+x+)+y", std::u16string(20000, u'x')), "");
    EXPECT_EQ(AllMatches(u".*.*=.*", std::u16string(20000, u'x') + u"\n="), "20002,1");
    EXPECT_EQ(AllMatches(u"^(a+)+\\1$", as + u"!"), "");
    // A memo keyed by the captures comes on only once the search has spent
    // a budget: then for one runaway start, and for many costly ones.
    EXPECT_EQ(AllMatches(u"(a|a)*\\1b", as), "");
    EXPECT_EQ(AllMatches(u"(a|a)*\\1b", many), "");
    EXPECT_EQ(AllMatches(u"(a|a)*\\1b", many + u"b"), "1,20001 19999,1");
}

TEST(MatcherTest, MemoHoldsBitsNotRecordsPerPosition) {
    // A long search without a match: the memo keeps bits only between the
    // current start and the furthest position an attempt reached.
    std::u16string text;
    while (text.size() < 300'000) text += u"Some words, and more words; no number here. ";
    TVelRegExp re;
    re.SetExpression(u"(?:\\w+\\s)*\\d{9}");
    EXPECT_FALSE(re.Exec(text));
    EXPECT_LE(re.FMatchExplosionState->PeakPageBytes(), 64u * 1024);
}

TEST(MatcherTest, RecursionAsDeepAsTheTextFinishes) {
    const std::u16string text(200000, u'a');
    EXPECT_EQ(AllMatches(u"(a(?1)?)", text), "1,200000 1,200000");
}

TEST(MatcherTest, RunawayRecursionAndDeepNestingEndWithoutCrashing) {
    // A group re-entered at the same position with nothing consumed since
    // ends the search with an error at once instead of looping.
    for (const char16_t* pattern : {u"(a?(?1))", u"(a|).*(?0)c"}) {
        TVelRegExp loop;
        loop.SetExpression(pattern);
        try {
            loop.Exec(u"abcdefghijklmnopqrstuvwc");
            ADD_FAILURE() << Utf16ToUtf8(pattern) << ": no error";
        } catch (const EVelRegExpRuntime& e) {
            EXPECT_EQ(e.Message(), sRecursionLoop.Text) << Utf16ToUtf8(pattern);
        }
    }
    // Look-ahead around a recursive call nests one run per character.
    std::u16string text(100000, u'a');
    TVelRegExp re;
    re.SetExpression(u"(a(?=(?1)|$))");
    EXPECT_THROW(re.Exec(text), EVelRegExpRuntime);
    // Long texts do not deepen the C++ stack.
    EXPECT_EQ(AllMatches(u"(?:a|b)*c", std::u16string(200000, u'a') + u"c"), "1,200001");
    EXPECT_EQ(AllMatches(u"(?:a*?b)*c", std::u16string(100000, u'b') + u"c"), "1,100001");
}

TEST(MatcherTest, CancelFlagStopsARunawaySearch) {
    // A call keeps the memo off, so this search runs until its budget ends
    // it, seconds later (without the look-ahead the pattern would match, so
    // no automaton rejects the text first).
    TVelRegExp re;
    std::atomic<bool> cancel{false};
    re.SetCancelFlag(&cancel);
    re.SetExpression(u"^(a+)+(?=b)(?1)?");
    std::thread stopper([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cancel = true;
    });
    try {
        re.Exec(std::u16string(30, u'a') + u"!");
        ADD_FAILURE() << "the search was not stopped";
    } catch (const EVelRegExpRuntime& e) {
        EXPECT_EQ(e.Message(), sSearchCancelled.Text);
    }
    stopper.join();
    // Cleared by the caller, the flag lets the next search run.
    cancel = false;
    re.SetExpression(u"a+");
    EXPECT_TRUE(re.Exec(u"baa"));
}

}  // namespace
}  // namespace matchwright::engine
