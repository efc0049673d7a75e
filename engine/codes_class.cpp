// The character map TRECharMap, the bracketed class TRECharClassCode, the
// POSIX and property codes, and the combining sequence \X with
// SkipCombiningSequence; declared in codes.h.
//
// A class folds when it is built: each member enters the map with its
// first-order folding variants, and matching looks the text up unfolded.
// Ranges are expanded code point by code point, so building costs grow with
// the ranges; the map's bitmaps keep each insertion and each lookup O(1).
#include <algorithm>

#include "codes.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

using unicode::IsUnicodeProperty;
using unicode::TUnicodeProperty;

bool IsMark(UCS4Char Ch) {
    return IsUnicodeProperty(Ch, TUnicodeProperty::upM);
}

// Whether the width or kana conversions can change Ch: a cheap superset of
// the ranges their tables cover (ASCII, CJK punctuation and kana, half- and
// full-width forms).
bool MayFoldWidthOrKana(UCS4Char Ch) {
    return (Ch >= 0x20 && Ch <= 0x7E) || (Ch >= 0x3000 && Ch <= 0x30FF) ||
           (Ch >= 0xFF01 && Ch <= 0xFFEF);
}

template <typename TCode>
int CompareFlagged(PWideChar AStr, const TCode& ACode) {
    int len = 0;
    return ACode.IsEqual(AStr, len) ? 0 : 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// TRECharMap

TRECharMap::TRECharMap(int ASize) : FSize(ASize > 0 ? ASize : 1) {}

void TRECharMap::Add(UCS4Char Ch, TRECompareOptions AOptions, int) {
    AddChar(Ch);
    if (Ch > 0x10FFFF) return;
    if (AOptions.Contains(coIgnoreCase)) {
        const UCS4Char upper = unicode::ToUpperCodePoint(Ch);
        if (upper != Ch) AddChar(upper);
        const UCS4Char lower = unicode::ToLowerCodePoint(Ch);
        if (lower != Ch) AddChar(lower);
    }
    if (!MayFoldWidthOrKana(Ch)) return;
    const std::u16string s(1, static_cast<char16_t>(Ch));
    auto addConverted = [&](const std::u16string& t) {
        if (!t.empty() && t != s) AddChar(GetCodePoint(t.c_str()));
    };
    if (AOptions.Contains(coIgnoreWidth)) {
        addConverted(ToFullWidthString(s));
        addConverted(ToHalfWidthString(s));
    }
    if (AOptions.Contains(coIgnoreKana)) {
        addConverted(ToHiraganaString(s));
        addConverted(ToKatakanaString(s));
    }
}

void TRECharMap::AddChar(UCS4Char Ch) {
    if (Ch > 0x10FFFF) return;  // no text decodes to it
    FStartChar = std::min(FStartChar, Ch);
    FLastChar = std::max(FLastChar, Ch);
    if (Ch <= 0xFF) {
        FASCIIMap[Ch >> 6] |= std::uint64_t{1} << (Ch & 63);
        ++FCount;
        return;
    }
    FHasUnicode = true;
    std::unique_ptr<std::uint64_t[]>& plane = FPlanes[Ch >> 16];
    if (!plane) plane = std::make_unique<std::uint64_t[]>(65536 / 64);
    std::uint64_t& word = plane[(Ch & 0xFFFF) >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (Ch & 63);
    if (word & bit) return;
    word |= bit;
    FUnicodeList.push_back(Ch);
    ++FCount;
}

void TRECharMap::Clear() {
    FASCIIMap.fill(0);
    for (auto& plane : FPlanes) plane.reset();
    FUnicodeList.clear();
    FStartChar = 0x10FFFF;
    FLastChar = 0;
    FHasUnicode = false;
    FCount = 0;
}

bool TRECharMap::IsExists(PWideChar AStr) const {
    return Contains(GetCodePoint(AStr));
}

void TRECharMap::MapToList(std::vector<std::u16string>& ADest) const {
    ADest.clear();
    for (UCS4Char c = 0; c <= 0xFF; ++c) {
        if ((FASCIIMap[c >> 6] >> (c & 63)) & 1) ADest.emplace_back(1, static_cast<char16_t>(c));
    }
    std::vector<UCS4Char> chained = FUnicodeList;
    const UCS4Char size = static_cast<UCS4Char>(FSize);
    std::stable_sort(chained.begin(), chained.end(),
                     [size](UCS4Char a, UCS4Char b) { return a % size < b % size; });
    for (UCS4Char c : chained) ADest.push_back(UCS4ToUTF16String(UCS4String(1, c)));
}

// ---------------------------------------------------------------------------
// TRECharClassCode

TRECharClassCode::TRECharClassCode(TVelRegExp* ARegExp, bool ANegative, TREOptions AOptions)
    : TRECode(ARegExp), FNegative(ANegative), FOptions(AOptions) {}

int TRECharClassCode::Add(UCS4Char AWChar) {
    FWChar = AWChar;
    FMap.Add(AWChar, ToCompareOptions(FOptions), 0);
    return 0;
}

int TRECharClassCode::Add(UCS4Char AStartWChar, UCS4Char ALastWChar) {
    // Nothing above U+10FFFF can be a member; capping keeps a wild range from
    // walking four billion code points.
    const UCS4Char last = std::min<UCS4Char>(ALastWChar, 0x10FFFF);
    for (std::uint32_t c = AStartWChar; c <= last; ++c) Add(static_cast<UCS4Char>(c));
    return 0;
}

int TRECharClassCode::Add(std::unique_ptr<TRECode> Value) {
    FCodeList.push_back(std::move(Value));
    FSimpleClass = false;
    return static_cast<int>(FCodeList.size()) - 1;
}

void TRECharClassCode::Rebuild() {
    for (std::size_t i = 0; i < FCodeList.size(); ++i) {
        const TRECode* code = FCodeList[i].get();
        for (std::size_t j = FCodeList.size(); j-- > 0;) {
            if (FCodeList[j].get() != code && code->IsInclude(FCodeList[j].get()))
                FCodeList.erase(FCodeList.begin() + static_cast<std::ptrdiff_t>(j));
        }
        // Deleting before the current code moved it; go on after it.
        for (std::size_t k = 0; k < FCodeList.size(); ++k) {
            if (FCodeList[k].get() == code) i = k;
        }
    }
    Sort();
}

void TRECharClassCode::Sort() {
    // CompareCode is no consistent order across kinds, which std::sort may
    // not be given; an insertion sort ends whatever the answers.
    for (std::size_t i = 1; i < FCodeList.size(); ++i) {
        for (std::size_t j = i; j > 0 && FCodeList[j - 1]->CompareCode(FCodeList[j].get()) > 0; --j)
            std::swap(FCodeList[j - 1], FCodeList[j]);
    }
}

bool TRECharClassCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    const PWideChar end = FRegExp->FMatchEndP;
    if (AStr >= end) return false;
    int units = 1;
    const UCS4Char ch = DecodeInRegion(AStr, end, units);
    if (FMap.Contains(ch)) {
        if (FNegative) return false;
        Len = units;
        return true;
    }
    if (!FSimpleClass) {
        for (const auto& code : FCodeList) {
            if (code->IsEqual(AStr, Len)) {
                if (!FNegative) return true;
                Len = 0;
                return false;
            }
        }
        Len = 0;
    }
    if (!FNegative) return false;
    Len = units;
    return true;
}

bool TRECharClassCode::IsOverlap(const TRECode* ACode) const {
    return OverlapsFirstChar(*this, ACode);
}

// ---------------------------------------------------------------------------
// TREPosixCharClassCode

TREPosixCharClassCode::TREPosixCharClassCode(TVelRegExp* ARegExp, TREPosixClassKind APosixClass,
                                             bool ANegative)
    : TRECode(ARegExp), FPosixClass(APosixClass), FNegative(ANegative) {}

int TREPosixCharClassCode::Compare(PWideChar AStr) const {
    return CompareFlagged(AStr, *this);
}

int TREPosixCharClassCode::CompareCode(const TRECode* Source) const {
    if (auto p = dynamic_cast<const TREPosixCharClassCode*>(Source))
        return (p->FPosixClass == FPosixClass && p->FNegative == FNegative) ? 0 : 1;
    if (dynamic_cast<const TREPropertyCode*>(Source)) return -1;
    return 1;
}

bool TREPosixCharClassCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    const PWideChar end = FRegExp->FMatchEndP;
    if (AStr >= end) return false;
    int units = 1;
    const UCS4Char ch = DecodeInRegion(AStr, end, units);
    if (IsPosixClassChar(ch, FPosixClass) == FNegative) return false;
    Len = units;
    return true;
}

