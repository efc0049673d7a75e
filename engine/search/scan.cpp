// The unit scans and the rare-unit literal; see scan.h.
//
// The SIMD paths test 8 (SSE2) or 16 (AVX2) units at once: a unit u lies in
// the range lo..lo+span exactly when the wrapping difference u - lo is at
// most span, which the saturating subtraction (u - lo) -sat span tells by
// being zero. The units that remain after the last full block go through
// the portable loop, so no path reads outside [P, AEnd).
#include "scan.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "folding.h"
#include "utf16.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#define MW_SCAN_X86 1
#endif

namespace matchwright::engine {

bool TREUnitSet::Add(char16_t ALow, char16_t AHigh) {
    // Join with a range that overlaps or touches the new one.
    for (int i = 0; i < FCount; ++i) {
        const int lo = FLow[i], hi = FLow[i] + FSpan[i];
        if (AHigh + 1 >= lo && ALow <= hi + 1) {
            const int newLo = std::min<int>(lo, ALow), newHi = std::max<int>(hi, AHigh);
            FLow[i] = static_cast<char16_t>(newLo);
            FSpan[i] = static_cast<char16_t>(newHi - newLo);
            return true;
        }
    }
    if (FCount == kMaxRanges) return false;
    FLow[FCount] = ALow;
    FSpan[FCount] = static_cast<char16_t>(AHigh - ALow);
    ++FCount;
    return true;
}

PWideChar FindUnitInPortable(const TREUnitSet& ASet, PWideChar P, PWideChar AEnd) {
    for (; P < AEnd; ++P)
        if (ASet.Contains(*P)) return P;
    return AEnd;
}

#ifdef MW_SCAN_X86

namespace {

// N ranges in SSE2 registers; Hits answers the byte mask of 8 units.
template <int N>
PWideChar FindSse2(const TREUnitSet& ASet, PWideChar P, PWideChar AEnd) {
    __m128i lo[N], span[N];
    for (int i = 0; i < N; ++i) {
        lo[i] = _mm_set1_epi16(static_cast<short>(ASet.FLow[i]));
        span[i] = _mm_set1_epi16(static_cast<short>(ASet.FSpan[i]));
    }
    const __m128i zero = _mm_setzero_si128();
    for (; AEnd - P >= 8; P += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
        __m128i hit = zero;
        for (int i = 0; i < N; ++i)
            hit = _mm_or_si128(
                hit, _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(x, lo[i]), span[i]), zero));
        if (const int mask = _mm_movemask_epi8(hit); mask != 0) return P + __builtin_ctz(mask) / 2;
    }
    return FindUnitInPortable(ASet, P, AEnd);
}

__attribute__((target("avx2"))) inline __m256i Load256(PWideChar P) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P));
}

// The lanes of X whose unit lies in one of the N ranges, all ones.
template <int N>
__attribute__((target("avx2"))) inline __m256i HitsAvx2(__m256i X, const __m256i* ALow,
                                                        const __m256i* ASpan) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i hit = zero;
    for (int i = 0; i < N; ++i)
        hit = _mm256_or_si256(
            hit,
            _mm256_cmpeq_epi16(_mm256_subs_epu16(_mm256_sub_epi16(X, ALow[i]), ASpan[i]), zero));
    return hit;
}

// Two blocks (32 units) a step with one test for both: the units sought are
// mostly rare, and the longer step keeps the loop's cost off its own
// bookkeeping.
template <int N>
__attribute__((target("avx2"))) PWideChar FindAvx2(const TREUnitSet& ASet, PWideChar P,
                                                   PWideChar AEnd) {
    __m256i lo[N], span[N];
    for (int i = 0; i < N; ++i) {
        lo[i] = _mm256_set1_epi16(static_cast<short>(ASet.FLow[i]));
        span[i] = _mm256_set1_epi16(static_cast<short>(ASet.FSpan[i]));
    }
    for (; AEnd - P >= 32; P += 32) {
        const __m256i a = HitsAvx2<N>(Load256(P), lo, span);
        const __m256i b = HitsAvx2<N>(Load256(P + 16), lo, span);
        if (_mm256_movemask_epi8(_mm256_or_si256(a, b)) == 0) continue;
        if (const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(a)); mask != 0)
            return P + __builtin_ctz(mask) / 2;
        return P + 16 + __builtin_ctz(static_cast<unsigned>(_mm256_movemask_epi8(b))) / 2;
    }
    if (AEnd - P >= 16) {
        const auto mask =
            static_cast<unsigned>(_mm256_movemask_epi8(HitsAvx2<N>(Load256(P), lo, span)));
        if (mask != 0) return P + __builtin_ctz(mask) / 2;
        P += 16;
    }
    return FindSse2<N>(ASet, P, AEnd);
}

