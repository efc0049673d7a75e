// The generated property tables behind unicodeprop.h, private to the unicode
// library. unicodetables.cpp defines them; gen_tables.py writes that file.
//
// Invariants the generator guarantees: every Stage1 entry is a block number
// below the number of 128-entry blocks in Stage2, every Stage2 entry is an
// index into Records, BlockRanges ascend without overlap, and PropertyNames
// holds the member names without "up" in TUnicodeProperty order.
#pragma once

#include <cstdint>

#include "unicodeprop.h"

namespace matchwright::unicode::tables {

inline constexpr int BlockShift = 7;
inline constexpr char32_t BlockMask = (1u << BlockShift) - 1;
inline constexpr int Stage1Size = 0x110000 >> BlockShift;

struct TBlockRange {
    std::uint32_t First;
    std::uint32_t Last;
};

inline constexpr int FoldDeltaCount = 78;
inline constexpr int FoldPairCount = 1055;
inline constexpr int RangeSetCount = 154;
inline constexpr int CodeRangeCount = 11152;
inline constexpr int RangeKeyCount = 90;
// The first RangeSetCount - BinaryPropertyCount sets are the binary
// properties; the Script_Extensions sets follow, one per script member.
inline constexpr int BinaryPropertyCount = 50;

struct TRangeSet {
    std::uint16_t First;  // index into CodeRanges
    std::uint16_t Count;
};
struct TRangeKey {
    const char16_t* Name;  // lower case, no blanks, hyphens or underscores
    int Set;
};

struct TFoldPair {
    std::uint32_t Fold;
    std::uint32_t Member;
};

extern const std::uint8_t Stage1[Stage1Size];
extern const std::uint16_t Stage2[];
extern const TUnicodeRecord Records[];
// FoldDeltas[0] is 0 (the code point is its own fold). FoldPairs ascend by
// Fold, then Member; every Fold is its own fold.
extern const std::int32_t FoldDeltas[FoldDeltaCount];
extern const TFoldPair FoldPairs[FoldPairCount];
extern const TRangeSet RangeSets[RangeSetCount];
extern const TBlockRange CodeRanges[CodeRangeCount];
// Ascending by Name.
extern const TRangeKey RangeKeys[RangeKeyCount];
extern const TBlockRange BlockRanges[UnicodeBlockCount];
extern const char16_t* const PropertyNames[UnicodePropertyCount];

}  // namespace matchwright::unicode::tables
