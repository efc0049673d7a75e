// A vectorised search for a few dozen literal prefixes at once (the lead
// set of a pattern, leadset.h), after the Teddy technique: the prefixes are
// spread over eight buckets; for each of the first one to three positions a
// pair of 16-entry tables maps the low and the high nibble of a unit's low
// byte to the buckets whose prefixes may hold that byte there. A byte
// shuffle looks up 16 (SSSE3) or 32 (AVX2) positions at once; the AND over
// the positions leaves the buckets that may start at each, and the prefixes
// of those buckets are then compared unit for unit. Units above U+00FF whose
// low byte collides with a prefix's pass the tables and fail the comparison.
//
// When every prefix is one position long to the tables (the shortest is one
// unit) and the first units fit a TREUnitSet, a unit scan (scan.h) does the
// table's work; a single prefix is found by two of its positions at once
// (a case-folded literal, a literal with a class; teddy_pair.cpp).
//
// The byte shuffle needs SSSE3, the wide one AVX2; both are checked once at
// run time, and the portable path gives the same answers everywhere.
//
// This file's interface: TRETeddy.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "leadset.h"
#include "platform.h"
#include "scan.h"

namespace matchwright::engine {

class TRETeddy {
public:
    // The most prefixes a searcher takes.
    static constexpr int kMaxPrefixes = 64;

    TRETeddy() = default;
    // The items point into FTests, so a searcher stays where it was made.
    TRETeddy(const TRETeddy&) = delete;
    TRETeddy& operator=(const TRETeddy&) = delete;

    // Takes ASet's prefixes (their units, not their priorities), and keeps
    // the set (Set). False when there are none, more than kMaxPrefixes, or
    // an empty one.
    bool Setup(TRELeadSet ASet);
    // The set Setup took.
    const TRELeadSet& Set() const { return FSet; }
    // The first position in [P, AEnd) where some prefix occurs whole inside
    // [P, AEnd); null when there is none.
    PWideChar Find(PWideChar P, PWideChar AEnd) const { return FindPath(FBest, P, AEnd); }
    // The same by a given path (one the processor lacks falls back to the
    // next narrower); spSse2 stands for the SSSE3 shuffle.
    PWideChar FindPath(TREScanPath APath, PWideChar P, PWideChar AEnd) const;
    // The first of the prefixes (in the order of the set) that occurs at Q
    // whole inside [Q, AEnd); -1 when none does.
    int FirstAt(PWideChar Q, PWideChar AEnd) const;
    // Whether the unit scan does the tables' work (see above).
    bool UnitScan() const { return FUnitScan; }
    // With the unit scan: every prefix's first unit; else null.
    const TREUnitSet* FirstUnits() const { return FUnitScan ? &FFirst : nullptr; }

    // How a pair scan tests one position's units (teddy_pair.cpp): one unit
    // by a compare; units that differ in at most two bits by an OR of those
    // bits and a compare (the two cases of an ASCII or basic Cyrillic letter
    // differ in bit 0x20, or in 0x20 and 0x40 where the small letter carries
    // into 0x40; the corners of the square the test accepts beyond the units
    // are rare letters that the verification turns down); any other set of
    // up to four units unit by unit.
    enum class TPairKind : std::uint8_t { pkOne, pkMask, pkSet };
    struct TPairPosition {
        int Offset = 0;  // in the prefix, 0..15
        int Count = 0;   // units in Units, 1..4
        std::array<char16_t, 4> Units = {};
        TPairKind Kind = TPairKind::pkSet;
        char16_t Or = 0;     // with pkOne and pkMask: the test is
        char16_t Value = 0;  // (x | Or) == Value
    };

