// Case, width and kana folding over UTF-16 text, the text comparisons the
// codes and the quick searcher use, and the character predicates of the
// shorthand, POSIX and word codes. Interface: folding.h.
//
// The width and kana tables are fixed and hold characters of the Basic
// Multilingual Plane only; case mapping and categories come from the
// property tables of the unicode library.
#include "folding.h"

#include <array>

#include "unicodeprop.h"
#include "utf16.h"

namespace matchwright::engine {

namespace {

constexpr char16_t VoicedSoundMark = 0xFF9E;      // half-width dakuten
constexpr char16_t SemiVoicedSoundMark = 0xFF9F;  // half-width handakuten

// Table 1: ASCII U+0020..U+007E to full width. The backslash has no
// full-width partner here (U+FF3C is not folded to it, nor it to U+FF3C).
constexpr char16_t AsciiToFullWidth(char16_t C) {
    if (C == 0x20) return 0x3000;
    if (C == 0x5C) return C;
    return static_cast<char16_t>(C + 0xFEE0);
}

// Table 2: full width U+FF01..U+FF5E back to ASCII, plus the ideographic
// space and the full-width yen sign.
constexpr char16_t FullWidthToAscii(char16_t C) {
    if (C == 0x3000) return 0x20;
    if (C == 0xFFE5) return 0x5C;
    if (C == 0xFF3C) return C;
    return static_cast<char16_t>(C - 0xFEE0);
}

// Table 3: the three full-width forms of each half-width katakana
// U+FF61..U+FF9F; the voiced form is used before U+FF9E, the semi-voiced
// form before U+FF9F.
struct THalfWidthKana {
    char16_t Plain;
    char16_t Voiced;
    char16_t SemiVoiced;
};

constexpr char16_t FirstHalfWidthKana = 0xFF61;
constexpr char16_t LastHalfWidthKana = 0xFF9F;
constexpr int HalfWidthKanaCount = LastHalfWidthKana - FirstHalfWidthKana + 1;

// The compatibility (narrow) equivalents of U+FF61..U+FF9F.
constexpr char16_t HalfWidthKanaPlain[HalfWidthKanaCount] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3,  // FF61..FF68
    0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC,  // FF69..FF70
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF,  // FF71..FF78
    0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF,  // FF79..FF80
    0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD,  // FF81..FF88
    0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF,  // FF89..FF90
    0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA,  // FF91..FF98
    0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x3099, 0x309A,          // FF99..FF9F
};

constexpr std::array<THalfWidthKana, HalfWidthKanaCount> HalfWidthKanaTable = [] {
    std::array<THalfWidthKana, HalfWidthKanaCount> table{};
    for (int i = 0; i < HalfWidthKanaCount; ++i) {
        const char16_t half = static_cast<char16_t>(FirstHalfWidthKana + i);
        const char16_t plain = HalfWidthKanaPlain[i];
        THalfWidthKana& entry = table[i];
        entry = {plain, plain, plain};
        if ((half >= 0xFF76 && half <= 0xFF84) || (half >= 0xFF8A && half <= 0xFF8E))
            entry.Voiced = static_cast<char16_t>(plain + 1);
        if (half >= 0xFF8A && half <= 0xFF8E) entry.SemiVoiced = static_cast<char16_t>(plain + 2);
        if (half == 0xFF73) entry.Voiced = 0x30F4;  // VU
        if (half == 0xFF9C) entry.Voiced = 0x30F7;  // VA
        if (half == 0xFF66) entry.Voiced = 0x30FA;  // VO
    }
    return table;
}();

constexpr const THalfWidthKana& HalfWidthKana(char16_t C) {
    return HalfWidthKanaTable[C - FirstHalfWidthKana];
}

static_assert(HalfWidthKana(0xFF76).Voiced == 0x30AC);      // KA + dakuten = GA
static_assert(HalfWidthKana(0xFF8A).SemiVoiced == 0x30D1);  // HA + handakuten = PA
static_assert(HalfWidthKana(0xFF71).Voiced == 0x30A2);      // A has no voiced form

// Table 4: full-width U+3000..U+30FF to half width, one or two units (the
// second, when present, a sound mark or nothing: 0).
struct THalfWidthForm {
    char16_t First;
    char16_t Second;
};

constexpr char16_t FirstFullWidthKana = 0x3000;
constexpr char16_t LastFullWidthKana = 0x30FF;

constexpr std::array<THalfWidthForm, 0x100> FullToHalfWidthTable = [] {
    std::array<THalfWidthForm, 0x100> table{};
    for (int i = 0; i < 0x100; ++i) table[i] = {static_cast<char16_t>(FirstFullWidthKana + i), 0};
    for (int i = 0; i < HalfWidthKanaCount; ++i) {
        const char16_t half = static_cast<char16_t>(FirstHalfWidthKana + i);
        const THalfWidthKana& forms = HalfWidthKanaTable[i];
        table[forms.Plain - FirstFullWidthKana] = {half, 0};
        if (forms.Voiced != forms.Plain)
            table[forms.Voiced - FirstFullWidthKana] = {half, VoicedSoundMark};
        if (forms.SemiVoiced != forms.Plain)
            table[forms.SemiVoiced - FirstFullWidthKana] = {half, SemiVoicedSoundMark};
    }
    table[0x0000] = {0x0020, 0};
    table[0x009B] = {VoicedSoundMark, 0};
    table[0x009C] = {SemiVoicedSoundMark, 0};
    // No half-width forms of their own: the full-width base with a sound mark.
    table[0x00F8] = {0x30F0, VoicedSoundMark};
    table[0x00F9] = {0x30F1, VoicedSoundMark};
    table[0x00FE] = {0x30FD, VoicedSoundMark};
    return table;
}();

constexpr const THalfWidthForm& FullToHalfWidth(char16_t C) {
    return FullToHalfWidthTable[C - FirstFullWidthKana];
}

static_assert(FullToHalfWidth(0x30AC).First == 0xFF76 && FullToHalfWidth(0x30AC).Second == 0xFF9E);
static_assert(FullToHalfWidth(0x30F4).First == 0xFF73 && FullToHalfWidth(0x30F4).Second == 0xFF9E);
static_assert(FullToHalfWidth(0x30A0).First == 0x30A0 && FullToHalfWidth(0x30A0).Second == 0);

// Table 5: hiragana <-> katakana over U+3041..U+30FF; the table is its own
// inverse, so the direction follows from which half the caller hands over.
constexpr char16_t SwapKana(char16_t C) {
    if ((C >= 0x3041 && C <= 0x3096) || C == 0x309D || C == 0x309E) return C + 0x60;
    if ((C >= 0x30A1 && C <= 0x30F6) || C == 0x30FD || C == 0x30FE) return C - 0x60;
    return C;
}

constexpr bool IsHiraganaRange(char32_t C) {
    return C >= 0x3041 && C <= 0x309F;
}
constexpr bool IsKatakanaRange(char32_t C) {
    return C >= 0x30A0 && C <= 0x30FF;
}

bool IsSpaceLike(UCS4Char Ch) {
    return (Ch >= 0x0009 && Ch <= 0x000D) || Ch == 0x0085 ||
           unicode::MajorCategory(unicode::GetCategoryProperty(Ch)) == unicode::upZ;
}

}  // namespace

