// Anchors, word boundaries, \G, back-references, the conditions of
// conditional groups and callouts, at text positions and over sub-ranges.
#include <gtest/gtest.h>

#include "codes.h"
#include "gosubstack.h"
#include "groups.h"
#include "textfixture.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

using testing::TCodeFactory;
using testing::TTextFixture;

// Options are captured by value, so a case table can be written out before a regexp exists;
// ExpectHolds later hands the factory the regexp that its own fixture owns.
TCodeFactory LineHead(TREOptions AOptions = {}) {
    return [=](TVelRegExp* re) { return std::make_unique<TRELineHeadCode>(re, AOptions); };
}
TCodeFactory LineTail(TREOptions AOptions = {}) {
    return [=](TVelRegExp* re) { return std::make_unique<TRELineTailCode>(re, AOptions); };
}
// Serves the codes whose constructor takes nothing but the regexp, such as \A, \Z, \z and \G.
template <typename TCode>
TCodeFactory Plain() {
    return [](TVelRegExp* re) { return std::make_unique<TCode>(re); };
}
// The parameter order is the reverse of the constructor's: negation comes first here, so that
// Boundary(true) reads as \B and the options can be left out.
TCodeFactory Boundary(bool ANegative = false, TREOptions AOptions = {}) {
    return
        [=](TVelRegExp* re) { return std::make_unique<TREBoundaryCode>(re, AOptions, ANegative); };
}

// The positions 0..length of Text (or of the region [Top, End)) where the
// code holds.
struct THoldsCase {
    const char* Name;
    TCodeFactory Make;
    std::u16string Text;
    // Offsets count from the start of Text even when a region is set: with Top 2, a code that
    // holds at the region's head lists 2, not 0.
    std::vector<int> Holds;
    int Top = 0;
    // A negative value stands for the length of Text, so cases without a region can leave out both
    // bounds.
    int End = -1;
};

// Builds each code afresh on its own text, tries it at each position and compares the whole list,
// so a position that holds by mistake fails the case just as a missing one does.
void ExpectHolds(const std::vector<THoldsCase>& ACases) {
    for (const THoldsCase& c : ACases) {
        TTextFixture text(c.Text);
        const int end = c.End < 0 ? static_cast<int>(c.Text.size()) : c.End;
        text.SetRegion(c.Top, end);
        auto code = c.Make(text.RegExp());
        EXPECT_EQ(code->CharLength(), 0) << c.Name;
        std::vector<int> holds;
        // The end itself is included because a zero-width code may hold after the last unit: for $
        // over "abc\n" the loop tries 0 to 4 and collects 3 and 4.
        for (int i = c.Top; i <= end; ++i) {
            // Starts at a value no zero-width match may report, so the check for 0 below also
            // proves that IsEqual wrote the length.
            int len = -1;
            if (code->IsEqual(text.At(i), len)) {
                holds.push_back(i);
                EXPECT_EQ(len, 0) << c.Name << " at " << i;
            }
        }
        EXPECT_EQ(holds, c.Holds) << c.Name;
    }
}

// The position between CR and LF counts as a line start and a line end of its own: over "a\r\nb"
// multi-line ^ holds at 2 as well as 3. A break that ends the text opens no new line for ^, so
// "a\nb\n" gives 0 and 2 but not 4. Plain $ accepts one final break unit, hence 4 and 5 but not 3
// in "abc\r\n", whereas \Z accepts the whole run of final breaks, hence 3, 4 and 5 in "abc\n\n".
TEST(AnchorCodeTest, LineAndTextAnchors) {
    const TREOptions m{roMultiLine};
    ExpectHolds({
        {"^", LineHead(), u"a\nb", {0}},
        {"(?m)^", LineHead(m), u"a\nb\n", {0, 2}},
        {"(?m)^ inside CR LF", LineHead(m), u"a\r\nb", {0, 2, 3}},
        {"(?m)^ after U+2028", LineHead(m), u"a\u2028b", {0, 2}},
        {"$", LineTail(), u"abc\n", {3, 4}},
        {"$ before CR LF", LineTail(), u"abc\r\n", {4, 5}},
        {"$ before two LF", LineTail(), u"a\n\n", {2, 3}},
        {"(?m)$", LineTail(m), u"a\nb\r\n", {1, 3, 4, 5}},
        {"\\A", Plain<TRETextHeadCode>(), u"a\nb", {0}},
        {"\\Z", Plain<TRETextTailCode>(), u"abc\n\n", {3, 4, 5}},
        {"\\Z before CR LF", Plain<TRETextTailCode>(), u"a\r\n", {1, 2, 3}},
        {"\\Z without a final break", Plain<TRETextTailCode>(), u"a\nb", {3}},
        {"\\z", Plain<TRETextEndCode>(), u"abc\n", {4}},
        {"\\G without a previous match", Plain<TREGlobalPosCode>(), u"ab", {0}},
    });
}

