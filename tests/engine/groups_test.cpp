// Capture groups: captures and their pending start, capture levels, the name
// index, the exact lookup errors, copying, sub-expressions and the chaining of
// same-named groups over hand-built transitions.
#include "groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nfastate.h"
#include "platform.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

// An engine object with a subject text set the way the match engine sees it.
class GroupsTest : public ::testing::Test {
protected:
    // Copies the text into the engine object and points the raw match pointers into that copy. At
    // and Capture read FTextTopP, so a test calls this before either of them. FTextEndP stands one
    // past the last unit, and the match range covers the whole text.
    void SetText(const std::u16string& AText) {
        re.FInputString = AText;
        re.FTextTopP = re.FInputString.data();
        re.FTextEndP = re.FTextTopP + re.FInputString.size();
        re.FMatchTopP = re.FTextTopP;
        re.FMatchEndP = re.FTextEndP;
    }
    // Position i (0-based) of the subject text.
    PWideChar At(int i) const { return re.FTextTopP + i; }
    // Opens and closes the current capture of group g.
    void Capture(int g, int from, int to) {
        // Takes the group's current level at the time of the call, so after PushCaptures the same
        // call writes to the pushed level and leaves the caller's capture alone. The group must
        // already have been added, since Items raises for an unknown number.
        TRECapture& c = Groups().Items(g).Capture().Current();
        c.Open(At(from));
        c.Close(At(to));
    }
    // Group 0 is already present in a new collection, so the first Add returns 1.
    TGroupCollection& Groups() { return *re.FGroups; }

    TVelRegExp re;
};

// Strings are compared as UTF-8 so that a failed expectation prints readable text instead of a
// list of code units.
std::string Utf8(const std::u16string& s) {
    return Utf16ToUtf8(s);
}

// ---------------------------------------------------------------------------
// One capture

