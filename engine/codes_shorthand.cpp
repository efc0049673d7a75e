// The shorthand class codes \w \d \s \h \v (and their negations) and \R;
// declared in codes.h.
//
// The word, digit and space codes decode one character (a surrogate pair
// counts as one, but never across the region end) and test it against the
// legacy ASCII set or the Unicode categories; the horizontal and vertical
// space codes and \R look at single units. Below U+0080 the legacy and the
// Unicode sets agree, which the fast paths use.
#include "codes.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

using unicode::GetCategoryProperty;
using unicode::TUnicodeProperty;

// The set ignores FLegacy because both sets agree here; the one caller, TREWordCharCode::Accepts,
// sends in values below 0x80 and leaves the rest to IsWordChar.
bool IsAsciiWord(UCS4Char Ch) {
    return (Ch >= u'0' && Ch <= u'9') || (Ch >= u'A' && Ch <= u'Z') || (Ch >= u'a' && Ch <= u'z') ||
           Ch == u'_';
}

// U+000B is in neither the legacy nor the Unicode set, although IsVerticalSpace accepts it, so \v
// is not a subset of \s.
bool IsSpaceUnit(UCS4Char Ch, bool ALegacy) {
    if (Ch == 0x09 || Ch == 0x0A || Ch == 0x0C || Ch == 0x0D) return true;
    // The legacy set ends here: U+0085 and U+00A0 are not spaces under it, while the Unicode path
    // takes the first by value and the second by its category.
    if (ALegacy) return Ch == 0x20;
    if (Ch == 0x20 || Ch == 0x85) return true;
    // The ASCII spaces have all been answered above, so the rest of ASCII can be refused without a
    // category lookup.
    if (Ch < 0x80) return false;
    const TUnicodeProperty cat = GetCategoryProperty(Ch);
    return cat == TUnicodeProperty::upZs || cat == TUnicodeProperty::upZl ||
           cat == TUnicodeProperty::upZp;
}

// The set is fixed by value and consults neither the legacy option nor the category table, so the
// membership of U+180E does not depend on how that table classifies it. Every member fits in one
// UTF-16 unit, which is why a char16_t is enough.
bool IsHorizontalSpace(char16_t C) {
    return C == 0x09 || C == 0x20 || C == 0xA0 || C == 0x1680 || C == 0x180E ||
           (C >= 0x2000 && C <= 0x200A) || C == 0x202F || C == 0x205F || C == 0x3000;
}

bool IsVerticalSpace(char16_t C) {
    return (C >= 0x0A && C <= 0x0D) || C == 0x85 || C == 0x2028 || C == 0x2029;
}

// The kinds of CompareCode's table: word, digit, space, horizontal space,
// vertical space; 5 for any other code.
int ShorthandKind(const TRECode* ACode) {
    // These numbers index both dimensions of kTable, and the CompareCode methods pass the same
    // ones as literals for their own row. Renumbering a kind means changing the table and those
    // literals together.
    if (As<TREWordCharCode>(ACode)) return 0;
    if (As<TREDigitCharCode>(ACode)) return 1;
    if (As<TRESpaceCharCode>(ACode)) return 2;
    if (As<TREHorizontalSpaceCharCode>(ACode)) return 3;
    if (As<TREVerticalSpaceCharCode>(ACode)) return 4;
    return 5;
}

// Only the class of the two codes counts, not FNegative or FLegacy: \d against \D reads
// kTable[1][1] and gives 0, while \w against \d reads kTable[0][1] and gives -1. Kind 5 lands in
// the sixth column, so a code of another type still has an entry.
int CompareShorthand(int AOwnKind, const TRECode* Dest) {
    // Rows: this code; columns: Dest.
    static constexpr int kTable[5][6] = {
        {0, -1, -1, -1, -1, -1},  // word
        {1, 0, -1, -1, -1, -1},   // digit
        {1, 1, 0, 1, 1, 1},       // space
        {1, 1, -1, 0, 1, 1},      // horizontal space
        {1, 1, -1, 1, 0, 1},      // vertical space
    };
    return kTable[AOwnKind][ShorthandKind(Dest)];
}

