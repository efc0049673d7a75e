// TRETeddy's search for a single prefix by two of its positions; see
// teddy.h. ChoosePair takes the two rarest positions among the first 16;
// the scan compares a block of windows at both in 16-bit lanes and
// verifies the windows where both hold one of their units.
//
// Each position is tested the cheapest way its units allow (TPairKind), and
// the loops are instantiated for each pair of kinds, so a step holds no
// inner loop for the common case: a case-folded letter costs an OR and a
// compare, not two compares. The AVX2 loop takes four blocks (64 windows)
// a step with one test for all, since hits are rare; the SSE2 loop takes
// one (8 windows). Windows start at P up to a limit that keeps every load
// inside the text; the rest goes through the portable loop.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "teddy.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#define MW_TEDDY_X86 1
#endif

namespace matchwright::engine {

using enum TRETeddy::TPairKind;

void TRETeddy::ChoosePair() {
    // The two positions whose units are rarest (scan.h's weights; a
    // position of case variants counts them all), among the first 16.
    const TItem& item = FItems[0];
    const int n = std::min(item.Length, 16);
    // The two best so far, by score: scores[0] <= scores[1]; a tie keeps
    // the earlier position first.
    double scores[2] = {0, 0};
    int found = 0;
    for (int k = 0; k < n; ++k) {
        const std::u16string_view set = FSet.Units(item.First + k);
        if (set.size() > FPairAt[0].Units.size()) continue;
        TPairPosition at;
        at.Offset = k;
        at.Count = static_cast<int>(set.size());
        std::copy(set.begin(), set.end(), at.Units.begin());
        unsigned orBits = 0;
        for (char16_t u : set) orBits |= static_cast<unsigned>(u ^ set[0]);
        at.Or = static_cast<char16_t>(orBits);
        at.Value = static_cast<char16_t>(set[0] | orBits);
        // The bits beyond the lowest: none or one left means two at most.
        const unsigned rest = orBits & (orBits - 1);
        at.Kind = orBits == 0 ? pkOne : (rest & (rest - 1)) == 0 ? pkMask : pkSet;
        // The score counts every unit the test takes.
        double score = 0;
        if (at.Kind == pkSet) {
            for (char16_t u : set) score += UnitWeight(u);
        } else {
            for (unsigned sub = orBits;; sub = (sub - 1) & orBits) {
                score += UnitWeight(static_cast<char16_t>(at.Value & ~sub));
                if (sub == 0) break;
            }
        }
        if (found < 2) {
            scores[found] = score;
            FPairAt[found] = at;
            if (found == 1 && scores[1] < scores[0]) {
                std::swap(scores[0], scores[1]);
                std::swap(FPairAt[0], FPairAt[1]);
            }
            ++found;
        } else if (score < scores[1]) {
            if (score < scores[0]) {
                scores[1] = scores[0];
                FPairAt[1] = FPairAt[0];
                scores[0] = score;
                FPairAt[0] = at;
            } else {
                scores[1] = score;
                FPairAt[1] = at;
            }
        }
    }
    FPair = found == 2;
}

#ifdef MW_TEDDY_X86

namespace {

// One position's test in SSE2 or AVX2 registers: Hit answers all ones in
// the lanes whose unit is in the set.
template <TRETeddy::TPairKind K>
struct TLanes128 {
    explicit TLanes128(const TRETeddy::TPairPosition& A) : Count(A.Count) {
        Or = _mm_set1_epi16(static_cast<short>(A.Or));
        Value = _mm_set1_epi16(static_cast<short>(A.Value));
        for (int j = 0; j < A.Count; ++j) Units[j] = _mm_set1_epi16(static_cast<short>(A.Units[j]));
    }
    __m128i Hit(__m128i x) const {
        if constexpr (K == pkOne) return _mm_cmpeq_epi16(x, Value);
        if constexpr (K == pkMask) return _mm_cmpeq_epi16(_mm_or_si128(x, Or), Value);
        __m128i hit = _mm_cmpeq_epi16(x, Units[0]);
        for (int j = 1; j < Count; ++j) hit = _mm_or_si128(hit, _mm_cmpeq_epi16(x, Units[j]));
        return hit;
    }
    __m128i Or, Value, Units[4];
    int Count;
};

template <TRETeddy::TPairKind K>
struct TLanes256 {
    __attribute__((target("avx2"))) explicit TLanes256(const TRETeddy::TPairPosition& A)
        : Count(A.Count) {
        Or = _mm256_set1_epi16(static_cast<short>(A.Or));
        Value = _mm256_set1_epi16(static_cast<short>(A.Value));
        for (int j = 0; j < A.Count; ++j)
            Units[j] = _mm256_set1_epi16(static_cast<short>(A.Units[j]));
    }
    __attribute__((target("avx2"))) __m256i Hit(__m256i x) const {
        if constexpr (K == pkOne) return _mm256_cmpeq_epi16(x, Value);
        if constexpr (K == pkMask) return _mm256_cmpeq_epi16(_mm256_or_si256(x, Or), Value);
        __m256i hit = _mm256_cmpeq_epi16(x, Units[0]);
        for (int j = 1; j < Count; ++j) hit = _mm256_or_si256(hit, _mm256_cmpeq_epi16(x, Units[j]));
        return hit;
    }
    __m256i Or, Value, Units[4];
    int Count;
};

template <TRETeddy::TPairKind K>
struct TLanes512 {
    __attribute__((target("avx512bw"))) explicit TLanes512(const TRETeddy::TPairPosition& A)
        : Count(A.Count) {
        Or = _mm512_set1_epi16(static_cast<short>(A.Or));
        Value = _mm512_set1_epi16(static_cast<short>(A.Value));
        for (int j = 0; j < A.Count; ++j)
            Units[j] = _mm512_set1_epi16(static_cast<short>(A.Units[j]));
    }
    // One bit a lane.
    __attribute__((target("avx512bw"))) __mmask32 Hit(__m512i x) const {
        if constexpr (K == pkOne) return _mm512_cmpeq_epi16_mask(x, Value);
        if constexpr (K == pkMask) return _mm512_cmpeq_epi16_mask(_mm512_or_si512(x, Or), Value);
        __mmask32 hit = _mm512_cmpeq_epi16_mask(x, Units[0]);
        for (int j = 1; j < Count; ++j) hit |= _mm512_cmpeq_epi16_mask(x, Units[j]);
        return hit;
    }
    __m512i Or, Value, Units[4];
    int Count;
};

__attribute__((target("avx512bw"))) inline __m512i Load512(PWideChar P) {
    return _mm512_loadu_si512(P);
}

inline __m128i Load128(PWideChar P) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
}
__attribute__((target("avx2"))) inline __m256i Load256(PWideChar P) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P));
}

