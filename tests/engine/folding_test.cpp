// Tests of case, width and kana folding, the comparisons built on it and the
// character predicates (engine/folding.h).
#include "folding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace matchwright::engine {
namespace {

const TRECompareOptions None{};
const TRECompareOptions Case{coIgnoreCase};
const TRECompareOptions Width{coIgnoreWidth};
const TRECompareOptions Kana{coIgnoreKana};
const TRECompareOptions All{coIgnoreCase, coIgnoreWidth, coIgnoreKana};

std::string Hex(const std::u16string& s) {
    std::string result;
    char buf[8];
    for (char16_t c : s) {
        std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(c));
        result += buf;
    }
    return result;
}

std::string Describe(TRECompareOptions o) {
    std::string s;
    if (o.Contains(coIgnoreCase)) s += "case ";
    if (o.Contains(coIgnoreWidth)) s += "width ";
    if (o.Contains(coIgnoreKana)) s += "kana ";
    return s.empty() ? "none" : s;
}

TEST(FoldingTest, GetCodePointDecodesPairsAndLoneSurrogates) {
    EXPECT_EQ(GetCodePoint(u"A"), U'A');
    EXPECT_EQ(GetCodePoint(u"\U00010400"), U'\U00010400');
    EXPECT_EQ(GetCodePoint(u"\U0010FFFF"), U'\U0010FFFF');
    // A lone high surrogate at the end combines with the terminating U+0000.
    const std::u16string lone(1, char16_t(0xD801));
    EXPECT_EQ(GetCodePoint(lone.c_str()), 0x10400u);
    // A lone low surrogate combines with whatever follows it.
    const std::u16string low = {char16_t(0xDC00), u'A'};
    EXPECT_EQ(GetCodePoint(low.c_str()), 0x10041u);
}

TEST(FoldingTest, UCS4ToUTF16String) {
    EXPECT_EQ(UCS4ToUTF16String(U"A\u3042\U00010400\U0010FFFF"), u"A\u3042\U00010400\U0010FFFF");
    // Beyond U+10FFFF there is no UTF-16 form.
    EXPECT_EQ(UCS4ToUTF16String(UCS4String{0x41, 0x110000, 0xFFFFFFFF}), u"A\uFFFD\uFFFD");
    EXPECT_EQ(UCS4ToUTF16String(U""), u"");
}

TEST(FoldingTest, GetFoldedCodePoint) {
    struct Row {
        std::u16string Text;
        TRECompareOptions Options;
        UCS4Char Expected;
        int Len;
    } cases[] = {
        {u"a", None, U'a', 1},
        {u"A", Case, U'a', 1},
        {u"a", Width, 0xFF41, 1},
        {u"A", All, 0xFF41, 1},
        {u"\uFF21", All, 0xFF41, 1},
        {u"\uFF41", Width, 0xFF41, 1},
        {u" ", Width, 0x3000, 1},
        {u"~", Width, 0xFF5E, 1},
        {u"\\", All, U'\\', 1},       // no full-width partner
        {u"\uFF3C", All, 0xFF3C, 1},  // nor is U+FF3C folded to it
        {u"\u3041", All, 0x30A1, 1},  // small hiragana a
        {u"\u3041", Kana, 0x30A1, 1},
        {u"\u3041", Width, 0x3041, 1},
        {u"\u3094", Kana, 0x30F4, 1},  // hiragana vu
        {u"\u309D", Kana, 0x30FD, 1},  // hiragana iteration mark
        {u"\u309B", All, 0x309B, 1},   // full-width sound marks stay
        {u"\u309C", All, 0x309C, 1},
        {u"\u30A2", Kana, 0x30A2, 1},         // katakana is already canonical
        {u"\uFF76\uFF9E", Width, 0x30AC, 2},  // ka + dakuten = ga
        {u"\uFF76\uFF9E", All, 0x30AC, 2},
        {u"\uFF76\uFF9E", Case, 0xFF76, 1},   // without width the mark is separate
        {u"\uFF71\uFF9E", Width, 0x30A2, 2},  // a absorbs the mark, unchanged
        {u"\uFF76", Width, 0x30AB, 1},
        {u"\uFF76x", Width, 0x30AB, 1},
        {u"\uFF8A\uFF9F", Width, 0x30D1, 2},  // ha + handakuten = pa
        {u"\uFF8A\uFF9E", Width, 0x30D0, 2},  // ha + dakuten = ba
        {u"\uFF73\uFF9E", Width, 0x30F4, 2},  // u + dakuten = vu
        {u"\uFF9C\uFF9E", Width, 0x30F7, 2},  // wa + dakuten = va
        {u"\uFF66\uFF9E", Width, 0x30FA, 2},  // wo + dakuten = vo
        {u"\uFF76\uFF9F", Width, 0x30AB, 2},  // ka has no semi-voiced form
        {u"\uFF61", Width, 0x3002, 1},
        {u"\uFF9E", Width, 0x3099, 1},
        {u"\uFF9E\uFF9E", Width, 0x3099, 2},
        // The simple case fold: Deseret, dotless i (its own), sharp s (no
        // simple fold), the three forms of DŽ, final sigma, Kelvin, long s.
        {u"\U00010400", Case, 0x10428, 2},
        {u"\U00010400", All, 0x10428, 2},
        {u"\u0131", Case, 0x0131, 1},
        {u"\u00DF", Case, 0xDF, 1},
        {u"\u01C4", Case, 0x01C6, 1},
        {u"\u01C5", Case, 0x01C6, 1},
        {u"\u03C2", Case, 0x03C3, 1},
        {u"\u212A", Case, U'k', 1},
        {u"\u017F", Case, U's', 1},
    };
    for (const Row& c : cases) {
        int len = -1;
        EXPECT_EQ(GetFoldedCodePoint(c.Text.c_str(), len, c.Options), c.Expected)
            << Hex(c.Text) << "/ " << Describe(c.Options);
        EXPECT_EQ(len, c.Len) << Hex(c.Text) << "/ " << Describe(c.Options);
    }
}