TEST_F(GroupsTest, CaptureAnswersIndexLengthAndTextOnlyOnceClosed) {
    SetText(u"abcdef");
    // Steps hold 0-based positions, while the expected index is 1-based: opening at 1 and closing
    // at 4 gives index 2, length 3 and the units at 1 to 3, "bcd". Index 0 stands for no capture,
    // which keeps it apart from an empty capture at the start of the text.
    struct Case {
        const char* name;
        std::vector<std::pair<char, int>> steps;  // 'o' open / 'c' close at a position
        bool success;
        int index, length;
        std::u16string text;
    };
    const Case cases[] = {
        {"untouched", {}, false, 0, 0, u""},
        {"opened only", {{'o', 1}}, false, 0, 0, u""},
        {"open close", {{'o', 1}, {'c', 4}}, true, 2, 3, u"bcd"},
        {"empty capture at its position", {{'o', 3}, {'c', 3}}, true, 4, 0, u""},
        {"empty capture at the end", {{'o', 6}, {'c', 6}}, true, 7, 0, u""},
        // A second pass keeps the first capture visible until it closes.
        {"reopened, not closed", {{'o', 0}, {'c', 2}, {'o', 3}}, true, 1, 2, u"ab"},
        {"reopened and closed", {{'o', 0}, {'c', 2}, {'o', 3}, {'c', 5}}, true, 4, 2, u"de"},
        // \K in a look-ahead can commit a start after the end.
        {"start beyond end", {{'o', 1}, {'o', 4}, {'c', 2}}, true, 5, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each row, since a start or end left by the previous row would change
        // what the next Open and Close do.
        TRECapture cap(&re);
        for (auto [op, pos] : c.steps) {
            if (op == 'o')
                cap.Open(At(pos));
            else
                cap.Close(At(pos));
        }
        EXPECT_EQ(cap.Success(), c.success);
        EXPECT_EQ(cap.Index(), c.index);
        EXPECT_EQ(cap.Length(), c.length);
        EXPECT_EQ(Utf8(cap.Strings()), Utf8(c.text));
    }
}

// Open writes the pending start FStartPBuf on each call, but FStartP only while the capture has
// none. Here the first Open sets both to 1, the second moves just the pending start to 3, and
// Close commits 3 as the real start.
TEST_F(GroupsTest, CaptureOpenSeedsStartOnlyOnFirstEntry) {
    SetText(u"abcdef");
    TRECapture cap(&re);
    cap.Open(At(1));
    cap.Open(At(3));
    EXPECT_EQ(cap.FStartP, At(1));
    EXPECT_EQ(cap.FStartPBuf, At(3));
    cap.Close(At(5));
    EXPECT_EQ(cap.FStartP, At(3));
}

// The source shows 0 to 2 while a second pass is pending at 4. Only the visible part is copied, so
// the target takes start 0 and end 2 and keeps its own pending start 5.
TEST_F(GroupsTest, CaptureAssignedCopiesTheVisibleCaptureNotThePendingStart) {
    SetText(u"abcdef");
    TRECapture source(&re), target(&re);
    source.Open(At(0));
    source.Close(At(2));
    source.Open(At(4));
    target.Open(At(5));
    target.Assigned(&source);
    EXPECT_EQ(target.FStartP, At(0));
    EXPECT_EQ(target.FEndP, At(2));
    EXPECT_TRUE(target.FMatched);
    EXPECT_EQ(target.FStartPBuf, At(5));
    // A null source leaves the target as it was.
    target.Assigned(nullptr);
    EXPECT_EQ(target.FStartP, At(0));
}

// ---------------------------------------------------------------------------
// Capture levels

TEST_F(GroupsTest, PushedLevelStartsAsCopyAndPopRestoresTheCallersCapture) {
    SetText(u"abcdef");
    TRECaptureCollection stack(&re);
    stack.Current().Open(At(0));
    stack.Current().Close(At(2));
    stack.Push();
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_EQ(Utf8(stack.Strings()), "ab");  // the call sees the caller's capture
    stack.Current().Open(At(3));
    stack.Current().Close(At(6));
    EXPECT_EQ(Utf8(stack.Strings()), "def");
    stack.Pop();
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(Utf8(stack.Strings()), "ab");
    // Index answers for the current level and counts text positions from 1, whereas the argument
    // of Items counts levels from 0, so Items(1) below is the second level.
    EXPECT_EQ(stack.Index(), 1);
    EXPECT_EQ(Utf8(stack.Items(1).Strings()), "def");  // the popped level stays readable
}

TEST_F(GroupsTest, PushReusesPoppedLevelsAndClearKeepsThem) {
    SetText(u"abcdef");
    TRECaptureCollection stack(&re);
    stack.Push();
    stack.Push();
    // The addresses are kept to prove reuse: popped levels stay allocated, and a later Push must
    // hand back the same objects in the same order.
    TRECapture* level2 = &stack.Items(1);
    TRECapture* level3 = &stack.Items(2);
    stack.Current().Open(At(4));
    stack.Current().Close(At(5));
    stack.Pop();
    stack.Pop();
    stack.Current().Open(At(0));
    stack.Current().Close(At(1));
    stack.Push();
    EXPECT_EQ(&stack.Current(), level2);
    EXPECT_EQ(Utf8(stack.Strings()), "a");  // assigned from level 1, not left over

    stack.Clear();
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_FALSE(stack.Success());
    // Level 3 last held "e" with a pending start at 4. Pushing down to it again must overwrite
    // both: the capture through the copy of the level above, and the pending start separately,
    // because Assigned does not touch it.
    stack.Push();
    stack.Push();
    EXPECT_EQ(&stack.Current(), level3);
    EXPECT_FALSE(stack.Success());
    EXPECT_EQ(stack.Current().FStartPBuf, nullptr);  // as a new capture would be
}

TEST_F(GroupsTest, CaptureLevelMisuseRaisesInsteadOfReadingOutsideTheStack) {
    TRECaptureCollection stack(&re);
    // The first level cannot be popped; the refused call leaves the count at 1, so there is still
    // a current level afterwards.
    EXPECT_THROW(stack.Pop(), EVelRegExpRuntime);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_THROW(stack.SetCurrentIndex(-1), EVelRegExpRuntime);
    EXPECT_THROW(stack.Items(1), EVelRegExpRuntime);
    EXPECT_THROW(stack.Items(-1), EVelRegExpRuntime);
    // Unlike Items, which raises for a level not yet held, setting the current index creates the
    // missing levels. Index 3 therefore gives a count of 4.
    stack.SetCurrentIndex(3);  // grows: the level is valid and empty
    EXPECT_EQ(stack.Count(), 4);
    EXPECT_FALSE(stack.Success());
}

// Level 1 holds "a" for group 1; level 2 holds "c" for group 1 and "e" for group 2; level 3
// changes group 2 to "f". Each push must reach group 0 and groups without a capture too, or the
// levels of the groups would drift apart.
TEST_F(GroupsTest, CollectionLevelsMoveEveryGroupTogether) {
    SetText(u"abcdef");
    Groups().Add(u"", nullptr, nullptr);
    Groups().Add(u"", nullptr, nullptr);
    Capture(1, 0, 1);
    Groups().PushCaptures();  // enter a call
    Capture(1, 2, 3);
    Capture(2, 4, 5);
    Groups().PushCaptures();  // a nested call
    Capture(2, 5, 6);
    for (int g = 0; g < 3; ++g) EXPECT_EQ(Groups().Items(g).Capture().Count(), 3) << g;

    // Backtracking into the first call: level 2 current again in every group.
    Groups().SetCaptureIndex(0);
    // The collection's index is one lower than the level index inside a group, in line with a
    // subroutine stack whose index is -1 outside all calls: -1 selects level 1, 0 selects level 2
    // and 1 selects level 3.
    EXPECT_EQ(Utf8(Groups().Items(1).Strings()), "c");
    EXPECT_EQ(Utf8(Groups().Items(2).Strings()), "e");
    Groups().SetCaptureIndex(-1);  // outside all calls
    EXPECT_EQ(Utf8(Groups().Items(1).Strings()), "a");
    EXPECT_FALSE(Groups().Items(2).Success());

    // Makes level 3 current again, so that the pop lands on level 2, where group 2 still holds
    // "e".
    Groups().SetCaptureIndex(1);
    Groups().PopCaptures();
    EXPECT_EQ(Utf8(Groups().Items(2).Strings()), "e");

    Groups().ClearCaptures();
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(Groups().Items(g).Capture().Count(), 1) << g;
        EXPECT_EQ(Groups().Items(g).Index(), 0) << g;
    }
}

