// The code base class and the character, literal and any-character codes:
// answers at text positions, the region rule, repetition, and the
// optimiser's questions (overlap, inclusion).
#include <gtest/gtest.h>

#include "codes.h"
#include "textfixture.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

using testing::ExpectPositionCases;
using testing::TCodeFactory;
using testing::TTextFixture;

// The character goes to the code as given, so cases that ignore case, width or kana must pass it
// already folded, as the tokenizer would.
TCodeFactory Char(UCS4Char Ch, TREOptions AOptions = {}) {
    return [=](TVelRegExp* re) { return std::make_unique<TRECharCode>(re, Ch, AOptions); };
}

// The lambda keeps its own copy of the string, which it needs because the factory is called after
// the temporary argument is gone.
TCodeFactory Literal(const std::u16string& S, TREOptions AOptions = {}) {
    return [=](TVelRegExp* re) { return std::make_unique<TRELiteralCode>(re, S, AOptions); };
}

TCodeFactory Dot(TREOptions AOptions = {}) {
    return [=](TVelRegExp* re) { return std::make_unique<TREAnyCharCode>(re, AOptions); };
}

// Options without a folding meaning are dropped rather than mapped, so a set made only of those
// gives an empty result.
TEST(ToCompareOptionsTest, OnlyTheThreeFoldingOptionsContribute) {
    EXPECT_EQ(ToCompareOptions({roIgnoreCase, roMultiLine}), TRECompareOptions{coIgnoreCase});
    EXPECT_EQ(ToCompareOptions({roIgnoreWidth, roIgnoreKana, roSingleLine}),
              (TRECompareOptions{coIgnoreWidth, coIgnoreKana}));
    EXPECT_TRUE(
        ToCompareOptions({roExtended, roNamedGroupOnly, roDefinedCharClassLegacy, roAutoCallout})
            .Empty());
}

// Each case gives the text, the position, the expected answer and length, and optionally the
// region's bounds: 0, 1 leaves only the first unit of a pair, which must not match. U+0000 is
// refused at position 2 of "ab" because the text ends there, not because of the unit stored behind
// it; the same character inside a text matches.
TEST(CharCodeTest, AnswersAtPositions) {
    // Literal characters arrive folded from the tokenizer: upper case, full
    // width, katakana.
    ExpectPositionCases({
        {"a at a", Char(u'a'), u"abc", 0, true, 1},
        {"a at b", Char(u'a'), u"abc", 1, false, 0},
        {"a at the end", Char(u'a'), u"abc", 3, false, 0},
        {"a is case sensitive", Char(u'a'), u"A", 0, false, 0},
        {"pair", Char(0x10400), u"x\U00010400", 1, true, 2},
        {"pair cut by the region end", Char(0x10400), u"\U00010400", 0, false, 0, 0, 1},
        {"i: A at a", Char(u'A', {roIgnoreCase}), u"a", 0, true, 1},
        {"i: A at A", Char(u'A', {roIgnoreCase}), u"A", 0, true, 1},
        {"w: FF21 at A", Char(0xFF21, {roIgnoreWidth}), u"A", 0, true, 1},
        {"w: FF21 at FF21", Char(0xFF21, {roIgnoreWidth}), u"\uFF21", 0, true, 1},
        {"k: katakana a at hiragana a", Char(0x30A2, {roIgnoreKana}), u"\u3042", 0, true, 1},
        // Len counts the text's units: two where the text side folds two
        // units into one character.
        {"w: ga at half-width ka + mark", Char(0x30AC, {roIgnoreWidth}), u"\uFF76\uFF9E", 0, true,
         2},
        {"U+0000 at the terminator", Char(0), u"ab", 2, false, 0},
        {"U+0000 in the text", Char(0), std::u16string(u"a\0b", 3), 1, true, 1},
    });
}

// A literal matches whole or not at all, and all its units must lie inside the region. U+0000 does
// not end the comparison: "a\0b" against "a\0c" fails on the last unit.
TEST(LiteralCodeTest, AnswersAtPositions) {
    ExpectPositionCases({
        {"abc at abc", Literal(u"abc"), u"xabc", 1, true, 3},
        {"abc where only ab remains", Literal(u"abc"), u"xab", 1, false, 0},
        {"abc where the region leaves ab", Literal(u"abc"), u"abcd", 0, false, 0, 0, 2},
        {"ab inside that region", Literal(u"ab"), u"abcd", 0, true, 2, 0, 2},
        {"abc at abd", Literal(u"abc"), u"abd", 0, false, 0},
        {"i: ABC at aBc", Literal(u"ABC", {roIgnoreCase}), u"aBc", 0, true, 3},
        {"with U+0000 inside", Literal(std::u16string(u"a\0b", 3)), std::u16string(u"a\0c", 3), 0,
         false, 0},
        {"with a pair", Literal(u"a\U00010400"), u"a\U00010400", 0, true, 3},
    });
}