// IsEqual of the word, digit and space codes: one character, accepted by
// AAccepts.
template <typename TCode>
bool MatchOneChar(const TCode& ACode, PWideChar AStr, int& Len) {
    // Cleared before the first exit, so that a failed match reports length 0.
    Len = 0;
    const PWideChar end = ACode.FRegExp->FMatchEndP;
    // A negated code needs a character too: at the region end \W fails just as \w does.
    if (AStr >= end) return false;
    int units = 1;
    const UCS4Char ch = DecodeInRegion(AStr, end, units);
    if (!ACode.Accepts(ch)) return false;
    // The length is in UTF-16 units, not characters, so a surrogate pair inside the region gives
    // 2.
    Len = units;
    return true;
}

// Span of the word, digit and space codes: MatchOneChar over a run.
template <typename TCode>
PWideChar SpanChars(const TCode& ACode, PWideChar AStr, int AMax, int& ACount) {
    const PWideChar end = ACode.FRegExp->FMatchEndP;
    int count = 0;
    // AMax limits characters while AStr moves by units, so the distance covered can exceed ACount:
    // two surrogate pairs give ACount 2 but move the pointer by 4. With AMax 0 or AStr at the end
    // nothing is read and AStr comes back unchanged.
    while (count < AMax && AStr < end) {
        int units = 1;
        // The break comes before the advance, so the returned pointer stands on the first refused
        // character. For \w over "ab-" with AMax 5 that is the hyphen, with ACount 2.
        if (!ACode.Accepts(DecodeInRegion(AStr, end, units))) break;
        AStr += units;
        ++count;
    }
    ACount = count;
    return AStr;
}

// IsEqual of the horizontal and vertical space codes: one unit.
bool MatchOneUnit(const TRECode& ACode, bool (*AIsMember)(char16_t), bool ANegative, PWideChar AStr,
                  int& Len) {
    Len = 0;
    if (AStr >= ACode.FRegExp->FMatchEndP) return false;
    // Equality means refusal for both polarities: \h on a letter compares false with false, \H on
    // a tab compares true with true.
    if (AIsMember(*AStr) == ANegative) return false;
    Len = 1;
    return true;
}

// A character code that the shorthand accepts, for IsInclude.
template <typename TCode>
bool IncludesCharCode(const TCode& ACode, const TRECode* AOther) {
    // A code of another type gives a null pointer here and so the answer false, which means that
    // inclusion is not established.
    auto c = As<TRECharCode>(AOther);
    return c != nullptr && ACode.Accepts(c->GetWChar());
}

}  // namespace

// ---------------------------------------------------------------------------
// TREWordCharCode

TREWordCharCode::TREWordCharCode(TVelRegExp* ARegExp, TREOptions AOptions, bool ANegative)
    : TRECode(ARegExp, ckWordChar),
      FOptions(AOptions),
      FNegative(ANegative),
      FLegacy(AOptions.Contains(roDefinedCharClassLegacy)) {}

// The comparison with FNegative inverts the answer for \W: an underscore is a word character, so
// \w accepts it and \W does not.
bool TREWordCharCode::Accepts(UCS4Char Ch) const {
    const bool word = Ch < 0x80 ? IsAsciiWord(Ch) : IsWordChar(Ch, FLegacy);
    return word != FNegative;
}

// The result is 0 for a match and 1 for anything else, including the region end; it is never
// negative and so gives no ordering of the text.
int TREWordCharCode::Compare(PWideChar AStr) const {
    int len = 0;
    return IsEqual(AStr, len) ? 0 : 1;
}

int TREWordCharCode::CompareCode(const TRECode* Source) const {
    return CompareShorthand(0, Source);
}

bool TREWordCharCode::IsEqual(PWideChar AStr, int& Len) const {
    return MatchOneChar(*this, AStr, Len);
}