using TFindFunction = PWideChar (*)(const TREUnitSet&, PWideChar, PWideChar);

// One instance per range count, 1..kMaxRanges.
template <int... I>
constexpr std::array<TFindFunction, sizeof...(I)> Sse2Table(std::integer_sequence<int, I...>) {
    return {&FindSse2<I + 1>...};
}
template <int... I>
constexpr std::array<TFindFunction, sizeof...(I)> Avx2Table(std::integer_sequence<int, I...>) {
    return {&FindAvx2<I + 1>...};
}
constexpr auto kSse2 = Sse2Table(std::make_integer_sequence<int, TREUnitSet::kMaxRanges>());
constexpr auto kAvx2 = Avx2Table(std::make_integer_sequence<int, TREUnitSet::kMaxRanges>());

}  // namespace

TREScanPath BestScanPath() {
    static const TREScanPath path = __builtin_cpu_supports("avx2") ? spAvx2 : spSse2;
    return path;
}

PWideChar FindUnitInPath(TREScanPath APath, const TREUnitSet& ASet, PWideChar P, PWideChar AEnd) {
    if (ASet.FCount == 0) return AEnd;
    if (APath >= spAvx2 && BestScanPath() == spAvx2) return kAvx2[ASet.FCount - 1](ASet, P, AEnd);
    if (APath != spPortable) return kSse2[ASet.FCount - 1](ASet, P, AEnd);
    return FindUnitInPortable(ASet, P, AEnd);
}

PWideChar FindUnitIn(const TREUnitSet& ASet, PWideChar P, PWideChar AEnd) {
    if (ASet.FCount == 0) return AEnd;
    static const bool avx2 = BestScanPath() == spAvx2;
    return (avx2 ? kAvx2 : kSse2)[ASet.FCount - 1](ASet, P, AEnd);
}

#else  // no x86: the portable path is the only one

TREScanPath BestScanPath() {
    return spPortable;
}

PWideChar FindUnitInPath(TREScanPath, const TREUnitSet& ASet, PWideChar P, PWideChar AEnd) {
    return FindUnitInPortable(ASet, P, AEnd);
}

PWideChar FindUnitIn(const TREUnitSet& ASet, PWideChar P, PWideChar AEnd) {
    return FindUnitInPortable(ASet, P, AEnd);
}

#endif

// ---------------------------------------------------------------------------
// Unit frequencies

int UnitRank(char16_t AUnit) {
    // Ordinary English prose, most common first; letters not named here,
    // digits and the rest of ASCII get the band values below.
    static const auto ascii = [] {
        std::array<std::uint8_t, 128> t{};
        for (int c = 0; c < 128; ++c) t[c] = c < 0x20 ? 10 : 60;
        for (int c = '0'; c <= '9'; ++c) t[c] = 100;
        for (int c = 'A'; c <= 'Z'; ++c) t[c] = 95;
        for (int c = 'a'; c <= 'z'; ++c) t[c] = 150;
        const char* common = " etaoinshrdlucmwfgypb,.v";  // descending
        int rank = 255;
        for (const char* p = common; *p != 0; ++p, rank -= 4)
            t[static_cast<unsigned char>(*p)] = static_cast<std::uint8_t>(rank);
        for (const char* p = "\n\"'-ITASHW"; *p != 0; ++p) t[static_cast<unsigned char>(*p)] = 120;
        for (const char* p = "xjqz"; *p != 0; ++p) t[static_cast<unsigned char>(*p)] = 80;
        return t;
    }();
    // Russian prose: each letter's share of the letters in ten thousandths,
    // most common first. Ranks follow the logarithm (16 ranks for a factor
    // of two) from 250 for о; a capital is about sixteen times rarer than
    // its small letter, as in English text.
    static const auto cyrillic = [] {
        constexpr std::u16string_view letters = u"оеаинтсрвлкмдпуяыьгзбчйхжшюцщэфъё";
        constexpr std::array<int, 33> share = {
            1097, 845, 801, 735, 670, 626, 547, 473, 454, 440, 349, 321, 298, 281, 262, 201, 190,
            174,  170, 165, 159, 144, 121, 97,  94,  73,  64,  48,  36,  32,  26,  4,   4};
        static_assert(letters.size() == share.size());
        std::array<std::uint8_t, 0x60> t{};  // U+0400..U+045F
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const int rank = static_cast<int>(
                std::lround(250 + 16 * std::log2(share[i] / static_cast<double>(share[0]))));
            const char16_t small = letters[i];
            // ё and Ё lie apart from the other 32 letters and their capitals.
            const char16_t capital = small == u'ё' ? u'Ё' : static_cast<char16_t>(small - 0x20);
            t[small - 0x400] = static_cast<std::uint8_t>(rank);
            t[capital - 0x400] = static_cast<std::uint8_t>(rank - 64);
        }
        return t;
    }();
    if (AUnit < 0x80) return ascii[AUnit];
    if (AUnit >= 0x400 && AUnit < 0x460 && cyrillic[AUnit - 0x400] != 0)
        return cyrillic[AUnit - 0x400];
    if (AUnit >= 0x3B1 && AUnit <= 0x3C9) return 150;    // Greek small letters
    if (AUnit >= 0x3000 && AUnit <= 0x303F) return 180;  // CJK punctuation
    if (AUnit >= 0xFF00 && AUnit <= 0xFFEF) return 150;  // full-width forms
    if (AUnit >= 0x3040 && AUnit <= 0x30FF) return 140;  // kana
    if (AUnit >= 0x4E00 && AUnit <= 0x9FFF) return 100;  // CJK ideographs
    return 50;
}

