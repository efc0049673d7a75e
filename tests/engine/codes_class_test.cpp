// The character map, bracketed classes with their folding variants, the
// POSIX and property codes, and \X with SkipCombiningSequence.
#include <gtest/gtest.h>

#include <chrono>

#include "codes.h"
#include "textfixture.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

using testing::ExpectPositionCases;
using testing::TCodeFactory;
using testing::TTextFixture;
using unicode::TUnicodeProperty;

// A class of single characters and ranges ("a-c" written as {'a','c'}).
struct TRange {
    // Both ends are inclusive, and equal ends stand for one character. Nothing here checks the
    // order: a First above Last goes on to the class unchanged, which is how the reversed range
    // case {'c','a'} comes to test the class and not this helper.
    UCS4Char First, Last;
};

// Building is put off until a TVelRegExp is at hand, because the code takes the engine in its
// constructor. A table row can therefore describe a class before the engine it will run with
// exists.
TCodeFactory Class(std::vector<TRange> ARanges, bool ANegative = false, TREOptions AOptions = {},
                   std::vector<TCodeFactory> ANested = {}) {
    // Capturing by value matters: the range and nested lists are parameters of Class that are gone
    // once it returns, while the lambda runs later and may run more than once.
    return [=](TVelRegExp* re) {
        auto c = std::make_unique<TRECharClassCode>(re, ANegative, AOptions);
        for (const TRange& r : ARanges) {
            // A single character and a range take different Add overloads, so rows with equal ends
            // test the one-character path and the others the range path.
            if (r.First == r.Last)
                c->Add(r.First);
            else
                c->Add(r.First, r.Last);
        }
        // Running the nested factory here gives a fresh child code on the same engine for each
        // class built, and the class takes it over.
        for (const TCodeFactory& make : ANested) c->Add(make(re));
        // Rebuild comes after the last Add so that it sees the full set of members. Tests that
        // look at FCodeList also call it first.
        c->Rebuild();
        return c;
    };
}

TCodeFactory Posix(TREPosixClassKind AKind, bool ANegative = false) {
    return [=](TVelRegExp* re) {
        return std::make_unique<TREPosixCharClassCode>(re, AKind, ANegative);
    };
}

// AProperty selects the set and ANegative turns the answer round, so \p{Lu} and \P{Lu} differ in
// the flag alone.
TCodeFactory Property(TUnicodeProperty AProperty, bool ANegative = false) {
    return
        [=](TVelRegExp* re) { return std::make_unique<TREPropertyCode>(re, AProperty, ANegative); };
}

// Plain \d with empty options, used as a nested member. It gives the class something that cannot
// be entered in the character map as a character or a range.
TCodeFactory Digit() {
    return
        [](TVelRegExp* re) { return std::make_unique<TREDigitCharCode>(re, TREOptions{}, false); };
}

TCodeFactory Combining() {
    return [](TVelRegExp* re) { return std::make_unique<TRECombiningSequence>(re); };
}

