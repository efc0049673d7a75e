// The lifetime token: every value made from one TRegEx shares its engine
// object, the last holder frees it, and results outlive the TRegEx that made
// them. Freeing too early shows as a use after free under AddressSanitizer,
// never freeing as a leak.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "velregularexpressions.h"

namespace matchwright::facade {
namespace {

using engine::TVelRegExp;

// An engine object whose destruction can be observed: it holds the only
// strong reference to a sentinel in one of its event handlers.
struct ObservedEngine {
    std::unique_ptr<TVelRegExp> regexp = std::make_unique<TVelRegExp>();
    std::weak_ptr<int> alive;

    ObservedEngine() {
        auto sentinel = std::make_shared<int>(0);
        alive = sentinel;
        regexp->SetOnMatch([sentinel](TVelRegExp*) {});
    }
};

TEST(ScopeExitNotifierTest, TheLastHolderFreesTheEngineObject) {
    // Every order in which a token, a match and a group collection let go.
    int order[] = {0, 1, 2};
    do {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        ObservedEngine e;
        TVelRegExp* regexp = e.regexp.get();
        IScopeExitNotifier token = MakeScopeExitNotifier(std::move(e.regexp));
        std::optional<TMatch> match(std::in_place, regexp, nullptr, 0, 0, token);
        std::optional<TGroupCollection> groups(std::in_place, *regexp, nullptr, token);
        const std::function<void()> release[] = {[&] { token.reset(); }, [&] { match.reset(); },
                                                 [&] { groups.reset(); }};
        release[order[0]]();
        release[order[1]]();
        EXPECT_FALSE(e.alive.expired());
        release[order[2]]();
        EXPECT_TRUE(e.alive.expired());
    } while (std::next_permutation(std::begin(order), std::end(order)));
}

TEST(ScopeExitNotifierTest, ReplacingAHolderReleasesItsToken) {
    ObservedEngine e;
    TVelRegExp* regexp = e.regexp.get();
    TMatch match(regexp, nullptr, 0, 0, MakeScopeExitNotifier(std::move(e.regexp)));
    TMatch copy = match;
    match = TMatch();
    EXPECT_FALSE(e.alive.expired());
    copy = TMatch();
    EXPECT_TRUE(e.alive.expired());
}

TEST(LifetimeTest, MatchOutlivesItsRegEx) {
    std::optional<TMatch> match;
    {
        TRegEx regex(u"a(b)?");
        match = regex.Match(u"xab a");
    }
    ASSERT_TRUE(match->Success());
    EXPECT_EQ(match->Groups()[1].Value(), u"b");
    TMatch next = match->NextMatch();
    EXPECT_EQ(next.Index(), 5);
    EXPECT_FALSE(next.NextMatch().Success());
}

TEST(LifetimeTest, ResultsOfClassFunctionsKeepTheirEngineObject) {
    TMatch match = TRegEx::Match(u"a1b22c333", u"\\d+");
    TMatchCollection all = TRegEx::Matches(u"a1b22c333", u"\\d+");
    EXPECT_EQ(match.Value(), u"1");
    EXPECT_EQ(match.NextMatch().Value(), u"22");
    ASSERT_EQ(all.Count(), 3);
    // Each element alone keeps the engine object alive.
    TMatch last = all[2];
    all = TMatchCollection();
    EXPECT_EQ(last.Value(), u"333");
    EXPECT_FALSE(last.NextMatch().Success());
}

TEST(LifetimeTest, CopiesShareThePatternButNotTheirSearches) {
    TRegEx first(u"[a-z]+");
    TRegEx second = first;
    TMatch match = first.Match(u"ab cd ef");
    ASSERT_EQ(match.Value(), u"ab");

    // A search through the copy changes nothing NextMatch goes on from.
    ASSERT_TRUE(second.IsMatch(u"xy zz"));
    ASSERT_FALSE(second.IsMatch(u"123"));
    TMatch next = match.NextMatch();
    EXPECT_EQ(next.Value(), u"cd");
    EXPECT_EQ(next.Index(), 4);
    // Each match goes on from itself, however often it is asked.
    EXPECT_EQ(match.NextMatch().Value(), u"cd");
    EXPECT_EQ(next.NextMatch().Value(), u"ef");
    EXPECT_FALSE(next.NextMatch().NextMatch().Success());
}

TEST(LifetimeTest, NextMatchOfACollectionElementGoesOnFromIt) {
    // What the walk needs comes along: the attempt start (\K puts a match
    // after it), empty matches stepping on, and the region.
    TMatchCollection all = TRegEx(u"a\\Kb|x*").Matches(u"abyab");
    std::vector<std::pair<int, int>> walked;
    for (TMatch m = all[0]; m.Success(); m = m.NextMatch())
        walked.emplace_back(m.Index(), m.Length());
    std::vector<std::pair<int, int>> listed;
    for (const TMatch& m : all) listed.emplace_back(m.Index(), m.Length());
    EXPECT_EQ(walked, listed);
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(all[0].NextMatch().Index(), 5);
    EXPECT_FALSE(all[1].NextMatch().Success());

    TMatch inRegion = TRegEx(u"\\d").Match(u"1 2 3 4", 3, 3);
    ASSERT_EQ(inRegion.Value(), u"2");
    EXPECT_EQ(inRegion.NextMatch().Value(), u"3");
    EXPECT_FALSE(inRegion.NextMatch().NextMatch().Success());
}

TEST(LifetimeTest, AssigningATRegExLetsItsOldEngineObjectGo) {
    TRegEx regex(u"a");
    TMatch match = regex.Match(u"ba");
    regex = TRegEx(u"b");
    // The old engine object lives on in the match only.
    EXPECT_EQ(match.NextMatch().Success(), false);
    EXPECT_EQ(regex.Match(u"ab").Index(), 2);
}

}  // namespace
}  // namespace matchwright::facade