TEST(FoldingTest, ChangeCaseString) {
    EXPECT_EQ(ChangeCaseString(u"Ab\u00DF\u0130\u0131\u01C5", true), u"AB\u00DF\u0130I\u01C5");
    EXPECT_EQ(ChangeCaseString(u"Ab\u00DF\u0130\u0131\u01C5", false), u"ab\u00DFi\u0131\u01C5");
    EXPECT_EQ(ChangeCaseString(u"\U00010428x", true), u"\U00010400X");
    EXPECT_EQ(ChangeCaseString(u"\U00010400", false), u"\U00010428");
    // Lone surrogates are copied, not decoded with their neighbour.
    const std::u16string lone = {char16_t(0xD801), u'a', char16_t(0xDC28)};
    EXPECT_EQ(ChangeCaseString(lone, true),
              (std::u16string{char16_t(0xD801), u'A', char16_t(0xDC28)}));
    const std::u16string last(1, char16_t(0xD801));
    EXPECT_EQ(ChangeCaseString(last, true), last);
}

TEST(FoldingTest, WidthConversions) {
    struct Row {
        std::u16string Text, Full, Half;
    } cases[] = {
        {u"A ~\\", u"\uFF21\u3000\uFF5E\\", u"A ~\\"},
        {u"\uFF21\u3000\uFF5E\uFF3C\uFFE5", u"\uFF21\u3000\uFF5E\uFF3C\uFFE5", u"A ~\uFF3C\\"},
        {u"\uFF76\uFF9E\uFF77", u"\u30AC\u30AD", u"\uFF76\uFF9E\uFF77"},  // ｶﾞｷ, ガキ
        {u"\u30AC", u"\u30AC", u"\uFF76\uFF9E"},
        {u"\u30D1", u"\u30D1", u"\uFF8A\uFF9F"},
        {u"\u30F4\u30F7\u30FA", u"\u30F4\u30F7\u30FA", u"\uFF73\uFF9E\uFF9C\uFF9E\uFF66\uFF9E"},
        {u"\u30F8", u"\u30F8", u"\u30F0\uFF9E"},  // ヸ has no half-width base
        {u"\u30F9\u30FE", u"\u30F9\u30FE", u"\u30F1\uFF9E\u30FD\uFF9E"},
        {u"\u309B\u309C", u"\u3099\u309A", u"\uFF9E\uFF9F"},
        {u"\u3002\u300C\u300D\u3001\u30FB\u30FC", u"\u3002\u300C\u300D\u3001\u30FB\u30FC",
         u"\uFF61\uFF62\uFF63\uFF64\uFF65\uFF70"},
        {u"\uFF61\uFF62\uFF63\uFF64\uFF65\uFF70", u"\u3002\u300C\u300D\u3001\u30FB\u30FC",
         u"\uFF61\uFF62\uFF63\uFF64\uFF65\uFF70"},
        {u"\uFF71\uFF9E", u"\u30A2", u"\uFF71\uFF9E"},  // the mark is absorbed anyway
        {u"\uFF9E", u"\u3099", u"\uFF9E"},
        {u"\uFF76\uFF9E\uFF9E", u"\u30AC\u3099", u"\uFF76\uFF9E\uFF9E"},
        {u"\u3042\u30A0\u30EE\u30F5\u30FF", u"\u3042\u30A0\u30EE\u30F5\u30FF",
         u"\u3042\u30A0\u30EE\u30F5\u30FF"},  // no half-width forms
        {u"\U00010400", u"\U00010400", u"\U00010400"},
        {u"", u"", u""},
    };
    for (const Row& c : cases) {
        EXPECT_EQ(ToFullWidthString(c.Text), c.Full) << Hex(c.Text);
        EXPECT_EQ(ToHalfWidthString(c.Text), c.Half) << Hex(c.Text);
    }
}

