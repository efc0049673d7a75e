// The engine object's options and properties before anything is compiled,
// and what a recompiled object answers.
#include <gtest/gtest.h>

#include "groups.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

// Checks what the engine object reports about itself and when it drops its compiled state. Most
// tests build a fresh TVelRegExp, change an option or the expression, and read the result back.
// Several write FCompiled by hand, which claims a program that was not built, so those tests must
// not go on to match. Only the recompilation test runs Exec, and it does so on one shared object,
// where the order of the cases matters.
TEST(TVelRegExpTest, NewObjectDefaults) {
    TVelRegExp re;
    EXPECT_EQ(re.Version(), u"2.5.3");
    EXPECT_EQ(re.MatchOffset(), 1);
    EXPECT_EQ(re.MatchLength(), 0);
    EXPECT_EQ(re.RegMark(), u"");
    EXPECT_EQ(re.RegError(), u"");
    EXPECT_FALSE(re.Success());
    EXPECT_EQ(re.OptimizeKind(), opBoth);
    EXPECT_TRUE(re.Options().Empty());
    EXPECT_FALSE(re.FCompiled);
    EXPECT_EQ(re.FTextTopP, nullptr);
    EXPECT_EQ(re.FGlobalStartP, nullptr);
}

// One object through patterns with and without names and calls: the name
// index is made with the first name and emptied, not dropped, by the next
// compilation; capture levels of a call are kept for the next pattern.
TEST(TVelRegExpTest, RecompiledObjectAnswersOnlyForTheCurrentPattern) {
    struct TCase {
        const char16_t* Pattern;
        const char16_t* Subject;
        const char16_t* Name;
        int NameIndex;  // GetIndexFromGroupName(Name) after the match
        int Groups;
        const char16_t* Group1;
    };
    // The order is part of the test. The first row names m as group 2, so the second, without
    // names, must answer -1 and not a stale 2. The third row swaps the names, so y moves from 1 to
    // 2. In the fifth both alternatives are called y, and only group 2 takes part on z.
    const TCase cases[] = {
        {u"(?<y>\\d+)-(?<m>\\d+)", u"12-34", u"m", 2, 2, u"12"},
        {u"(\\d+)", u"12", u"m", -1, 1, u"12"},
        {u"(?<m>a)(?<y>b)", u"ab", u"y", 2, 2, u"a"},
        {u"(a(?1)?b)", u"aabb", u"y", -1, 1, u"aabb"},
        {u"(?<y>x)|(?<y>z)", u"z", u"y", 2, 2, u""},
        {u"(?<y>x)", u"x", u"m", -1, 1, u"x"},
    };
    TVelRegExp re;
    // Asked before any expression is set, the lookup must already answer -1 and not rely on a name
    // index being there.
    EXPECT_EQ(re.GetIndexFromGroupName(u"y"), -1);
    for (const TCase& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.Pattern));
        re.SetExpression(c.Pattern);
        ASSERT_TRUE(re.Exec(std::u16string(c.Subject)));
        EXPECT_EQ(re.GetIndexFromGroupName(c.Name), c.NameIndex);
        EXPECT_EQ(re.GroupCount(), c.Groups);
        EXPECT_EQ(re.Groups()->Items(1).Strings(), c.Group1);
    }
}

TEST(TVelRegExpTest, ExpressionChangeClearsCompiledStateOnlyWhenTextDiffers) {
    TVelRegExp re;
    re.SetExpression(u"abc");
    // Setting the flag by hand shows the comparison in SetExpression: the same abc leaves it
    // alone, while abd clears it.
    re.FCompiled = true;
    re.SetExpression(u"abc");
    EXPECT_TRUE(re.FCompiled);
    re.SetExpression(u"abd");
    EXPECT_FALSE(re.FCompiled);
    EXPECT_EQ(re.Expression(), u"abd");
}