double UnitWeight(char16_t AUnit) {
    static const auto weights = [] {
        std::array<double, 256> t{};
        for (int rank = 0; rank < 256; ++rank) t[rank] = std::exp2(rank / 16.0);
        return t;
    }();
    return weights[static_cast<std::size_t>(UnitRank(AUnit))];
}

// ---------------------------------------------------------------------------
// Folding variants

std::u16string_view FoldVariantsView(char16_t AUnit, TRECompareOptions AOptions) {
    // Every BMP unit ordered by its folded code point under case folding
    // (Units), and that code point beside it (Folded): built once per
    // process. A unit's variants are the run of units with its folded
    // code point.
    struct TByFold {
        std::vector<UCS4Char> Folded;
        std::u16string Units;
    };
    static const auto* byFold = [] {
        std::vector<std::pair<UCS4Char, char16_t>> pairs;
        pairs.reserve(0x10000 - 0x800);
        TRECompareOptions caseOnly;
        caseOnly.Include(coIgnoreCase);
        for (UCS4Char u = 0; u <= 0xFFFF; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF) continue;
            const char16_t text[2] = {static_cast<char16_t>(u), 0};
            int len = 1;
            pairs.emplace_back(GetFoldedCodePoint(text, len, caseOnly), static_cast<char16_t>(u));
        }
        std::sort(pairs.begin(), pairs.end());
        auto* t = new TByFold;
        t->Folded.reserve(pairs.size());
        t->Units.reserve(pairs.size());
        for (const auto& [folded, unit] : pairs) {
            t->Folded.push_back(folded);
            t->Units += unit;
        }
        return t;
    }();
    const char16_t text[2] = {AUnit, 0};
    int len = 1;
    const UCS4Char folded = GetFoldedCodePoint(text, len, AOptions);
    const auto [first, last] =
        std::equal_range(byFold->Folded.begin(), byFold->Folded.end(), folded);
    return std::u16string_view(byFold->Units)
        .substr(static_cast<std::size_t>(first - byFold->Folded.begin()),
                static_cast<std::size_t>(last - first));
}

std::u16string FoldVariants(char16_t AUnit, TRECompareOptions AOptions) {
    if (AOptions.Empty()) return std::u16string(1, AUnit);
    return std::u16string(FoldVariantsView(AUnit, AOptions));
}

// ---------------------------------------------------------------------------
// The rare-unit literal

bool TRERareUnitLiteral::Setup(PWideChar APattern, int ALength, TRECompareOptions AOptions) {
    FReady = false;
    FUnits.Clear();
    FLength = ALength;
    TRECompareOptions caseOnly;
    caseOnly.Include(coIgnoreCase);
    if (ALength <= 0 || !(AOptions.Empty() || AOptions == caseOnly)) return false;
    int best = -1;
    double bestScore = 0;
    std::u16string_view bestUnits;
    for (int i = 0; i < ALength; ++i) {
        const char16_t* unit = APattern + i;
        if (!AOptions.Empty() && IsSurrogate(*unit)) continue;
        const std::u16string_view units =
            AOptions.Empty() ? std::u16string_view(unit, 1) : FoldVariantsView(*unit, AOptions);
        if (units.empty() || units.size() > 4) continue;
        // The score estimates how often any variant occurs.
        double score = 0;
        for (char16_t v : units) score += UnitWeight(v);
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
            bestUnits = units;
        }
    }
    if (best < 0) return false;
    for (char16_t v : bestUnits)
        if (!FUnits.Add(v, v)) return false;
    FOffset = best;
    FReady = true;
    return true;
}

}  // namespace matchwright::engine