// The full-width katakana that take a sound mark in half width, listed here
// independently of the tables: every other character of U+3001..U+30FF
// becomes at most one unit.
TEST(FoldingTest, HalfWidthKatakanaRoundTrip) {
    const std::u16string voiced =
        u"\u30AC\u30AE\u30B0\u30B2\u30B4\u30B6\u30B8\u30BA\u30BC\u30BE"  // ga..zo
        u"\u30C0\u30C2\u30C5\u30C7\u30C9\u30D0\u30D3\u30D6\u30D9\u30DC"  // da..bo
        u"\u30F4\u30F7\u30F8\u30F9\u30FA\u30FE";
    const std::u16string semiVoiced = u"\u30D1\u30D4\u30D7\u30DA\u30DD";  // pa..po
    for (char16_t c = 0x3001; c <= 0x30FF; ++c) {
        const std::u16string half = ToHalfWidthString(std::u16string(1, c));
        if (voiced.find(c) != std::u16string::npos) {
            ASSERT_EQ(half.size(), 2u) << Hex(half);
            EXPECT_EQ(half[1], 0xFF9E) << Hex(half);
        } else if (semiVoiced.find(c) != std::u16string::npos) {
            ASSERT_EQ(half.size(), 2u) << Hex(half);
            EXPECT_EQ(half[1], 0xFF9F) << Hex(half);
        } else {
            EXPECT_EQ(half.size(), 1u) << Hex(half);
        }
        // What gained a half-width form comes back whole, except the three
        // whose base is full width and the two spacing sound marks.
        if (half != std::u16string(1, c) && half[0] >= 0xFF61) {
            const std::u16string back = ToFullWidthString(half);
            if (c == 0x309B || c == 0x309C)
                EXPECT_EQ(back, std::u16string(1, char16_t(c - 2))) << Hex(half);
            else
                EXPECT_EQ(back, std::u16string(1, c)) << Hex(half);
        }
    }
    for (char16_t h = 0xFF61; h <= 0xFF9F; ++h) {
        const std::u16string s(1, h);
        EXPECT_EQ(ToHalfWidthString(ToFullWidthString(s)), s) << Hex(s);
    }
}

TEST(FoldingTest, KanaConversions) {
    EXPECT_EQ(ToKatakanaString(u"\u309D\u3094"), u"\u30FD\u30F4");  // ゝゔ -> ヽヴ
    EXPECT_EQ(ToHiraganaString(u"\u30F7"), u"\u30F7");              // ヷ has no hiragana
    EXPECT_EQ(ToKatakanaString(u"\u3041\u3096\u3097\u3099\u309B\u309F\u30A2"),
              u"\u30A1\u30F6\u3097\u3099\u309B\u309F\u30A2");
    EXPECT_EQ(ToHiraganaString(u"\u30A0\u30A1\u30F6\u30F7\u30FC\u30FD\u30FE\u30FF\u3042"),
              u"\u30A0\u3041\u3096\u30F7\u30FC\u309D\u309E\u30FF\u3042");
    // Half-width katakana are left to the width conversions.
    EXPECT_EQ(ToHiraganaString(u"\uFF71"), u"\uFF71");
    for (char16_t c = 0x3041; c <= 0x309F; ++c) {
        const std::u16string s(1, c);
        EXPECT_EQ(ToHiraganaString(ToKatakanaString(s)), s) << Hex(s);
    }
}