// Length counts UTF-16 units and CharLength counts characters: a, a pair and b make 4 and 3. Both
// constructors must agree on that, and the code points end up stored as UTF-16.
TEST(LiteralCodeTest, LengthsCountUnitsAndCharacters) {
    TVelRegExp re;
    TRELiteralCode fromPoints(&re, UCS4String(U"a\U00010400b"), {});
    EXPECT_EQ(fromPoints.Length(), 4);
    EXPECT_EQ(fromPoints.CharLength(), 3);
    EXPECT_EQ(fromPoints.FStrings, u"a\U00010400b");
    TRELiteralCode fromUnits(&re, std::u16string(u"ab\U00010400"), {});
    EXPECT_EQ(fromUnits.CharLength(), 3);
    TRECharCode pair(&re, 0x10400, {});
    EXPECT_EQ(pair.Length(), 2);
    EXPECT_EQ(pair.CharLength(), 1);
    EXPECT_EQ(pair.FStrings, u"\U00010400");
}

TEST(AnyCharCodeTest, AnswersAtPositions) {
    std::vector<testing::TPositionCase> cases;
    // Each break is tried twice: the plain dot refuses it, and the single-line dot takes it as one
    // unit.
    for (char16_t lb : {0x0A, 0x0B, 0x0C, 0x0D, 0x85, 0x2028, 0x2029}) {
        cases.push_back({"line break", Dot(), std::u16string(1, lb), 0, false, 0});
        cases.push_back({"s: line break", Dot({roSingleLine}), std::u16string(1, lb), 0, true, 1});
    }
    cases.push_back({"letter", Dot(), u"a", 0, true, 1});
    cases.push_back({"lone surrogate", Dot(), u"\xD800", 0, true, 1});
    // The dot takes one unit, not one character, so it also matches at the second half of a pair,
    // and a whole pair needs two dots.
    cases.push_back({"pair: one unit", Dot(), u"\U0001F600", 0, true, 1});
    cases.push_back({"second half of the pair", Dot(), u"\U0001F600", 1, true, 1});
    cases.push_back({"region end", Dot(), u"ab", 1, false, 0, 0, 1});
    cases.push_back({"s: region end", Dot({roSingleLine}), u"ab", 1, false, 0, 0, 1});
    ExpectPositionCases(cases);
}

// The dot does not count a as included, although it matches that letter, so a false answer is no
// proof that two codes cannot match the same text.
TEST(AnyCharCodeTest, IsNoLeadAndIncludesOnlyTheDot) {
    TVelRegExp re;
    TREAnyCharCode dot(&re, {});
    TRECharCode a(&re, u'a', {});
    EXPECT_FALSE(dot.IsAnchored());
    EXPECT_TRUE(dot.IsInclude(&dot));
    EXPECT_FALSE(dot.IsInclude(&a));
}

// ExecRepeat over a text, from APos: where it leaves the position and what
// it answers.
struct TRepeatCase {
    const char* Name;
    TCodeFactory Make;
    std::u16string Text;
    int Pos;
    // True repeats from zero (*), false from one (+).
    bool IsStar;
    bool Answer;
    int EndPos;
    // Negative leaves the whole text as the region; otherwise the region runs from 0 up to this
    // offset.
    int RegionEnd = -1;
};

// ExecRepeat moves the pointer it is given, so both the answer and the final position are checked,
// on failure too.
void ExpectRepeatCases(const std::vector<TRepeatCase>& ACases) {
    for (const TRepeatCase& c : ACases) {
        TTextFixture text(c.Text);
        if (c.RegionEnd >= 0) text.SetRegion(0, c.RegionEnd);
        auto code = c.Make(text.RegExp());
        PWideChar p = text.At(c.Pos);
        EXPECT_EQ(code->ExecRepeat(p, c.IsStar), c.Answer) << c.Name;
        EXPECT_EQ(text.IndexOf(p), c.EndPos) << c.Name;
    }
}

