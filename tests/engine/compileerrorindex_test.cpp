// Where a compile error points: EVelRegExpCompile::ErrorIndex names the
// offending character of the pattern, and the message's " <-- " marker
// follows that same character. One case per message of the catalogue that
// compiling can raise, most of them with text after the fault, so that a
// marker one character late shows.
#include <gtest/gtest.h>

#include <string>

#include "platform.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {
namespace {

struct TErrorIndexCase {
    const char* Pattern;
    const TResString* Message;
    int Index;  // of the offending character
    bool NamedGroupOnly = false;
};

std::u16string Repeat(char16_t c, int n) {
    return std::u16string(static_cast<std::size_t>(n), c);
}

const TErrorIndexCase kCases[] = {
    {"a{2", &sUnmatchedBrace, 2},
    {"(a)\\2x", &sGroupNotReferable, 4},
    {"a\\g{-2}b", &sGroupNotReferable, 6},
    {"(?2)(a)", &sGroupNotReferable, 3},
    {"\\k<zz>(a)", &sInvalidGroupNameFormat, 5},
    {"ab(?&zz)cd", &sInvalidGroupNameFormat, 7},
    {"ab\\g<zz>cd", &sInvalidGroupNameFormat, 7},
    {"(?<a-b>x)", &sInvalidGroupNameChar, 4},
    {"((?1)|a)xyz", &sNeverEndingRecursion, 7},
    {"(?<=a+)bcd", &sVariableLengthLookBehind, 6},
    {"x(?<=a(?<=b+))x", &sVariableLengthLookBehind, 12},
    {"(?(a)b)", &sInvalidCondition, 3},
    {"(?(?=a)b|c|d)x", &sTooManyConditionBranches, 10},
    {"\\k{1x}", &sUnterminatedExpression, 4},
    {"\\c!a", &sInvalidEscape, 2},
    {"[:alpha:]x", &sPosixClassOutsideClass, 8},
    {"(?C256)", &sCalloutNumberRange, 5},
    {"*a", &sNothingToRepeat, 0},
    {"a|*b", &sNothingToRepeat, 2},
    {"(?(1x)a)", &sUnrecognizedCondition, 4},
    {"(*PRUNE", &sUnterminatedVerb, 6},
    {"(a)\\1b", &sUseGroupName, 4, true},
    {"a{99999999}", &sRepeatCountTooLarge, 9},
    {"a{3,2}", &sMinGreaterThanMax, 4},
    {"[[:foo:]]", &sNotPosixClass, 7},
    {"[z-a]", &sInvalidClassRange, 3},
    {"(?Px)", &sMissingGroupName, 3},
    {"(?+a)", &sMissingGroupNumber, 3},
    {"(?<abc", &sUnterminatedGroupName, 5},
    {"a(b", &sUnmatchedParen, 2},
    {"abc(?<n>x))def", &sUnmatchedParen, 10},
    {"abc(x))def", &sUnmatchedParen, 6},
    {"(?(1)a|b|c)xyz", &sUnmatchedParen, 8},
    {"(?i", &sUnterminatedOption, 2},
    {"\\p{Foo}x", &sNotProperty, 6},
    {"\\pXy", &sInvalidProperty, 2},
    {"\\p{L", &sMissingRightBracket, 3},
    {"\\b*c", &sZeroLengthRepeat, 2},
    {"a\\", &sExpressionNotTerminated, 1},
    {"[]", &sInvalidCharClass, 1},
    {"(?<n>a)(?<n>b)(?&n)xy", &sDuplicateNameCall, 18},
    {"(?Z)", &sUnrecognizedExpression, 2},
    {"\\x{zz}", &sHexExpected, 3},
    {"\\x{110000}x", &sCodePointOutOfRange, 9},
    {"(?=a)+b", &sRepeatInLookAhead, 5},
    {"[abc", &sUnmatchedBracket, 3},
    {"\\x{1234567", &sMissingRightBrace, 9},
    // Forms other engines refuse, which must not get a meaning of their own:
    // \8 or \9 before more digits, group 0 as a back-reference, an empty
    // group name, a verb without a name or a name without a verb.
    {"\\80x", &sGroupNumberOutOfRange, 2},
    {"a\\91", &sGroupNumberOutOfRange, 3},
    {"\\g0x", &sGroupNumberOutOfRange, 2},
    {"\\g{0}x", &sGroupNumberOutOfRange, 3},
    {"\\k<0>x", &sGroupNumberOutOfRange, 3},
    {"(?<>a)", &sMissingGroupName, 3},
    {"(?'')a", &sMissingGroupName, 3},
    {"(*)a", &sUnknownVerb, 2},
    {"(*FOO)a", &sUnknownVerb, 2},
    {"(*:)a", &sMissingVerbName, 3},
};

// The catalogue text up to its first placeholder, which every message of
// that number contains.
std::u16string FixedPart(const TResString& AMessage) {
    std::u16string text(AMessage.Text);
    std::size_t hole = text.find(u'%');
    if (hole == 0) {
        text = text.substr(2);
        hole = text.find(u'%');
    }
    return text.substr(0, hole);
}

void ExpectErrorAt(const std::u16string& APattern, TREOptions AOptions, const TResString& AMessage,
                   int AIndex) {
    const std::string name = Utf16ToUtf8(APattern);
    TVelRegExp re;
    re.SetOptionsDirect(AOptions);
    re.SetExpression(APattern);
    try {
        re.Compile();
        ADD_FAILURE() << name << " compiled";
    } catch (const EVelRegExpCompile& e) {
        const std::u16string message = e.Message();
        EXPECT_NE(message.find(FixedPart(AMessage)), std::u16string::npos)
            << name << ": " << Utf16ToUtf8(message) << " is not message " << AMessage.Id;
        EXPECT_EQ(e.ErrorIndex, AIndex) << name << ": " << Utf16ToUtf8(message);
        EXPECT_EQ(e.ErrorPos, 0) << name;
        // The marked pattern: everything through the offending character,
        // the marker, the rest.
        const std::size_t split = static_cast<std::size_t>(AIndex) + 1;
        const std::u16string marked = APattern.substr(0, split) + u" <-- " + APattern.substr(split);
        EXPECT_TRUE(message.ends_with(u"; " + marked)) << name << ": " << Utf16ToUtf8(message);
    }
}

TEST(CompileErrorIndexTest, PointsAtTheOffendingCharacterForEveryMessage) {
    for (const TErrorIndexCase& c : kCases) {
        TREOptions options;
        if (c.NamedGroupOnly) options.Include(roNamedGroupOnly);
        ExpectErrorAt(Utf8ToUtf16(c.Pattern), options, *c.Message, c.Index);
    }
}

TEST(CompileErrorIndexTest, NestingTooDeepPointsAtTheFirstParenthesisTooMany) {
    const std::u16string pattern = Repeat(u'(', 1200) + u"a" + Repeat(u')', 1200);
    ExpectErrorAt(pattern, {}, sNestingTooDeep, 1000);
}

TEST(CompileErrorIndexTest, UnderExtendedTheMarkerSkipsNoBlanks) {
    TREOptions extended;
    extended.Include(roExtended);
    ExpectErrorAt(u"a ) b", extended, sUnmatchedParen, 2);
    ExpectErrorAt(u"a | * b", extended, sNothingToRepeat, 4);
}

TEST(CompileErrorIndexTest, EscapeDecoderErrorsNameNoIndex) {
    try {
        TVelRegExp::DecodeEscape(u"a\\x4g");
        FAIL() << "decoded";
    } catch (const EVelRegExpCompile& e) {
        EXPECT_EQ(e.ErrorIndex, -1);
    }
}

}  // namespace
}  // namespace matchwright::engine
