// TRETeddy; see teddy.h.
//
// Every path tests the positions of a block in ascending order and returns
// the first verified one, so all of them find the leftmost occurrence. A
// block is only taken while its last table position lies inside [P, AEnd);
// the positions after the last full block go through the portable loop,
// which never reads a unit at or after AEnd.
#include "teddy.h"

#include <algorithm>

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#define MW_TEDDY_X86 1
#endif

namespace matchwright::engine {

namespace {

// The widest block path of this processor, checked once.
TREScanPath BestTeddyPath() {
    static const TREScanPath path = [] {
#ifdef MW_TEDDY_X86
        if (__builtin_cpu_supports("avx512bw")) return spAvx512;
        if (__builtin_cpu_supports("avx2")) return spAvx2;
        if (__builtin_cpu_supports("ssse3")) return spSse2;
#endif
        return spPortable;
    }();
    return path;
}

// The bits set in AValue (16 at most), without the library call that
// __builtin_popcount becomes on a target without the instruction.
int BitCount(unsigned AValue) {
    int count = 0;
    for (; AValue != 0; AValue &= AValue - 1) ++count;
    return count;
}

}  // namespace

bool TRETeddy::Setup(TRELeadSet ASet) {
    // In place (the items point into FTests): as a new searcher.
    FSet = {};
    FItemCount = 0;
    FTests.clear();
    FBucketStart = {};
    std::fill(&FLow[0][0], &FLow[0][0] + sizeof FLow, std::uint8_t{0});
    std::fill(&FHigh[0][0], &FHigh[0][0] + sizeof FHigh, std::uint8_t{0});
    FPositions = FMinLength = 0;
    FUnitScan = false;
    FFirst.Clear();
    FBest = spPortable;
    FPair = false;
    const std::size_t n = ASet.Prefixes.size();
    if (n == 0 || n > static_cast<std::size_t>(kMaxPrefixes)) return false;
    FSet = std::move(ASet);
    const std::size_t stride = FSet.PositionStart.empty() ? 0 : FSet.PositionStart.size() - 1;
    // Sized once and written in place: appending unit by unit costs more
    // than the tests themselves.
    FTests.assign(3 * stride, 0);
    char16_t* add = FTests.data();
    char16_t* orBits = add + stride;
    char16_t* value = orBits + stride;
    FMinLength = FSet.Prefixes[0].Length;
    for (const TRELeadPrefix& prefix : FSet.Prefixes) {
        if (prefix.Length <= 0) return false;
        TItem item{add + prefix.First, orBits + prefix.First, value + prefix.First,
                   prefix.First,       prefix.Length,         TItemKind::tkPlain};
        for (int j = prefix.First; j < prefix.First + prefix.Length; ++j) {
            const std::u16string_view units = FSet.Units(j);
            if (units.size() == 1) {
                value[j] = units[0];
                continue;
            }
            if (item.Kind == TItemKind::tkPlain) item.Kind = TItemKind::tkFolds;
            if (!FoldsTo(units, add[j], orBits[j], value[j])) {
                // A test every unit passes; the set decides.
                add[j] = 0;
                orBits[j] = kSetPosition;
                value[j] = kSetPosition;
                item.Kind = TItemKind::tkSets;
            }
        }
        FItems[FItemCount++] = item;
        FMinLength = std::min(FMinLength, prefix.Length);
    }
    FPositions = std::min(FMinLength, 3);

    // Prefixes with like first units share a bucket, so a hit in it tends
    // to verify; with eight or fewer each has its own. Sorted in place by
    // insertion (stable, and few): the order is the buckets' contents.
    for (std::size_t i = 0; i < n; ++i) {
        const auto item = static_cast<std::uint8_t>(i);
        const std::u16string_view first = FSet.Units(FItems[i].First);
        std::size_t at = i;
        for (; at > 0 && first < FSet.Units(FItems[FBucketItems[at - 1]].First); --at)
            FBucketItems[at] = FBucketItems[at - 1];
        FBucketItems[at] = item;
    }
    // Item i of the order goes to bucket i * 8 / max(n, 8).
    const std::size_t spread = std::max<std::size_t>(n, 8);
    for (std::size_t b = 0; b <= 8; ++b)
        FBucketStart[b] = static_cast<int>(std::min(n, (b * spread + 7) / 8));
    for (std::size_t i = 0; i < n; ++i) {
        const auto bucket = static_cast<std::uint8_t>(1u << (i * 8 / spread));
        const TItem& item = FItems[FBucketItems[i]];
        for (int k = 0; k < FPositions; ++k)
            for (char16_t u : FSet.Units(item.First + k)) {
                FLow[k][u & 0x0F] |= bucket;
                FHigh[k][(u >> 4) & 0x0F] |= bucket;
            }
    }

    if (FMinLength == 1) {
        FUnitScan = true;
        for (int i = 0; i < FItemCount; ++i)
            for (char16_t u : FSet.Units(FItems[i].First))
                if (!FFirst.Add(u, u)) FUnitScan = false;
    }
    if (FItemCount == 1) ChoosePair();
    FBest = BestTeddyPath();
    return true;
}

bool TRETeddy::FoldsTo(std::u16string_view AUnits, char16_t& AAdd, char16_t& AOr,
                       char16_t& AValue) {
    if (AUnits.empty()) return false;
    // Every unit ORed with the bits in which the units differ gives the
    // same value; the set is every unit that does so when it holds one unit
    // for each combination of those bits.
    unsigned orBits = 0;
    for (char16_t u : AUnits) orBits |= static_cast<unsigned>(u ^ AUnits[0]);
    if (AUnits.size() == std::size_t{1} << BitCount(orBits)) {
        AAdd = 0;
        AOr = static_cast<char16_t>(orBits);
        AValue = static_cast<char16_t>(AUnits[0] | orBits);
        return true;
    }
    if (AUnits.size() != 2) return false;
    // a and a + d (d a power of two) where a holds bit d: a + d clears it,
    // a + 2d holds it, and the two sums differ in bit d alone.
    const char16_t low = std::min(AUnits[0], AUnits[1]), high = std::max(AUnits[0], AUnits[1]);
    const auto d = static_cast<char16_t>(high - low);
    if ((d & (d - 1)) != 0 || (low & d) == 0) return false;
    AAdd = d;
    AOr = d;
    AValue = static_cast<char16_t>((high + d) | d);
    return true;
}

inline bool TRETeddy::OccursAt(const TItem& AItem, PWideChar Q, std::ptrdiff_t ARoom) const {
    const std::ptrdiff_t len = AItem.Length;
    if (len > ARoom) return false;
    // Prefixes are short and most candidates fail early: a loop beats a
    // call to memcmp.
    const char16_t* value = AItem.Value;
    switch (AItem.Kind) {
        case TItemKind::tkPlain:
            for (std::ptrdiff_t j = 0; j < len; ++j)
                if (Q[j] != value[j]) return false;
            return true;
        case TItemKind::tkFolds: {
            const char16_t* add = AItem.Add;
            const char16_t* orBits = AItem.Or;
            for (std::ptrdiff_t j = 0; j < len; ++j)
                if ((static_cast<char16_t>(Q[j] + add[j]) | orBits[j]) != value[j]) return false;
            return true;
        }
        case TItemKind::tkSets: break;
    }
    // The tests first (they pass any unit at a set's position), then the
    // sets.
    const char16_t* add = AItem.Add;
    const char16_t* orBits = AItem.Or;
    for (std::ptrdiff_t j = 0; j < len; ++j)
        if ((static_cast<char16_t>(Q[j] + add[j]) | orBits[j]) != value[j]) return false;
    const char16_t* units = FSet.PositionUnits.data();
    const std::uint32_t* start = FSet.PositionStart.data() + AItem.First;
    for (std::ptrdiff_t j = 0; j < len; ++j) {
        if (orBits[j] != kSetPosition) continue;
        const char16_t* u = units + start[j];
        const char16_t* const last = units + start[j + 1];
        while (u != last && *u != Q[j]) ++u;
        if (u == last) return false;
    }
    return true;
}

bool TRETeddy::OccursAtWide(const TItem& AItem, PWideChar Q, std::ptrdiff_t ARoom) const {
#ifdef MW_TEDDY_X86
    const std::ptrdiff_t len = AItem.Length;
    if (AItem.Kind == TItemKind::tkSets || len < 8 || len > ARoom) return OccursAt(AItem, Q, ARoom);
    // Eight units a compare, the last block ending with the prefix (it may
    // overlap the one before).
    const auto load = [](const char16_t* AAt) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(AAt));
    };
    const char16_t* add = AItem.Add;
    const char16_t* orBits = AItem.Or;
    const char16_t* value = AItem.Value;
    for (std::ptrdiff_t j = 0;; j = std::min(j + 8, len - 8)) {
        const __m128i x = _mm_or_si128(_mm_add_epi16(load(Q + j), load(add + j)), load(orBits + j));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(x, load(value + j))) != 0xFFFF) return false;
        if (j == len - 8) return true;
    }