UCS4Char GetCodePoint(PWideChar P) {
    const char16_t first = P[0];
    if (!IsSurrogate(first)) return first;
    // Reads P[1] even when it is not a low surrogate; see the lookahead note
    // in folding.h. The result never exceeds U+10FFFF.
    return ((static_cast<UCS4Char>(first & 0x3FF)) << 10) + (P[1] & 0x3FF) + 0x10000;
}

std::u16string UCS4ToUTF16String(const UCS4String& A) {
    std::u16string result;
    result.reserve(A.size());
    for (UCS4Char ch : A) AppendCodePoint(result, ch);
    return result;
}

UCS4Char GetFoldedCodePoint(PWideChar P, int& Len, TRECompareOptions AOptions) {
    UCS4Char ch = GetCodePoint(P);
    Len = IsSurrogate(P[0]) ? 2 : 1;
    if (AOptions.Contains(coIgnoreCase)) ch = unicode::SimpleCaseFold(ch);
    if (AOptions.Contains(coIgnoreWidth)) {
        if (ch >= 0x20 && ch <= 0x7E) {
            ch = AsciiToFullWidth(static_cast<char16_t>(ch));
        } else if (ch >= FirstHalfWidthKana && ch <= LastHalfWidthKana) {
            // A sound mark after any character of the range is absorbed, also
            // where it changes nothing; P[1] is the lookahead unit.
            const THalfWidthKana& forms = HalfWidthKana(static_cast<char16_t>(ch));
            if (P[1] == VoicedSoundMark) {
                ch = forms.Voiced;
                Len = 2;
            } else if (P[1] == SemiVoicedSoundMark) {
                ch = forms.SemiVoiced;
                Len = 2;
            } else {
                ch = forms.Plain;
            }
        }
    }
    if (AOptions.Contains(coIgnoreKana) && IsHiraganaRange(P[0]))
        ch = SwapKana(static_cast<char16_t>(ch));
    return ch;
}

