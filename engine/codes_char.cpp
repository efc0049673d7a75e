// The code base class TRECode, ToCompareOptions, the character, literal and
// any-character codes, and the helpers the code families share for their
// overlap tests; declared in codes.h.
//
// IsEqual and ExecRepeat of the character, literal and dot codes are the
// engine's innermost loop: the comparison is chosen once at construction and
// the unfolded cases never leave this file.
#include <algorithm>
#include <utility>

#include "codes.h"
#include "search/quicksearch.h"
#include "utf16.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

constexpr int kMaxRepeat = 2147483647;  // no upper count

TRETextCompareKind CompareKindOf(TRECompareOptions AOptions, int ALength) {
    if (!AOptions.Empty()) return TRETextCompareKind::tckFolded;
    return ALength == 1 ? TRETextCompareKind::tckUnit : TRETextCompareKind::tckOrdinal;
}

// Whether the ALength units at AStr equal ASubP under the chosen comparison.
// The caller has checked that ALength units remain before the region end.
inline bool TextEquals(PWideChar AStr, PWideChar ASubP, int ALength, TRETextCompareKind AKind,
                       TRECompareOptions AOptions) {
    switch (AKind) {
        case TRETextCompareKind::tckUnit: return *AStr == *ASubP;
        case TRETextCompareKind::tckOrdinal:
            return *AStr == *ASubP && std::equal(AStr + 1, AStr + ALength, ASubP + 1);
        case TRETextCompareKind::tckFolded: break;
    }
    return CompareTextWithOptions(AStr, ASubP, ALength, AOptions) == 0;
}

// Whether width or kana folding takes part: then text and pattern may use
// different numbers of units for one character.
inline bool FoldsWidthOrKana(TRECompareOptions AOptions) {
    return AOptions.Contains(coIgnoreWidth) || AOptions.Contains(coIgnoreKana);
}

// The units of text at AStr (before AEndP) that equal the ALength units at
// ASubP under the chosen comparison, or -1. Under width or kana folding every
// character of both sides is compared, whatever their lengths in units.
inline int MatchedUnits(PWideChar AStr, PWideChar AEndP, PWideChar ASubP, int ALength,
                        TRETextCompareKind AKind, TRECompareOptions AOptions) {
    if (AKind == TRETextCompareKind::tckFolded && FoldsWidthOrKana(AOptions))
        return MatchFoldedText(AStr, AEndP, ASubP, ALength, AOptions);
    if (AEndP - AStr < ALength) return -1;
    return TextEquals(AStr, ASubP, ALength, AKind, AOptions) ? ALength : -1;
}

// The repetition loop shared by the character and literal codes.
inline bool RepeatText(PWideChar& AStr, bool IsStar, PWideChar AEndP, PWideChar ASubP, int ALength,
                       TRETextCompareKind AKind, TRECompareOptions AOptions) {
    const PWideChar start = AStr;
    PWideChar p = AStr;
    if (AKind == TRETextCompareKind::tckUnit) {
        const char16_t c = *ASubP;
        while (p < AEndP && *p == c) ++p;
    } else {
        for (int len; (len = MatchedUnits(p, AEndP, ASubP, ALength, AKind, AOptions)) > 0;)
            p += len;
    }
    AStr = p;
    return IsStar || p != start;
}

// Characters of S as width folding sees them: a half-width katakana with its
// sound mark is one, as it matches one full-width katakana.
int CountFoldedCharacters(const std::u16string& S, TRECompareOptions AOptions) {
    const PWideChar end = S.c_str() + S.size();
    int count = 0;
    for (PWideChar p = S.c_str(); p < end; ++count) {
        int len = 1;
        GetFoldedCodePoint(p, len, AOptions);
        p += std::max(1, std::min<int>(len, static_cast<int>(end - p)));
    }
    return count;
}

int CountCharacters(const std::u16string& S) {
    int count = 0;
    for (std::size_t i = 0; i < S.size(); ++count) {
        const char16_t c = S[i];
        i += (IsSurrogate(c) && i + 1 < S.size()) ? 2 : 1;
    }
    return count;
}

std::u16string CharToString(UCS4Char Ch) {
    return UCS4ToUTF16String(UCS4String(1, Ch));
}

// The first code point of Convert(Ch as text), when the conversion changes
// it.
template <typename F>
void AddConverted(std::vector<UCS4Char>& AOut, UCS4Char Ch, F Convert) {
    const std::u16string s = CharToString(Ch);
    const std::u16string t = Convert(s);
    if (!t.empty() && t != s) AOut.push_back(GetCodePoint(t.c_str()));
}