// Repetition takes as much as it can but only whole copies: "ab" over "ababa" stops at 4, and a
// pair repeated inside a region of 5 units stops at 4, because the third pair is cut in half. A
// star that finds nothing succeeds without moving, while a plus fails. U+0000 repeats like any
// other character, so only the region's end stops it.
TEST(RepeatTest, StarAndPlusOverCharactersLiteralsAndTheDot) {
    ExpectRepeatCases({
        {"a+ over bbb", Char(u'a'), u"bbb", 0, false, false, 0},
        {"a* over bbb", Char(u'a'), u"bbb", 0, true, true, 0},
        {"a+ over aaab", Char(u'a'), u"aaab", 0, false, true, 3},
        {"a* stops at the region end", Char(u'a'), u"aaaa", 0, true, true, 2, 2},
        {"U+0000* stops at the text end", Char(0), std::u16string(2, u'\0'), 0, true, true, 2},
        {"U+0000* stops at the region end", Char(0), std::u16string(3, u'\0'), 0, true, true, 2, 2},
        {"pair*", Char(0x10400), u"\U00010400\U00010400\U00010400", 0, true, true, 4, 5},
        {"i: A*", Char(u'A', {roIgnoreCase}), u"aAab", 0, true, true, 3},
        {"w: FF21*", Char(0xFF21, {roIgnoreWidth}), u"A\uFF21Ab", 0, true, true, 3},
        {"ab* whole repetitions only", Literal(u"ab"), u"ababa", 0, true, true, 4},
        {"ab+ not at ab", Literal(u"ab"), u"ba", 0, false, false, 0},
        {".* stops at a line break", Dot(), u"ab\ncd", 0, true, true, 2},
        {".+ at a line break", Dot(), u"\nab", 0, false, false, 0},
        {"s: .* to the region end", Dot({roSingleLine}), u"ab\ncd", 0, true, true, 4, 4},
        {"s: .+ at the region end", Dot({roSingleLine}), u"ab", 2, false, false, 2},
    });
}

// A failed minimum does not put the position back: {2,2} over a single a answers false and leaves
// it at 1, so the caller must keep the start if it needs it. The maximum is looked at only after
// the minimum is met, hence {3,1} still takes three. An open upper bound is written as the largest
// int.
TEST(RepeatTest, BoundedRepetitionMeetsTheMinimumThenStopsAtTheMaximum) {
    struct Case {
        const char* Name;
        std::u16string Text;
        int Min, Max;
        bool Answer;
        int EndPos;
    };
    const Case cases[] = {
        {"{2,2} over aaa", u"aaa", 2, 2, true, 2},
        {"{2,2} over a: after the first a", u"a", 2, 2, false, 1},
        {"{1,3} over aaaaa", u"aaaaa", 1, 3, true, 3},
        {"{0,2} over b", u"b", 0, 2, true, 0},
        {"{2,} over aaab", u"aaab", 2, 2147483647, true, 3},
        {"{3,1}: the minimum only", u"aaaa", 3, 1, true, 3},
    };
    // The code is built per case because it belongs to that case's regexp and text.
    for (const Case& c : cases) {
        TTextFixture text(c.Text);
        TRECharCode a(text.RegExp(), u'a', {});
        PWideChar p = text.At(0);
        EXPECT_EQ(a.ExecRepeat(p, c.Min, c.Max), c.Answer) << c.Name;
        EXPECT_EQ(text.IndexOf(p), c.EndPos) << c.Name;
    }
}