// ---------------------------------------------------------------------------
// Numbers and names

TEST_F(GroupsTest, GroupNumbersOutsideTheListRaiseTheOutOfRangeMessage) {
    EXPECT_EQ(Groups().Count(), 1);
    EXPECT_NO_THROW(Groups().Items(0));
    Groups().Add(u"x", nullptr, nullptr);
    // With group 0 and one added group the valid numbers are 0 and 1, so 2 is the first number
    // past the end and -1 the first below the start.
    for (int index : {-1, 2, 5}) {
        try {
            Groups().Items(index);
            ADD_FAILURE() << "no error for " << index;
        } catch (const EVelRegExpRuntime& e) {
            EXPECT_EQ(Utf8(e.Message()),
                      Utf8(u"グループ番号<" + Utf8ToUtf16(std::to_string(index)) +
                           u">は範囲を越えています"));
        }
    }
}

TEST_F(GroupsTest, HashOfRotatesByTwoAndXorsEachUnit) {
    struct Case {
        std::u16string name;
        int bucket;
    };
    // Buckets run from 0 to 16. Seventeen times "a" shows the wrap in a 32-bit word: after sixteen
    // units the word is 0xAAAAAAAA, which a rotation by two leaves unchanged, and the last xor
    // with 0x61 gives 0xAAAAAACB, which is 16 mod 17.
    const Case cases[] = {
        {u"", 0},
        {u"a", 12},   // 97 mod 17
        {u"ab", 10},  // (388 xor 98) mod 17
        {u"名", 12},  // 0x540D mod 17
        // Longer than 16 units: the first units' bits wrap round the word.
        {u"aaaaaaaaaaaaaaaaa", 16},
        {u"abcdefghijklmnopq", 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TGroupCollection::HashOf(c.name), c.bucket) << Utf8(c.name);
}

// Groups 1..5 named n, m, n, (unnamed), n.
class NamedGroupsTest : public GroupsTest {
protected:
    // Add numbers the groups in call order after the existing group 0, so the position in this
    // list plus one is the group number that the tests below rely on.
    void SetUp() override {
        SetText(u"abcdef");
        for (const char16_t* name : {u"n", u"m", u"n", u"", u"n"})
            Groups().Add(name, nullptr, nullptr);
    }
};

TEST_F(NamedGroupsTest, NameLookupsFollowTheirOwnRules) {
    struct Case {
        std::u16string name;
        int indexOf;
        std::vector<int> all;
        bool duplicate;
    };
    const Case cases[] = {
        {u"n", 1, {5, 3, 1}, true},                         // most recently registered first
        {u"m", 2, {2}, false},      {u"N", -1, {}, false},  // case-sensitive
        {u"", -1, {}, false},                               // unnamed groups are not indexed
        {u"zz", -1, {}, false},
    };
    // IndexOfName gives the lowest number of the name and ignores captures, while EnumIndexOfName
    // lists the numbers from the newest down. IndexOfMatchedName needs a successful capture, so it
    // answers -1 here even for names that exist.
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        EXPECT_EQ(Groups().IndexOfName(c.name), c.indexOf);
        EXPECT_EQ(Groups().EnumIndexOfName(c.name), c.all);
        EXPECT_EQ(Groups().IsDuplicateGroupName(c.name), c.duplicate);
        EXPECT_EQ(Groups().IndexOfMatchedName(c.name), -1);  // nothing matched yet
    }
}

