// Vectorised scans of UTF-16 text for the match driver and the literal
// searcher: the first code unit of a small set of unit ranges (one unit, two
// or three candidate units, a few letters with their case variants, a range
// like A-Z), and a literal found by its rarest unit.
//
// Every scan has a portable path and an SSE2 path (always present on x86-64);
// an AVX2 path is taken when the processor has it (checked once at run
// time). The paths give the same answers: FindUnitInPortable is the
// reference the tests hold the others to.
//
// This file's interface: TREUnitSet, FindUnitIn (and its per-path variants
// for the tests), UnitRank and TRERareUnitLiteral.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform.h"
#include "velregexpbase.h"

namespace matchwright::engine {

// A set of code units given as at most kMaxRanges inclusive ranges.
class TREUnitSet {
public:
    static constexpr int kMaxRanges = 8;

    // Adds ALow..AHigh (ALow <= AHigh); joins it to an adjacent or
    // overlapping range. False, and the set unchanged, when it is full.
    bool Add(char16_t ALow, char16_t AHigh);
    bool Contains(char16_t AUnit) const {
        for (int i = 0; i < FCount; ++i)
            if (static_cast<char16_t>(AUnit - FLow[i]) <= FSpan[i]) return true;
        return false;
    }
    int RangeCount() const { return FCount; }
    bool Empty() const { return FCount == 0; }
    void Clear() { FCount = 0; }

    // Range i is FLow[i]..FLow[i] + FSpan[i].
    std::array<char16_t, kMaxRanges> FLow{};
    std::array<char16_t, kMaxRanges> FSpan{};
    int FCount = 0;
};

// The scan paths; FindUnitIn takes the best the processor has. spAvx512
// (AVX-512BW) serves the pair scan of teddy.h only: the other scans take
// it as spAvx2, and BestScanPath never answers it.
enum class TREScanPath : std::uint8_t { spPortable, spSse2, spAvx2, spAvx512 };
using enum TREScanPath;

// The best path of this processor.
TREScanPath BestScanPath();
// The first position in [P, AEnd) whose unit is in ASet; AEnd when none.
PWideChar FindUnitIn(const TREUnitSet& ASet, PWideChar P, PWideChar AEnd);
// The same by a given path (a path the processor lacks falls back to the
// next narrower one).
PWideChar FindUnitInPath(TREScanPath APath, const TREUnitSet& ASet, PWideChar P, PWideChar AEnd);
PWideChar FindUnitInPortable(const TREUnitSet& ASet, PWideChar P, PWideChar AEnd);

// How common a code unit is in ordinary text, 0 (rare) to 255 (very
// common): fixed tables for ASCII and the Russian letters, rough bands for
// the rest (Greek small letters and CJK ideographs common, symbols rare).
int UnitRank(char16_t AUnit);
// How often AUnit occurs on a linear scale: ranks are logarithmic (a unit 16
// ranks up is about twice as common), this is 2 to the UnitRank(AUnit) / 16.
// From a table: set-up code sums it over many units.
double UnitWeight(char16_t AUnit);

// Every BMP unit (no surrogates) that folds to the same code point as AUnit
// under AOptions (case folding only), AUnit included, in ascending order.
// Uses the engine's own folding (GetFoldedCodePoint), so ſ is a variant of
// s and S, exactly as the codes compare.
std::u16string FoldVariants(char16_t AUnit, TRECompareOptions AOptions);
// The same for options that are not empty, as a view of a table built once
// per process (valid for as long as the program runs): no allocation.
std::u16string_view FoldVariantsView(char16_t AUnit, TRECompareOptions AOptions);

// A literal searched by its rarest unit: the scan looks for that unit (or
// its case variants), then the caller's comparison checks the window.
class TRERareUnitLiteral {
public:
    // Chooses the rare position of APattern (ALength units) under AOptions
    // (empty or case folding only). False when no position qualifies: under
    // folding only units outside the surrogate range with few variants do.
    bool Setup(PWideChar APattern, int ALength, TRECompareOptions AOptions);
    bool Ready() const { return FReady; }
    // Where the pattern's rare unit may stand for the first window that
    // starts at or after P and ends at or before AEnd: the window start, or
    // null when there is none. ALength must be the pattern's.
    PWideChar NextCandidate(PWideChar P, PWideChar AEnd) const {
        const PWideChar first = P + FOffset;
        const PWideChar last = AEnd - (FLength - 1 - FOffset);
        if (first >= last) return nullptr;
        const PWideChar q = FindUnitIn(FUnits, first, last);
        return q == last ? nullptr : q - FOffset;
    }
    int Offset() const { return FOffset; }

private:
    TREUnitSet FUnits;  // the rare unit and its variants
    int FOffset = 0;    // its position in the pattern
    int FLength = 0;
    bool FReady = false;
};

}  // namespace matchwright::engine
