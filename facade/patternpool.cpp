// The engine objects of one shared pattern: TPatternPool, declared in
// patternpool.h.
#include "patternpool.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <new>
#include <thread>

namespace matchwright::facade {

using engine::TVelRegExp;

namespace {

// Each thread takes from and gives back to a slot of its own first, its home,
// so that an engine object stays with the thread that compiled it and
// searches with it: a walk of many matches takes and gives back an object at
// each NextMatch, and an object that went from one thread to another would
// bring its heap blocks (captures, run state) into the other core's cache,
// lying among blocks the first thread's allocator still hands out and writes
// (glibc gives each thread an arena of its own, so blocks allocated by one
// thread lie together). A thread holds the lowest number no living thread
// holds, from its first search to its end: a program that starts threads
// again and again (a pool of threads that grows and shrinks, a benchmark's
// rounds) keeps its live threads on distinct homes while there are no more
// of them than slots.
std::atomic<std::uint64_t> gLiveNumbers{0};  // bit n: a living thread holds number n

class THomeNumber {
public:
    THomeNumber() {
        std::uint64_t taken = gLiveNumbers.load(std::memory_order_relaxed);
        while (~taken != 0) {
            const int n = std::countr_one(taken);
            if (gLiveNumbers.compare_exchange_weak(taken, taken | (std::uint64_t{1} << n),
                                                   std::memory_order_relaxed)) {
                FNumber = static_cast<std::size_t>(n);
                return;
            }
        }
        // More than 64 threads live: the rest share homes, spread by the
        // address of their own thread-local storage.
        FNumber = kShared + reinterpret_cast<std::uintptr_t>(this) / 64 % 64;
    }
    ~THomeNumber() {
        if (FNumber < kShared)
            gLiveNumbers.fetch_and(~(std::uint64_t{1} << FNumber), std::memory_order_relaxed);
    }
    THomeNumber(const THomeNumber&) = delete;
    THomeNumber& operator=(const THomeNumber&) = delete;
    std::size_t Number() const { return FNumber; }

private:
    static constexpr std::size_t kShared = 64;
    std::size_t FNumber = 0;
};

std::size_t ThreadNumber() {
    thread_local const THomeNumber number;
    return number.Number();
}

// One slot per hardware thread, so that as many threads as the machine runs
// at once each have a home; a power of two, so that a home is a mask away.
std::size_t SlotsForThisMachine() {
    static const std::size_t slots = std::bit_ceil(
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 4, TPatternPool::kMaxSlots));
    return slots;
}

// The thread numbers ASlots apart from 0, as bits.
std::uint64_t EveryNth(std::size_t ASlots) {
    std::uint64_t bits = 0;
    for (std::size_t n = 0; n < 64; n += ASlots) bits |= std::uint64_t{1} << n;
    return bits;
}

// Written only beside a new engine object, whose compilation costs far more.
std::atomic<std::int64_t> gEnginesMade{0};

// True at one call in 32 of a thread, whatever the pool: the spares' looks.
bool NowAndThen() {
    thread_local std::uint8_t calls = 0;
    return ++calls % 32 == 0;
}

// Milliseconds of the steady clock, read only by a look at the spares.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

TPatternPool::TPatternPool(const std::u16string& APattern, TRegExOptions AOptions)
    : FPattern(APattern),
      FOptions(AOptions),
      FSlotMask(SlotsForThisMachine() - 1),
      FSlotZeroHome(EveryNth(SlotsForThisMachine())),
      FSlots(std::make_unique<TSlot[]>(SlotsForThisMachine())) {
    std::unique_ptr<TVelRegExp> first(NewEngine());
    if (AOptions.Contains(roCompiled)) first->Compile();
    // At the home of the thread that made the pattern, which is often the
    // one that searches it.
    FSlots[ThreadNumber() & FSlotMask].Idle.store(first.release(), std::memory_order_relaxed);
}

TPatternPool::~TPatternPool() {
    for (std::size_t i = 0; i <= FSlotMask; ++i)
        delete FSlots[i].Idle.load(std::memory_order_acquire);
    for (TSpareBlock* block = FOverflow.First.load(std::memory_order_acquire); block != nullptr;) {
        for (auto& cell : block->Cells) delete cell.load(std::memory_order_acquire);
        delete std::exchange(block, block->Next.load(std::memory_order_acquire));
    }
}

TVelRegExp* TPatternPool::NewEngine() const {
    auto regexp = std::make_unique<TVelRegExp>();
    regexp->SetExpression(FPattern);
    ApplyRegExOptions(*regexp, FOptions);
    gEnginesMade.fetch_add(1, std::memory_order_relaxed);
    return regexp.release();
}

bool TPatternPool::Claimed(std::size_t ASlot) const {
    // The numbers change only as threads start and end, so reading them
    // costs a search nothing.
    return (gLiveNumbers.load(std::memory_order_relaxed) & (FSlotZeroHome << ASlot)) != 0;
}

TPatternPool::TLease TPatternPool::Acquire() const {
    const std::size_t home = ThreadNumber() & FSlotMask;
    if (TVelRegExp* own = Take(home)) return TLease(*this, own);
    return AcquireElsewhere(home);
}

// An object at a home no living thread has is nobody's: it moves here. One
// at another thread's home is that thread's, its blocks in that thread's
// cache and arena; a spare, or else a new object, is taken instead (it goes
// back to this thread's home when that is empty). While no more threads live
// than there are slots, a thread makes an object of its own once and finds it
// at home from then on; more threads share homes, and those that find theirs
// empty take spares, which the pool keeps while they are wanted.
TPatternPool::TLease TPatternPool::AcquireElsewhere(std::size_t AHome) const {
    TVelRegExp* regexp = nullptr;
    for (std::size_t i = 1; i <= FSlotMask && regexp == nullptr; ++i) {
        const std::size_t slot = (AHome + i) & FSlotMask;
        if (!Claimed(slot)) regexp = Take(slot);
    }
    if (regexp == nullptr) {
        if (!FOverflow.Wanted.load(std::memory_order_relaxed))
            FOverflow.Wanted.store(true, std::memory_order_relaxed);
        regexp = TakeSpare();
        if (regexp == nullptr) regexp = NewEngine();
    }
    return TLease(*this, regexp);
}

TVelRegExp* TPatternPool::Take(std::size_t ASlot) const {
    std::atomic<TVelRegExp*>& idle = FSlots[ASlot].Idle;
    // The plain load first: an empty slot is passed without taking its cache
    // line for writing.
    if (idle.load(std::memory_order_relaxed) == nullptr) return nullptr;
    return idle.exchange(nullptr, std::memory_order_acquire);
}

bool TPatternPool::Put(std::size_t ASlot, TVelRegExp* ARegExp) const {
    std::atomic<TVelRegExp*>& idle = FSlots[ASlot].Idle;
    if (idle.load(std::memory_order_relaxed) != nullptr) return false;
    TVelRegExp* empty = nullptr;
    return idle.compare_exchange_strong(empty, ARegExp, std::memory_order_release,
                                        std::memory_order_relaxed);
}

void TPatternPool::Release(TVelRegExp* ARegExp) const {
    const std::size_t home = ThreadNumber() & FSlotMask;
    if (!Put(home, ARegExp)) ReleaseElsewhere(home, ARegExp);
    // Spares are left over from more searches at once than there are slots;
    // with none (the usual case) this is one read of a line nobody writes.
    // With some, a thread looks whether they are still wanted at one search
    // in 32: the look reads the clock.
    if (FOverflow.Spares.load(std::memory_order_relaxed) != 0 && NowAndThen()) FreeUnwantedSpares();
}

// Home first; then a home no thread has, then any: an object kept costs a
// compilation less than one freed; then among the spares.
void TPatternPool::ReleaseElsewhere(std::size_t AHome, TVelRegExp* ARegExp) const {
    for (const bool claimed : {false, true})
        for (std::size_t i = 1; i <= FSlotMask; ++i) {
            const std::size_t slot = (AHome + i) & FSlotMask;
            if (Claimed(slot) == claimed && Put(slot, ARegExp)) return;
        }
    if (!PutSpare(ARegExp)) delete ARegExp;
}

TVelRegExp* TPatternPool::TakeSpare() const {
    if (FOverflow.Spares.load(std::memory_order_relaxed) <= 0) return nullptr;
    for (TSpareBlock* block = FOverflow.First.load(std::memory_order_acquire); block != nullptr;
         block = block->Next.load(std::memory_order_acquire))
        for (auto& cell : block->Cells) {
            if (cell.load(std::memory_order_relaxed) == nullptr) continue;
            if (TVelRegExp* spare = cell.exchange(nullptr, std::memory_order_acquire)) {
                FOverflow.Spares.fetch_sub(1, std::memory_order_relaxed);
                return spare;
            }
        }
    return nullptr;
}

bool TPatternPool::PutSpare(TVelRegExp* ARegExp) const {
    std::atomic<TSpareBlock*>* link = &FOverflow.First;
    for (TSpareBlock* block = link->load(std::memory_order_acquire); block != nullptr;
         block = link->load(std::memory_order_acquire)) {
        for (auto& cell : block->Cells) {
            TVelRegExp* empty = nullptr;
            if (cell.load(std::memory_order_relaxed) == nullptr &&
                cell.compare_exchange_strong(empty, ARegExp, std::memory_order_release,
                                             std::memory_order_relaxed)) {
                FOverflow.Spares.fetch_add(1, std::memory_order_relaxed);
                return true;
            }
        }
        link = &block->Next;
    }
    // Every cell is full: a new block, holding ARegExp, goes at the end of
    // the chain (after any other thread put there meanwhile).
    auto* added = new (std::nothrow) TSpareBlock;
    if (added == nullptr) return false;
    added->Cells[0].store(ARegExp, std::memory_order_relaxed);
    TSpareBlock* last = nullptr;
    while (!link->compare_exchange_weak(last, added, std::memory_order_release,
                                        std::memory_order_acquire))
        if (last != nullptr) {
            link = &last->Next;
            last = nullptr;
        }
    FOverflow.Spares.fetch_add(1, std::memory_order_relaxed);
    return true;
}

// A search that takes a spare or makes an object marks the spares wanted
// without reading the clock; a look that finds the mark clears it and notes
// the time, and a look kSpareLifeMs after that, with no mark since, frees
// them. So spares stay while searches beyond the slots come at least once a
// second or so, bursts apart as well as a steady load, and the pool shrinks
// back to its slots about a second after the last of them. Freeing an idle
// spare never harms a search under way: each cell is emptied by one
// exchange, and a search that finds none makes an object.
void TPatternPool::FreeUnwantedSpares() const {
    const std::int64_t now = NowMs();
    if (FOverflow.Wanted.load(std::memory_order_relaxed) &&
        FOverflow.Wanted.exchange(false, std::memory_order_relaxed)) {
        FOverflow.WantedAt.store(now, std::memory_order_relaxed);
        return;
    }
    if (now - FOverflow.WantedAt.load(std::memory_order_relaxed) < kSpareLifeMs) return;
    for (TSpareBlock* block = FOverflow.First.load(std::memory_order_acquire); block != nullptr;
         block = block->Next.load(std::memory_order_acquire))
        for (auto& cell : block->Cells)
            if (cell.load(std::memory_order_relaxed) != nullptr)
                if (TVelRegExp* spare = cell.exchange(nullptr, std::memory_order_acquire)) {
                    FOverflow.Spares.fetch_sub(1, std::memory_order_relaxed);
                    delete spare;
                }
}

std::int64_t TPatternPool::EnginesMade() {
    return gEnginesMade.load(std::memory_order_relaxed);
}

int TPatternPool::IdleCount() const {
    int count = 0;
    for (std::size_t i = 0; i <= FSlotMask; ++i)
        count += FSlots[i].Idle.load(std::memory_order_relaxed) != nullptr;
    return count;
}

int TPatternPool::SpareCount() const {
    return FOverflow.Spares.load(std::memory_order_relaxed);
}

}  // namespace matchwright::facade
