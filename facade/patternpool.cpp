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

TPatternPool::TLease TPatternPool::Acquire() const {
    for (TSlot& slot : FSlots) {
        // The plain load first: an empty slot is skipped without taking its
        // cache line for writing.
        if (slot.Idle.load(std::memory_order_relaxed) == nullptr) continue;
        if (TVelRegExp* idle = slot.Idle.exchange(nullptr, std::memory_order_acquire))
            return TLease(*this, idle);
    }
    return TLease(*this, NewEngine());
}

void TPatternPool::Release(TVelRegExp* ARegExp) const {
    for (TSlot& slot : FSlots) {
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
