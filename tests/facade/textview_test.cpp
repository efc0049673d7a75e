// The overloads that search the caller's text where it lies: the same
// answers as the copying overloads, and results that refer to the caller's
// text instead of a copy.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "groups.h"
#include "patternpool.h"
#include "velregularexpressions.h"

namespace matchwright::facade {
namespace {

std::u16string Describe(const TMatch& AMatch) {
    std::u16string out;
    for (TMatch m = AMatch; m.Success(); m = m.NextMatch()) {
        out += u"[" + m.Value();
        for (const TGroup& g : m.Groups()) out += u"|" + g.Value() + g.GroupName();
        out += u"]";
    }
    return out;
}

TEST(TextViewTest, EveryMemberAnswersAsTheCopyingOne) {
    struct Case {
        const char16_t* pattern;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"(?<w>\\w+)@(\\w+)", u"mail ann@example or bob@test now"},
        {u"\\b", u"one two"},
        {u"(a|ab)(c|bcd)(d*)", u"abcd abcd"},
        {u"^$", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Utf16ToUtf8(c.pattern) << " / " << Utf16ToUtf8(c.text));
        const TRegEx re(c.pattern);
        const std::u16string text = c.text;
        const std::u16string_view view = text;
        EXPECT_EQ(re.IsMatch(view), re.IsMatch(text));
        EXPECT_EQ(re.IsMatch(view, 3), re.IsMatch(text, 3));
        EXPECT_EQ(Describe(re.Match(view)), Describe(re.Match(text)));
        EXPECT_EQ(Describe(re.Match(view, 2, 6)), Describe(re.Match(text, 2, 6)));
        std::u16string listed, viewed;
        for (const TMatch& m : re.Matches(text)) listed += Describe(m);
        for (const TMatch& m : re.Matches(view)) viewed += Describe(m);
        EXPECT_EQ(viewed, listed);
        EXPECT_EQ(re.Replace(view, u"<$0>"), re.Replace(text, u"<$0>"));
        EXPECT_EQ(re.Replace(view, u"-", 1, 2), re.Replace(text, u"-", 1, 2));
        const TMatchEvaluator upper = [](const TMatch& m) { return u"{" + m.Value() + u"}"; };
        EXPECT_EQ(re.Replace(view, upper), re.Replace(text, upper));
        EXPECT_EQ(re.Split(view), re.Split(text));
        EXPECT_EQ(re.Split(view, 2, 2), re.Split(text, 2, 2));
    }
}

TEST(TextViewTest, ResultsReadTheCallersTextAndCopiesKeepTheirOwn) {
    const TRegEx re(u"(\\d+)");
    std::u16string text = u"a12b345";
    const TMatch viewed = re.Match(std::u16string_view(text));
    const TMatch copied = re.Match(text);
    // The caller changes its text in place (same length): the view's results
    // read the new characters, the copy's the old ones.
    text[1] = u'9';
    EXPECT_EQ(viewed.Value(), u"92");
    EXPECT_EQ(copied.Value(), u"12");
    EXPECT_EQ(viewed.Result(u"$`|$'"), u"a|b345");
    EXPECT_EQ(viewed.NextMatch().Groups()[1].Value(), u"345");
}

TEST(TextViewTest, TheEngineObjectSearchesAViewWithoutHoldingIt) {
    engine::TVelRegExp re;
    re.SetExpression(u"b+");
    std::u16string text = u"abba bb";
    ASSERT_TRUE(re.Exec(std::u16string_view(text)));
    EXPECT_TRUE(re.InputString().empty());
    EXPECT_EQ(re.InputText().data(), text.data());
    EXPECT_EQ(re.MatchOffset(), 1);
    ASSERT_TRUE(re.ExecNext());
    EXPECT_EQ(re.Substitute(u"$`"), u"abba ");
    ASSERT_TRUE(re.ExecPos(std::u16string_view(text), 3, 2));
    EXPECT_EQ(re.Groups()->Items(0).Index(), 3);
    EXPECT_EQ(re.Groups()->Items(0).Length(), 1);
    // A copied text after a view is held again.
    ASSERT_TRUE(re.Exec(text));
    EXPECT_EQ(re.InputString(), text);
    EXPECT_NE(re.InputText().data(), text.data());
}

// The pool grows to the searches running at once: objects given back to full
// slots wait as spares while searches want them, so the next burst compiles
// nothing; once none was wanted for a while, a search frees them and keeps
// one object per slot.
TEST(PatternPoolTest, GrowsWhileSearchesRunAndKeepsAFewIdle) {
    const TPatternPool pool(u"a(b)", TRegExOptions{roCompiled});
    const int slots = pool.SlotCount();
    EXPECT_GE(slots, 4);
    EXPECT_EQ(pool.IdleCount(), 1);
    const std::int64_t madeBefore = TPatternPool::EnginesMade();
    {
        const TPatternPool::TLease running = pool.Acquire();
        for (int burst = 0; burst < 3; ++burst) {
            SCOPED_TRACE("burst " + std::to_string(burst));
            std::vector<TPatternPool::TLease> held;
            for (int i = 0; i < 2 * slots; ++i) held.push_back(pool.Acquire());
            EXPECT_EQ(pool.IdleCount(), 0);
            EXPECT_EQ(pool.SpareCount(), 0);
            // Each search has an object of its own.
            std::set<const engine::TVelRegExp*> objects{&*running};
            for (const TPatternPool::TLease& lease : held) {
                objects.insert(&*lease);
                EXPECT_TRUE(lease->Exec(std::u16string_view(u"xab")));
            }
            EXPECT_EQ(objects.size(), held.size() + 1);
            held.clear();
            EXPECT_EQ(pool.IdleCount(), slots);
            EXPECT_EQ(pool.SpareCount(), slots);
            EXPECT_EQ(TPatternPool::EnginesMade() - madeBefore, 2 * slots);
        }
    }
    // A search now and then looks at the spares: wanted a moment ago, so
    // kept for the next burst; unwanted for longer than they stay, freed.
    const auto search = [&] {
        for (int i = 0; i < 64; ++i) const TPatternPool::TLease lease = pool.Acquire();
    };
    search();
    EXPECT_EQ(pool.SpareCount(), slots + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(TPatternPool::kSpareLifeMs + 50));
    search();
    EXPECT_EQ(pool.IdleCount(), slots);
    EXPECT_EQ(pool.SpareCount(), 0);
    EXPECT_EQ(TPatternPool::EnginesMade() - madeBefore, 2 * slots);
    EXPECT_THROW(TPatternPool(u"a(", TRegExOptions{roCompiled}), engine::EVelRegExpCompile);
}

}  // namespace
}  // namespace matchwright::facade