std::u16string ChangeCaseString(const std::u16string& S, bool AUpper) {
    std::u16string result;
    result.reserve(S.size());
    for (std::size_t i = 0; i < S.size(); ++i) {
        UCS4Char ch = S[i];
        // Only a whole pair is decoded: a lone surrogate is copied as it is,
        // so the result never gains units the input did not have.
        if (IsHighSurrogate(ch) && i + 1 < S.size() && IsLowSurrogate(S[i + 1])) {
            ch = GetCodePoint(&S[i]);
            ++i;
        }
        AppendCodePoint(result,
                        AUpper ? unicode::ToUpperCodePoint(ch) : unicode::ToLowerCodePoint(ch));
    }
    return result;
}

std::u16string ToFullWidthString(const std::u16string& S) {
    std::u16string result;
    result.reserve(S.size());
    for (std::size_t i = 0; i < S.size(); ++i) {
        const char16_t c = S[i];
        if (c >= 0x20 && c <= 0x7E) {
            result.push_back(AsciiToFullWidth(c));
        } else if (c >= FirstHalfWidthKana && c <= LastHalfWidthKana) {
            const THalfWidthKana& forms = HalfWidthKana(c);
            const char16_t next = i + 1 < S.size() ? S[i + 1] : 0;
            if (next == VoicedSoundMark) {
                result.push_back(forms.Voiced);
                ++i;
            } else if (next == SemiVoicedSoundMark) {
                result.push_back(forms.SemiVoiced);
                ++i;
            } else {
                result.push_back(forms.Plain);
            }
        } else if (c == 0x309B) {
            result.push_back(0x3099);
        } else if (c == 0x309C) {
            result.push_back(0x309A);
        } else {
            result.push_back(c);
        }
    }
    return result;
}

std::u16string ToHalfWidthString(const std::u16string& S) {
    std::u16string result;
    result.reserve(S.size());
    for (const char16_t c : S) {
        if (c == 0x3000 || c == 0xFFE5 || (c >= 0xFF01 && c <= 0xFF5E)) {
            result.push_back(FullWidthToAscii(c));
        } else if (c > FirstFullWidthKana && c <= LastFullWidthKana) {
            const THalfWidthForm& form = FullToHalfWidth(c);
            result.push_back(form.First);
            if (form.Second != 0) result.push_back(form.Second);
        } else {
            result.push_back(c);
        }
    }
    return result;
}

std::u16string ToHiraganaString(const std::u16string& S) {
    std::u16string result(S);
    for (char16_t& c : result)
        if (IsKatakanaRange(c)) c = SwapKana(c);
    return result;
}

std::u16string ToKatakanaString(const std::u16string& S) {
    std::u16string result(S);
    for (char16_t& c : result)
        if (IsHiraganaRange(c)) c = SwapKana(c);
    return result;
}

int CompareFoldedText(PWideChar P1, PWideChar P2, int Count, TRECompareOptions AOptions) {
    int used1 = 0;
    int used2 = 0;
    while (used1 < Count) {
        // P2 holds Count units; going on would read past its end (its
        // terminator could even match a U+0000 in P1).
        if (used2 >= Count) return 1;
        int len1 = 0;
        int len2 = 0;
        const UCS4Char c1 = GetFoldedCodePoint(P1 + used1, len1, AOptions);
        const UCS4Char c2 = GetFoldedCodePoint(P2 + used2, len2, AOptions);
        if (c1 != c2) return static_cast<int>(c1) - static_cast<int>(c2);
        used1 += len1;
        used2 += len2;
    }
    return 0;
}

namespace {

// The folded character at P, reading nothing at or after AEnd (P < AEnd): a
// half-width katakana just before AEnd is taken without the mark behind it.
UCS4Char FoldedWithin(PWideChar P, PWideChar AEnd, int& Len, TRECompareOptions AOptions) {
    const UCS4Char c = GetFoldedCodePoint(P, Len, AOptions);
    if (Len <= AEnd - P) return c;
    const char16_t alone[2] = {P[0], 0};
    const UCS4Char single = GetFoldedCodePoint(alone, Len, AOptions);
    Len = 1;
    return single;
}

}  // namespace

int MatchFoldedText(PWideChar AText, PWideChar ATextEnd, PWideChar APattern, int APatternLen,
                    TRECompareOptions AOptions) {
    const PWideChar patternEnd = APattern + APatternLen;
    int used = 0;
    for (PWideChar p = APattern; p < patternEnd;) {
        if (AText + used >= ATextEnd) return -1;
        int textLen = 1;
        int patternLen = 1;
        if (FoldedWithin(AText + used, ATextEnd, textLen, AOptions) !=
            FoldedWithin(p, patternEnd, patternLen, AOptions))
            return -1;
        used += textLen;
        p += patternLen;
    }
    return used;
}