TEST(AnchorCodeTest, ASubRangeIsTheWholeText) {
    // The region [2, 5) of "x\nabc\ny": what surrounds it does not count.
    const std::u16string text = u"x\nabc\ny";
    const TREOptions m{roMultiLine};
    // The first eight cases have a line break on each side of the region, which a code looking
    // past the bounds would notice. In "xabcx" the region is "bcx": the a before it is a word
    // character, yet \b still holds at 2, because the region's head counts as the start of the
    // text.
    ExpectHolds({
        {"^", LineHead(), text, {2}, 2, 5},
        {"(?m)^", LineHead(m), text, {2}, 2, 5},
        {"$", LineTail(), text, {5}, 2, 5},
        {"(?m)$", LineTail(m), text, {5}, 2, 5},
        {"\\A", Plain<TRETextHeadCode>(), text, {2}, 2, 5},
        {"\\Z", Plain<TRETextTailCode>(), text, {5}, 2, 5},
        {"\\z", Plain<TRETextEndCode>(), text, {5}, 2, 5},
        {"\\G", Plain<TREGlobalPosCode>(), text, {2}, 2, 5},
        {"\\b", Boundary(), u"xabcx", {2, 5}, 2, 5},
        {"\\B", Boundary(true), u"xabcx", {3, 4}, 2, 5},
    });
}

// Beyond either end of the text counts as a non-word character. An empty text therefore has no
// change of kind at 0, so \b fails there and \B holds. Under the legacy option e-acute is no word
// character, which leaves its text without a boundary.
TEST(AnchorCodeTest, WordBoundaries) {
    const TREOptions legacy{roDefinedCharClassLegacy};
    ExpectHolds({
        {"\\b abc", Boundary(), u"abc", {0, 3}},
        {"\\B abc", Boundary(true), u"abc", {1, 2}},
        {"\\B ..", Boundary(true), u"..", {0, 1, 2}},
        {"\\b a b", Boundary(), u"a b", {0, 1, 2, 3}},
        {"\\b empty", Boundary(), u"", {}},
        {"\\B empty", Boundary(true), u"", {0}},
        {"\\b e-acute", Boundary(), u"\u00E9", {0, 1}},
        {"legacy \\b e-acute", Boundary(false, legacy), u"\u00E9", {}},
    });
}

TEST(AnchorCodeTest, ALetterOutsideTheBmpIsAWordCharacterOnEitherSide) {
    // Positions inside the pair are left out: a unit there decodes with
    // whatever follows it, as every decoder of the engine does.
    TTextFixture text(u" \U00010400 ");
    // The text is a space, a pair in units 1 and 2, and a space. At 3 the code has to look back
    // over both halves of the pair to see a letter; judging the low half alone would lose the
    // boundary.
    TREBoundaryCode b(text.RegExp(), {}, false);
    int len = 0;
    EXPECT_FALSE(b.IsEqual(text.At(0), len));
    EXPECT_TRUE(b.IsEqual(text.At(1), len));
    EXPECT_TRUE(b.IsEqual(text.At(3), len));
    EXPECT_FALSE(b.IsEqual(text.At(4), len));
    // With the spaces cut off, the letter meets the region's edges instead, and the same two
    // positions must still be boundaries.
    text.SetRegion(1, 3);
    EXPECT_TRUE(b.IsEqual(text.At(1), len));
    EXPECT_TRUE(b.IsEqual(text.At(3), len));
}