TEST(TVelRegExpTest, BooleanOptionsMapToTheirMembersAndClearCompiledStateOnChange) {
    struct Case {
        void (TVelRegExp::*set)(bool);
        bool (TVelRegExp::*get)() const;
        TREOption member;
    };
    const Case cases[] = {
        {&TVelRegExp::SetIgnoreCase, &TVelRegExp::IgnoreCase, roIgnoreCase},
        {&TVelRegExp::SetMultiLine, &TVelRegExp::MultiLine, roMultiLine},
        {&TVelRegExp::SetNamedGroupOnly, &TVelRegExp::NamedGroupOnly, roNamedGroupOnly},
        {&TVelRegExp::SetSingleLine, &TVelRegExp::SingleLine, roSingleLine},
        {&TVelRegExp::SetExtended, &TVelRegExp::Extended, roExtended},
        {&TVelRegExp::SetIgnoreWidth, &TVelRegExp::IgnoreWidth, roIgnoreWidth},
        {&TVelRegExp::SetIgnoreKana, &TVelRegExp::IgnoreKana, roIgnoreKana},
        {&TVelRegExp::SetAutoCallout, &TVelRegExp::AutoCallout, roAutoCallout},
    };
    for (const Case& c : cases) {
        // A new object for each row starts with no options, so the exact set compared below can
        // hold just this row's member.
        TVelRegExp re;
        re.FCompiled = true;
        (re.*c.set)(false);  // already clear: nothing changes
        EXPECT_TRUE(re.FCompiled);
        (re.*c.set)(true);
        EXPECT_FALSE(re.FCompiled);
        EXPECT_TRUE((re.*c.get)());
        // Comparing the whole set, not one member, also catches a setter that touches a second
        // option.
        EXPECT_EQ(re.Options(), TREOptions{c.member});
        re.FCompiled = true;
        (re.*c.set)(true);  // already set
        EXPECT_TRUE(re.FCompiled);
        (re.*c.set)(false);
        EXPECT_FALSE(re.FCompiled);
        EXPECT_TRUE(re.Options().Empty());
    }
}

TEST(TVelRegExpTest, OptionsWrittenDirectlyKeepTheCompiledState) {
    TVelRegExp re;
    re.FCompiled = true;
    // Unlike SetIgnoreCase, this write leaves FCompiled as it was, so on a compiled object the
    // change alone asks for no recompilation.
    re.SetOptionsDirect({roIgnoreCase});
    EXPECT_TRUE(re.FCompiled);
    EXPECT_TRUE(re.IgnoreCase());
    re.SetOptimizeKind(opNone);
    EXPECT_TRUE(re.FCompiled);
    EXPECT_EQ(re.OptimizeKind(), opNone);
}

TEST(TVelRegExpTest, IgnoreZenHanNeedsBothWidthAndKana) {
    TVelRegExp re;
    re.SetIgnoreWidth(true);
    EXPECT_FALSE(re.IgnoreZenHan());
    re.SetIgnoreWidth(false);
    re.SetIgnoreKana(true);
    EXPECT_FALSE(re.IgnoreZenHan());
    // Only kana is set at this point, so the setter has to add width; clearing it later removes
    // both.
    re.SetIgnoreZenHan(true);
    EXPECT_TRUE(re.IgnoreWidth());
    EXPECT_TRUE(re.IgnoreKana());
    EXPECT_TRUE(re.IgnoreZenHan());
    re.SetIgnoreZenHan(false);
    EXPECT_TRUE(re.Options().Empty());
}

TEST(TVelRegExpTest, DefinedCharClassLegacyClearsCompiledStateOnChange) {
    TVelRegExp re;
    re.FCompiled = true;
    re.SetDefinedCharClassLegacy(false);
    EXPECT_TRUE(re.FCompiled);
    re.SetDefinedCharClassLegacy(true);
    EXPECT_FALSE(re.FCompiled);
    EXPECT_TRUE(re.Options().Contains(roDefinedCharClassLegacy));
}

TEST(TVelRegExpTest, IsLineBreakKnowsExactlyTheSevenUnits) {
    // The pointer leads to a single unit, so IsLineBreak must decide from that unit without
    // reading ahead for a CR LF pair.
    for (char16_t c = 0; c < 0x3000; ++c) {
        bool expected = (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
        EXPECT_EQ(TVelRegExp::IsLineBreak(&c), expected) << "U+" << std::hex << int(c);
    }
}

TEST(TVelRegExpTest, RegMarkAndRegErrorNameVerbNames) {
    TVelRegExp re;
    re.FVerbNames = {u"A", u"B"};
    // The indexes count from 0, so the 0 given to the error below means the name A and not "no
    // name".
    re.FLastRegMarkIndex = 1;
    re.FLastRegErrorIndex = 0;
    EXPECT_EQ(re.RegMark(), u"B");
    EXPECT_EQ(re.RegError(), u"A");
}

}  // namespace
}  // namespace matchwright::engine
