// TREMatchExplosionMemo: what a search has learnt about where the automaton
// fails, as bits per (memo slot, text position). Used by the match engine
// (matcher.cpp) and the backtracking stack (backtrack.cpp).
//
// A slot stands for one transition of the automaton together with the exact
// loop state its continuation depends on (the match engine's LoopKey). A bit
// set at position P says that the continuation from that transition at P,
// in that loop state, cannot lead to a match: it was resumed before and failed
// (or is running now, further up the same path, which would be a cycle).
// That is a fact about the text and the automaton, not about the start of the
// attempt, so it holds for every later start of the same search; the match
// engine only turns the memo on for patterns where that is true.
//
// Memory: bits live in pages of kPageSize positions, allocated when first set
// and given back once the search has moved past them (no attempt reads a
// position before its start). A search therefore holds a few page tables
// plus one bit per (slot, position) between the current start and the
// furthest position any attempt reached, never a record per text unit.
//
// Searches that walk the matches of one text (ExecNext) keep what earlier
// searches learnt, as long as the text, the region and the pattern are the
// same: every bit set by a failed attempt stays true. The bits of the
// successful attempt up to the furthest point of its path are dropped, since
// the transitions on that path did not fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "blockpool.h"

namespace matchwright::engine {

class TRENFAState;

class TREMatchExplosionMemo : public TREPooled {
public:
    static constexpr int kPageShift = 14;
    static constexpr std::size_t kPageSize = std::size_t{1} << kPageShift;  // positions per page
    // More slots than this in one search (a pattern with many transitions
    // resumed under many loop states): the rest are not memoised, and the
    // match engine counts them against the backtracking budget.
    static constexpr int kMaxSlots = 512;

    // What the memo's facts are about: a search may reuse them only when all
    // of this is the same.
    struct TContext {
        std::uint64_t TextGeneration = 0;
        const void* RegionTop = nullptr;
        const void* RegionEnd = nullptr;
        std::uint64_t PatternGeneration = 0;
        bool operator==(const TContext&) const = default;
    };

    // Forgets everything; the memo will cover APositions positions (the
    // text's length plus one).
    void Reset(std::size_t APositions);
    // Forgets everything.
    void Clear();
    // A new compiled pattern: nothing learnt before holds.
    void NewPattern() {
        ++FPatternGeneration;
        Clear();
    }
    std::uint64_t PatternGeneration() const { return FPatternGeneration; }

    // Begins a search from AStart in AContext: keeps the facts of earlier
    // searches when they still hold (same context, a start at or after the
    // previous one's, and the previous search ended normally), else forgets
    // them.
    void BeginSearch(const TContext& AContext, std::size_t AStart);
    // The search ended with a match whose path reached AFurthest at most:
    // bits at or before it may stand for the path itself and are dropped
    // when the next search begins.
    void EndSearch(bool AMatched, std::size_t AFurthest);
    // No attempt of this search will read a position before AStart again:
    // the pages wholly before it go back to the pool.
    void Advance(std::size_t AStart) {
        if ((AStart >> kPageShift) > FLowPage) FreePagesBelow(AStart >> kPageShift);
    }

    // The slot of (ACode, AKey, ARepeat); -1 when kMaxSlots are in use. A
    // repetition has two kinds of slot: ARepeat false for arriving at it (it
    // still has its minimum to match), true for "stopping anywhere from here
    // on, the minimum met, fails" (see TREMatchEngine::MemoRepeat).
    int Slot(const TRENFAState* ACode, std::uint64_t AKey, bool ARepeat = false) {
        const TKey key{ACode, AKey, ARepeat};
        const TCacheLine& line = FCache[(TKeyHash()(key) >> 4) & (kCacheLines - 1)];
        if (line.Slot >= 0 && line.Key == key) return line.Slot;
        return SlotOf(key);
    }
    bool Test(int ASlot, std::size_t APosition) const {
        const std::vector<std::uint64_t*>& pages = FSlots[static_cast<std::size_t>(ASlot)];
        const std::size_t page = APosition >> kPageShift;
        if (page >= pages.size() || pages[page] == nullptr) return false;
        const std::size_t bit = APosition & (kPageSize - 1);
        return (pages[page][bit >> 6] >> (bit & 63)) & 1u;
    }
    void Set(int ASlot, std::size_t APosition);
    // Test, and set when it was clear.
    bool TestAndSet(int ASlot, std::size_t APosition) {
        const std::vector<std::uint64_t*>& pages = FSlots[static_cast<std::size_t>(ASlot)];
        const std::size_t page = APosition >> kPageShift;
        if (page < pages.size() && pages[page] != nullptr) {
            const std::size_t bit = APosition & (kPageSize - 1);
            std::uint64_t& word = pages[page][bit >> 6];
            const std::uint64_t mask = std::uint64_t{1} << (bit & 63);
            if ((word & mask) != 0) return true;
            if (APosition < FPositions) word |= mask;  // as Set: nothing outside the text
            return false;
        }
        Set(ASlot, APosition);
        return false;
    }