// The first character of a character or literal code and its compare
// options; false for any other code.
bool FirstCharOf(const TRECode* ACode, UCS4Char& Ch, TRECompareOptions& AOptions) {
    const std::u16string* text = nullptr;
    if (auto c = As<TRECharCode>(ACode)) {
        text = &c->FStrings;
        AOptions = c->FCompareOptions;
    } else if (auto l = As<TRELiteralCode>(ACode)) {
        text = &l->FStrings;
        AOptions = l->FCompareOptions;
    } else {
        return false;
    }
    if (text->empty()) return false;
    Ch = GetCodePoint(text->c_str());
    return true;
}

// The text and compare options of a character or literal code.
bool TextOf(const TRECode* ACode, const std::u16string*& AText, TRECompareOptions& AOptions) {
    if (auto c = As<TRECharCode>(ACode)) {
        AText = &c->FStrings;
        AOptions = c->FCompareOptions;
        return true;
    }
    if (auto l = As<TRELiteralCode>(ACode)) {
        AText = &l->FStrings;
        AOptions = l->FCompareOptions;
        return true;
    }
    return false;
}

// Whether AOptions fold anything: without folding a character's only
// variant is itself (FoldingVariants answers it alone), which spares the
// overlap tests a list.
bool Folds(TRECompareOptions AOptions) {
    return AOptions.Contains(coIgnoreCase) || AOptions.Contains(coIgnoreWidth) ||
           AOptions.Contains(coIgnoreKana);
}