TEST_F(NamedGroupsTest, NamesInOneBucketAreToldApartByKey) {
    // "a" and "r" (0x72 = 114 = 12 mod 17) share bucket 12.
    ASSERT_EQ(TGroupCollection::HashOf(u"a"), TGroupCollection::HashOf(u"r"));
    // These become groups 6 and 7. Both sit in the same bucket, so a lookup that trusted the hash
    // alone would return the wrong group or report "a" as a duplicate.
    int a = Groups().Add(u"a", nullptr, nullptr);
    int r = Groups().Add(u"r", nullptr, nullptr);
    EXPECT_EQ(Groups().IndexOfName(u"a"), a);
    EXPECT_EQ(Groups().IndexOfName(u"r"), r);
    EXPECT_EQ(Groups().EnumIndexOfName(u"a"), std::vector<int>{a});
    EXPECT_FALSE(Groups().IsDuplicateGroupName(u"a"));
}

// The chain for "n" runs 5, 3, 1. With only group 1 captured the search passes 5 and 3 and answers
// 1; once group 3 is captured as well, it is met first and wins, although group 1 still has its
// capture. IndexOfName stays at 1 throughout.
TEST_F(NamedGroupsTest, MatchedNameIsTheFirstMatchedInChainOrder) {
    Capture(1, 0, 1);
    EXPECT_EQ(Groups().IndexOfMatchedName(u"n"), 1);
    EXPECT_EQ(&Groups().Names(u"n"), &Groups().Items(1));
    Capture(3, 2, 3);
    EXPECT_EQ(Groups().IndexOfMatchedName(u"n"), 3);
    EXPECT_EQ(re.GetIndexFromGroupName(u"n"), 3);
    EXPECT_EQ(Groups().IndexOfName(u"n"), 1);
}