#else
    return OccursAt(AItem, Q, ARoom);
#endif
}

inline bool TRETeddy::Verify(unsigned ABuckets, PWideChar Q, PWideChar AEnd) const {
    for (; ABuckets != 0; ABuckets &= ABuckets - 1) {
        const int bucket = __builtin_ctz(ABuckets);
        for (int i = FBucketStart[bucket]; i < FBucketStart[bucket + 1]; ++i)
            if (OccursAt(FItems[FBucketItems[i]], Q, AEnd - Q)) return true;
    }
    return false;
}

int TRETeddy::FirstAt(PWideChar Q, PWideChar AEnd) const {
    for (int i = 0; i < FItemCount; ++i)
        if (OccursAtWide(FItems[i], Q, AEnd - Q)) return i;
    return -1;
}

PWideChar TRETeddy::FindPortable(PWideChar P, PWideChar AEnd) const {
    for (PWideChar q = P; AEnd - q >= FMinLength; ++q) {
        unsigned buckets = 0xFF;
        for (int k = 0; k < FPositions && buckets != 0; ++k) {
            const unsigned b = q[k] & 0xFF;
            buckets &= FLow[k][b & 0x0F] & FHigh[k][b >> 4];
        }
        if (buckets != 0 && Verify(buckets, q, AEnd)) return q;
    }
    return nullptr;
}

