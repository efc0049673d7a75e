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

extern const std::uint8_t Stage1[Stage1Size];
extern const std::uint16_t Stage2[];
extern const TUnicodeRecord Records[];
extern const TBlockRange BlockRanges[UnicodeBlockCount];
extern const char16_t* const PropertyNames[UnicodePropertyCount];

}  // namespace matchwright::unicode::tables