// Names requires a group that took part in the match. "n" and "m" exist but have no capture, so
// they raise the same message as the unknown "x" and the empty name.
TEST_F(NamedGroupsTest, NamesOfUnknownOrUnmatchedGroupsRaiseTheNameMessage) {
    for (const char16_t* name : {u"x", u"n", u"m", u""}) {
        try {
            Groups().Names(name);
            ADD_FAILURE() << "no error for " << Utf8(name);
        } catch (const EVelRegExpRuntime& e) {
            EXPECT_EQ(Utf8(e.Message()),
                      Utf8(u"グループ名<" + std::u16string(name) + u">は存在しません"));
        }
    }
}

TEST_F(NamedGroupsTest, EngineObjectAnswersGroupNamesAndNumbers) {
    // GroupCount leaves out group 0, whereas Count of the collection includes it, so here they are
    // 5 and 6. Group 5 is thus the last valid number and 6 raises.
    EXPECT_EQ(re.GroupCount(), 5);
    EXPECT_EQ(re.Groups(), re.FGroups.get());
    EXPECT_EQ(Utf8(re.GetGroupNameFromIndex(3)), "n");
    EXPECT_EQ(Utf8(re.GetGroupNameFromIndex(0)), "");
    EXPECT_THROW(re.GetGroupNameFromIndex(6), EVelRegExpRuntime);
    // No group of the name took part: the highest-numbered one.
    EXPECT_EQ(re.GetIndexFromGroupName(u"n"), 5);
    // An unknown name is answered with -1 and not with an exception, unlike Names of the
    // collection.
    EXPECT_EQ(re.GetIndexFromGroupName(u"x"), -1);
    Capture(3, 0, 0);  // an empty capture still takes part
    EXPECT_EQ(re.GetIndexFromGroupName(u"n"), 3);
}

// Group 0 survives but loses its capture. The name index must be emptied together with the list:
// numbering restarts at 1, so an old entry for "m" would still point to number 2.
TEST_F(NamedGroupsTest, ClearLeavesGroupZeroAndNoOldName) {
    Capture(0, 0, 3);
    Groups().Clear();
    EXPECT_EQ(Groups().Count(), 1);
    EXPECT_EQ(re.GroupCount(), 0);
    EXPECT_FALSE(Groups().Items(0).Success());
    EXPECT_EQ(Groups().IndexOfName(u"n"), -1);
    EXPECT_EQ(Groups().IndexOfName(u"m"), -1);
    EXPECT_EQ(Groups().Add(u"m", nullptr, nullptr), 1);
    EXPECT_EQ(Groups().EnumIndexOfName(u"m"), std::vector<int>{1});
}