PWideChar TREWordCharCode::Span(PWideChar AStr, int AMax, int& ACount) const {
    return SpanChars(*this, AStr, AMax, ACount);
}

bool TREWordCharCode::IsInclude(const TRECode* ACode) const {
    if (auto w = As<TREWordCharCode>(ACode)) return w->FNegative == FNegative;
    // Every digit is a word character, so \w includes \d. The negated pair does not follow: \D
    // accepts the letter a, which \W refuses.
    if (auto d = As<TREDigitCharCode>(ACode)) return !FNegative && !d->FNegative;
    return IncludesCharCode(*this, ACode);
}

bool TREWordCharCode::IsOverlap(const TRECode* ACode) const {
    return OverlapsFirstChar(*this, ACode);
}

// ---------------------------------------------------------------------------
// TREDigitCharCode

TREDigitCharCode::TREDigitCharCode(TVelRegExp* ARegExp, TREOptions AOptions, bool ANegative)
    : TRECode(ARegExp, ckDigitChar),
      FOptions(AOptions),
      FNegative(ANegative),
      FLegacy(AOptions.Contains(roDefinedCharClassLegacy)) {}

bool TREDigitCharCode::Accepts(UCS4Char Ch) const {
    bool digit;
    // The legacy option keeps the ASCII range for all characters. U+0661, a decimal digit in
    // Unicode, is therefore accepted by \d without the option and by \D with it.
    if (Ch < 0x80 || FLegacy)
        digit = Ch >= u'0' && Ch <= u'9';
    else
        digit = GetCategoryProperty(Ch) == TUnicodeProperty::upNd;
    return digit != FNegative;
}

int TREDigitCharCode::Compare(PWideChar AStr) const {
    int len = 0;
    return IsEqual(AStr, len) ? 0 : 1;
}

int TREDigitCharCode::CompareCode(const TRECode* Source) const {
    return CompareShorthand(1, Source);
}

bool TREDigitCharCode::IsEqual(PWideChar AStr, int& Len) const {
    return MatchOneChar(*this, AStr, Len);
}

PWideChar TREDigitCharCode::Span(PWideChar AStr, int AMax, int& ACount) const {
    return SpanChars(*this, AStr, AMax, ACount);
}

bool TREDigitCharCode::IsInclude(const TRECode* ACode) const {
    // Only \D is reported as including \D; \d does not claim \d.
    if (auto d = As<TREDigitCharCode>(ACode)) return FNegative && d->FNegative;
    // Word and space codes also arrive here and give false, since they are not character codes.
    return IncludesCharCode(*this, ACode);
}

bool TREDigitCharCode::IsOverlap(const TRECode* ACode) const {
    return OverlapsFirstChar(*this, ACode);
}

// ---------------------------------------------------------------------------
// TRESpaceCharCode

TRESpaceCharCode::TRESpaceCharCode(TVelRegExp* ARegExp, TREOptions AOptions, bool ANegative)
    : TRECode(ARegExp, ckSpaceChar),
      FOptions(AOptions),
      FNegative(ANegative),
      FLegacy(AOptions.Contains(roDefinedCharClassLegacy)) {}

bool TRESpaceCharCode::Accepts(UCS4Char Ch) const {
    return IsSpaceUnit(Ch, FLegacy) != FNegative;
}

int TRESpaceCharCode::Compare(PWideChar AStr) const {
    int len = 0;
    return IsEqual(AStr, len) ? 0 : 1;
}

int TRESpaceCharCode::CompareCode(const TRECode* Source) const {
    return CompareShorthand(2, Source);
}

bool TRESpaceCharCode::IsEqual(PWideChar AStr, int& Len) const {
    return MatchOneChar(*this, AStr, Len);
}

PWideChar TRESpaceCharCode::Span(PWideChar AStr, int AMax, int& ACount) const {
    return SpanChars(*this, AStr, AMax, ACount);
}