// IsOverlap of the character and literal codes (same rule for both).
bool TextOverlaps(const std::u16string& AOwn, TRECompareOptions AOwnOptions, const TRECode* ACode) {
    if (ACode == nullptr || ACode->CharLength() <= 0 || AOwn.empty()) return true;
    const UCS4Char ownFirst = GetCodePoint(AOwn.c_str());
    const std::u16string* other = nullptr;
    TRECompareOptions otherOptions;
    if (TextOf(ACode, other, otherOptions)) {
        if (other->empty()) return true;
        if (otherOptions == AOwnOptions) {
            // Both texts are folded the same way: comparing them decides.
            const int n = static_cast<int>(std::min(other->size(), AOwn.size()));
            return CompareTextWithOptions(AOwn.c_str(), other->c_str(), n, otherOptions) == 0;
        }
        // Different foldings: the two sets of possible first characters must
        // be disjoint.
        const std::vector<UCS4Char> own = FoldingVariants(ownFirst, AOwnOptions);
        const std::vector<UCS4Char> theirs =
            FoldingVariants(GetCodePoint(other->c_str()), otherOptions);
        for (UCS4Char c : own) {
            if (std::find(theirs.begin(), theirs.end(), c) != theirs.end()) return true;
        }
        return false;
    }
    if (!Folds(AOwnOptions)) return AcceptsAlone(*ACode, ownFirst);
    for (UCS4Char c : FoldingVariants(ownFirst, AOwnOptions)) {
        if (AcceptsAlone(*ACode, c)) return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared helpers

TRECompareOptions ToCompareOptions(TREOptions AOptions) {
    TRECompareOptions result;
    if (AOptions.Contains(roIgnoreCase)) result.Include(coIgnoreCase);
    if (AOptions.Contains(roIgnoreWidth)) result.Include(coIgnoreWidth);
    if (AOptions.Contains(roIgnoreKana)) result.Include(coIgnoreKana);
    return result;
}

std::vector<UCS4Char> FoldingVariants(UCS4Char Ch, TRECompareOptions AOptions) {
    std::vector<UCS4Char> result{Ch};
    // A closure over the folding steps in force; the sets are a handful of
    // code points, the cap only guards against a table that chains forever.
    constexpr std::size_t kCap = 64;
    for (std::size_t i = 0; i < result.size() && result.size() < kCap; ++i) {
        const UCS4Char c = result[i];
        std::vector<UCS4Char> next;
        if (AOptions.Contains(coIgnoreCase)) {
            const unicode::TCaseFoldSet set = unicode::CaseFoldSet(c);
            next.insert(next.end(), set.Members, set.Members + set.Count);
        }
        if (c >= 0x20 && c <= 0xFFFF) {
            if (AOptions.Contains(coIgnoreWidth)) {
                AddConverted(next, c, ToFullWidthString);
                AddConverted(next, c, ToHalfWidthString);
            }
            if (AOptions.Contains(coIgnoreKana)) {
                AddConverted(next, c, ToHiraganaString);
                AddConverted(next, c, ToKatakanaString);
            }
        }
        for (UCS4Char n : next) {
            if (std::find(result.begin(), result.end(), n) == result.end()) result.push_back(n);
        }
    }
    return result;
}

bool AcceptsAlone(const TRECode& ACode, UCS4Char Ch) {
    std::u16string text;
    AppendCodePoint(text, Ch);
    const PWideChar buffer = text.c_str();  // the terminating NUL guards a read past the end
    TVelRegExp& re = *ACode.FRegExp;
    const PWideChar savedTop = re.FMatchTopP;
    const PWideChar savedEnd = re.FMatchEndP;
    re.FMatchTopP = buffer;
    re.FMatchEndP = buffer + text.size();
    int len = 0;
    bool result = false;
    try {
        result = ACode.IsEqual(buffer, len);
    } catch (...) {
        re.FMatchTopP = savedTop;
        re.FMatchEndP = savedEnd;
        throw;
    }
    re.FMatchTopP = savedTop;
    re.FMatchEndP = savedEnd;
    return result;
}

bool OverlapsFirstChar(const TRECode& ASelf, const TRECode* ACode) {
    if (ACode == nullptr || ACode->CharLength() <= 0) return true;
    UCS4Char first = 0;
    TRECompareOptions options;
    if (!FirstCharOf(ACode, first, options)) return true;
    if (!Folds(options)) return AcceptsAlone(ASelf, first);
    for (UCS4Char c : FoldingVariants(first, options)) {
        if (AcceptsAlone(ASelf, c)) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// TRECode

int TRECode::GetLength() const {
    return 1;
}

int TRECode::GetCharLength() const {
    return 1;
}

int TRECode::Compare(PWideChar) const {
    return 0;
}

int TRECode::CompareCode(const TRECode*) const {
    return 0;
}

bool TRECode::ExecRepeat(PWideChar& AStr, bool IsStar) const {
    if (GetCharLength() == 1) {
        int count;
        AStr = Span(AStr, kMaxRepeat, count);
        return IsStar || count > 0;
    }
    // A zero-width code is also tried at the region end itself, where every
    // consuming code answers false anyway.
    const PWideChar end = FRegExp->FMatchEndP;
    bool repeated = false;
    int len = 0;
    while (AStr <= end && IsEqual(AStr, len)) {
        repeated = true;
        if (len <= 0) break;  // the same position would answer the same, forever
        AStr += len;
    }
    return IsStar || repeated;
}

bool TRECode::ExecRepeat(PWideChar& AStr, int AMin, int AMax) const {
    if (GetCharLength() == 1) {
        // A minimum above the maximum still has to be met.
        int count;
        AStr = Span(AStr, std::max(AMin, AMax), count);
        return count >= AMin;
    }
    const PWideChar end = FRegExp->FMatchEndP;
    int len = 0;
    for (int i = 0; i < AMin; ++i) {
        if (AStr > end || !IsEqual(AStr, len)) return false;
        if (len <= 0) return true;
        AStr += len;
    }
    if (AMin == AMax) return true;
    for (int i = std::max(AMin, 0); i < AMax; ++i) {
        if (AStr > end || !IsEqual(AStr, len) || len <= 0) break;
        AStr += len;
    }
    return true;
}

PWideChar TRECode::Span(PWideChar AStr, int AMax, int& ACount) const {
    ACount = 0;
    int len = 0;
    while (ACount < AMax && IsEqual(AStr, len) && len > 0) {
        AStr += len;
        ++ACount;
    }
    return AStr;
}

bool TRECode::Find(PWideChar) const {
    return true;
}

bool TRECode::IsEqual(PWideChar, int& Len) const {
    Len = 0;
    return false;
}

bool TRECode::IsInclude(const TRECode*) const {
    return false;
}

bool TRECode::IsOverlap(const TRECode*) const {
    return true;
}

bool TRECode::IsAnchored() const {
    return true;
}

// ---------------------------------------------------------------------------
// TRETextCode

TRETextCode::TRETextCode(TVelRegExp* ARegExp, TRECodeKind AKind, std::u16string AStrings,
                         int ACharLength, TREOptions AOptions)
    : TRECode(ARegExp, AKind),
      FStrings(std::move(AStrings)),
      FSubP(FStrings.c_str()),
      FLength(static_cast<int>(FStrings.size())),
      FCharLength(ACharLength),
      FOptions(AOptions),
      FCompareOptions(ToCompareOptions(AOptions)),
      FCompareKind(CompareKindOf(FCompareOptions, FLength)) {}

bool TRETextCode::ExecRepeat(PWideChar& AStr, bool IsStar) const {
    if (FLength == 0) return IsStar;  // an empty literal would repeat in place
    return RepeatText(AStr, IsStar, FRegExp->FMatchEndP, FSubP, FLength, FCompareKind,
                      FCompareOptions);
}

// Nothing in the engine searches with it, so its searcher is made for the
// call rather than kept by every character and literal of every pattern.
bool TRETextCode::Find(PWideChar AStr) const {
    TREQuickSearch search;
    search.SetFindText(FStrings);
    search.SetOptions(FCompareOptions);
    return search.Exec(AStr, static_cast<int>(FRegExp->FMatchEndP - AStr));
}

bool TRETextCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    if (FLength == 0) return AStr <= FRegExp->FMatchEndP;
    const int used =
        MatchedUnits(AStr, FRegExp->FMatchEndP, FSubP, FLength, FCompareKind, FCompareOptions);
    if (used < 0) return false;
    Len = used;
    return true;
}

bool TRETextCode::IsOverlap(const TRECode* ACode) const {
    return TextOverlaps(FStrings, FCompareOptions, ACode);
}

// ---------------------------------------------------------------------------
// TRECharCode

TRECharCode::TRECharCode(TVelRegExp* ARegExp, UCS4Char AWChar, TREOptions AOptions)
    : TRETextCode(ARegExp, ckChar, CharToString(AWChar), 1, AOptions) {}

int TRECharCode::Compare(PWideChar AStr) const {
    return CompareTextWithOptions(AStr, FSubP, FLength, FCompareOptions);
}

bool TRECharCode::IsInclude(const TRECode* ACode) const {
    auto other = As<TRECharCode>(ACode);
    return other != nullptr && other->GetWChar() == GetWChar();
}

UCS4Char TRECharCode::GetWChar() const {
    int len = 0;
    return GetFoldedCodePoint(FSubP, len, FCompareOptions);
}

// ---------------------------------------------------------------------------
// TRELiteralCode

TRELiteralCode::TRELiteralCode(TVelRegExp* ARegExp, const UCS4String& Str, TREOptions AOptions)
    : TRELiteralCode(ARegExp, UCS4ToUTF16String(Str), AOptions) {}

// The matcher's length facts count characters; under width folding a written
// half-width katakana with its mark is one of them.
TRELiteralCode::TRELiteralCode(TVelRegExp* ARegExp, std::u16string Str, TREOptions AOptions)
    : TRETextCode(ARegExp, ckLiteral, std::move(Str), 0, AOptions) {
    FCharLength = FCompareOptions.Contains(coIgnoreWidth)
                      ? CountFoldedCharacters(FStrings, FCompareOptions)
                      : CountCharacters(FStrings);
}

bool TRELiteralCode::IsInclude(const TRECode* ACode) const {
    auto other = As<TRELiteralCode>(ACode);
    return other != nullptr && other->FStrings == FStrings;
}

// ---------------------------------------------------------------------------
// TREAnyCharCode

TREAnyCharCode::TREAnyCharCode(TVelRegExp* ARegExp, TREOptions AOptions)
    : TRECode(ARegExp, ckAnyChar),
      FOptions(AOptions),
      FCompareOptions(ToCompareOptions(AOptions)),
      FSingleLine(AOptions.Contains(roSingleLine)) {}

bool TREAnyCharCode::ExecRepeat(PWideChar& AStr, bool IsStar) const {
    const PWideChar start = AStr;
    const PWideChar end = FRegExp->FMatchEndP;
    if (FSingleLine) {
        if (AStr < end) AStr = end;
    } else {
        PWideChar p = AStr;
        while (p < end && !TVelRegExp::IsLineBreak(p)) ++p;
        AStr = p;
    }
    return IsStar || AStr != start;
}

bool TREAnyCharCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    if (AStr >= FRegExp->FMatchEndP) return false;
    if (!FSingleLine && TVelRegExp::IsLineBreak(AStr)) return false;
    Len = 1;
    return true;
}

bool TREAnyCharCode::IsInclude(const TRECode* ACode) const {
    return Is<TREAnyCharCode>(ACode);
}

}  // namespace matchwright::engine