TEST_F(NamedGroupsTest, EnumeratorVisitsEveryGroupInOrder) {
    // The enumerator starts before the first group, so MoveNext has to succeed before Current is
    // read. It visits group 0 as well, which makes six groups here, and MoveNext keeps answering
    // false after the end.
    auto e = Groups().GetEnumerator();
    std::vector<TGroup*> seen;
    while (e->MoveNext()) seen.push_back(&e->Current());
    ASSERT_EQ(seen.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(seen[i], &Groups().Items(i));
    EXPECT_FALSE(e->MoveNext());
}

// ---------------------------------------------------------------------------
// Copying

TEST_F(NamedGroupsTest, AssignCopiesGroupsCurrentCapturesAndNames) {
    // The copy takes over the pointer to this state and not a state of its own, so the state has
    // to outlive the use of both collections.
    TRENFAState begin;
    Groups().Items(2).FGroupBegin = &begin;
    Groups().Items(2).FSameGroup = 4;
    Capture(0, 1, 4);
    Capture(2, 2, 3);
    Groups().PushCaptures();
    Capture(2, 4, 6);  // the current level is the one copied

    TVelRegExp other;
    TGroupCollection copy(&other);
    copy.Add(u"stale", nullptr, nullptr);
    copy.Assign(Groups());
    // The copied captures are positions in the text of re, so the copy switches from the engine
    // object it was built with to the one it was assigned from.
    EXPECT_EQ(copy.FRegExp, &re);
    ASSERT_EQ(copy.Count(), 6);
    EXPECT_EQ(copy.Items(0).Index(), 2);
    EXPECT_EQ(Utf8(copy.Items(0).Strings()), "bcd");
    EXPECT_EQ(Utf8(copy.Items(2).Strings()), "ef");
    // Group 2 has "c" on level 1 and "ef" on level 2. Only the current level is taken, and it
    // becomes the single level of the copy.
    EXPECT_EQ(copy.Items(2).Capture().Count(), 1);
    EXPECT_EQ(copy.Items(2).FGroupBegin, &begin);
    // The link to a same-named group is not copied: the source holds 4, the copy starts at 0.
    EXPECT_EQ(copy.Items(2).FSameGroup, 0);
    EXPECT_FALSE(copy.Items(1).Success());
    EXPECT_EQ(copy.Items(1).Index(), 0);
    EXPECT_EQ(copy.EnumIndexOfName(u"n"), (std::vector<int>{5, 3, 1}));
    EXPECT_EQ(copy.IndexOfName(u"stale"), -1);

    // Assigning drops the old groups, as "stale" showed, so self-assignment has to be caught
    // before anything is cleared.
    copy.Assign(copy);  // a copy of itself stays intact
    EXPECT_EQ(copy.Count(), 6);
    EXPECT_EQ(Utf8(copy.Items(2).Strings()), "ef");
}

// ---------------------------------------------------------------------------
// Sub-expressions

TEST_F(GroupsTest, SubExpressionIsTheBodyUpToItsClosingParenthesis) {
    struct Case {
        std::u16string pattern;
        int subExp;  // position of the body, -1 for none
        std::u16string body;
    };
    // The body ends at the parenthesis that closes its own level, so from position 2 the inner
    // pair of "a(b)c " is passed over, and trailing white space is cut. A body that is not closed
    // gives the empty text: in the escaped case the one closing parenthesis only balances the
    // escaped opening.
    const Case cases[] = {
        {u"x(a(b)c )y", 2, u"a(b)c"},
        {u"x(a(b)c )y", 4, u"b"},
        {u"(\\()", 1, u""},  // the escaped parenthesis counts: never closed
        {u"(?<name>ab\t\n)", 8, u"ab"},
        {u"()", 1, u""},
        {u"(abc", 1, u""},
        {u"(a)", -1, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.pattern));
        re.SetExpression(c.pattern);
        TGroup group(&re);
        // FSubExp points into the engine object's own copy of the pattern, so it can be taken only
        // after SetExpression.
        if (c.subExp >= 0) group.FSubExp = re.FExpression.data() + c.subExp;
        EXPECT_EQ(Utf8(group.SubExpression()), Utf8(c.body));
    }
}

// The second, longer pattern moves the buffer, which leaves FSubExp pointing at the old one. The
// expected answer is the empty text, not a part of either pattern.
TEST_F(GroupsTest, SubExpressionOfAReplacedPatternIsEmpty) {
    re.SetExpression(u"(ab)");
    TGroup group(&re);
    group.FSubExp = re.FExpression.data() + 1;
    re.SetExpression(u"a pattern long enough to need a new buffer: (cd)");
    EXPECT_EQ(Utf8(group.SubExpression()), "");
}

// ---------------------------------------------------------------------------
// Same-named groups

// States 0..: hand-built chains as the NFA builder would leave them.
class LinkSameGroupsTest : public GroupsTest {
protected:
    // The fixture owns the states; callers get plain pointers. Each state is its own heap object,
    // so the pointers stay valid while the vector grows.
    TRENFAState* NewTransition(TRENFAKind kind, int group, TRENFAState* next) {
        transitions.push_back(std::make_unique<TRENFAState>());
        TRENFAState* t = transitions.back().get();
        t->FKind = kind;
        t->FGroupIndex = group;
        t->FNext = next;
        return t;
    }
    std::vector<std::unique_ptr<TRENFAState>> transitions;
};