bool TRESpaceCharCode::IsInclude(const TRECode* ACode) const {
    if (auto s = As<TRESpaceCharCode>(ACode)) return s->FNegative == FNegative;
    // \h and \v are not reported as included, and neither is a subset in general: \h accepts
    // U+00A0, which the legacy \s refuses, and \v accepts U+000B.
    return IncludesCharCode(*this, ACode);
}

bool TRESpaceCharCode::IsOverlap(const TRECode* ACode) const {
    return OverlapsFirstChar(*this, ACode);
}

// ---------------------------------------------------------------------------
// TREHorizontalSpaceCharCode

TREHorizontalSpaceCharCode::TREHorizontalSpaceCharCode(TVelRegExp* ARegExp, bool ANegative)
    : TRECode(ARegExp, ckHorizontalSpaceChar), FNegative(ANegative) {}

int TREHorizontalSpaceCharCode::Compare(PWideChar AStr) const {
    int len = 0;
    return IsEqual(AStr, len) ? 0 : 1;
}

int TREHorizontalSpaceCharCode::CompareCode(const TRECode* Source) const {
    return CompareShorthand(3, Source);
}

bool TREHorizontalSpaceCharCode::IsEqual(PWideChar AStr, int& Len) const {
    return MatchOneUnit(*this, IsHorizontalSpace, FNegative, AStr, Len);
}

// Unlike the word, digit and space codes, this one does not test character codes: even a tab gives
// false for \h. Only the same class with the same polarity counts as included.
bool TREHorizontalSpaceCharCode::IsInclude(const TRECode* ACode) const {
    auto h = As<TREHorizontalSpaceCharCode>(ACode);
    return h != nullptr && h->FNegative == FNegative;
}

bool TREHorizontalSpaceCharCode::IsOverlap(const TRECode* ACode) const {
    return OverlapsFirstChar(*this, ACode);
}

// ---------------------------------------------------------------------------
// TREVerticalSpaceCharCode

TREVerticalSpaceCharCode::TREVerticalSpaceCharCode(TVelRegExp* ARegExp, bool ANegative)
    : TRECode(ARegExp, ckVerticalSpaceChar), FNegative(ANegative) {}

int TREVerticalSpaceCharCode::Compare(PWideChar AStr) const {
    int len = 0;
    return IsEqual(AStr, len) ? 0 : 1;
}

int TREVerticalSpaceCharCode::CompareCode(const TRECode* Source) const {
    return CompareShorthand(4, Source);
}

bool TREVerticalSpaceCharCode::IsEqual(PWideChar AStr, int& Len) const {
    return MatchOneUnit(*this, IsVerticalSpace, FNegative, AStr, Len);
}

bool TREVerticalSpaceCharCode::IsInclude(const TRECode* ACode) const {
    auto v = As<TREVerticalSpaceCharCode>(ACode);
    return v != nullptr && v->FNegative == FNegative;
}

bool TREVerticalSpaceCharCode::IsOverlap(const TRECode* ACode) const {
    return OverlapsFirstChar(*this, ACode);
}

// ---------------------------------------------------------------------------
// TRELineBreakCharCode

bool TRELineBreakCharCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    const PWideChar end = FRegExp->FMatchEndP;
    if (AStr >= end) return false;
    // CR is handled before the general test because it alone can start a two-unit break.
    if (*AStr == 0x0D) {
        // The bound is checked before the next unit is read. If the region ends between CR and LF,
        // the CR matches alone with length 1; otherwise the pair is taken whole. These two lengths
        // are the {1, 2} that LeafChars in the compiler assumes for \R, which leaves no fixed
        // offset after it.
        Len = (AStr + 1 < end && AStr[1] == 0x0A) ? 2 : 1;
        return true;
    }
    if (!TVelRegExp::IsLineBreak(AStr)) return false;
    Len = 1;
    return true;
}

// \R has no negated form or option to compare here, so the type alone decides.
bool TRELineBreakCharCode::IsInclude(const TRECode* ACode) const {
    return Is<TRELineBreakCharCode>(ACode);
}

}  // namespace matchwright::engine