TEST(CharClassCodeTest, AnswersAtPositions) {
    const TREOptions ci{roIgnoreCase};
    // After the text come the start index, the expected answer and the expected length in UTF-16
    // units; two further numbers set the region's start and end. U+1F600 takes two units, so
    // [pair] gives length 2. With region 0 to 1 only its first half is visible, and [^a] accepts
    // that half with length 1. At the region or text end even a negated class must answer false,
    // since there is no character to accept.
    ExpectPositionCases({
        {"[a-c] b", Class({{'a', 'c'}}), u"b", 0, true, 1},
        {"[a-c] B", Class({{'a', 'c'}}), u"B", 0, false, 0},
        {"(?i)[a-c] B", Class({{'a', 'c'}}, false, ci), u"B", 0, true, 1},
        {"(?k)[hiragana a] katakana a", Class({{0x3042, 0x3042}}, false, {roIgnoreKana}), u"\u30A2",
         0, true, 1},
        {"(?w)[ga] half-width ka", Class({{0x30AC, 0x30AC}}, false, {roIgnoreWidth}), u"\uFF76", 0,
         true, 1},
        // Only first-order variants: case and width together add a, A and
        // full-width a, not full-width A.
        {"(?iw)[a] a", Class({{'a', 'a'}}, false, {roIgnoreCase, roIgnoreWidth}), u"a", 0, true, 1},
        {"(?iw)[a] A", Class({{'a', 'a'}}, false, {roIgnoreCase, roIgnoreWidth}), u"A", 0, true, 1},
        {"(?iw)[a] full-width a", Class({{'a', 'a'}}, false, {roIgnoreCase, roIgnoreWidth}),
         u"\uFF41", 0, true, 1},
        {"(?iw)[a] full-width A", Class({{'a', 'a'}}, false, {roIgnoreCase, roIgnoreWidth}),
         u"\uFF21", 0, false, 0},
        {"[U+0100 U+01FF] U+0100", Class({{0x100, 0x100}, {0x1FF, 0x1FF}}), u"\u0100", 0, true, 1},
        {"[U+0100 U+01FF] U+01FF", Class({{0x100, 0x100}, {0x1FF, 0x1FF}}), u"\u01FF", 0, true, 1},
        {"[U+0100 U+01FF] U+0180", Class({{0x100, 0x100}, {0x1FF, 0x1FF}}), u"\u0180", 0, false, 0},
        {"[pair] pair", Class({{0x1F600, 0x1F600}}), u"\U0001F600", 0, true, 2},
        {"[^\\d] pair", Class({}, true, {}, {Digit()}), u"\U0001F600", 0, true, 2},
        {"[^\\d] 5", Class({}, true, {}, {Digit()}), u"5", 0, false, 0},
        {"[x\\d] 5", Class({{'x', 'x'}}, false, {}, {Digit()}), u"5", 0, true, 1},
        {"[^a] b", Class({{'a', 'a'}}, true), u"b", 0, true, 1},
        {"[^a] a", Class({{'a', 'a'}}, true), u"a", 0, false, 0},
        {"[^a] at the region end", Class({{'a', 'a'}}, true), u"bb", 1, false, 0, 0, 1},
        {"[^a] pair cut by the region", Class({{'a', 'a'}}, true), u"\U0001F600", 0, true, 1, 0, 1},
        {"[^a] at the text end", Class({{'a', 'a'}}, true), u"b", 1, false, 0},
        {"reversed range adds nothing", Class({{'c', 'a'}}), u"b", 0, false, 0},
    });
}

// FMap.Count() is a count of insertions for low characters and not the size of the set. Code that
// takes a count of 1 to mean a single member may rely on it, but a count of 2 does not prove two
// different members.
TEST(CharClassCodeTest, CountsInsertionsAndStaysSimpleWithoutNestedCodes) {
    TVelRegExp re;
    TRECharClassCode one(&re, false, {});
    one.Add(U'a');
    EXPECT_EQ(one.FMap.Count(), 1);
    // With one member, FWChar holds that character itself, so it can be read without searching the
    // map.
    EXPECT_EQ(one.FWChar, U'a');
    TRECharClassCode twice(&re, false, {});
    twice.Add(U'a');
    twice.Add(U'a');
    EXPECT_EQ(twice.FMap.Count(), 2);  // repeats below U+0100 count
    TRECharClassCode wide(&re, false, {});
    // U+0100 is the first character for which a repeated Add leaves the count alone: two calls
    // give 1 here, where two calls with 'a' gave 2.
    wide.Add(0x100);
    wide.Add(0x100);
    EXPECT_EQ(wide.FMap.Count(), 1);  // above they do not
    EXPECT_TRUE(wide.SimpleClass());
    // The first pair of parentheses makes the factory, the second builds the code. One nested code
    // is enough to end SimpleClass, whatever the map already holds.
    wide.Add(Digit()(&re));
    EXPECT_FALSE(wide.SimpleClass());
    // Both classes are empty, so the negative flag alone decides the two answers.
    EXPECT_TRUE(TRECharClassCode(&re, false, {}).IsAnchored());
    EXPECT_FALSE(TRECharClassCode(&re, true, {}).IsAnchored());
}