bool TREPosixCharClassCode::IsInclude(const TRECode* ACode) const {
    auto p = dynamic_cast<const TREPosixCharClassCode*>(ACode);
    return p != nullptr && p->FPosixClass == FPosixClass && p->FNegative == FNegative;
}

bool TREPosixCharClassCode::IsOverlap(const TRECode* ACode) const {
    return OverlapsFirstChar(*this, ACode);
}

// ---------------------------------------------------------------------------
// TREPropertyCode

TREPropertyCode::TREPropertyCode(TVelRegExp* ARegExp, unicode::TUnicodeProperty AUnicodeProperty,
                                 bool ANegative)
    : TRECode(ARegExp), FUniCodeProperty(AUnicodeProperty), FNegative(ANegative) {}

int TREPropertyCode::Compare(PWideChar AStr) const {
    return CompareFlagged(AStr, *this);
}

int TREPropertyCode::CompareCode(const TRECode* Source) const {
    auto p = dynamic_cast<const TREPropertyCode*>(Source);
    return (p != nullptr && p->FUniCodeProperty == FUniCodeProperty && p->FNegative == FNegative)
               ? 0
               : 1;
}

bool TREPropertyCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    const PWideChar end = FRegExp->FMatchEndP;
    if (AStr >= end) return false;
    int units = 1;
    const UCS4Char ch = DecodeInRegion(AStr, end, units);
    if (IsUnicodeProperty(ch, FUniCodeProperty) == FNegative) return false;
    Len = units;
    return true;
}