TEST_F(LinkSameGroupsTest, AlternativesOfOneNameAreChainedInOrder) {
    // (?<n>a)|(?<n>b)|(?<n>c)x(?<n>d): three alternatives, then one more
    // group of the name in sequence.
    for (int i = 0; i < 4; ++i) Groups().Add(u"n", nullptr, nullptr);
    // Built from the last alternative back, because each state needs its successor. The fourth
    // group's state is not reachable from the third, which is why group 3 ends the chain with 0
    // even though group 4 has the same name.
    TRENFAState* b3 = NewTransition(nkGroupBegin, 3, nullptr);
    TRENFAState* b2 = NewTransition(nkGroupBegin, 2, b3);
    TRENFAState* b1 = NewTransition(nkGroupBegin, 1, b2);
    TRENFAState* b4 = NewTransition(nkGroupBegin, 4, nullptr);
    Groups().Items(1).FGroupBegin = b1;
    Groups().Items(2).FGroupBegin = b2;
    Groups().Items(3).FGroupBegin = b3;
    Groups().Items(4).FGroupBegin = b4;
    Groups().LinkSameGroups();
    EXPECT_EQ(Groups().Items(1).FSameGroup, 2);
    EXPECT_EQ(Groups().Items(2).FSameGroup, 3);
    EXPECT_EQ(Groups().Items(3).FSameGroup, 0);
    EXPECT_EQ(Groups().Items(4).FSameGroup, 0);
    // Linking changes only FSameGroup; the name index still lists all four groups.
    EXPECT_EQ(Groups().IndexOfName(u"n"), 1);
    EXPECT_EQ(Groups().EnumIndexOfName(u"n"), (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(LinkSameGroupsTest, NextTransitionDecidesWhetherTheLinkIsSetClearedOrKept) {
    struct Case {
        const char* name;
        std::u16string name1, name2;
        TRENFAKind nextKind;  // kind of group 1's next alternative
        bool hasNext;
        int expected;  // FSameGroup of group 1, which starts at 7
    };
    const Case cases[] = {
        {"same name", u"n", u"n", nkGroupBegin, true, 2},
        {"other name", u"n", u"m", nkGroupBegin, true, 0},
        {"both unnamed", u"", u"", nkGroupBegin, true, 0},
        {"case differs", u"n", u"N", nkGroupBegin, true, 0},
        {"next is no group opening", u"n", u"n", nkChar, true, 7},
        {"no next alternative", u"n", u"n", nkGroupBegin, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The groups go first, so that none of them still points to a state when the states are
        // freed.
        Groups().Clear();
        transitions.clear();
        Groups().Add(c.name1, nullptr, nullptr);
        Groups().Add(c.name2, nullptr, nullptr);
        TRENFAState* next = c.hasNext ? NewTransition(c.nextKind, 2, nullptr) : nullptr;
        Groups().Items(1).FGroupBegin = NewTransition(nkGroupBegin, 1, next);
        // The seed 7 differs from both possible results, 2 for a link and 0 for a cleared one, so
        // a value of 7 afterwards proves that the field was not written.
        Groups().Items(1).FSameGroup = 7;
        Groups().LinkSameGroups();
        EXPECT_EQ(Groups().Items(1).FSameGroup, c.expected);
    }
}

// The next alternative is a group opening with the same name, which would normally set a link, but
// it carries the same number 1. The numbers must therefore be compared too, and the field ends as
// 0 instead of 1.
TEST_F(LinkSameGroupsTest, BranchResetNeverLinksAGroupToItself) {
    // (?|(?<n>a)|(?<n>b)): both alternatives open group 1; a self-link would
    // make a named back-reference loop for ever.
    Groups().Add(u"n", nullptr, nullptr);
    TRENFAState* right = NewTransition(nkGroupBegin, 1, nullptr);
    Groups().Items(1).FGroupBegin = NewTransition(nkGroupBegin, 1, right);
    Groups().LinkSameGroups();
    EXPECT_EQ(Groups().Items(1).FSameGroup, 0);
}

}  // namespace
}  // namespace matchwright::engine