    // Patterns whose continuations also read captures (back-references,
    // group conditions) key their facts by the captures as well: one record
    // per (transition, position, key, captures) tried, AFacts the encoded
    // whole. True when it was recorded before; otherwise records it, unless
    // kMaxRecords are held (then false, and Full() tells).
    bool VisitedRecord(const std::string& AFacts);
    bool TestRecord(const std::string& AFacts) const { return FRecords.count(AFacts) != 0; }
    void SetRecord(const std::string& AFacts);
    bool Full() const { return FRecords.size() >= kMaxRecords; }
    static constexpr std::size_t kMaxRecords = 1'000'000;

    // Figures for the probe and the benchmarks: slots in use and the bytes
    // the pages hold now and held at most since the last Reset.
    int SlotCount() const { return static_cast<int>(FSlots.size()); }
    std::size_t PageBytes() const { return FLivePages * kPageSize / 8; }
    std::size_t PeakPageBytes() const { return FPeakPages * kPageSize / 8; }

private:
    struct TKey {
        const TRENFAState* Code;
        std::uint64_t Key;
        bool Repeat;
        bool operator==(const TKey&) const = default;
    };
    struct TKeyHash {
        std::size_t operator()(const TKey& K) const {
            return std::hash<const void*>()(K.Code) ^ (K.Key * 0x9E3779B97F4A7C15ull) ^ K.Repeat;
        }
    };
    int SlotOf(const TKey& AKey);
    void FreePagesBelow(std::size_t APage);
    void ClearBelow(std::size_t APosition);

    std::size_t FPositions = 0;
    // The records keyed by captures. They hold for one search only (a
    // successful path's records are not told apart).
    std::unordered_set<std::string> FRecords;
    std::unordered_map<TKey, int, TKeyHash> FSlotOf;
    // A direct-mapped cache in front of FSlotOf: the same few keys are asked
    // for over and over. Slot -1: an empty line; any other slot is one of
    // FSlots (so with FSlots empty every line is empty).
    struct TCacheLine {
        TKey Key{nullptr, 0, false};
        int Slot = -1;
    };
    static constexpr std::size_t kCacheLines = 256;
    // Every engine object has a memo, few patterns use it: the lines are a
    // shared table of empty ones (only read) until the first slot is made.
    static TCacheLine* EmptyLines();
    TCacheLine* FCache = EmptyLines();
    std::unique_ptr<TCacheLine[]> FOwnLines;
    // Per slot, per page: the page's bits or null. Pages below FLowPage are
    // null in every slot.
    std::vector<std::vector<std::uint64_t*>> FSlots;
    std::vector<std::unique_ptr<std::uint64_t[]>> FPages;  // every page allocated, owned
    std::vector<std::uint64_t*> FFreePages;                // zeroed pages ready for reuse
    std::size_t FLowPage = 0;
    std::size_t FLivePages = 0;
    std::size_t FPeakPages = 0;
    std::uint64_t FPatternGeneration = 1;
    // The search the facts come from.
    TContext FContext;
    bool FSearching = false;     // a search began and has not ended (an error left it)
    std::size_t FLastStart = 0;  // start of the last search
    std::size_t FUntrusted = 0;  // positions below this hold bits of a successful path
};

}  // namespace matchwright::engine
