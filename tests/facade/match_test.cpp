// TRegEx matching and the snapshots it answers: TMatch, TGroup,
// TGroupCollection, TMatchCollection and their enumerators.
#include <gtest/gtest.h>

#include "velregularexpressions.h"

namespace matchwright::facade {
namespace {

// A group's readable state copied into plain values, so that whole lists of groups compare with
// one == and lists taken at different times can be set side by side.
struct GroupView {
    int index;
    int length;
    std::u16string value;
    std::u16string name;
    bool operator==(const GroupView&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GroupView; without it a failed comparison would print raw bytes.
void PrintTo(const GroupView& g, std::ostream* os) {
    *os << "{" << g.index << ", " << g.length << ", " << testing::PrintToString(g.value) << ", "
        << testing::PrintToString(g.name) << "}";
}

GroupView View(const TGroup& g) {
    return {g.Index(), g.Length(), g.Value(), g.GroupName()};
}

std::vector<GroupView> Views(const TGroupCollection& groups) {
    std::vector<GroupView> views;
    for (const TGroup& g : groups) views.push_back(View(g));
    return views;
}

// What a group reads as when it took no part or does not exist. Positions count from 1, so index 0
// cannot be mistaken for an empty match at the start of the text.
const GroupView kEmptyGroup{0, 0, u"", u""};

// The optional (x) takes no part, yet it keeps its place at the end of the collection: three
// entries, the last one empty and unsuccessful.
TEST(MatchTest, GroupsOfAMatch) {
    TMatch m = TRegEx::Match(u"ab", u"(a)(x)?");
    ASSERT_TRUE(m.Success());
    EXPECT_EQ(Views(m.Groups()),
              (std::vector<GroupView>{{1, 1, u"a", u""}, {1, 1, u"a", u""}, kEmptyGroup}));
    EXPECT_FALSE(m.Groups()[2].Success());
    EXPECT_TRUE(m.Groups()[1].Success());
    EXPECT_EQ(m.Index(), 1);
    EXPECT_EQ(m.Length(), 1);
    EXPECT_EQ(m.Value(), u"a");
}

TEST(MatchTest, IndexingNeverRaises) {
    TMatch m = TRegEx::Match(u"xab", u"(?<first>a)(b)");
    ASSERT_EQ(m.Groups().Count(), 3);
    EXPECT_EQ(View(m.Groups()[u"first"]), (GroupView{2, 1, u"a", u"first"}));
    EXPECT_EQ(View(m.Groups()[std::u16string(u"first")]), View(m.Groups()[1]));
    for (int bad : {-1, 3, 5, 1000000}) EXPECT_EQ(View(m.Groups()[bad]), kEmptyGroup) << bad;
    // A name is compared with its case and is not read as a number: 1 does not fall back to group
    // 1, and First is not first.
    for (const char16_t* bad : {u"nosuch", u"", u"1", u"First"})
        EXPECT_EQ(View(m.Groups()[bad]), kEmptyGroup) << testing::PrintToString(bad);
    // The empty name is no name: neither the match nor an unnamed group has it.
    EXPECT_EQ(m.Groups().FindMatchedName(u""), -1);
}

// With n on groups 1 and 2, the text b leaves group 1 out and the lookup gives 2, while the text a
// gives 1. When both took part, as in ab, group 2 wins and the value is b.
TEST(MatchTest, ANameFindsTheHighestGroupThatTookPart) {
    const TRegEx regex(u"(?<n>a)|(?<n>b)");
    EXPECT_EQ(regex.Match(u"b").Groups().FindMatchedName(u"n"), 2);
    EXPECT_EQ(regex.Match(u"a").Groups().FindMatchedName(u"n"), 1);
    EXPECT_EQ(View(regex.Match(u"xb").Groups()[u"n"]), (GroupView{2, 1, u"b", u"n"}));

    const TRegEx both(u"(?<n>a)(?<n>b)");
    EXPECT_EQ(both.Match(u"ab").Groups()[u"n"].Value(), u"b");
}

// The group (a) still has to match but no longer captures, so n becomes group 1 and the count is 2
// with the whole match.
TEST(MatchTest, ExplicitCaptureKeepsOnlyNamedGroups) {
    TMatch m = TRegEx::Match(u"ab", u"(a)(?<n>b)", {roExplicitCapture});
    ASSERT_EQ(m.Groups().Count(), 2);
    EXPECT_EQ(View(m.Groups()[1]), (GroupView{2, 1, u"b", u"n"}));
}

TEST(MatchTest, AFailedMatchIsEmptyAndStaysSo) {
    const TRegEx regex(u"(z)");
    regex.Match(u"z");  // leaves captures in the engine object
    TMatch m = regex.Match(u"abc");
    EXPECT_FALSE(m.Success());
    EXPECT_EQ(m.Groups().Count(), 0);
    EXPECT_EQ(View(m.Groups()[0]), kEmptyGroup);
    EXPECT_EQ(m.Value(), u"");
    EXPECT_EQ(m.Index(), 0);
    TMatch next = m.NextMatch();
    EXPECT_FALSE(next.Success());
    EXPECT_FALSE(next.NextMatch().Success());

    TMatch none;
    EXPECT_FALSE(none.Success());
    EXPECT_FALSE(none.NextMatch().Success());
    // With no match behind it, each reference expands to nothing, $_ included, and just the
    // literal brackets remain.
    EXPECT_EQ(none.Result(u"[$&$1$_]"), u"[]");
}

// At 1 the b lets a* match only emptily, so the next search moves on to 2 and takes aa; the end of
// the text at 4 then gives one more empty match. Without the step forward the walk would find the
// empty match at 1 for ever.
TEST(MatchTest, NextMatchStepsOverEmptyMatches) {
    TMatch m = TRegEx::Match(u"baa", u"a*");
    std::vector<std::pair<int, int>> found;
    for (; m.Success(); m = m.NextMatch()) found.emplace_back(m.Index(), m.Length());
    EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {4, 0}}));
}

TEST(MatchTest, AMatchIsASnapshot) {
    const TRegEx regex(u"(?<w>\\w)(\\d)?");
    TMatch m = regex.Match(u"-a1");
    const std::vector<GroupView> before = Views(m.Groups());
    regex.Match(u"zz");
    regex.IsMatch(u"!!!");
    EXPECT_EQ(Views(m.Groups()), before);
    EXPECT_EQ(m.Value(), u"a1");
    EXPECT_EQ(m.Result(u"$`|$'|$_"), u"-||-a1");
}

TEST(MatchTest, StartPositionsAndRegions) {
    const TRegEx regex(u"^?a");
    EXPECT_FALSE(regex.IsMatch(u"aaa", 0));  // the engine refuses positions below 1
    EXPECT_TRUE(regex.IsMatch(u"aaa", 3));
    EXPECT_FALSE(regex.IsMatch(u"aaa", 4));
    EXPECT_EQ(regex.Match(u"abab", 2).Index(), 3);
    // The third argument is the region's length: one unit from 3 holds just the a, so ab cannot
    // complete.
    EXPECT_FALSE(TRegEx(u"ab").Match(u"abab", 3, 1).Success());
    // A region starts at StartPos for the anchors.
    TMatch anchored = TRegEx(u"^b").Match(u"abab", 2, 2);
    // The region moves the anchor but not the numbering: the index still counts from the start of
    // the whole text.
    EXPECT_EQ(anchored.Index(), 2);
}

// Positions count UTF-16 units. The emoji fills 1 and 2, which puts x at 3, and [^a] takes both
// surrogates as one character of length 2.
TEST(MatchTest, UnitsOutsideTheBasicPlaneCountTwice) {
    TMatch m = TRegEx::Match(u"\U0001F600x", u"x");
    EXPECT_EQ(m.Index(), 3);
    TMatch pair = TRegEx::Match(u"a\U0001F600", u"[^a]$");
    EXPECT_EQ(pair.Index(), 2);
    EXPECT_EQ(pair.Length(), 2);
}

TEST(MatchCollectionTest, CollectsEveryMatchInOrder) {
    TMatchCollection all = TRegEx(u"a*").Matches(u"baa");
    std::vector<std::pair<int, int>> found;
    for (const TMatch& m : all) found.emplace_back(m.Index(), m.Length());
    EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {4, 0}}));

    TMatchCollection from = TRegEx(u"\\d").Matches(u"1a2b3", 2);
    ASSERT_EQ(from.Count(), 2);
    EXPECT_EQ(from[0].Value(), u"2");
    EXPECT_FALSE(from[2].Success());
    EXPECT_FALSE(from[-1].Success());

    EXPECT_EQ(TRegEx::Matches(u"abc", u"z").Count(), 0);
    EXPECT_EQ(TRegEx::Matches(u"ABC", u"b", {roIgnoreCase}).Count(), 1);
    EXPECT_EQ(TRegEx(u"a").Matches(u"aaa", 0).Count(), 0);
}