PWideChar TRETeddy::FindPath(TREScanPath APath, PWideChar P, PWideChar AEnd) const {
    if (FItemCount == 0 || P >= AEnd) return nullptr;
#ifdef MW_TEDDY_X86
    if (FPair && APath != spPortable) return FindPair(std::min(APath, FBest), P, AEnd);
#endif
    if (FUnitScan && APath != spPortable) {
        for (PWideChar q = P; (q = FindUnitIn(FFirst, q, AEnd)) < AEnd; ++q)
            if (Verify(0xFF, q, AEnd)) return q;
        return nullptr;
    }
#ifdef MW_TEDDY_X86
    if (APath != spPortable && FBest != spPortable)
        return FindVector(APath >= spAvx2 && FBest >= spAvx2, P, AEnd);
#else
    (void)APath;
#endif
    return FindPortable(P, AEnd);
}

#ifdef MW_TEDDY_X86

namespace {

// The low bytes of the 16 units at P, in order.
__attribute__((target("ssse3"))) inline __m128i LowBytes16(PWideChar P) {
    const __m128i mask = _mm_set1_epi16(0x00FF);
    const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(P)), mask);
    const __m128i b = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(P + 8)), mask);
    return _mm_packus_epi16(a, b);
}

// The low bytes of the 32 units at P, in order (the pack works per lane;
// the permute puts the quarters back).
__attribute__((target("avx2"))) inline __m256i LowBytes32(PWideChar P) {
    const __m256i mask = _mm256_set1_epi16(0x00FF);
    const __m256i a =
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(P)), mask);
    const __m256i b =
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(P + 16)), mask);
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
}