TEST(AnchorCodeTest, GlobalPositionFollowsThePreviousMatch) {
    TTextFixture text(u"abcd");
    TREGlobalPosCode g(text.RegExp());
    int len = 0;
    // Sets the end of the previous match by hand, with no search run. From then on \G holds there
    // and no longer at the head of the text, where it holds without a previous match.
    text.RegExp()->FGlobalEndP = text.At(2);
    EXPECT_FALSE(g.IsEqual(text.At(0), len));
    EXPECT_TRUE(g.IsEqual(text.At(2), len));
}

// Options and negation play no part in the answer: multi-line ^ counts as included in plain ^, and
// \B in \b. A caller that needs equal behaviour has to compare those itself. \A and ^ stay apart
// although both hold at the head of a text.
TEST(AnchorCodeTest, InclusionComparesTheClassOnly) {
    TVelRegExp re;
    TRELineHeadCode head(&re, {}), multiHead(&re, {roMultiLine});
    TRELineTailCode tail(&re, {});
    TREBoundaryCode b(&re, {}, false), notB(&re, {}, true);
    TRETextHeadCode a(&re);
    EXPECT_TRUE(head.IsInclude(&multiHead));
    EXPECT_FALSE(head.IsInclude(&tail));
    EXPECT_TRUE(b.IsInclude(&notB));
    EXPECT_FALSE(a.IsInclude(&head));
    EXPECT_TRUE(head.IsAnchored());
}

// Groups with captures set directly, as the matcher leaves them.
class ReferenceTest : public ::testing::Test {
protected:
    // Adds a group named AName capturing [AStart, AEnd) of the text; AStart <
    // 0 leaves it unset. Answers its number.
    int AddGroup(const std::u16string& AName, int AStart, int AEnd) {
        const int index = Groups().Add(AName, nullptr, nullptr);
        if (AStart >= 0) {
            // The capture is given pointers into the fixture's text, so a test must call SetText
            // before it adds groups.
            TRECapture& capture = Groups().Items(index).Capture().Current();
            capture.Open(FText.At(AStart));
            capture.Close(FText.At(AEnd));
        }
        return index;
    }
    TGroupCollection& Groups() { return *FText.FRegExp.FGroups; }
    bool Test(const TRECode& ACode, int APos, int& Len) {
        // Cleared before each call, so that a length left over from an earlier check cannot
        // satisfy the next one.
        Len = -1;
        return ACode.IsEqual(FText.At(APos), Len);
    }

    TTextFixture FText;
};

TEST_F(ReferenceTest, NumberedReferenceComparesTheCurrentCapture) {
    // Offsets: a 0, A 1, b 2, a 3, a 4, b 5. The groups hold nothing, "a" from 0, an empty span at
    // 2 and "ab" from 4, so position 3 repeats the "a" while position 1 does so only when case is
    // ignored.
    FText.SetText(u"aAbaab");
    const int unset = AddGroup(u"", -1, -1);
    const int a = AddGroup(u"", 0, 1);
    const int empty = AddGroup(u"", 2, 2);
    const int ab = AddGroup(u"", 4, 6);
    TVelRegExp* re = FText.RegExp();
    int len = 0;
    EXPECT_FALSE(Test(TREReferenceCode(re, unset, {}), 0, len));  // not even empty
    EXPECT_TRUE(Test(TREReferenceCode(re, a, {}), 3, len));
    EXPECT_EQ(len, 1);
    EXPECT_FALSE(Test(TREReferenceCode(re, a, {}), 1, len));
    EXPECT_TRUE(Test(TREReferenceCode(re, a, {roIgnoreCase}), 1, len));
    EXPECT_EQ(len, 1);
    // A group that took part but captured nothing matches at any position with length 0, unlike
    // the unset group above, which fails.
    EXPECT_TRUE(Test(TREReferenceCode(re, empty, {}), 1, len));
    EXPECT_EQ(len, 0);
    EXPECT_TRUE(Test(TREReferenceCode(re, empty, {}), 6, len));  // even at the end
    EXPECT_TRUE(Test(TREReferenceCode(re, ab, {}), 4, len));
    EXPECT_EQ(len, 2);
    EXPECT_FALSE(Test(TREReferenceCode(re, ab, {}), 5, len));  // one unit left
    // The captured text itself runs past the new end, yet only the comparison at the tried
    // position is bounded: from 4 a single unit is left for a two-unit capture.
    FText.SetRegion(0, 5);
    EXPECT_FALSE(Test(TREReferenceCode(re, ab, {}), 4, len));  // the region cuts it
    // Numbers outside the collection answer false instead of raising.
    EXPECT_FALSE(Test(TREReferenceCode(re, 99, {}), 0, len));
    // A negative number must be refused before it is used as an index, just like one that is too
    // large.
    EXPECT_FALSE(Test(TREReferenceCode(re, -1, {}), 0, len));

    TREReferenceCode r(re, a, {});
    // No fixed width can be given, because the length depends on what the group holds when the
    // reference is tried.
    EXPECT_EQ(r.CharLength(), -1);
    EXPECT_FALSE(r.IsAnchored());
    // Inclusion goes by group number: another object for the same group is included, one for a
    // different group is not.
    EXPECT_TRUE(r.IsInclude(std::make_unique<TREReferenceCode>(re, a, TREOptions{}).get()));
    EXPECT_FALSE(r.IsInclude(std::make_unique<TREReferenceCode>(re, ab, TREOptions{}).get()));
}

