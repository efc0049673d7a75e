// The engine objects of one shared pattern: TPatternPool, declared in
// patternpool.h.
#include "patternpool.h"

namespace matchwright::facade {

using engine::TVelRegExp;

TPatternPool::TPatternPool(const std::u16string& APattern, TRegExOptions AOptions)
    : FPattern(APattern), FOptions(AOptions) {
    std::unique_ptr<TVelRegExp> first(NewEngine());
    if (AOptions.Contains(roCompiled)) first->Compile();
    FSlots[0].Idle.store(first.release(), std::memory_order_relaxed);
}

TPatternPool::~TPatternPool() {
    for (TSlot& slot : FSlots) delete slot.Idle.load(std::memory_order_acquire);
}

TVelRegExp* TPatternPool::NewEngine() const {
    auto regexp = std::make_unique<TVelRegExp>();
    regexp->SetExpression(FPattern);
    ApplyRegExOptions(*regexp, FOptions);
    return regexp.release();
}

namespace {

// The slot a thread tries first, and gives its object back to: threads that
// search at once each take the object of a slot of their own, so no cache
// line goes back and forth between them at every search (a walk of many
// matches takes and gives back an object at each NextMatch). Threads are
// numbered in the order of their first search.
std::size_t HomeSlot() {
    static std::atomic<unsigned> next{0};
    thread_local const unsigned home = next.fetch_add(1, std::memory_order_relaxed);
    return home % TPatternPool::kIdleSlots;
}

}  // namespace

TPatternPool::TLease TPatternPool::Acquire() const {
    const std::size_t home = HomeSlot();
    for (std::size_t i = 0; i < FSlots.size(); ++i) {
        TSlot& slot = FSlots[(home + i) % FSlots.size()];
        // The plain load first: an empty slot is skipped without taking its
        // cache line for writing.
        if (slot.Idle.load(std::memory_order_relaxed) == nullptr) continue;
        if (TVelRegExp* idle = slot.Idle.exchange(nullptr, std::memory_order_acquire))
            return TLease(*this, idle);
    }
    return TLease(*this, NewEngine());
}

void TPatternPool::Release(TVelRegExp* ARegExp) const {
    const std::size_t home = HomeSlot();
    for (std::size_t i = 0; i < FSlots.size(); ++i) {
        TSlot& slot = FSlots[(home + i) % FSlots.size()];
        TVelRegExp* empty = nullptr;
        if (slot.Idle.compare_exchange_strong(empty, ARegExp, std::memory_order_release,
                                              std::memory_order_relaxed))
            return;
    }
    delete ARegExp;
}

int TPatternPool::IdleCount() const {
    int count = 0;
    for (const TSlot& slot : FSlots) count += slot.Idle.load(std::memory_order_relaxed) != nullptr;
    return count;
}

}  // namespace matchwright::facade
