// The compiled pattern that a TRegEx, its copies and its results share, and
// the engine objects its searches run on. Private to the facade: the public
// header only forward-declares TPatternPool.
//
// A search takes an engine object of its own (TLease) and gives it back when
// done, so searches of one pattern may run on any number of threads at once:
// nothing a search writes (text pointers, captures, the memo, the lazy DFA's
// caches, step counts) is seen by another. Taking one never waits: the idle
// objects sit in slots that a search empties with one atomic exchange, one
// slot per hardware thread (at least four, at most kMaxSlots). Each living
// thread has a slot of its own (its home, while no more threads live than
// there are slots) and takes and gives back its object there, so an object
// stays with the thread that compiled it; a thread whose home is empty takes
// an object from a slot no living thread has, or from the spares, or else
// makes and compiles a new one. An object given back to full slots waits
// among the spares for the next search that finds its home empty, so the
// pool grows to the searches running at once and then compiles no more.
// Spares no search has wanted for about kSpareLifeMs are freed by a search
// that looks (a thread looks at one search in 32 while there are spares),
// which leaves at most one object per slot.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "velregularexpressions.h"

namespace matchwright::facade {

class TPatternPool {
public:
    // The most slots a pool has, however many hardware threads there are.
    static constexpr int kMaxSlots = 32;
    // How long spares stay unwanted, at the least, before a search frees them.
    static constexpr std::int64_t kSpareLifeMs = 1000;

    // With roCompiled in AOptions the first engine object is compiled here,
    // and a compile error leaves the constructor; otherwise each object
    // compiles at its first search and raises there.
    TPatternPool(const std::u16string& APattern, TRegExOptions AOptions);
    ~TPatternPool();
    TPatternPool(const TPatternPool&) = delete;
    TPatternPool& operator=(const TPatternPool&) = delete;

    // One engine object, the holder's alone until the lease ends.
    class TLease {
    public:
        TLease(const TPatternPool& APool, engine::TVelRegExp* ARegExp)
            : FPool(&APool), FRegExp(ARegExp) {}
        ~TLease() {
            if (FRegExp != nullptr) FPool->Release(FRegExp);
        }
        TLease(TLease&& AOther) noexcept
            : FPool(AOther.FPool), FRegExp(std::exchange(AOther.FRegExp, nullptr)) {}
        TLease(const TLease&) = delete;
        TLease& operator=(const TLease&) = delete;
        TLease& operator=(TLease&&) = delete;
        engine::TVelRegExp* operator->() const { return FRegExp; }
        engine::TVelRegExp& operator*() const { return *FRegExp; }

    private:
        const TPatternPool* FPool;    // outlives the lease (its holder keeps it)
        engine::TVelRegExp* FRegExp;  // owned by the lease; null once moved from
    };

    // An idle engine object, or a new one when none is idle.
    TLease Acquire() const;
    // The slots of idle objects: the hardware threads, rounded up to a power
    // of two, at least four and at most kMaxSlots.
    int SlotCount() const { return static_cast<int>(FSlotMask) + 1; }
    // The idle objects now in the slots, and among the spares (for tests).
    int IdleCount() const;
    int SpareCount() const;
    // The engine objects every pool of the program has made so far, each of
    // which compiles its pattern once (for tests).
    static std::int64_t EnginesMade();

private:
    // A block of spare cells; blocks are chained as more are needed and
    // freed only with the pool, so a walk along the chain never meets a
    // freed block.
    struct TSpareBlock {
        std::array<std::atomic<engine::TVelRegExp*>, 15> Cells{};  // owned by the pool when set
        std::atomic<TSpareBlock*> Next{nullptr};
    };

    engine::TVelRegExp* NewEngine() const;
    // The slow road of Acquire: an object from a slot no thread has, a
    // spare or a new one.
    TLease AcquireElsewhere(std::size_t AHome) const;
    // Puts ARegExp back in an empty slot, its thread's own first, or else
    // among the spares.
    void Release(engine::TVelRegExp* ARegExp) const;
    void ReleaseElsewhere(std::size_t AHome, engine::TVelRegExp* ARegExp) const;
    // Empties slot ASlot and answers what it held (null for nothing).
    engine::TVelRegExp* Take(std::size_t ASlot) const;
    // Puts ARegExp into slot ASlot if it is empty; false when it is not.
    bool Put(std::size_t ASlot, engine::TVelRegExp* ARegExp) const;
    engine::TVelRegExp* TakeSpare() const;
    // False only when no memory was left for a new block.
    bool PutSpare(engine::TVelRegExp* ARegExp) const;
    // Frees the spares when no search has wanted one for kSpareLifeMs.
    void FreeUnwantedSpares() const;
    // Whether a living thread has ASlot as its home.
    bool Claimed(std::size_t ASlot) const;

    const std::u16string FPattern;
    const TRegExOptions FOptions;
    const std::size_t FSlotMask;  // the slots' number less one; a home is a thread's number & this
    const std::uint64_t FSlotZeroHome;  // bit n set for each thread number whose home is slot 0
    // Each slot on a pair of cache lines of its own (the processor fetches
    // lines in pairs), so threads taking and giving back objects through
    // different slots do not contend for one line.
    struct alignas(128) TSlot {
        std::atomic<engine::TVelRegExp*> Idle{nullptr};  // owned by the pool when set
    };
    const std::unique_ptr<TSlot[]> FSlots;
    // What only the slow roads and the looks at the spares write, on lines
    // of their own: while no more searches run at once than there are slots,
    // a search reads Spares and writes nothing here.
    struct alignas(128) TOverflow {
        std::atomic<TSpareBlock*> First{nullptr};
        // Objects in the cells; a hint, off by the moves under way.
        std::atomic<int> Spares{0};
        // A search took a spare or made an object since the spares were
        // last looked at.
        std::atomic<bool> Wanted{false};
        // When a look last found the spares wanted (steady clock, ms).
        std::atomic<std::int64_t> WantedAt{0};
    };
    mutable TOverflow FOverflow;
};

}  // namespace matchwright::facade