TEST(RepeatTest, ZeroWidthRepetitionsEndAtTheFirstEmptyOneAndCount) {
    // ^ and $ under a repeat match without consuming: the loops must end, and
    // the empty repetition satisfies the minimum.
    TTextFixture text(u"ab");
    TRELineHeadCode head(text.RegExp(), {});
    TRELineTailCode tail(text.RegExp(), {});

    PWideChar p = text.At(0);
    EXPECT_TRUE(head.ExecRepeat(p, false));
    EXPECT_EQ(p, text.At(0));
    // Three repetitions are asked for, but the first empty one counts for all of them, as more
    // would match at the same place.
    EXPECT_TRUE(head.ExecRepeat(p, 3, 5));
    EXPECT_EQ(p, text.At(0));

    p = text.At(1);
    // ^ does not hold at 1, so anything that needs at least one repetition fails, while the star
    // and {0,4} succeed on zero. None of the four calls moves the position.
    EXPECT_FALSE(head.ExecRepeat(p, false));
    EXPECT_TRUE(head.ExecRepeat(p, true));
    EXPECT_FALSE(head.ExecRepeat(p, 1, 1));
    EXPECT_TRUE(head.ExecRepeat(p, 0, 4));
    EXPECT_EQ(p, text.At(1));

    // Zero-width codes are also tried at the region end itself.
    p = text.At(2);
    EXPECT_TRUE(tail.ExecRepeat(p, false));
    EXPECT_TRUE(tail.ExecRepeat(p, 2, 2));
    EXPECT_EQ(p, text.At(2));
}

// Case folds to the lower-case letter, width to the full-width form and hiragana to katakana.
// Without options the character comes back unchanged.
TEST(CharCodeTest, GetWCharFoldsTheStoredCharacter) {
    TVelRegExp re;
    // A one-character class becomes a character code holding the character
    // as written; GetWChar still answers the folded form.
    EXPECT_EQ(TRECharCode(&re, u'A', {roIgnoreCase}).GetWChar(), U'a');
    EXPECT_EQ(TRECharCode(&re, u'a', {roIgnoreWidth}).GetWChar(), U'\uFF41');
    EXPECT_EQ(TRECharCode(&re, 0x3042, {roIgnoreKana}).GetWChar(), U'\u30A2');
    EXPECT_EQ(TRECharCode(&re, u'a', {}).GetWChar(), U'a');
}

TEST(CharCodeTest, FindSearchesToTheRegionEnd) {
    TTextFixture text(u"xxabx");
    // The region is "xxa": the literal "ab" could start at 2, but its b lies outside, so the
    // literal fails along with the single b.
    text.SetRegion(0, 3);
    TRECharCode b(text.RegExp(), u'b', {});
    TRELiteralCode ab(text.RegExp(), std::u16string(u"ab"), {});
    EXPECT_FALSE(b.Find(text.At(0)));  // the b lies beyond the region
    EXPECT_FALSE(ab.Find(text.At(0)));
    text.SetRegion(0, 5);
    EXPECT_TRUE(b.Find(text.At(0)));
    EXPECT_TRUE(ab.Find(text.At(0)));
    // Built from code points, which the search must handle like a literal built from units. "bx"
    // starts at 3; from 4 only the x is left.
    TRELiteralCode fromPoints(text.RegExp(), UCS4String(U"bx"), {});
    EXPECT_TRUE(fromPoints.Find(text.At(0)));
    EXPECT_FALSE(fromPoints.Find(text.At(4)));
}

TEST(CharCodeTest, IncludesTheSameCharacterAndLiteralTheSameText) {
    TVelRegExp re;
    TRECharCode a(&re, u'a', {}), a2(&re, u'a', {}), b(&re, u'b', {});
    // One holds the folded letter and the other the letter as written. They count as the same
    // character because both ignore case, so inclusion cannot rest on the stored character alone.
    TRECharCode foldedA(&re, u'A', {roIgnoreCase}), writtenA(&re, u'a', {roIgnoreCase});
    TRELiteralCode ab(&re, std::u16string(u"ab"), {}), abc(&re, std::u16string(u"abc"), {});
    EXPECT_TRUE(a.IsInclude(&a2));
    EXPECT_FALSE(a.IsInclude(&b));
    EXPECT_TRUE(foldedA.IsInclude(&writtenA));
    // A character does not include a literal that merely starts with it, and a literal does not
    // include a longer one.
    EXPECT_FALSE(a.IsInclude(&ab));
    EXPECT_TRUE(ab.IsInclude(&ab));
    EXPECT_FALSE(ab.IsInclude(&abc));
}

// IsOverlap(ACode) of a repeated code T: false makes T's repetition
// possessive, so a false answer must mean that ACode can never start where T
// would give a repetition back.
struct TOverlapCase {
    const char* Name;
    // The code under the repeat, which is the one asked; Next is what follows it in the pattern.
    TCodeFactory Repeated;
    TCodeFactory Next;
    bool Overlap;
};