// The block loops over N table positions. Each tests whole blocks from P
// on and answers the first position that AVerify accepts, or null with P
// moved to the first position after the last whole block.
template <int N, class TVerify>
__attribute__((target("ssse3"))) PWideChar BlocksSsse3(const std::uint8_t (*ALow)[16],
                                                       const std::uint8_t (*AHigh)[16],
                                                       PWideChar& P, PWideChar AEnd,
                                                       const TVerify& AVerify) {
    __m128i low[N], high[N];
    for (int k = 0; k < N; ++k) {
        low[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(ALow[k]));
        high[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(AHigh[k]));
    }
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i zero = _mm_setzero_si128();
    alignas(16) std::uint8_t hits[16];
    for (; AEnd - P >= 16 + N - 1; P += 16) {
        __m128i res = _mm_set1_epi8(static_cast<char>(0xFF));
        for (int k = 0; k < N; ++k) {
            const __m128i x = LowBytes16(P + k);
            const __m128i lo = _mm_shuffle_epi8(low[k], _mm_and_si128(x, nibble));
            const __m128i hi =
                _mm_shuffle_epi8(high[k], _mm_and_si128(_mm_srli_epi16(x, 4), nibble));
            res = _mm_and_si128(res, _mm_and_si128(lo, hi));
        }
        unsigned mask =
            ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(res, zero))) & 0xFFFF;
        if (mask == 0) continue;
        _mm_store_si128(reinterpret_cast<__m128i*>(hits), res);
        for (; mask != 0; mask &= mask - 1) {
            const int i = __builtin_ctz(mask);
            if (AVerify(hits[i], P + i)) return P + i;
        }
    }
    return nullptr;
}

template <int N, class TVerify>
__attribute__((target("avx2"))) PWideChar BlocksAvx2(const std::uint8_t (*ALow)[16],
                                                     const std::uint8_t (*AHigh)[16], PWideChar& P,
                                                     PWideChar AEnd, const TVerify& AVerify) {
    __m256i low[N], high[N];
    for (int k = 0; k < N; ++k) {
        low[k] =
            _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(ALow[k])));
        high[k] =
            _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(AHigh[k])));
    }
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i zero = _mm256_setzero_si256();
    alignas(32) std::uint8_t hits[32];
    for (; AEnd - P >= 32 + N - 1; P += 32) {
        __m256i res = _mm256_set1_epi8(static_cast<char>(0xFF));
        for (int k = 0; k < N; ++k) {
            const __m256i x = LowBytes32(P + k);
            const __m256i lo = _mm256_shuffle_epi8(low[k], _mm256_and_si256(x, nibble));
            const __m256i hi =
                _mm256_shuffle_epi8(high[k], _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble));
            res = _mm256_and_si256(res, _mm256_and_si256(lo, hi));
        }
        auto mask = ~static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(res, zero)));
        if (mask == 0) continue;
        _mm256_store_si256(reinterpret_cast<__m256i*>(hits), res);
        for (; mask != 0; mask &= mask - 1) {
            const int i = __builtin_ctz(mask);
            if (AVerify(hits[i], P + i)) return P + i;
        }
    }
    return nullptr;
}

}  // namespace

template <int N>
PWideChar TRETeddy::FindBlocks(bool AWide, PWideChar P, PWideChar AEnd) const {
    auto verify = [this, AEnd](unsigned ABuckets, PWideChar Q) {
        return Verify(ABuckets, Q, AEnd);
    };
    if (AWide)
        if (const PWideChar found = BlocksAvx2<N>(FLow, FHigh, P, AEnd, verify)) return found;
    if (const PWideChar found = BlocksSsse3<N>(FLow, FHigh, P, AEnd, verify)) return found;
    return FindPortable(P, AEnd);
}

PWideChar TRETeddy::FindVector(bool AWide, PWideChar P, PWideChar AEnd) const {
    switch (FPositions) {
        case 1: return FindBlocks<1>(AWide, P, AEnd);
        case 2: return FindBlocks<2>(AWide, P, AEnd);
        default: return FindBlocks<3>(AWide, P, AEnd);
    }
}

#endif

}  // namespace matchwright::engine
