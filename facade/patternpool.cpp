// The engine objects of one shared pattern: TPatternPool, declared in
// patternpool.h.
#include "patternpool.h"

#include <bit>
#include <cstdint>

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
// than kIdleSlots of them.
std::atomic<std::uint64_t> gLiveNumbers{0};  // bit n: a living thread holds number n

class THomeNumber {
public:
    THomeNumber() {
        std::uint64_t taken = gLiveNumbers.load(std::memory_order_relaxed);
        while (~taken != 0) {
            const int n = std::countr_one(taken);
            if (gLiveNumbers.compare_exchange_weak(taken, taken | (std::uint64_t{1} << n),
                                                   std::memory_order_relaxed)) {
                FNumber = n;
                return;
            }
        }
        // More than 64 threads live: the rest share homes, spread by the
        // address of their own thread-local storage.
        FNumber = kShared + static_cast<int>(reinterpret_cast<std::uintptr_t>(this) / 64 % 64);
    }
    ~THomeNumber() {
        if (FNumber < kShared)
            gLiveNumbers.fetch_and(~(std::uint64_t{1} << FNumber), std::memory_order_relaxed);
    }
    THomeNumber(const THomeNumber&) = delete;
    THomeNumber& operator=(const THomeNumber&) = delete;
    std::size_t Home() const {
        return static_cast<std::size_t>(FNumber) % TPatternPool::kIdleSlots;
    }

private:
    static constexpr int kShared = 64;
    int FNumber = 0;
};

std::size_t HomeSlot() {
    thread_local const THomeNumber number;
    return number.Home();
}

// Whether a living thread has ASlot as its home. The numbers change only as
// threads start and end, so reading them costs a search nothing.
bool Claimed(std::size_t ASlot) {
    constexpr std::uint64_t kEveryFourth = 0x1111'1111'1111'1111;
    static_assert(TPatternPool::kIdleSlots == 4, "kEveryFourth marks the numbers of one home");
    return (gLiveNumbers.load(std::memory_order_relaxed) & (kEveryFourth << ASlot)) != 0;
}

}  // namespace

TPatternPool::TPatternPool(const std::u16string& APattern, TRegExOptions AOptions)
    : FPattern(APattern), FOptions(AOptions) {
    std::unique_ptr<TVelRegExp> first(NewEngine());
    if (AOptions.Contains(roCompiled)) first->Compile();
    // At the home of the thread that made the pattern, which is often the
    // one that searches it.
    FSlots[HomeSlot()].Idle.store(first.release(), std::memory_order_relaxed);
}

TPatternPool::~TPatternPool() {
    for (TSlot& slot : FSlots) delete slot.Idle.load(std::memory_order_acquire);
}

namespace {
// Written only beside a new engine object, whose compilation costs far more.
std::atomic<std::int64_t> gEnginesMade{0};
}  // namespace

TVelRegExp* TPatternPool::NewEngine() const {
    gEnginesMade.fetch_add(1, std::memory_order_relaxed);
    auto regexp = std::make_unique<TVelRegExp>();
    regexp->SetExpression(FPattern);
    ApplyRegExOptions(*regexp, FOptions);
    return regexp.release();
}

TPatternPool::TLease TPatternPool::Acquire() const {
    const std::size_t home = HomeSlot();
    if (TVelRegExp* own = Take(home)) return TLease(*this, own);
    // An object at a home no living thread has is nobody's: it moves here.
    // One at another thread's home is that thread's, its blocks in that
    // thread's cache and arena; a new object is compiled instead, once (it
    // goes back to this thread's home), unless more threads than homes run.
    for (std::size_t i = 1; i < FSlots.size(); ++i) {
        const std::size_t slot = (home + i) % FSlots.size();
        if (Claimed(slot)) continue;
        if (TVelRegExp* idle = Take(slot)) return TLease(*this, idle);
    }
    return TLease(*this, NewEngine());
}

TVelRegExp* TPatternPool::Take(std::size_t ASlot) const {
    std::atomic<TVelRegExp*>& idle = FSlots[ASlot].Idle;
    // The plain load first: an empty slot is passed without taking its cache
    // line for writing.
    if (idle.load(std::memory_order_relaxed) == nullptr) return nullptr;
    return idle.exchange(nullptr, std::memory_order_acquire);
}

// Home first; then a home no thread has, then any: an object kept costs a
// compilation less than one freed.
void TPatternPool::Release(TVelRegExp* ARegExp) const {
    const std::size_t home = HomeSlot();
    if (Put(home, ARegExp)) return;
    for (const bool claimed : {false, true})
        for (std::size_t i = 1; i < FSlots.size(); ++i) {
            const std::size_t slot = (home + i) % FSlots.size();
            if (Claimed(slot) == claimed && Put(slot, ARegExp)) return;
        }
    delete ARegExp;
}

bool TPatternPool::Put(std::size_t ASlot, TVelRegExp* ARegExp) const {
    std::atomic<TVelRegExp*>& idle = FSlots[ASlot].Idle;
    if (idle.load(std::memory_order_relaxed) != nullptr) return false;
    TVelRegExp* empty = nullptr;
    return idle.compare_exchange_strong(empty, ARegExp, std::memory_order_release,
                                        std::memory_order_relaxed);
}

std::int64_t TPatternPool::EnginesMade() {
    return gEnginesMade.load(std::memory_order_relaxed);
}

int TPatternPool::IdleCount() const {
    int count = 0;
    for (const TSlot& slot : FSlots) count += slot.Idle.load(std::memory_order_relaxed) != nullptr;
    return count;
}

}  // namespace matchwright::facade