void ExpectOverlapCases(const std::vector<TOverlapCase>& ACases) {
    // No text is set: the optimiser asks before any subject exists.
    TVelRegExp re;
    for (const TOverlapCase& c : ACases) {
        auto repeated = c.Repeated(&re);
        auto next = c.Next(&re);
        EXPECT_EQ(repeated->IsOverlap(next.get()), c.Overlap) << c.Name;
        // The question must leave no match state behind in the regexp, since the optimiser asks it
        // before there is a text to match.
        EXPECT_EQ(re.FMatchEndP, nullptr) << c.Name;
    }
}

TCodeFactory Word() {
    return
        [](TVelRegExp* re) { return std::make_unique<TREWordCharCode>(re, TREOptions{}, false); };
}

TCodeFactory Digit() {
    return
        [](TVelRegExp* re) { return std::make_unique<TREDigitCharCode>(re, TREOptions{}, false); };
}

// Members are added unit by unit, so they must lie in the BMP; a pair would enter the class as two
// separate surrogates.
TCodeFactory Class(const std::u16string& AMembers, bool ANegative = false,
                   TREOptions AOptions = {}) {
    return [=](TVelRegExp* re) {
        auto c = std::make_unique<TRECharClassCode>(re, ANegative, AOptions);
        for (char16_t ch : AMembers) c->Add(ch);
        return c;
    };
}

TEST(CharCodeTest, OverlapOfCharactersAndLiterals) {
    // True is the cautious answer and keeps backtracking: in a*a over "aaa" the repeat must give
    // back its last a. False needs proof, as with a then "ba", where b can never start on a
    // given-back a. "ab" then "ac" shares its first letter yet gives false, because where "ab"
    // matched, "ac" cannot. Codes that consume nothing, and back-references, whose text is unknown
    // here, answer true.
    ExpectOverlapCases({
        {"a then b", Char(u'a'), Char(u'b'), false},
        {"a then a", Char(u'a'), Char(u'a'), true},
        {"a then ab", Char(u'a'), Literal(u"ab"), true},
        {"a then ba", Char(u'a'), Literal(u"ba"), false},
        {"ab then ac", Literal(u"ab"), Literal(u"ac"), false},
        {"ab then a", Literal(u"ab"), Char(u'a'), true},
        {"a then \\d", Char(u'a'), Digit(), false},
        {"a then \\w", Char(u'a'), Word(), true},
        {"a then the dot", Char(u'a'), Dot(), true},
        {"newline then the dot", Char(u'\n'), Dot(), false},
        {"a then [bc]", Char(u'a'), Class(u"bc"), false},
        {"a then [^bc]", Char(u'a'), Class(u"bc", true), true},
        {"a then ^ (consumes nothing)", Char(u'a'),
         [](TVelRegExp* re) { return std::make_unique<TRELineHeadCode>(re, TREOptions{}); }, true},
        {"a then a back-reference", Char(u'a'),
         [](TVelRegExp* re) { return std::make_unique<TREReferenceCode>(re, 1, TREOptions{}); },
         true},
        // Folding on one side only: the folded character stands for every
        // character that folds to it.
        {"(?i)A then [a-c] without i", Char(u'A', {roIgnoreCase}), Class(u"abc"), true},
        {"(?i)A then ab without i", Char(u'A', {roIgnoreCase}), Literal(u"ab"), true},
        {"a then (?i)A", Char(u'a'), Char(u'A', {roIgnoreCase}), true},
        {"(?i)S then the long s", Char(u'S', {roIgnoreCase}), Char(0x17F), true},
        {"(?i)A then b", Char(u'A', {roIgnoreCase}), Char(u'b'), false},
        {"(?w)FF21 then A", Char(0xFF21, {roIgnoreWidth}), Char(u'A'), true},
        {"(?w)ga then half-width ka", Char(0x30AC, {roIgnoreWidth}), Char(0xFF76), true},
        {"(?k)katakana a then hiragana a", Char(0x30A2, {roIgnoreKana}), Class(u"\u3042"), true},
        {"(?w)FF11 then legacy \\d", Char(0xFF11, {roIgnoreWidth}),
         [](TVelRegExp* re) {
             // Ignoring width, the repeated FF11 also takes a plain 1, which the legacy \d
             // accepts, so the stored full-width digit alone must not decide the answer.
             return std::make_unique<TREDigitCharCode>(re, TREOptions{roDefinedCharClassLegacy},
                                                       false);
         },
         true},
    });
}

}  // namespace
}  // namespace matchwright::engine