TEST(CharMapTest, MapToListListsEveryMemberInAscendingOrder) {
    TRECharMap map(255);
    // The characters go in as b, a, U+0101, so the ascending result must come from the map and not
    // from the order of insertion. U+0101 puts a member on the far side of U+0100 as well.
    for (UCS4Char c : {U'b', U'a', U'\u0101'}) map.Add(c, {}, 0);
    std::vector<std::u16string> list;
    map.MapToList(list);
    EXPECT_EQ(list, (std::vector<std::u16string>{u"a", u"b", u"\u0101"}));

    // Members added apart and then joined by a range come out once each; a
    // pair comes out as a pair.
    map.Clear();
    for (UCS4Char c : {U'\u0200', U'\u0103', U'\u0100', U'\U0001F600'}) map.Add(c, {}, 0);
    // The range fills the gap between U+0100 and U+0103, which leaves one unbroken run from U+0100
    // to U+0103 beside two separate members.
    map.AddRange(0x101, 0x102, {});
    // The list still holds the three strings from the first call. Since six are expected and not
    // nine, MapToList has to replace what it is given and not append to it.
    map.MapToList(list);
    EXPECT_EQ(list, (std::vector<std::u16string>{u"\u0100", u"\u0101", u"\u0102", u"\u0103",
                                                 u"\u0200", u"\U0001F600"}));
    // Four single characters plus the two of the range make 6, with no character entered twice.
    EXPECT_EQ(map.Count(), 6);
    // U+0104 follows the joined run and U+01FF stands just before U+0200, so a run that grew by
    // one at either place would show up here.
    EXPECT_FALSE(map.Contains(0x104));
    EXPECT_FALSE(map.Contains(0x1FF));
}

TEST(CharMapTest, ClearRestoresTheEmptyMap) {
    TRECharMap map(255);
    // Case folding enters X beside x. X is 0x58 and x is 0x78, so the lower bound becomes X
    // although only x was named.
    map.Add(U'x', {coIgnoreCase}, 0);
    map.Add(0x10400, {}, 0);
    EXPECT_EQ(map.FStartChar, U'X');
    EXPECT_EQ(map.FLastChar, 0x10400u);
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    // The bounds of an empty map are crossed, start at the highest code point and last at 0, so no
    // character lies between them.
    EXPECT_EQ(map.FStartChar, 0x10FFFFu);
    EXPECT_EQ(map.FLastChar, 0u);
    EXPECT_FALSE(map.Contains(U'x'));
    EXPECT_FALSE(map.Contains(0x10400));
    // Contains takes a code point, while IsExists reads the character from a text pointer and must
    // join the surrogate pair itself.
    std::u16string text = u"\U00010400";
    EXPECT_FALSE(map.IsExists(text.c_str()));
    // Adding the character again shows that the map is usable after Clear, and that the false
    // answer above came from clearing and not from a failure to read the pair.
    map.Add(0x10400, {}, 0);
    EXPECT_TRUE(map.IsExists(text.c_str()));
}

TEST(CharClassCodeTest, HugeRangesStaySmallAndFoldWhereFoldingReaches) {
    // A range is kept whole: the whole code space with case folding, and a
    // range whose end no text can reach, must not hang.
    TVelRegExp re;
    // The steady clock never runs backwards, so a change of the system time cannot spoil the
    // measured span.
    const auto start = std::chrono::steady_clock::now();
    TRECharClassCode all(&re, false, {roIgnoreCase});
    all.Add(0, 0x10FFFF);
    TRECharClassCode wild(&re, false, {});
    // The end is the largest 32-bit value. A loop with an unsigned 32-bit counter that ran up to
    // and including it would wrap to 0 and never finish.
    wild.Add(0x10FFF0, 0xFFFFFFFF);
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // An Add that never ended would not reach this line, so the limit catches those that finish
    // but take far too long.
    EXPECT_LT(seconds, 30.0);
    EXPECT_TRUE(all.FMap.Contains(0x10FFFF));
    EXPECT_TRUE(wild.FMap.Contains(0x10FFFF));
    // The range is cut at the last code point: 0x10FFFF - 0x10FFF0 + 1 = 16.
    EXPECT_EQ(wild.FMap.Count(), 16);
    // Variants outside a range come in: Deseret's capitals for its small
    // letters, the full-width forms for ASCII letters, katakana for hiragana.
    TRECharClassCode deseret(&re, false, {roIgnoreCase});
    // Deseret capitals lie 0x28 below their small letters, so 0x10428 brings in 0x10400. The
    // neighbour 0x103FF is no variant of any letter in the range and must stay out.
    deseret.Add(0x10428, 0x1044F);
    EXPECT_TRUE(deseret.FMap.Contains(0x10400));
    EXPECT_FALSE(deseret.FMap.Contains(0x103FF));
    TRECharClassCode wide(&re, false, {roIgnoreWidth, roIgnoreKana});
    // Full-width letters lie 0xFEE0 above ASCII: b, 0x62, gives 0xFF42. The range ends at c, so
    // full-width d, 0xFF44, stays out. Katakana lies 0x60 above hiragana, so ka at 0x304B gives
    // 0x30AB.
    wide.Add(U'a', U'c');
    wide.Add(0x3041, 0x3096);
    EXPECT_TRUE(wide.FMap.Contains(0xFF42));  // full-width b
    EXPECT_TRUE(wide.FMap.Contains(0x30AB));  // katakana ka
    EXPECT_FALSE(wide.FMap.Contains(0xFF44));
}