TEST(FoldingTest, CompareTextWithOptions) {
    struct Row {
        std::u16string A, B;
        int Count;
        TRECompareOptions Options;
        bool Equal;
    } cases[] = {
        {u"abc", u"abc", 3, None, true},
        {u"abc", u"abd", 3, None, false},
        {u"abc", u"abd", 2, None, true},
        {u"a", u"A", 1, None, false},
        {u"a", u"A", 1, Case, true},
        {u"Straße", u"STRASSE", 6, Case, false},  // no full case folding
        {u"\u03C2\u03C3", u"\u03A3\u03A3", 2, Case, true},
        {u"\U00010428", u"\U00010400", 2, Case, true},
        {u"\u0131", u"i", 1, Case, false},  // dotless i folds to nothing else
        {u"\u03C2", u"\u03A3", 1, Case, true},
        // U+0000 is a unit like any other, also in the ordinal comparison.
        {std::u16string(u"a\0b", 3), std::u16string(u"a\0c", 3), 3, None, false},
        {std::u16string(u"a\0b", 3), std::u16string(u"a\0b", 3), 3, None, true},
        {u"\u30AC", u"\uFF76\uFF9E", 1, Width, true},  // ガ against ｶﾞ
        {u"\uFF76\uFF9E", u"\u30AC", 2, Width, true},
        {u"\u30AC", u"\uFF76", 1, Width, false},
        {u"\u30AB", u"\uFF76", 1, Width, true},
        {u"\\", u"\uFF3C", 1, Width, false},
        {u"\\", u"\uFF3C", 1, All, false},
        {u"\u3042", u"\u30A2", 1, Kana, true},
        {u"\u30A2", u"\u3042", 1, Kana, true},
        {u"\u3042", u"\u30A2", 1, Width, false},
        {u"\u3042", u"\uFF71", 1, Width + Kana, true},  // あ against ｱ
        {u"\u3042", u"\uFF71", 1, Kana, false},
        {u"a\u304C", u"\uFF21\uFF76\uFF9E", 2, All, true},  // aが against Ａｶﾞ
        {u"\uFF41\u30AC", u"A\u304C", 2, All, true},
        {u"\uFF41\u30AC", u"A\u304C", 2, Width + Kana, false},
        {u"\u3099", u"\uFF9E", 1, Width, true},
        {u"", u"", 0, All, true},
    };
    for (const Row& c : cases) {
        EXPECT_EQ(CompareTextWithOptions(c.A.c_str(), c.B.c_str(), c.Count, c.Options) == 0,
                  c.Equal)
            << Hex(c.A) << "/ " << Hex(c.B) << "/ " << Describe(c.Options);
    }
}

TEST(FoldingTest, ComparisonSigns) {
    EXPECT_LT(CompareTextWithOptions(u"a", u"b", 1, None), 0);
    EXPECT_GT(CompareTextWithOptions(u"ab", u"aa", 2, None), 0);
    EXPECT_EQ(CompareTextIgnoreCase(u"aB", u"Ab", 2), 0);
    EXPECT_EQ(CompareTextIgnoreCase(u"a", u"B", 1), -1);
    EXPECT_EQ(CompareTextIgnoreCase(u"c", u"B", 1), 1);
    EXPECT_LT(CompareFoldedText(u"\u30A2", u"\u30A4", 1, Width), 0);
    EXPECT_EQ(CompareTextOrdinal(u"\uFFFF", u"a", 1), 0xFFFF - 'a');
}