TEST_F(ReferenceTest, ReferenceSeesTheCurrentCaptureLevel) {
    FText.SetText(u"abab");
    const int g = AddGroup(u"", 0, 1);  // "a" at the top level
    Groups().PushCaptures();
    // Has to be fetched after PushCaptures, since Current() now means the capture of the new
    // level; writing to it leaves the outer "a" intact for PopCaptures to bring back.
    TRECapture& inner = Groups().Items(g).Capture().Current();
    inner.Open(FText.At(1));
    inner.Close(FText.At(2));  // "b" inside a call
    int len = 0;
    // Offset 3 is b and offset 2 is a, so the two answers show which level is read: b inside the
    // call, and a again after the pop.
    EXPECT_TRUE(Test(TREReferenceCode(FText.RegExp(), g, {}), 3, len));
    EXPECT_FALSE(Test(TREReferenceCode(FText.RegExp(), g, {}), 2, len));
    Groups().PopCaptures();
    EXPECT_TRUE(Test(TREReferenceCode(FText.RegExp(), g, {}), 2, len));
}

TEST_F(ReferenceTest, NamedReferenceTriesTheChainAndTakesTheLongest) {
    // Offsets: a 0, X 1, a 2, b 3, Y 4, a 5, b 6, c 7. At 5 both captures fit, "a" with one unit
    // and "ab" with two, which is what tells the first match from the longest.
    FText.SetText(u"aXabYabc");
    const int first = AddGroup(u"n", 0, 1);   // "a"
    const int second = AddGroup(u"n", 2, 4);  // "ab"
    TRENamedReferenceCode ref(FText.RegExp(), u"n", first, {});
    int len = 0;
    // Not chained (the groups are not alternatives of one alternation): only
    // group FGroupIndex is tried.
    EXPECT_TRUE(Test(ref, 5, len));
    EXPECT_EQ(len, 1);
    // Links the second group behind the first, so the reference now tries both and reports 2 units
    // instead of 1, although the shorter capture comes first in the chain.
    Groups().Items(first).FSameGroup = second;
    EXPECT_TRUE(Test(ref, 5, len));
    EXPECT_EQ(len, 2);
    EXPECT_FALSE(Test(ref, 6, len));
    // An unset first group does not stop the chain.
    Groups().Items(first).Capture().Current().Clear();
    EXPECT_TRUE(Test(ref, 5, len));
    EXPECT_EQ(len, 2);

    // An index of -1 means that the name has no group yet. Such a reference fails even though
    // groups of that name exist, until SetGroupIndex supplies one.
    TRENamedReferenceCode unresolved(FText.RegExp(), u"n", -1, {});
    EXPECT_FALSE(Test(unresolved, 0, len));
    unresolved.SetGroupIndex(second);
    EXPECT_TRUE(Test(unresolved, 5, len));
    // The same name is not enough for inclusion; the starting group must agree too, as it does
    // once the index is set to first.
    EXPECT_FALSE(ref.IsInclude(&unresolved));
    unresolved.SetGroupIndex(first);
    EXPECT_TRUE(ref.IsInclude(&unresolved));
}