TEST(CharClassCodeTest, OverlapWithTheCodeThatFollows) {
    // Without a subject IsOverlap has to answer from the two codes alone.
    TVelRegExp re;  // no text
    const TREOptions ci{roIgnoreCase};
    struct Case {
        const char* Name;
        TCodeFactory Repeated;
        // Next is built in the table and owned by it. A unique_ptr cannot be copied, which is why
        // the loop below takes its cases by reference.
        std::unique_ptr<TRECode> Next;
        bool Overlap;
    };
    // Overlap is true when the following code may begin with a character the repeated one accepts:
    // [ab] and b share b, [ab] and c share nothing. For a literal the first character counts, so
    // (?i)AB is judged by its A. True is also the answer where the codes cannot settle it, as with
    // a back-reference, whose text is known only during a match.
    Case cases[] = {
        {"[ab] then \\w", Class({{'a', 'b'}}),
         std::make_unique<TREWordCharCode>(&re, TREOptions{}, false), true},
        {"[ab] then c", Class({{'a', 'b'}}), std::make_unique<TRECharCode>(&re, u'c', TREOptions{}),
         false},
        {"[ab] then b", Class({{'a', 'b'}}), std::make_unique<TRECharCode>(&re, u'b', TREOptions{}),
         true},
        {"[^ab] then c", Class({{'a', 'b'}}, true),
         std::make_unique<TRECharCode>(&re, u'c', TREOptions{}), true},
        {"[^ab] then a", Class({{'a', 'b'}}, true),
         std::make_unique<TRECharCode>(&re, u'a', TREOptions{}), false},
        {"[x\\d] then 7", Class({{'x', 'x'}}, false, {}, {Digit()}),
         std::make_unique<TRECharCode>(&re, u'7', TREOptions{}), true},
        {"[^x\\d] then 7", Class({{'x', 'x'}}, true, {}, {Digit()}),
         std::make_unique<TRECharCode>(&re, u'7', TREOptions{}), false},
        // The next code is folded: [a-z] meets a, which (?i)A stands for;
        // [^A] accepts that a as well.
        {"[a-z] then (?i)A", Class({{'a', 'z'}}), std::make_unique<TRECharCode>(&re, u'A', ci),
         true},
        {"[^A] then (?i)A", Class({{'A', 'A'}}, true), std::make_unique<TRECharCode>(&re, u'A', ci),
         true},
        {"[[:lower:]] then (?i)A", Posix(pckLower), std::make_unique<TRECharCode>(&re, u'A', ci),
         true},
        {"\\p{Ll} then (?i)AB", Property(TUnicodeProperty::upLl),
         std::make_unique<TRELiteralCode>(&re, std::u16string(u"AB"), ci), true},
        {"\\p{Lu} then 1", Property(TUnicodeProperty::upLu),
         std::make_unique<TRECharCode>(&re, u'1', TREOptions{}), false},
        {"[[:digit:]] then a", Posix(pckDigit),
         std::make_unique<TRECharCode>(&re, u'a', TREOptions{}), false},
        {"[[:digit:]] then a back-reference", Posix(pckDigit),
         std::make_unique<TREReferenceCode>(&re, 1, TREOptions{}), true},
    };
    for (Case& c : cases) {
        // The repeated code is a temporary that lives to the end of the full expression, so it is
        // still there while IsOverlap runs.
        EXPECT_EQ(c.Repeated(&re)->IsOverlap(c.Next.get()), c.Overlap) << c.Name;
    }
}

