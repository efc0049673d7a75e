// TRETeddy; see teddy.h.
//
// Every path tests the positions of a block in ascending order and returns
// the first verified one, so all of them find the leftmost occurrence. A
// block is only taken while its last table position lies inside [P, AEnd);
// the positions after the last full block go through the portable loop,
// which never reads a unit at or after AEnd.
#include "teddy.h"

#include <algorithm>
#include <numeric>

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#define MW_TEDDY_X86 1
#endif

namespace matchwright::engine {

bool TRETeddy::Setup(const std::vector<TRELeadPrefix>& APrefixes) {
    *this = TRETeddy();
    if (APrefixes.empty() || APrefixes.size() > static_cast<std::size_t>(kMaxPrefixes))
        return false;
    FMinLength = static_cast<int>(APrefixes[0].Units.size());
    FItems.reserve(APrefixes.size());
    for (const TRELeadPrefix& prefix : APrefixes) {
        if (prefix.Units.empty()) return false;
        TItem item{prefix.Units, {}, {}, {}};
        // Sized once and written in place: appending unit by unit costs more
        // than the tests themselves.
        const std::size_t length = prefix.Units.size();
        item.Add.resize(length);
        item.Or.resize(length);
        item.Value.resize(length);
        for (std::size_t j = 0; j < length; ++j) {
            if (!FoldsTo(prefix.Units[j], item.Add[j], item.Or[j], item.Value[j])) {
                item.Add.clear();
                item.Or.clear();
                item.Value.clear();
                break;
            }
        }
        item.Plain =
            !item.Or.empty() && std::all_of(prefix.Units.begin(), prefix.Units.end(),
                                            [](const auto& AUnits) { return AUnits.size() == 1; });
        FItems.push_back(std::move(item));
        FMinLength = std::min(FMinLength, static_cast<int>(prefix.Units.size()));
    }
    FPositions = std::min(FMinLength, 3);

    // Prefixes with like first units share a bucket, so a hit in it tends
    // to verify; with eight or fewer each has its own.
    std::vector<int> order(FItems.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return FItems[a].Units[0] < FItems[b].Units[0]; });
    const std::size_t n = order.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int bucket = static_cast<int>(i * 8 / std::max<std::size_t>(n, 8));
        FBuckets[bucket].push_back(order[i]);
        const TItem& item = FItems[order[i]];
        for (int k = 0; k < FPositions; ++k)
            for (char16_t u : item.Units[k]) {
                FLow[k][u & 0x0F] |= static_cast<std::uint8_t>(1u << bucket);
                FHigh[k][(u >> 4) & 0x0F] |= static_cast<std::uint8_t>(1u << bucket);
            }
    }

    if (FMinLength == 1) {
        FUnitScan = true;
        for (const TItem& item : FItems)
            for (char16_t u : item.Units[0])
                if (!FFirst.Add(u, u)) FUnitScan = false;
    }
    if (FItems.size() == 1) ChoosePair();
#ifdef MW_TEDDY_X86
    if (__builtin_cpu_supports("avx512bw"))
        FBest = spAvx512;
    else if (__builtin_cpu_supports("avx2"))
        FBest = spAvx2;
    else if (__builtin_cpu_supports("ssse3"))
        FBest = spSse2;
#endif
    return true;
}

bool TRETeddy::FoldsTo(const std::u16string& AUnits, char16_t& AAdd, char16_t& AOr,
                       char16_t& AValue) {
    if (AUnits.empty()) return false;
    // Every unit ORed with the bits in which the units differ gives the
    // same value; the set is every unit that does so when it holds one unit
    // for each combination of those bits.
    unsigned orBits = 0;
    for (char16_t u : AUnits) orBits |= static_cast<unsigned>(u ^ AUnits[0]);
    if (AUnits.size() == std::size_t{1} << __builtin_popcount(orBits)) {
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

inline bool TRETeddy::OccursAt(const TItem& AItem, PWideChar Q, std::ptrdiff_t ARoom) {
    const auto len = static_cast<std::ptrdiff_t>(AItem.Units.size());
    if (len > ARoom) return false;
    // Prefixes are short and most candidates fail early: a loop beats a
    // call to memcmp.
    if (AItem.Plain) {
        const char16_t* units = AItem.Value.data();
        for (std::ptrdiff_t j = 0; j < len; ++j)
            if (Q[j] != units[j]) return false;
        return true;
    }
    if (!AItem.Or.empty()) {
        const char16_t* add = AItem.Add.data();
        const char16_t* orBits = AItem.Or.data();
        const char16_t* value = AItem.Value.data();
        for (std::ptrdiff_t j = 0; j < len; ++j)
            if ((static_cast<char16_t>(Q[j] + add[j]) | orBits[j]) != value[j]) return false;
        return true;
    }
    for (std::ptrdiff_t j = 0; j < len; ++j)
        if (AItem.Units[j].find(Q[j]) == std::u16string::npos) return false;
    return true;
}

bool TRETeddy::OccursAtWide(const TItem& AItem, PWideChar Q, std::ptrdiff_t ARoom) {
#ifdef MW_TEDDY_X86
    const auto len = static_cast<std::ptrdiff_t>(AItem.Units.size());
    if (AItem.Or.empty() || len < 8 || len > ARoom) return OccursAt(AItem, Q, ARoom);
    // Eight units a compare, the last block ending with the prefix (it may
    // overlap the one before).
    const auto load = [](const char16_t* AAt) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(AAt));
    };
    for (std::ptrdiff_t j = 0;; j = std::min(j + 8, len - 8)) {
        const __m128i x = _mm_or_si128(_mm_add_epi16(load(Q + j), load(AItem.Add.data() + j)),
                                       load(AItem.Or.data() + j));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(x, load(AItem.Value.data() + j))) != 0xFFFF)
            return false;
        if (j == len - 8) return true;
    }
#else
    return OccursAt(AItem, Q, ARoom);
#endif
}

inline bool TRETeddy::Verify(unsigned ABuckets, PWideChar Q, PWideChar AEnd) const {
    for (; ABuckets != 0; ABuckets &= ABuckets - 1)
        for (int index : FBuckets[__builtin_ctz(ABuckets)])
            if (OccursAt(FItems[index], Q, AEnd - Q)) return true;
    return false;
}

int TRETeddy::FirstAt(PWideChar Q, PWideChar AEnd) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (OccursAtWide(FItems[i], Q, AEnd - Q)) return static_cast<int>(i);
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
    if (FItems.empty() || P >= AEnd) return nullptr;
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