TEST_F(ReferenceTest, RepeatedReferenceEndsOnAnEmptyCapture) {
    FText.SetText(u"abababx");
    const int ab = AddGroup(u"", 0, 2);
    const int empty = AddGroup(u"", 1, 1);
    TREReferenceCode refAb(FText.RegExp(), ab, {});
    TREReferenceCode refEmpty(FText.RegExp(), empty, {});
    PWideChar p = FText.At(2);
    // Starts behind the captured "ab" and takes two more copies, from 2 to 4 and from 4 to 6,
    // before the x stops it.
    EXPECT_TRUE(refAb.ExecRepeat(p, false));
    EXPECT_EQ(p, FText.At(6));
    p = FText.At(0);
    EXPECT_TRUE(refEmpty.ExecRepeat(p, false));
    EXPECT_EQ(p, FText.At(0));
    // One empty repetition satisfies the minimum of 2 as well; counting on to the maximum would
    // never move the position.
    EXPECT_TRUE(refEmpty.ExecRepeat(p, 2, 32767));
    EXPECT_EQ(p, FText.At(0));
}

TEST_F(ReferenceTest, GroupConditions) {
    FText.SetText(u"ab");
    const int set = AddGroup(u"x", 0, 1);
    const int unset = AddGroup(u"y", -1, -1);
    TVelRegExp* re = FText.RegExp();
    int len = 0;
    // The condition asks only whether the group has a capture and consumes nothing, so the text at
    // the tried position does not matter.
    EXPECT_TRUE(Test(TREIfThenReferenceCode(re, set), 1, len));
    EXPECT_EQ(len, 0);
    EXPECT_FALSE(Test(TREIfThenReferenceCode(re, unset), 1, len));
    EXPECT_FALSE(Test(TREIfThenReferenceCode(re, 3), 1, len));  // beyond GroupCount
    EXPECT_TRUE(Test(TREIfThenNamedReferenceCode(re, u"x"), 1, len));
    EXPECT_FALSE(Test(TREIfThenNamedReferenceCode(re, u"y"), 1, len));
    // Names are compared with their case: X is not the group x.
    EXPECT_FALSE(Test(TREIfThenNamedReferenceCode(re, u"X"), 1, len));

    TREIfThenNamedReferenceCode x(re, u"x"), x2(re, u"x"), y(re, u"y");
    EXPECT_TRUE(x.IsInclude(&x2));
    EXPECT_FALSE(x.IsInclude(&y));
    EXPECT_EQ(x.CharLength(), 0);
    EXPECT_FALSE(x.IsAnchored());
}

TEST_F(ReferenceTest, InCallConditionsLookAtTheInnermostCall) {
    FText.SetText(u"ab");
    const int one = AddGroup(u"first", -1, -1);
    const int two = AddGroup(u"second", -1, -1);
    TVelRegExp* re = FText.RegExp();
    // Neither group has a capture, so the answers below can come only from the call stack.
    TREInSubReferenceCode inOne(re, one), inTwo(re, two), inWhole(re, 0);
    TREInSubNameReferenceCode inFirst(re, u"first"), inSecond(re, u"second");
    int len = 0;
    EXPECT_FALSE(Test(inOne, 0, len));  // no call active
    EXPECT_FALSE(Test(inFirst, 0, len));
    re->FSubStack->Push(one, nullptr, nullptr);
    EXPECT_TRUE(Test(inOne, 0, len));
    EXPECT_TRUE(Test(inFirst, 0, len));
    EXPECT_FALSE(Test(inTwo, 0, len));
    re->FSubStack->Push(two, nullptr, nullptr);
    EXPECT_FALSE(Test(inOne, 0, len));  // only the innermost call counts
    EXPECT_FALSE(Test(inFirst, 0, len));
    EXPECT_TRUE(Test(inTwo, 0, len));
    EXPECT_TRUE(Test(inSecond, 0, len));
    // Number 0 is now innermost, so the condition on 0 holds while the one naming the second
    // group, a level further down, fails.
    re->FSubStack->Push(0, nullptr, nullptr);
    EXPECT_TRUE(Test(inWhole, 0, len));
    EXPECT_FALSE(Test(inSecond, 0, len));
    // Two pops uncover the first call again, and its condition holds as it did before.
    re->FSubStack->Pop();
    re->FSubStack->Pop();
    EXPECT_TRUE(Test(inOne, 0, len));
}

