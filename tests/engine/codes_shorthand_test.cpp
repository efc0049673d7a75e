// The shorthand class codes \w \d \s \h \v (and negations) and \R: the
// Unicode and legacy sets, surrogate pairs and the region end, inclusion
// inside classes and overlap with following literals.
#include <gtest/gtest.h>

#include "codes.h"
#include "textfixture.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

using testing::ExpectPositionCases;
using testing::TCodeFactory;

// With this option \w, \d and \s give up characters such as e-acute, the Arabic-Indic digits and
// the no-break space; the underscore remains a word character.
constexpr TREOptions kLegacy{roDefinedCharClassLegacy};

// The factory takes the negation first and the options second, the constructor the other way
// round. With both left out it builds the positive Unicode form.
TCodeFactory Word(bool ANegative = false, TREOptions AOptions = {}) {
    return
        [=](TVelRegExp* re) { return std::make_unique<TREWordCharCode>(re, AOptions, ANegative); };
}
TCodeFactory Digit(bool ANegative = false, TREOptions AOptions = {}) {
    return
        [=](TVelRegExp* re) { return std::make_unique<TREDigitCharCode>(re, AOptions, ANegative); };
}
TCodeFactory Space(bool ANegative = false, TREOptions AOptions = {}) {
    return
        [=](TVelRegExp* re) { return std::make_unique<TRESpaceCharCode>(re, AOptions, ANegative); };
}
// There is no options parameter, because the constructor takes none: \h has no legacy form to
// select here, and neither has \v below.
TCodeFactory HSpace(bool ANegative = false) {
    return
        [=](TVelRegExp* re) { return std::make_unique<TREHorizontalSpaceCharCode>(re, ANegative); };
}
TCodeFactory VSpace(bool ANegative = false) {
    return
        [=](TVelRegExp* re) { return std::make_unique<TREVerticalSpaceCharCode>(re, ANegative); };
}
TCodeFactory LineBreak() {
    return [](TVelRegExp* re) { return std::make_unique<TRELineBreakCharCode>(re); };
}

TEST(ShorthandCodeTest, UnicodeAndLegacySets) {
    // The vertical tab is the odd one out: \s refuses it in both sets, and \v accepts it. U+180E
    // belongs to \s and to \h, while the zero-width space is not in \h. A combining mark counts as
    // a word character by itself.
    ExpectPositionCases({
        {"\\w e-acute", Word(), u"\u00E9", 0, true, 1},
        {"legacy \\w e-acute", Word(false, kLegacy), u"\u00E9", 0, false, 0},
        {"\\w underscore", Word(), u"_", 0, true, 1},
        {"legacy \\w underscore", Word(false, kLegacy), u"_", 0, true, 1},
        {"\\w combining mark", Word(), u"\u0301", 0, true, 1},
        {"\\w hyphen", Word(), u"-", 0, false, 0},
        {"\\W hyphen", Word(true), u"-", 0, true, 1},
        {"\\d arabic-indic three", Digit(), u"\u0663", 0, true, 1},
        {"legacy \\d arabic-indic three", Digit(false, kLegacy), u"\u0663", 0, false, 0},
        {"\\d full-width one", Digit(), u"\uFF11", 0, true, 1},
        {"\\D 7", Digit(true), u"7", 0, false, 0},
        {"\\s no-break space", Space(), u"\u00A0", 0, true, 1},
        {"\\s ideographic space", Space(), u"\u3000", 0, true, 1},
        {"\\s U+0085", Space(), u"\u0085", 0, true, 1},
        {"\\s U+180E", Space(), u"\u180E", 0, true, 1},
        {"\\s line separator", Space(), u"\u2028", 0, true, 1},
        {"legacy \\s no-break space", Space(false, kLegacy), u"\u00A0", 0, false, 0},
        {"legacy \\s ideographic space", Space(false, kLegacy), u"\u3000", 0, false, 0},
        {"\\s vertical tab", Space(), u"\v", 0, false, 0},
        {"legacy \\s vertical tab", Space(false, kLegacy), u"\v", 0, false, 0},
        {"\\v vertical tab", VSpace(), u"\v", 0, true, 1},
        {"\\v U+2029", VSpace(), u"\u2029", 0, true, 1},
        {"\\v space", VSpace(), u" ", 0, false, 0},
        {"\\h U+180E", HSpace(), u"\u180E", 0, true, 1},
        {"\\h U+202F", HSpace(), u"\u202F", 0, true, 1},
        {"\\h zero-width space", HSpace(), u"\u200B", 0, false, 0},
        {"\\h tab", HSpace(), u"\t", 0, true, 1},
        {"\\H newline", HSpace(true), u"\n", 0, true, 1},
    });
}

