// The character map TRECharMap, the bracketed class TRECharClassCode, the
// POSIX and property codes, and the combining sequence \X with
// SkipCombiningSequence; declared in codes.h.
//
// A class folds when it is built: each member enters the map with its
// first-order folding variants, and matching looks the text up unfolded.
// A range enters the map whole; only the part of it that folding can change
// is walked code point by code point for the variants.
#include <algorithm>
#include <bit>

#include "codes.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

using unicode::IsUnicodeProperty;
using unicode::TUnicodeProperty;

// Decides where a \X sequence may begin and how far it runs: a mark never starts one, and each
// mark after the starting character belongs to it.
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

// The largest code point whose case-fold set has another member: case
// variants of a range are looked for up to here only.
UCS4Char HighestCasedCodePoint() {
    // The scan visits all 0x110000 code points, so its result is kept in a static and computed
    // once, on first use. Because c ascends, the last hit stored in h is the highest.
    static const UCS4Char highest = [] {
        UCS4Char h = 0;
        for (UCS4Char c = 0; c <= 0x10FFFF; ++c)
            if (unicode::CaseFoldSet(c).Count > 1) h = c;
        return h;
    }();
    return highest;
}

// Turns the yes-or-no answer of IsEqual into a compare result: 0 for a match, 1 for anything else.
// The 1 carries no ordering, and the matched length is dropped.
template <typename TCode>
int CompareFlagged(PWideChar AStr, const TCode& ACode) {
    int len = 0;
    return ACode.IsEqual(AStr, len) ? 0 : 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// TRECharMap

TRECharMap::TRECharMap(int ASize) : FSize(ASize > 0 ? ASize : 1) {}

// Enters Ch and then whatever the options fold it to. Variants go in through AddChar and not
// through Add, so they are not folded again. A value past U+10FFFF is ignored and never reaches
// the fold lookup.
void TRECharMap::Add(UCS4Char Ch, TRECompareOptions AOptions, int) {
    AddChar(Ch);
    if (Ch > 0x10FFFF) return;
    if (AOptions.Contains(coIgnoreCase)) {
        // The whole fold set, as a literal compares: [zς] takes σ and Σ too.
        const unicode::TCaseFoldSet set = unicode::CaseFoldSet(Ch);
        // The set can hold Ch itself, which is already in the map; skipping it keeps FCount from
        // counting it twice.
        for (int i = 0; i < set.Count; ++i)
            if (set.Members[i] != Ch) AddChar(set.Members[i]);
    }
    // Past this point Ch is at most U+FFEF, so the cast to a single char16_t below loses nothing.
    if (!MayFoldWidthOrKana(Ch)) return;
    const std::u16string s(1, static_cast<char16_t>(Ch));
    auto addConverted = [&](const std::u16string& t) {
        // A conversion that leaves the text unchanged yields no variant, so nothing is added for
        // it.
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

// Adds the range as a whole first, then the folding variants of its members. A reversed range, or
// one starting above U+10FFFF, adds nothing. The split at U+00FF matches the two stores: bits for
// the low part, FRanges for the rest.
void TRECharMap::AddRange(UCS4Char AFirst, UCS4Char ALast, TRECompareOptions AOptions) {
    const UCS4Char last = std::min<UCS4Char>(ALast, 0x10FFFF);
    if (AFirst > last) return;
    // The range itself: the low part as bits (each addition counts), the
    // rest as one range.
    if (AFirst <= 0xFF) AddLowRange(AFirst, std::min<UCS4Char>(last, 0xFF));
    if (last > 0xFF) AddRaw(std::max<UCS4Char>(AFirst, 0x100), last);
    // The variants: only code points that folding changes have any.
    auto addVariants = [&](UCS4Char from, UCS4Char to) {
        // Add enters c again along with its variants. Membership does not change by that, but for
        // low characters FCount grows with each repeat, so it counts additions and not distinct
        // members.
        for (UCS4Char c = from; c <= std::min(to, last); ++c) Add(c, AOptions, 0);
    };
    if (AOptions.Contains(coIgnoreCase)) addVariants(AFirst, HighestCasedCodePoint());
    if (AOptions.Contains(coIgnoreWidth) || AOptions.Contains(coIgnoreKana)) {
        // Each lower bound is raised to the start of a block the conversions can touch. For a
        // range from U+4E00 to U+9FFF all three loops are empty: the first two begin beyond their
        // upper limit, the third beyond the end of the range.
        addVariants(std::max<UCS4Char>(AFirst, 0x20), 0x7E);
        addVariants(std::max<UCS4Char>(AFirst, 0x3000), 0x30FF);
        addVariants(std::max<UCS4Char>(AFirst, 0xFF01), 0xFFEF);
    }
}

void TRECharMap::AddChar(UCS4Char Ch) {
    if (Ch > 0x10FFFF) return;  // no text decodes to it
    if (Ch <= 0xFF) {
        FStartChar = std::min(FStartChar, Ch);
        FLastChar = std::max(FLastChar, Ch);
        // The upper bits pick one of four 64-bit words, the lower six the bit in it: U+0061 is 97,
        // so word 1, bit 33.
        FASCIIMap[Ch >> 6] |= std::uint64_t{1} << (Ch & 63);
        ++FCount;
        return;
    }
    AddRaw(Ch, Ch);
}

// Sets the bits of a range a word at a time. Both ends must be at most U+00FF and in order. For
// 0x39 to 0x45, word 0 gets bits 57 to 63 and word 1 gets bits 0 to 5.
void TRECharMap::AddLowRange(UCS4Char AFirst, UCS4Char ALast) {
    FStartChar = std::min(FStartChar, AFirst);
    FLastChar = std::max(FLastChar, ALast);
    FCount += static_cast<int>(ALast - AFirst) + 1;
    const auto first = static_cast<unsigned>(AFirst), last = static_cast<unsigned>(ALast);
    for (unsigned word = first >> 6; word <= last >> 6; ++word) {
        const unsigned from = std::max(first, word << 6) & 63;
        const unsigned to = std::min(last, (word << 6) | 63) & 63;
        // A shift by 64 would be undefined for a 64-bit value, so a range reaching bit 63 takes
        // the full mask directly.
        const std::uint64_t upTo =
            to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1;
        FASCIIMap[word] |= upTo & ~((std::uint64_t{1} << from) - 1);
    }
}

// Stores a range above the bitmap. While the additions arrive in ascending order, FRanges stays
// sorted and disjoint and FHighCount exact. The first one that starts before the last range is
// just appended and sets FUnsorted, which leaves ordering and counting to Merge.
void TRECharMap::AddRaw(UCS4Char AFirst, UCS4Char ALast) {
    FHasUnicode = true;
    FStartChar = std::min(FStartChar, AFirst);
    FLastChar = std::max(FLastChar, ALast);
    if (!FUnsorted && !FRanges.empty()) {
        TRange& back = FRanges.back();
        // Adjacent ranges join as well: with U+3041 to U+3096 last, adding U+3097 to U+30A0
        // extends it to U+30A0 and raises FHighCount by 10.
        if (AFirst >= back.First && AFirst <= back.Last + 1) {  // overlaps or extends the last
            if (ALast > back.Last) {
                FHighCount += static_cast<int>(ALast - back.Last);
                back.Last = ALast;
            }
            return;
        }
        if (AFirst > back.Last + 1) {  // after the last: the order holds
            FRanges.push_back({AFirst, ALast});
            FHighCount += static_cast<int>(ALast - AFirst) + 1;
            return;
        }
    } else if (FRanges.empty()) {
        FRanges.push_back({AFirst, ALast});
        FHighCount = static_cast<int>(ALast - AFirst) + 1;
        return;
    }
    // FHighCount is not updated here, because the new range may overlap earlier ones; until Merge
    // runs it is out of date.
    FRanges.push_back({AFirst, ALast});
    FUnsorted = true;
}

// Restores the sorted, disjoint form: after sorting by start, one pass folds each range into the
// kept one when it overlaps or touches it. U+0400 to U+040F and U+0410 to U+042F become one range,
// while U+0500 stays separate. It is const because it changes only the representation, not the
// membership.
void TRECharMap::Merge() const {
    std::sort(FRanges.begin(), FRanges.end(),
              [](const TRange& a, const TRange& b) { return a.First < b.First; });
    std::size_t kept = 0;
    for (std::size_t i = 1; i < FRanges.size(); ++i) {
        if (FRanges[i].First <= FRanges[kept].Last + 1)
            FRanges[kept].Last = std::max(FRanges[kept].Last, FRanges[i].Last);
        else
            FRanges[++kept] = FRanges[i];
    }
    // For an empty list kept is still 0, and kept + 1 would create a range holding a member nobody
    // added.
    FRanges.resize(FRanges.empty() ? 0 : kept + 1);
    FHighCount = 0;
    for (const TRange& r : FRanges) FHighCount += static_cast<int>(r.Last - r.First) + 1;
    FUnsorted = false;
}

// Unites another map with this one without folding anything; the source members are taken as they
// stand.
void TRECharMap::AddMap(const TRECharMap& ASource) {
    // The low members word by word, counted and bounded as one addition each.
    for (std::size_t word = 0; word < FASCIIMap.size(); ++word) {
        const std::uint64_t bits = ASource.FASCIIMap[word];
        if (bits == 0) continue;
        FASCIIMap[word] |= bits;
        FCount += std::popcount(bits);
        const auto base = static_cast<UCS4Char>(word << 6);
        // The lowest and highest set bits give the bounds. With A to Z in word 1, bits 1 to 26 are
        // set and base is 64: 64 + 1 is 65, and 64 + 63 - 37 is 90.
        FStartChar = std::min<UCS4Char>(FStartChar, base + std::countr_zero(bits));
        FLastChar = std::max<UCS4Char>(FLastChar, base + 63 - std::countl_zero(bits));
    }
    ASource.Normalize();
    for (const TRange& r : ASource.FRanges) AddRaw(r.First, r.Last);
}

// FRanges is sorted here: Contains normalised it.
bool TRECharMap::ContainsAbove(UCS4Char Ch) const {
    // Finds the first range starting after Ch. As the ranges are disjoint, only the one before it
    // can hold Ch. With U+0400 to U+042F and U+0500, a search for U+0430 lands on U+0500, and the
    // range before ends too early.
    auto it = std::upper_bound(FRanges.begin(), FRanges.end(), Ch,
                               [](UCS4Char c, const TRange& r) { return c < r.First; });
    return it != FRanges.begin() && Ch <= std::prev(it)->Last;
}

void TRECharMap::Clear() {
    FASCIIMap.fill(0);
    FRanges.clear();
    FUnsorted = false;
    FHighCount = 0;
    // The bounds are reset to crossed values so that the first addition replaces both through min
    // and max.
    FStartChar = 0x10FFFF;
    FLastChar = 0;
    FHasUnicode = false;
    FCount = 0;
}

bool TRECharMap::IsExists(PWideChar AStr) const {
    return Contains(GetCodePoint(AStr));
}

// Lists the members in ascending code point order, each once however often it was added: bits
// cannot repeat, and the ranges are normalised before they are walked. A member beyond U+FFFF
// becomes a two-unit string.
void TRECharMap::MapToList(std::vector<std::u16string>& ADest) const {
    ADest.clear();
    Normalize();
    std::size_t size = 0;
    for (const TRange& r : FRanges) size += r.Last - r.First + 1;
    ADest.reserve(size + 256);
    for (UCS4Char c = 0; c <= 0xFF; ++c) {
        if ((FASCIIMap[c >> 6] >> (c & 63)) & 1) ADest.emplace_back(1, static_cast<char16_t>(c));
    }
    for (const TRange& r : FRanges)
        for (UCS4Char c = r.First; c <= r.Last; ++c)
            ADest.push_back(UCS4ToUTF16String(UCS4String(1, c)));
}

// ---------------------------------------------------------------------------
// TRECharClassCode

TRECharClassCode::TRECharClassCode(TVelRegExp* ARegExp, bool ANegative, TREOptions AOptions)
    : TRECode(ARegExp, ckCharClass), FNegative(ANegative), FOptions(AOptions) {}

int TRECharClassCode::Add(UCS4Char AWChar) {
    FWChar = AWChar;
    FMap.Add(AWChar, ToCompareOptions(FOptions), 0);
    return 0;
}

int TRECharClassCode::Add(UCS4Char AStartWChar, UCS4Char ALastWChar) {
    const UCS4Char last = std::min<UCS4Char>(ALastWChar, 0x10FFFF);
    // FWChar takes the clipped end of the range, and a reversed range, which adds no member,
    // leaves it as it was.
    if (AStartWChar <= last) FWChar = last;
    FMap.AddRange(AStartWChar, ALastWChar, ToCompareOptions(FOptions));
    return 0;
}

// Takes ownership of a nested code and returns its index. Clearing FSimpleClass makes IsEqual and
// Span ask the nested codes when the map has no answer. The index holds only until Rebuild, which
// erases and reorders.
int TRECharClassCode::Add(std::unique_ptr<TRECode> Value) {
    FCodeList.push_back(std::move(Value));
    FSimpleClass = false;
    return static_cast<int>(FCodeList.size()) - 1;
}

// Drops nested codes that another one includes, then sorts the rest. Of two equal codes the
// earlier survives, since it is visited first and removes the other. The raw pointer stays good
// across erasures because only the owning pointers move, not the objects.
void TRECharClassCode::Rebuild() {
    for (std::size_t i = 0; i < FCodeList.size(); ++i) {
        const TRECode* code = FCodeList[i].get();
        for (std::size_t j = FCodeList.size(); j-- > 0;) {
            if (FCodeList[j].get() != code && code->IsInclude(FCodeList[j].get()))
                FCodeList.erase(FCodeList.begin() + static_cast<std::ptrdiff_t>(j));
        }
        // Deleting before the current code moved it; go on after it.
        for (std::size_t k = 0; k < FCodeList.size(); ++k) {
            // If the code at index 2 removed the one at 0, it now sits at 1; without this
            // correction the loop would skip its successor.
            if (FCodeList[k].get() == code) i = k;
        }
    }
    Sort();
}

void TRECharClassCode::Sort() {
    // CompareCode is no consistent order across kinds, which std::sort may
    // not be given; an insertion sort ends whatever the answers.
    for (std::size_t i = 1; i < FCodeList.size(); ++i) {
        // Each code moves left while its neighbour compares greater, so POSIX classes end up ahead
        // of properties.
        for (std::size_t j = i; j > 0 && FCodeList[j - 1]->CompareCode(FCodeList[j].get()) > 0; --j)
            std::swap(FCodeList[j - 1], FCodeList[j]);
    }
}

// Tests one character: the map first, then the nested codes, and the first hit settles it. At the
// end of the region even a negated class fails, because it too must consume a character. Len is 0
// on every failure.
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
                // The nested code has set Len for its own match, which for a negated class is a
                // failure.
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

// Consumes up to AMax accepted characters in a row and returns the position after them. ACount is
// in characters, not units, so a surrogate pair counts once.
PWideChar TRECharClassCode::Span(PWideChar AStr, int AMax, int& ACount) const {
    const PWideChar end = FRegExp->FMatchEndP;
    const std::array<std::uint64_t, 4>& map = FMap.FASCIIMap;
    // A unit up to U+00FF is a whole character and its own code point: the
    // map decides unless a nested code may still accept it.
    const bool mapDecides = FSimpleClass;
    int count = 0;
    PWideChar p = AStr;
    // FRunStopState is 0 before the stop set is built, 1 once it is usable and -1 if building
    // failed, in which case the loop below does all the work. The set is built once, so the map
    // must be complete before the first call.
    if (mapDecides && FNegative && (FRunStopState > 0 || (FRunStopState == 0 && BuildRunStop()))) {
        // Every unit before the first stop is a Latin-1 non-member: one
        // accepted character each.
        const PWideChar limit = end - p > AMax ? p + AMax : end;
        // For [^,] on "ab,c" this stops at the comma with a count of 2, and the loop then breaks
        // there. A stop above U+00FF is not final: the loop passes it to IsEqual and carries on.
        p = FindUnitIn(FRunStop, p, limit);
        count = static_cast<int>(p - AStr);
    }
    while (count < AMax && p < end) {
        const char16_t c = *p;
        if (c <= 0xFF) {
            const bool member = (map[c >> 6] >> (c & 63)) & 1;
            if (member || mapDecides) {
                // Ends the run on a member of a negated class or a non-member of a plain one.
                if (member == FNegative) break;
                ++p;
                ++count;
                continue;
            }
        }
        int len;
        if (!IsEqual(p, len)) break;
        p += len;
        ++count;
    }
    ACount = count;
    return p;
}

// Collects the units at which a negated run must pause. The state is set to -1 first, so a set
// that cannot take all the ranges is not tried again.
bool TRECharClassCode::BuildRunStop() const {
    FRunStopState = -1;
    const std::array<std::uint64_t, 4>& map = FMap.FASCIIMap;
    for (int c = 0; c <= 0xFF; ++c) {
        if (!((map[c >> 6] >> (c & 63)) & 1)) continue;
        int last = c;
        while (last < 0xFF && ((map[(last + 1) >> 6] >> ((last + 1) & 63)) & 1)) ++last;
        if (!FRunStop.Add(static_cast<char16_t>(c), static_cast<char16_t>(last))) return false;
        c = last;
    }
    // Units above U+00FF need decoding or a range lookup, so the fast scan always stops at them.
    if (!FRunStop.Add(0x100, 0xFFFF)) return false;
    FRunStopState = 1;
    return true;
}

bool TRECharClassCode::IsOverlap(const TRECode* ACode) const {
    return OverlapsFirstChar(*this, ACode);
}

// ---------------------------------------------------------------------------
// TREPosixCharClassCode

TREPosixCharClassCode::TREPosixCharClassCode(TVelRegExp* ARegExp, TREPosixClassKind APosixClass,
                                             bool ANegative)
    : TRECode(ARegExp, ckPosixCharClass), FPosixClass(APosixClass), FNegative(ANegative) {}

int TREPosixCharClassCode::Compare(PWideChar AStr) const {
    return CompareFlagged(AStr, *this);
}

// Only equality and the place before properties mean anything here; two different POSIX classes
// answer 1 in both directions.
int TREPosixCharClassCode::CompareCode(const TRECode* Source) const {
    if (auto p = As<TREPosixCharClassCode>(Source))
        return (p->FPosixClass == FPosixClass && p->FNegative == FNegative) ? 0 : 1;
    if (As<TREPropertyCode>(Source)) return -1;
    return 1;
}

bool TREPosixCharClassCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    const PWideChar end = FRegExp->FMatchEndP;
    if (AStr >= end) return false;
    int units = 1;
    const UCS4Char ch = DecodeInRegion(AStr, end, units);
    // Equality of the two flags is the failing case: a member of a negated class, or a non-member
    // of a plain one.
    if (IsPosixClassChar(ch, FPosixClass) == FNegative) return false;
    Len = units;
    return true;
}

// Recognises only the same class with the same sign. A wider class is not reported as including a
// narrower one, so Rebuild keeps both.
bool TREPosixCharClassCode::IsInclude(const TRECode* ACode) const {
    auto p = As<TREPosixCharClassCode>(ACode);
    return p != nullptr && p->FPosixClass == FPosixClass && p->FNegative == FNegative;
}

bool TREPosixCharClassCode::IsOverlap(const TRECode* ACode) const {
    return OverlapsFirstChar(*this, ACode);
}

// ---------------------------------------------------------------------------
// TREPropertyCode

TREPropertyCode::TREPropertyCode(TVelRegExp* ARegExp, unicode::TUnicodeProperty AUnicodeProperty,
                                 bool ANegative)
    : TRECode(ARegExp, ckProperty), FUniCodeProperty(AUnicodeProperty), FNegative(ANegative) {}

int TREPropertyCode::Compare(PWideChar AStr) const {
    return CompareFlagged(AStr, *this);
}

// Answers 1 for every code that is not the same property with the same sign, so Sort moves a
// following POSIX class ahead of it.
int TREPropertyCode::CompareCode(const TRECode* Source) const {
    auto p = As<TREPropertyCode>(Source);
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
    auto p = As<TREPropertyCode>(ACode);
    return p != nullptr && p->FUniCodeProperty == FUniCodeProperty && p->FNegative == FNegative;
}

bool TREPropertyCode::IsOverlap(const TRECode* ACode) const {
    return OverlapsFirstChar(*this, ACode);
}

// ---------------------------------------------------------------------------
// TRECombiningSequence

bool TRECombiningSequence::ExecRepeat(PWideChar& AStr, bool IsStar) const {
    // A sequence is one non-mark and all marks after it, so once the text starts with a non-mark
    // the whole remainder divides into sequences, and the repeat can jump to the end. With no
    // sequence here, only a star succeeds, and AStr stays put.
    const PWideChar end = FRegExp->FMatchEndP;
    if (AStr >= end) return IsStar;
    int units = 1;
    if (IsMark(DecodeInRegion(AStr, end, units))) return IsStar;
    AStr = end;
    return true;
}

// Matches a single \X. For e followed by U+0301 and U+0323, Len becomes 3; a text that starts with
// a mark does not match.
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
    return Is<TRECombiningSequence>(ACode);
}

// Moves P over at most Count sequences, stopping early at AEndP. The caller is not told how many
// were skipped.
void SkipCombiningSequence(PWideChar& P, int Count, PWideChar AEndP) {
    for (int i = 0; i < Count; ++i) {
        if (P >= AEndP) return;
        int units = 1;
        // Can only stop the first round, since each round consumes all the marks that follow its
        // character.
        if (IsMark(DecodeInRegion(P, AEndP, units))) return;
        P += units;
        while (P < AEndP && IsMark(DecodeInRegion(P, AEndP, units))) P += units;
    }
}

}  // namespace matchwright::engine