TEST(PosixAndPropertyCodeTest, AnswersAtPositions) {
    // The two space classes differ on the vertical tab: pckSpacePerl refuses it, pckSpace accepts
    // it. A Deseret letter is judged as a whole pair, length 2; cut by the region it is a lone
    // surrogate, no letter, so the negated class accepts one unit. Even pckAny fails at the text
    // end.
    ExpectPositionCases({
        {"[[:alpha:]] e-acute", Posix(pckAlpha), u"\u00E9", 0, true, 1},
        {"[[:alpha:]] 1", Posix(pckAlpha), u"1", 0, false, 0},
        {"[[:^alpha:]] 1", Posix(pckAlpha, true), u"1", 0, true, 1},
        {"\\p{IsSpacePerl} vertical tab", Posix(pckSpacePerl), u"\v", 0, false, 0},
        {"[[:space:]] vertical tab", Posix(pckSpace), u"\v", 0, true, 1},
        {"[[:print:]] tab", Posix(pckPrint), u"\t", 0, true, 1},
        {"[[:graph:]] space", Posix(pckGraph), u" ", 0, false, 0},
        {"[[:graph:]] no-break space", Posix(pckGraph), u"\u00A0", 0, false, 0},
        {"[[:alpha:]] Deseret letter", Posix(pckAlpha), u"\U00010400", 0, true, 2},
        {"[[:^alpha:]] pair cut by the region", Posix(pckAlpha, true), u"\U00010400", 0, true, 1, 0,
         1},
        {"[[:any:]] at the text end", Posix(pckAny), u"a", 1, false, 0},
        {"\\p{Lu} A", Property(TUnicodeProperty::upLu), u"A", 0, true, 1},
        {"\\P{Lu} a", Property(TUnicodeProperty::upLu, true), u"a", 0, true, 1},
        {"\\p{L} Deseret letter", Property(TUnicodeProperty::upL), u"\U00010428", 0, true, 2},
        {"\\p{Hiragana}", Property(TUnicodeProperty::upHiragana), u"\u3042", 0, true, 1},
        {"\\p{InBasicLatin} e-acute", Property(TUnicodeProperty::upInBasicLatin), u"\u00E9", 0,
         false, 0},
        {"\\P{L} at the region end", Property(TUnicodeProperty::upL, true), u"11", 1, false, 0, 0,
         1},
    });
}

TEST(PosixAndPropertyCodeTest, InclusionAndSortKeys) {
    TVelRegExp re;
    // Separate objects of equal kind, such as alpha and alpha2, show that inclusion and comparison
    // go by kind and negation and not by address.
    TREPosixCharClassCode alpha(&re, pckAlpha, false), alpha2(&re, pckAlpha, false),
        notAlpha(&re, pckAlpha, true), digit(&re, pckDigit, false);
    TREPropertyCode lu(&re, TUnicodeProperty::upLu, false), lu2(&re, TUnicodeProperty::upLu, false),
        ll(&re, TUnicodeProperty::upLl, false);
    EXPECT_TRUE(alpha.IsInclude(&alpha2));
    EXPECT_FALSE(alpha.IsInclude(&notAlpha));
    EXPECT_FALSE(alpha.IsInclude(&digit));
    EXPECT_TRUE(lu.IsInclude(&lu2));
    EXPECT_FALSE(lu.IsInclude(&ll));
    // CompareCode gives 0 for equal codes and otherwise -1 or 1. POSIX codes sort before property
    // codes, and swapping the operands turns the sign, as a sort needs.
    EXPECT_EQ(alpha.CompareCode(&alpha2), 0);
    EXPECT_EQ(alpha.CompareCode(&lu), -1);
    EXPECT_EQ(alpha.CompareCode(&digit), 1);
    EXPECT_EQ(lu.CompareCode(&lu2), 0);
    EXPECT_EQ(lu.CompareCode(&alpha), 1);

    TRECharClassCode cls(&re, false, {});
    // The two equal Lu codes are added with alpha between them, so comparing neighbours in order
    // of insertion would miss the repeat. Two of the three codes remain.
    cls.Add(std::make_unique<TREPropertyCode>(&re, TUnicodeProperty::upLu, false));
    cls.Add(std::make_unique<TREPosixCharClassCode>(&re, pckAlpha, false));
    cls.Add(std::make_unique<TREPropertyCode>(&re, TUnicodeProperty::upLu, false));
    cls.Rebuild();
    EXPECT_EQ(cls.FCodeList.size(), 2u);
}