TEST(ShorthandCodeTest, SurrogatePairsAndTheRegionEnd) {
    // \S and \D take a whole pair, length 2, but \H and \V take one unit, so after them the
    // position stands between the two halves. The cases at an end guard the negated forms: the end
    // has to be tested before the answer is turned round, or they would accept a character that is
    // not there.
    ExpectPositionCases({
        {"\\w Deseret letter", Word(), u"\U00010400", 0, true, 2},
        {"\\S pair", Space(true), u"\U0001F600", 0, true, 2},
        {"\\D pair", Digit(true), u"\U0001F600", 0, true, 2},
        {"\\H pair: one unit", HSpace(true), u"\U0001F600", 0, true, 1},
        {"\\V pair: one unit", VSpace(true), u"\U0001F600", 0, true, 1},
        // A pair cut by the region end is one unit; nothing is consumed past
        // the end.
        {"\\S pair cut by the region", Space(true), u"\U0001F600", 0, true, 1, 0, 1},
        {"\\W at the region end", Word(true), u"ab", 1, false, 0, 0, 1},
        {"\\S at the text end", Space(true), u"a", 1, false, 0},
        {"\\D at the text end", Digit(true), u"a", 1, false, 0},
        {"\\H at the text end", HSpace(true), u"a", 1, false, 0},
        {"\\V at the text end", VSpace(true), u"a", 1, false, 0},
    });
}

TEST(ShorthandCodeTest, LineBreakCode) {
    // CR LF is taken as one break of length 2 only if both units lie in the region; with the
    // region ending at 1 the CR matches alone. Starting on the LF gives length 1, as the code does
    // not look back at the CR before it.
    ExpectPositionCases({
        {"CR LF", LineBreak(), u"\r\n", 0, true, 2},
        {"lone CR", LineBreak(), u"\ra", 0, true, 1},
        {"CR with its LF outside the region", LineBreak(), u"\r\n", 0, true, 1, 0, 1},
        {"LF", LineBreak(), u"\n", 0, true, 1},
        {"LF of CR LF", LineBreak(), u"\r\n", 1, true, 1},
        {"U+2028", LineBreak(), u"\u2028", 0, true, 1},
        {"U+0085", LineBreak(), u"\u0085", 0, true, 1},
        {"a", LineBreak(), u"a", 0, false, 0},
        {"text end", LineBreak(), u"\n", 1, false, 0},
    });
    TVelRegExp re;
    TRELineBreakCharCode r(&re);
    // Length agrees with the longest match above, the two units of CR LF, while CharLength counts
    // the break as one character.
    EXPECT_EQ(r.Length(), 2);
    EXPECT_EQ(r.CharLength(), 1);
}

TEST(ShorthandCodeTest, RedundantClassMembersAreDropped) {
    struct Case {
        const char* Name;
        std::vector<TCodeFactory> Members;
        // The number of codes left in FCodeList after Rebuild, not the number of characters
        // accepted.
        std::size_t Kept;
    };
    // A member may go when another accepts all it accepts, in whichever order they were added: \w
    // makes \d needless. Keeping one too many does not change what the class accepts, so cases
    // such as two \d may stay at 2. In the last case the six members lose \d and the second \w,
    // which leaves \w, \s, \h and \v.
    const Case cases[] = {
        {"[\\w\\d]: \\d dropped", {Word(), Digit()}, 1},
        {"[\\d\\w]: \\d dropped", {Digit(), Word()}, 1},
        {"[\\W\\D]: both stay", {Word(true), Digit(true)}, 2},
        {"[\\W\\d]: both stay", {Word(true), Digit()}, 2},
        {"[\\D\\D]: one left", {Digit(true), Digit(true)}, 1},
        {"[\\d\\d]: \\d does not claim \\d", {Digit(), Digit()}, 2},
        {"[\\s\\S]: both stay", {Space(), Space(true)}, 2},
        {"[\\s\\s]: one left", {Space(), Space()}, 1},
        {"[\\h\\H]: both stay", {HSpace(), HSpace(true)}, 2},
        {"[\\v\\v]: one left", {VSpace(), VSpace()}, 1},
        {"[\\w\\s\\d\\h\\v\\w]", {Word(), Space(), Digit(), HSpace(), VSpace(), Word()}, 4},
    };
    for (const Case& c : cases) {
        // A new engine and class for each case keep members of one case out of the next count.
        TVelRegExp re;
        TRECharClassCode cls(&re, false, {});
        for (const TCodeFactory& make : c.Members) cls.Add(make(&re));
        cls.Rebuild();
        EXPECT_EQ(cls.FCodeList.size(), c.Kept) << c.Name;
    }
}