// Verifies the windows P + i for the bits i of AMask in order; the first
// that AVerify accepts, or null.
template <class TVerify>
inline PWideChar FirstVerified(std::uint64_t AMask, PWideChar P, const TVerify& AVerify) {
    for (; AMask != 0; AMask &= AMask - 1)
        if (AVerify(P + __builtin_ctzll(AMask))) return P + __builtin_ctzll(AMask);
    return nullptr;
}

// The block loops: from Q on (up to ALimit), the mask of the windows of
// the first block where both positions hit, one bit a window, with Q at
// that block; 0 with Q at the first window not taken. They make no call
// and are not inlined into the scans below, whose verification is a call:
// their registers stay in place for the whole loop.
template <TRETeddy::TPairKind K0, TRETeddy::TPairKind K1>
__attribute__((noinline)) unsigned NextHitsSse2(const TRETeddy::TPairPosition (&AAt)[2],
                                                PWideChar& Q, PWideChar ALimit) {
    const TLanes128<K0> first(AAt[0]);
    const TLanes128<K1> second(AAt[1]);
    PWideChar p0 = Q + AAt[0].Offset, p1 = Q + AAt[1].Offset;
    PWideChar q = Q;
    unsigned mask = 0;
    for (; ALimit - q >= 8; q += 8, p0 += 8, p1 += 8) {
        const __m128i both = _mm_and_si128(first.Hit(Load128(p0)), second.Hit(Load128(p1)));
        // The lanes narrowed to bytes.
        mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(both, both))) & 0xFF;
        if (mask != 0) break;
    }
    Q = q;
    return mask;
}

// One bit a window of the 32 whose lane masks are A then B: the pack
// narrows each 128-bit half, the permute puts the quarters back in order.
__attribute__((target("avx2"))) inline std::uint32_t WindowBits(__m256i A, __m256i B) {
    return static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_permute4x64_epi64(_mm256_packs_epi16(A, B), 0xD8)));
}

template <TRETeddy::TPairKind K0, TRETeddy::TPairKind K1>
__attribute__((target("avx2"), noinline)) std::uint64_t NextHitsAvx2(
    const TRETeddy::TPairPosition (&AAt)[2], PWideChar& Q, PWideChar ALimit) {
    const TLanes256<K0> first(AAt[0]);
    const TLanes256<K1> second(AAt[1]);
    PWideChar p0 = Q + AAt[0].Offset, p1 = Q + AAt[1].Offset;
    PWideChar q = Q;
    std::uint64_t mask = 0;
    for (; ALimit - q >= 64; q += 64, p0 += 64, p1 += 64) {
        __m256i hit[4];
        for (std::ptrdiff_t k = 0; k < 4; ++k)
            hit[k] =
                _mm256_and_si256(first.Hit(Load256(p0 + 16 * k)), second.Hit(Load256(p1 + 16 * k)));
        const __m256i any =
            _mm256_or_si256(_mm256_or_si256(hit[0], hit[1]), _mm256_or_si256(hit[2], hit[3]));
        if (_mm256_movemask_epi8(any) == 0) continue;
        mask = WindowBits(hit[0], hit[1]) | std::uint64_t{WindowBits(hit[2], hit[3])} << 32;
        break;
    }
    Q = q;
    return mask;
}