TEST(CombiningSequenceTest, AnswersAtPositions) {
    // Lengths are in UTF-16 units: a pair plus one mark gives 2 + 1 = 3. With the region ending at
    // 2, e and its first mark are taken and the second mark is left.
    ExpectPositionCases({
        {"e + two marks", Combining(), u"e\u0301\u0302x", 0, true, 3},
        {"lone mark", Combining(), u"\u0301", 0, false, 0},
        {"pair", Combining(), u"\U0001F600", 0, true, 2},
        {"pair + mark", Combining(), u"\U0001F600\u0301", 0, true, 3},
        {"marks cut by the region", Combining(), u"e\u0301\u0302", 0, true, 2, 0, 2},
        {"at the region end", Combining(), u"ab", 1, false, 0, 0, 1},
        {"CR then LF: two sequences", Combining(), u"\r\n", 0, true, 1},
    });
    TVelRegExp re;
    TRECombiningSequence x(&re);
    // CharLength stays 1 although the cases above match up to three units, so it must not be taken
    // for the length in the text.
    EXPECT_EQ(x.CharLength(), 1);
    EXPECT_FALSE(x.IsAnchored());
    EXPECT_TRUE(x.IsInclude(&x));
}

TEST(CombiningSequenceTest, RepetitionTakesTheRestUnlessAMarkStandsFirst) {
    // The indexes are 0 mark, 1 a, 2 b, 3 mark, 4 c. The region set next ends at 4 and so leaves c
    // out.
    TTextFixture text(u"\u0301ab\u0301c");
    text.SetRegion(0, 4);
    TRECombiningSequence x(text.RegExp());
    PWideChar p = text.At(1);
    // The second argument says whether zero repetitions are enough: false acts as \X+, true as
    // \X*. On success p is moved to where the repetition stopped.
    EXPECT_TRUE(x.ExecRepeat(p, false));
    EXPECT_EQ(p, text.At(4));  // the region end, not the text end
    p = text.At(0);
    EXPECT_FALSE(x.ExecRepeat(p, false));  // \X+ cannot begin with a mark
    // A failed call leaves p where it was, so the caller still has its starting position.
    EXPECT_EQ(p, text.At(0));
    EXPECT_TRUE(x.ExecRepeat(p, true));
    EXPECT_EQ(p, text.At(0));
    p = text.At(4);
    EXPECT_FALSE(x.ExecRepeat(p, false));  // nothing left
    EXPECT_TRUE(x.ExecRepeat(p, true));
    EXPECT_EQ(p, text.At(4));
}

TEST(CombiningSequenceTest, SkipStepsOverSequencesAndStopsAtMarksAndTheEnd) {
    struct Case {
        const char* Name;
        std::u16string Text;
        // Start, End and Expected are indexes in UTF-16 units, while Count is a number of
        // sequences.
        int Start, Count, End, Expected;
    };
    // In the two-sequence case e and its mark fill 0 and 1, a and its mark 2 and 3, so the result
    // is 4. A Count of 5 on a shorter text stops at End without an error, and a mark in first
    // place stops the skip before it moves.
    const Case cases[] = {
        {"one sequence", u"e\u0301\u0302a", 0, 1, 4, 3},
        {"two sequences", u"e\u0301a\u0302b", 0, 2, 5, 4},
        {"more than there are", u"e\u0301a", 0, 5, 3, 3},
        {"a mark stands first", u"\u0301a", 0, 1, 2, 0},
        {"marks beyond the end stay", u"e\u0301\u0302", 0, 1, 2, 2},
        {"pair", u"\U0001F600x", 0, 1, 3, 2},
        {"at the end", u"ab", 2, 1, 2, 2},
    };
    for (const Case& c : cases) {
        TTextFixture text(c.Text);
        PWideChar p = text.At(c.Start);
        // The function moves p itself, hence the local variable. The end is passed separately and
        // may lie before the end of the text, as in the case where index 2 holds a mark that must
        // not be stepped over.
        SkipCombiningSequence(p, c.Count, text.At(c.End));
        EXPECT_EQ(text.IndexOf(p), c.Expected) << c.Name;
    }
}

}  // namespace
}  // namespace matchwright::engine