bool TREPropertyCode::IsInclude(const TRECode* ACode) const {
    auto p = dynamic_cast<const TREPropertyCode*>(ACode);
    return p != nullptr && p->FUniCodeProperty == FUniCodeProperty && p->FNegative == FNegative;
}

bool TREPropertyCode::IsOverlap(const TRECode* ACode) const {
    return OverlapsFirstChar(*this, ACode);
}

// ---------------------------------------------------------------------------
// TRECombiningSequence

bool TRECombiningSequence::ExecRepeat(PWideChar& AStr, bool IsStar) const {
    const PWideChar end = FRegExp->FMatchEndP;
    if (AStr >= end) return IsStar;
    int units = 1;
    if (IsMark(DecodeInRegion(AStr, end, units))) return IsStar;
    AStr = end;
    return true;
}

bool TRECombiningSequence::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    const PWideChar end = FRegExp->FMatchEndP;
    if (AStr >= end) return false;
    int units = 1;
    if (IsMark(DecodeInRegion(AStr, end, units))) return false;
    PWideChar p = AStr + units;
    while (p < end && IsMark(DecodeInRegion(p, end, units))) p += units;
    Len = static_cast<int>(p - AStr);
    return true;
}

bool TRECombiningSequence::IsInclude(const TRECode* ACode) const {
    return dynamic_cast<const TRECombiningSequence*>(ACode) != nullptr;
}

void SkipCombiningSequence(PWideChar& P, int Count, PWideChar AEndP) {
    for (int i = 0; i < Count; ++i) {
        if (P >= AEndP) return;
        int units = 1;
        if (IsMark(DecodeInRegion(P, AEndP, units))) return;
        P += units;
        while (P < AEndP && IsMark(DecodeInRegion(P, AEndP, units))) P += units;
    }
}

}  // namespace matchwright::engine