int CompareTextIgnoreCase(PWideChar P1, PWideChar P2, int Count) {
    for (int i = 0; i < Count;) {
        UCS4Char c1 = P1[i];
        UCS4Char c2 = P2[i];
        int len = 1;
        if (i + 1 < Count && IsHighSurrogate(c1) && IsHighSurrogate(c2) &&
            IsLowSurrogate(P1[i + 1]) && IsLowSurrogate(P2[i + 1])) {
            c1 = GetCodePoint(P1 + i);
            c2 = GetCodePoint(P2 + i);
            len = 2;
        }
        c1 = unicode::SimpleCaseFold(c1);
        c2 = unicode::SimpleCaseFold(c2);
        if (c1 != c2) return c1 < c2 ? -1 : 1;
        i += len;
    }
    return 0;
}

int CompareTextOrdinal(PWideChar P1, PWideChar P2, int Count) {
    for (int i = 0; i < Count; ++i)
        if (P1[i] != P2[i]) return static_cast<int>(P1[i]) - static_cast<int>(P2[i]);
    return 0;
}

int CompareTextWithOptions(PWideChar P1, PWideChar P2, int Count, TRECompareOptions AOptions) {
    if (AOptions.Contains(coIgnoreWidth) || AOptions.Contains(coIgnoreKana))
        return CompareFoldedText(P1, P2, Count, AOptions);
    if (AOptions.Contains(coIgnoreCase)) return CompareTextIgnoreCase(P1, P2, Count);
    if (Count == 1) return static_cast<int>(P1[0]) - static_cast<int>(P2[0]);
    return CompareTextOrdinal(P1, P2, Count);
}

PWideChar FindTextWithOptions(PWideChar Text, int Count, PWideChar Pattern,
                              TRECompareOptions AOptions, int PatternLen) {
    if (Text == nullptr || PatternLen < 0 || Count < PatternLen) return nullptr;
    if (PatternLen > 0 && Pattern == nullptr) return nullptr;
    for (int i = 0; i <= Count - PatternLen; ++i)
        if (CompareTextWithOptions(Text + i, Pattern, PatternLen, AOptions) == 0) return Text + i;
    return nullptr;
}

bool IsWordChar(UCS4Char Ch, bool ALegacy) {
    if (ALegacy)
        return (Ch >= u'A' && Ch <= u'Z') || (Ch >= u'a' && Ch <= u'z') ||
               (Ch >= u'0' && Ch <= u'9') || Ch == u'_';
    const unicode::TUnicodeProperty category = unicode::GetCategoryProperty(Ch);
    const unicode::TUnicodeProperty major = unicode::MajorCategory(category);
    return major == unicode::upL || major == unicode::upM || category == unicode::upNd ||
           category == unicode::upPc;
}

bool IsPosixClassChar(UCS4Char Ch, TREPosixClassKind AKind) {
    using namespace matchwright::unicode;
    const TUnicodeProperty category = GetCategoryProperty(Ch);
    const TUnicodeProperty major = MajorCategory(category);
    const bool controlOrUnassigned = category == upCc || category == upCn || category == upCs;
    switch (AKind) {
        case pckNone: return true;
        case pckAlnum: return major == upL || major == upM || category == upNd;
        case pckAlpha: return major == upL || major == upM;
        case pckAscii: return Ch <= 0x7F;
        case pckBlank: return Ch == 0x09 || category == upZs;
        case pckCntrl: return major == upC;
        case pckDigit: return category == upNd;
        case pckGraph: return !IsSpaceLike(Ch) && !controlOrUnassigned;
        case pckLower: return category == upLl;
        case pckPrint: return IsSpaceLike(Ch) || !controlOrUnassigned;
        case pckUpper: return category == upLu;
        case pckPunct: return major == upP;
        case pckSpace: return IsSpaceLike(Ch);
        case pckSpacePerl:
            return Ch == 0x09 || Ch == 0x0A || Ch == 0x0C || Ch == 0x0D || Ch == 0x85 ||
                   major == upZ;
        case pckXdigit:
            return (Ch >= u'0' && Ch <= u'9') || (Ch >= u'A' && Ch <= u'F') ||
                   (Ch >= u'a' && Ch <= u'f');
        case pckWord: return IsWordChar(Ch, false);
        case pckAny: return true;
        case pckAssigned: return IsAssignedChar(Ch);
    }
    return false;
}

bool IsAssignedChar(UCS4Char Ch) {
    return unicode::GetCategoryProperty(Ch) != unicode::upCn;
}

}  // namespace matchwright::engine