TEST(ShorthandCodeTest, ClassMembersKeepTheirAnswersWhateverTheOrder) {
    testing::TTextFixture text(u"a5 -\u00E9");
    TRECharClassCode cls(text.RegExp(), false, {});
    // \d goes in before the \w that covers it, so if Rebuild drops or reorders members, the
    // answers below must still hold.
    cls.Add(Space()(text.RegExp()));
    cls.Add(Digit()(text.RegExp()));
    cls.Add(HSpace()(text.RegExp()));
    cls.Add(Word()(text.RegExp()));
    cls.Rebuild();
    // In order: a and 5 are word characters, the space is accepted by \s and \h, the hyphen by
    // none of the members, and e-acute by the Unicode \w.
    const bool expected[] = {true, true, true, false, true};
    // The text has five characters of one unit each, so the index steps from character to
    // character.
    for (int i = 0; i < 5; ++i) {
        int len = 0;
        EXPECT_EQ(cls.IsEqual(text.At(i), len), expected[i]) << i;
    }
}

TEST(ShorthandCodeTest, OverlapWithTheCodeThatFollows) {
    TVelRegExp re;  // no text: the optimiser asks before a subject exists
    struct Case {
        const char* Name;
        TCodeFactory Repeated;
        // Next is built with the engine declared above, which must therefore outlive the table.
        std::unique_ptr<TRECode> Next;
        bool Overlap;
    };
    // The first character of a literal decides: \d overlaps 1x because of the 1. Where the next
    // code is no character or literal, as with \w or $, the answer is true. In the folded cases
    // U+FF11 stands for a plain 1 too, which legacy \d accepts although it refuses the full-width
    // digit itself.
    Case cases[] = {
        {"\\R then LF", LineBreak(), std::make_unique<TRECharCode>(&re, u'\n', TREOptions{}), true},
        {"\\d then a", Digit(), std::make_unique<TRECharCode>(&re, u'a', TREOptions{}), false},
        {"\\d then 1x", Digit(),
         std::make_unique<TRELiteralCode>(&re, std::u16string(u"1x"), TREOptions{}), true},
        {"\\D then a", Digit(true), std::make_unique<TRECharCode>(&re, u'a', TREOptions{}), true},
        {"\\w then a space", Word(), std::make_unique<TRECharCode>(&re, u' ', TREOptions{}), false},
        {"\\s then a space", Space(), std::make_unique<TRECharCode>(&re, u' ', TREOptions{}), true},
        {"\\h then a tab", HSpace(), std::make_unique<TRECharCode>(&re, u'\t', TREOptions{}), true},
        {"\\v then a", VSpace(), std::make_unique<TRECharCode>(&re, u'a', TREOptions{}), false},
        {"\\H then a pair", HSpace(true), std::make_unique<TRECharCode>(&re, 0x1F600, TREOptions{}),
         true},
        {"\\d then \\w: not a literal", Digit(), Word()(&re), true},
        {"\\d then $", Digit(), std::make_unique<TRELineTailCode>(&re, TREOptions{}), true},
        // The following character is folded; what the text may hold there is
        // every character that folds to it.
        {"legacy \\d then (?w) full-width 1", Digit(false, kLegacy),
         std::make_unique<TRECharCode>(&re, 0xFF11, TREOptions{roIgnoreWidth}), true},
        {"legacy \\s then (?w) ideographic space", Space(false, kLegacy),
         std::make_unique<TRECharCode>(&re, 0x3000, TREOptions{roIgnoreWidth}), true},
        {"legacy \\w then (?w) full-width A", Word(false, kLegacy),
         std::make_unique<TRELiteralCode>(&re, std::u16string(u"\uFF21B"),
                                          TREOptions{roIgnoreWidth}),
         true},
    };
    for (Case& c : cases) {
        // Repeated is a factory and is built here for this one question, while Next already exists
        // and is only lent through get().
        EXPECT_EQ(c.Repeated(&re)->IsOverlap(c.Next.get()), c.Overlap) << c.Name;
    }
}

}  // namespace
}  // namespace matchwright::engine