    // Whether AUnits (distinct units) are exactly the units x with
    // ((x + AAdd) | AOr) == AValue, and if so the three: a single unit, units
    // that fill every combination of the bits they differ in, or two units
    // a power of two apart (the addition clears the carry between them).
    static bool FoldsTo(std::u16string_view AUnits, char16_t& AAdd, char16_t& AOr,
                        char16_t& AValue);

private:
    // How an item compares its positions: tkPlain, one unit a position
    // (Value holds the units; Add and Or zero); tkFolds, every position
    // FoldsTo (position j holds x exactly when ((x + Add[j]) | Or[j]) ==
    // Value[j]); tkSets, the same where a position FoldsTo, and where it
    // does not (Or and Value kSetPosition, a test every unit passes) unit
    // by unit against the set's position.
    enum class TItemKind : std::uint8_t { tkPlain, tkFolds, tkSets };
    // One prefix: its positions are those of FSet, First..First + Length - 1;
    // the tests of its first position are FTests' at Add, Or and Value (the
    // next positions' follow each).
    // (Left uninitialised where unused: a searcher holds room for
    // kMaxPrefixes of them.)
    struct TItem {
        const char16_t* Add;
        const char16_t* Or;
        const char16_t* Value;
        int First;
        int Length;
        TItemKind Kind;
    };
    // Or and Value of a position that does not FoldsTo. No position that
    // does has it as Or: that takes every one of the 65536 units.
    static constexpr char16_t kSetPosition = 0xFFFF;

    // Whether AItem occurs at Q with ARoom units before the end. Inline, as
    // Verify, and so in teddy.cpp only: the block loops take both in whole.
    bool OccursAt(const TItem& AItem, PWideChar Q, std::ptrdiff_t ARoom) const;
    // The same, eight units a compare: for the pair scan, whose candidates
    // mostly verify, and FirstAt, which follows a found start.
    bool OccursAtWide(const TItem& AItem, PWideChar Q, std::ptrdiff_t ARoom) const;
    // Whether some prefix of the buckets in ABuckets occurs at Q.
    bool Verify(unsigned ABuckets, PWideChar Q, PWideChar AEnd) const;
    PWideChar FindPortable(PWideChar P, PWideChar AEnd) const;
    // With a single prefix: looks for two of its positions at once (see
    // FPair).
    void ChoosePair();
    // By APath (not spPortable), which the processor has.
    PWideChar FindPair(TREScanPath APath, PWideChar P, PWideChar AEnd) const;
    template <TPairKind K0, TPairKind K1>
    PWideChar FindPairAs(TREScanPath APath, PWideChar P, PWideChar AEnd) const;
    // The SSSE3 blocks, after the AVX2 ones when AWide; the rest portably.
    PWideChar FindVector(bool AWide, PWideChar P, PWideChar AEnd) const;
    template <int N>
    PWideChar FindBlocks(bool AWide, PWideChar P, PWideChar AEnd) const;

    TRELeadSet FSet;
    // One per prefix of FSet, in its order: FItems[0, FItemCount).
    std::array<TItem, kMaxPrefixes> FItems;
    int FItemCount = 0;
    // Per position of FSet, the test of its item (see TItemKind): the Add of
    // every position, then the Or of every one, then the Value.
    std::u16string FTests;
    // Bucket b holds the items FBucketItems[FBucketStart[b]] up to
    // FBucketItems[FBucketStart[b + 1]] (indices into FItems).
    std::array<std::uint8_t, kMaxPrefixes> FBucketItems = {};
    std::array<int, 9> FBucketStart = {};
    // FLow[k][n]: the buckets whose prefixes may hold a unit whose low byte
    // has low nibble n at position k; FHigh the same for the high nibble.
    alignas(16) std::uint8_t FLow[3][16] = {};
    alignas(16) std::uint8_t FHigh[3][16] = {};
    int FPositions = 0;  // positions the tables cover: 1..3, at most the shortest prefix
    int FMinLength = 0;  // units of the shortest prefix
    bool FUnitScan = false;
    TREUnitSet FFirst;  // with FUnitScan: every first unit
    TREScanPath FBest = spPortable;
    // A single prefix is found by its two rarest positions among the first
    // 16 (of at most four units each), compared whole in 16-bit lanes: SSE2
    // suffices, and no unit passes for its low byte alone.
    bool FPair = false;
    TPairPosition FPairAt[2];
};

}  // namespace matchwright::engine