TEST(MatchCollectionTest, EachMatchHasItsOwnGroups) {
    TMatchCollection all = TRegEx::Matches(u"a1 b2", u"(\\w)(\\d)");
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(Views(all[0].Groups()),
              (std::vector<GroupView>{{1, 2, u"a1", u""}, {1, 1, u"a", u""}, {2, 1, u"1", u""}}));
    EXPECT_EQ(Views(all[1].Groups()),
              (std::vector<GroupView>{{4, 2, u"b2", u""}, {4, 1, u"b", u""}, {5, 1, u"2", u""}}));
}

// An enumerator starts before the first entry, so MoveNext has to come before Current. For groups
// that first entry is group 0, the whole match.
TEST(EnumeratorTest, YieldCopiesInOrderAndStopForGood) {
    TMatchCollection all = TRegEx::Matches(u"a b c", u"\\w");
    std::unique_ptr<TMatchCollectionEnumerator> e = all.GetEnumerator();
    std::u16string seen;
    while (e->MoveNext()) seen += e->Current().Value();
    EXPECT_EQ(seen, u"abc");
    EXPECT_FALSE(e->MoveNext());
    EXPECT_EQ(e->Current().Value(), u"c");  // the index stays on the last entry

    TGroupCollection groups = TRegEx::Match(u"xy", u"(x)(y)").Groups();
    std::unique_ptr<TGroupCollectionEnumerator> g = groups.GetEnumerator();
    seen.clear();
    while (g->MoveNext()) seen += g->Current().Value() + u",";
    EXPECT_EQ(seen, u"xy,x,y,");
    EXPECT_FALSE(g->MoveNext());

    EXPECT_FALSE(TMatchCollection().GetEnumerator()->MoveNext());
    EXPECT_FALSE(TGroupCollection().GetEnumerator()->MoveNext());
}

}  // namespace
}  // namespace matchwright::facade
