// The compiled pattern that a TRegEx, its copies and its results share, and
// the engine objects its searches run on. Private to the facade: the public
// header only forward-declares TPatternPool.
//
// A search takes an engine object of its own (TLease) and gives it back when
// done, so searches of one pattern may run on any number of threads at once:
// nothing a search writes (text pointers, captures, the memo, the lazy DFA's
// caches, step counts) is seen by another. Taking one never waits: the idle
// objects sit in a few slots that a search empties with one atomic exchange.
// Each living thread has a slot of its own (its home, while no more threads
// live than there are slots) and takes and gives back its object there, so
// an object stays with the thread that compiled it; a thread whose home is
// empty takes an object from a slot no living thread has, or else makes and
// compiles a new one. An object given back to full slots is freed, so the
// pool grows with the searches running at once and shrinks back to the
// slots' number when they end.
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
    // The idle engine objects kept; more are made while more searches run.
    static constexpr int kIdleSlots = 4;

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
    // The slots of idle objects.
    int SlotCount() const { return kIdleSlots; }
    // The idle objects now in the slots (for tests).
    int IdleCount() const;
    // The engine objects every pool of the program has made so far, each of
    // which compiles its pattern once (for tests).
    static std::int64_t EnginesMade();

private:
    engine::TVelRegExp* NewEngine() const;
    // Puts ARegExp back in an empty slot, its thread's own first, or frees
    // it when none is empty.
    void Release(engine::TVelRegExp* ARegExp) const;
    // Empties slot ASlot and answers what it held (null for nothing).
    engine::TVelRegExp* Take(std::size_t ASlot) const;
    // Puts ARegExp into slot ASlot if it is empty; false when it is not.
    bool Put(std::size_t ASlot, engine::TVelRegExp* ARegExp) const;

    const std::u16string FPattern;
    const TRegExOptions FOptions;
    // Each slot on a pair of cache lines of its own (the processor fetches
    // lines in pairs), so threads taking and giving back objects through
    // different slots do not contend for one line.
    struct alignas(128) TSlot {
        std::atomic<engine::TVelRegExp*> Idle{nullptr};  // owned by the pool when set
    };
    mutable std::array<TSlot, kIdleSlots> FSlots;
};

}  // namespace matchwright::facade