// The folded comparison never reads the second run beyond its Count units:
// a half-width katakana with its sound mark is two units of B against one of
// A, so B runs out first. The buffers are exactly Count units and a
// terminator long, so a sanitizer build reports any read beyond.
TEST(FoldingTest, FoldedComparisonStaysInsideTheSecondRun) {
    const std::u16string text(u"\u30AC\0\0\0", 4);                   // ガ and U+0000s
    const std::vector<char16_t> capture = {0xFF76, 0xFF9E, 0x0000};  // ｶﾞ
    EXPECT_NE(CompareFoldedText(text.c_str(), capture.data(), 2, Width), 0);
    EXPECT_NE(CompareTextWithOptions(text.c_str(), capture.data(), 2, All), 0);
    // Matching U+0000s in A against B's terminator would walk past it.
    const std::u16string texts(u"\u30AC\u30AC\0\0\0", 5);
    const std::vector<char16_t> captures = {0xFF76, 0xFF9E, 0xFF76, 0xFF9E, 0x0000};
    EXPECT_NE(CompareFoldedText(texts.c_str(), captures.data(), 4, Width), 0);
    // Within its units B may cover more of them than A does.
    EXPECT_EQ(CompareFoldedText(texts.c_str(), captures.data(), 1, Width), 0);
}

TEST(FoldingTest, MatchFoldedTextComparesEveryCharacterAndCountsTextUnits) {
    struct Case {
        const char16_t* Text;
        int TextLen;  // the end the text may not be read past
        const char16_t* Pattern;
        TRECompareOptions Options;
        int Used;  // -1: different
    };
    const Case cases[] = {
        {u"\uFF76\uFF9EX", 3, u"\u30ACX", Width, 3},
        {u"\uFF76\uFF9EY", 3, u"\u30ACX", Width, -1},  // the X is compared too
        {u"\u30ACX", 2, u"\uFF76\uFF9EX", Width, 2},   // the pattern may be the longer
        {u"\uFF8A\uFF9F", 2, u"\u30D1", Width, 2},
        {u"\uFF76\uFF9E", 1, u"\u30AC", Width, -1},  // the mark lies past the text's end
        {u"\uFF76\uFF9E", 1, u"\u30AB", Width, 1},   // ... so the ka stands alone
        {u"\u30AC", 1, u"\u30AC\u30AC", Width, -1},  // the text ends first
        {u"\uFF76\uFF9Ex", 3, u"\u304CX", All, 3},
        {u"\u3042b", 2, u"\u30A2b", Kana, 2},
    };
    for (const Case& c : cases) {
        const std::u16string pattern(c.Pattern);
        EXPECT_EQ(MatchFoldedText(c.Text, c.Text + c.TextLen, pattern.c_str(),
                                  static_cast<int>(pattern.size()), c.Options),
                  c.Used)
            << Utf16ToUtf8(c.Text) << " against " << Utf16ToUtf8(pattern) << " "
            << Describe(c.Options);
    }
}

TEST(FoldingTest, FindTextWithOptions) {
    const std::u16string text = u"xx\uFF76\uFF9E\uFF77abAB";  // xxｶﾞｷabAB
    const PWideChar t = text.c_str();
    const int n = static_cast<int>(text.size());
    EXPECT_EQ(FindTextWithOptions(t, n, u"AB", None, 2), t + 7);
    EXPECT_EQ(FindTextWithOptions(t, n, u"AB", Case, 2), t + 5);
    EXPECT_EQ(FindTextWithOptions(t, n, u"\u30AD\uFF41", Width, 2), t + 4);    // キａ
    EXPECT_EQ(FindTextWithOptions(t, n, u"x\u30AC", Width, 2), t + 1);         // xガ
    EXPECT_EQ(FindTextWithOptions(t, n, u"x\u304C", Width + Kana, 2), t + 1);  // xが
    EXPECT_EQ(FindTextWithOptions(t, n, u"x\u304C", Width, 2), nullptr);
    EXPECT_EQ(FindTextWithOptions(t, n, u"\uFF21\uFF22", All, 2), t + 5);
    EXPECT_EQ(FindTextWithOptions(t, n - 1, u"AB", None, 2), nullptr);  // must fit whole
    EXPECT_EQ(FindTextWithOptions(t, n, u"", None, 0), t);
    EXPECT_EQ(FindTextWithOptions(t, 1, u"xx", None, 2), nullptr);
    EXPECT_EQ(FindTextWithOptions(t, 0, u"x", None, 1), nullptr);
    EXPECT_EQ(FindTextWithOptions(t, n, u"x", None, -1), nullptr);
}