// Two blocks of 32 windows a step; the compares answer one bit a window.
template <TRETeddy::TPairKind K0, TRETeddy::TPairKind K1>
__attribute__((target("avx512bw"), noinline)) std::uint64_t NextHitsAvx512(
    const TRETeddy::TPairPosition (&AAt)[2], PWideChar& Q, PWideChar ALimit) {
    const TLanes512<K0> first(AAt[0]);
    const TLanes512<K1> second(AAt[1]);
    PWideChar p0 = Q + AAt[0].Offset, p1 = Q + AAt[1].Offset;
    PWideChar q = Q;
    std::uint64_t mask = 0;
    for (; ALimit - q >= 64; q += 64, p0 += 64, p1 += 64) {
        const __mmask32 a = first.Hit(Load512(p0)) & second.Hit(Load512(p1));
        const __mmask32 b = first.Hit(Load512(p0 + 32)) & second.Hit(Load512(p1 + 32));
        if ((a | b) == 0) continue;
        mask = a | std::uint64_t{b} << 32;
        break;
    }
    Q = q;
    return mask;
}

// The scan over one of the block loops above (ANextHits, taking AStep
// windows a block): the first window from P on (up to ALimit) that AVerify
// accepts, or null with P moved to the first window not taken.
template <std::ptrdiff_t AStep, class TNextHits, class TVerify>
PWideChar PairScan(const TNextHits& ANextHits, PWideChar& P, PWideChar ALimit,
                   const TVerify& AVerify) {
    while (const std::uint64_t mask = ANextHits(P, ALimit)) {
        if (const PWideChar found = FirstVerified(mask, P, AVerify)) return found;
        P += AStep;
    }
    return nullptr;
}

}  // namespace

template <TRETeddy::TPairKind K0, TRETeddy::TPairKind K1>
PWideChar TRETeddy::FindPairAs(TREScanPath APath, PWideChar P, PWideChar AEnd) const {
    auto verify = [this, AEnd](PWideChar Q) { return OccursAtWide(FItems[0], Q, AEnd - Q); };
    const PWideChar limit = AEnd - std::max(FPairAt[0].Offset, FPairAt[1].Offset);
    if (limit > P) {
        // Each loop leaves fewer windows than its step to the next.
        const auto& at = FPairAt;
        if (APath == spAvx512) {
            auto hits = [&at](PWideChar& Q, PWideChar L) {
                return NextHitsAvx512<K0, K1>(at, Q, L);
            };
            if (const PWideChar found = PairScan<64>(hits, P, limit, verify)) return found;
        }
        if (APath == spAvx2) {
            auto hits = [&at](PWideChar& Q, PWideChar L) { return NextHitsAvx2<K0, K1>(at, Q, L); };
            if (const PWideChar found = PairScan<64>(hits, P, limit, verify)) return found;
        }
        auto hits = [&at](PWideChar& Q, PWideChar L) { return NextHitsSse2<K0, K1>(at, Q, L); };
        if (const PWideChar found = PairScan<8>(hits, P, limit, verify)) return found;
    }
    return FindPortable(P, AEnd);
}

PWideChar TRETeddy::FindPair(TREScanPath APath, PWideChar P, PWideChar AEnd) const {
    // The first position's kind picks the row, the second's the column.
    using TFind = PWideChar (TRETeddy::*)(TREScanPath, PWideChar, PWideChar) const;
    static constexpr TFind kTable[3][3] = {
        {&TRETeddy::FindPairAs<pkOne, pkOne>, &TRETeddy::FindPairAs<pkOne, pkMask>,
         &TRETeddy::FindPairAs<pkOne, pkSet>},
        {&TRETeddy::FindPairAs<pkMask, pkOne>, &TRETeddy::FindPairAs<pkMask, pkMask>,
         &TRETeddy::FindPairAs<pkMask, pkSet>},
        {&TRETeddy::FindPairAs<pkSet, pkOne>, &TRETeddy::FindPairAs<pkSet, pkMask>,
         &TRETeddy::FindPairAs<pkSet, pkSet>},
    };
    const auto row = static_cast<std::size_t>(FPairAt[0].Kind);
    const auto column = static_cast<std::size_t>(FPairAt[1].Kind);
    return (this->*kTable[row][column])(APath, P, AEnd);
}

#endif

}  // namespace matchwright::engine