TEST(CalloutCodeTest, WithoutAHandlerTheCalloutFails) {
    TTextFixture text(u"abc");
    // The arguments are the callout number, then the position and the length in the pattern, as
    // the checks on FData show.
    TRECalloutCode callout(text.RegExp(), 1, 6, 1);
    int len = -1;
    EXPECT_FALSE(callout.IsEqual(text.At(1), len));
    EXPECT_EQ(len, 0);
    EXPECT_EQ(callout.FData.Version, 1);
    EXPECT_EQ(callout.FData.CalloutNumber, 1);
    // Does not follow the tried position: with a handler set, as in the next test, the same offset
    // 1 is reported as 2.
    EXPECT_EQ(callout.FData.CurrentPosition, 1);
    EXPECT_EQ(callout.FData.StartMatch, 1);
    EXPECT_EQ(callout.FData.PatternPosition, 6);
    EXPECT_EQ(callout.FData.PatternLength, 1);
}

TEST(CalloutCodeTest, TheHandlerDecidesAndMayConsumeWithinTheRegion) {
    TTextFixture text(u"xabcd");
    // Leaves the handler three units from offset 1 (a, b, c), so a length of 3 is accepted and 4
    // is refused although the text itself goes on.
    text.SetRegion(0, 4);
    TVelRegExp* re = text.RegExp();
    re->FStartMatch = 2;
    TCalloutData seen{};
    bool answer = false;
    int consume = 0;
    int calls = 0;
    // The last two parameters are the handler's answer, passed by reference and reset before each
    // call, so a handler that sets neither makes the callout fail.
    re->SetOnCallout([&](TVelRegExp* ARegExp, PCalloutData AData, bool& IsMatch, int& MatchLength) {
        EXPECT_EQ(ARegExp, re);
        EXPECT_FALSE(IsMatch);  // the handler must say yes
        EXPECT_EQ(MatchLength, 0);
        // Copied rather than kept as a pointer, so that what the handler saw can be checked after
        // the loop.
        seen = *AData;
        ++calls;
        IsMatch = answer;
        MatchLength = consume;
    });
    TRECalloutCode callout(re, 255, 3, 2);
    struct Case {
        const char* Name;
        bool Answer;
        int Consume;
        bool Expected;
        int Len;
    };
    // A length that is negative or runs past the region turns a yes into a failure, and the
    // reported length is then 0, not the one the handler asked for.
    const Case cases[] = {
        {"no", false, 0, false, 0},
        {"yes", true, 0, true, 0},
        {"yes, two units", true, 2, true, 2},
        {"to the region end", true, 3, true, 3},
        {"past the region end", true, 4, false, 0},
        {"negative", true, -1, false, 0},
    };
    for (const Case& c : cases) {
        answer = c.Answer;
        consume = c.Consume;
        int len = -1;
        EXPECT_EQ(callout.IsEqual(text.At(1), len), c.Expected) << c.Name;
        EXPECT_EQ(len, c.Len) << c.Name;
    }
    // One call per case: the refused lengths are judged after the handler has run, and the handler
    // is not asked a second time.
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(seen.CurrentPosition, 2);
    EXPECT_EQ(seen.StartMatch, 2);
    EXPECT_EQ(seen.CalloutNumber, 255);
    EXPECT_EQ(callout.FData.CurrentPosition, 2);  // kept until the next call

    // Only the callout number counts for inclusion, so differing pattern positions do not matter.
    TRECalloutCode same(re, 255, 9, 9), other(re, 1, 3, 2);
    EXPECT_TRUE(callout.IsInclude(&same));
    EXPECT_FALSE(callout.IsInclude(&other));
    EXPECT_FALSE(callout.IsAnchored());
    EXPECT_EQ(callout.CharLength(), 0);
}

}  // namespace
}  // namespace matchwright::engine