TEST(FoldingTest, WordCharacters) {
    struct Row {
        UCS4Char Ch;
        bool Unicode, Legacy;
    } cases[] = {
        {U'a', true, true},       {U'Z', true, true},     {U'0', true, true},
        {U'_', true, true},       {U'-', false, false},   {U' ', false, false},
        {0x00E9, true, false},   // é
        {0x0663, true, false},   // Arabic-Indic three, Nd
        {0x0301, true, false},   // combining acute, Mn
        {0x203F, true, false},   // undertie, Pc
        {0x2160, false, false},  // Roman numeral one, Nl
        {0x00B2, false, false},  // superscript two, No
        {0x3042, true, false},    {0x10400, true, false}, {0x0378, false, false},
        {0x110000, false, false},
    };
    for (const Row& c : cases) {
        EXPECT_EQ(IsWordChar(c.Ch, false), c.Unicode) << std::hex << static_cast<unsigned>(c.Ch);
        EXPECT_EQ(IsWordChar(c.Ch, true), c.Legacy) << std::hex << static_cast<unsigned>(c.Ch);
    }
}

TEST(FoldingTest, PosixClasses) {
    struct Row {
        TREPosixClassKind Kind;
        std::vector<UCS4Char> In, Out;
    } cases[] = {
        {pckNone, {U'a', 0x0378}, {}},
        {pckAlnum, {U'a', 0x00E9, 0x0301, U'7', 0x0663}, {U'_', 0x2160, U' '}},
        {pckAlpha, {U'a', 0x3042, 0x0301}, {U'7', U'_'}},
        {pckAscii, {0x00, 0x7F}, {0x80, 0x3042}},
        {pckBlank, {0x09, U' ', 0x00A0, 0x3000, 0x180E}, {0x0A, 0x0B, 0x2028}},
        {pckCntrl, {0x00, 0x1F, 0x200B, 0x0378, 0xE000, 0xD800}, {U'a', U' '}},
        {pckDigit, {U'0', 0x0663}, {U'a', 0x2160, 0x00B2}},
        {pckGraph, {U'a', U'!', 0x200B, 0xE000}, {U' ', 0x09, 0x00A0, 0x00, 0x0378, 0xD800}},
        {pckLower, {U'a', 0x00DF}, {U'A', 0x01C5, 0x3042}},
        {pckPrint, {U'a', U' ', 0x09, 0x0A, 0x0085, 0x200B}, {0x00, 0x7F, 0x0378, 0xD800}},
        {pckUpper, {U'A', 0x0130}, {U'a', 0x01C5}},
        {pckPunct, {U'!', U'_', U'(', 0x3001}, {U'+', U'$', U'a'}},
        {pckSpace,
         {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x85, U' ', 0x00A0, 0x2028, 0x2029},
         {U'a', 0x200B}},
        {pckSpacePerl, {0x09, 0x0A, 0x0C, 0x0D, 0x85, U' ', 0x00A0, 0x2028}, {0x0B, U'a'}},
        {pckXdigit, {U'0', U'9', U'a', U'f', U'A', U'F'}, {U'g', U'G', 0xFF10, 0x0663}},
        {pckWord, {U'a', U'_', 0x00E9, 0x0663, 0x203F}, {U'-', 0x2160}},
        {pckAny, {U'a', 0x0378, 0x10FFFF}, {}},
        {pckAssigned, {U'a', 0x20BA, 0xE000, 0xD800}, {0x0378, 0x2066, 0x10FFFF, 0x110000}},
    };
    for (const Row& c : cases) {
        for (UCS4Char ch : c.In)
            EXPECT_TRUE(IsPosixClassChar(ch, c.Kind))
                << static_cast<int>(c.Kind) << " " << std::hex << static_cast<unsigned>(ch);
        for (UCS4Char ch : c.Out)
            EXPECT_FALSE(IsPosixClassChar(ch, c.Kind))
                << static_cast<int>(c.Kind) << " " << std::hex << static_cast<unsigned>(ch);
    }
    EXPECT_TRUE(IsAssignedChar(U'a'));
    EXPECT_FALSE(IsAssignedChar(0x0378));
}

}  // namespace
}  // namespace matchwright::engine
