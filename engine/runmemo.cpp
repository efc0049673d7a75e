// TREMatchExplosionMemo (see runmemo.h).
#include "runmemo.h"

#include <algorithm>
#include <cstring>

namespace matchwright::engine {

void TREMatchExplosionMemo::Reset(std::size_t APositions) {
    FPositions = APositions;
    Clear();
    // A new text: the pool may have grown for a large one.
    FFreePages.clear();
    FPages.clear();
    FPeakPages = 0;
}

// Every ExecResume of a walk sets its text again and so clears the memo: a
// memo no attempt used (a walk of a word list finds its matches without
// any) must cost next to nothing to clear, so only what was written is.
void TREMatchExplosionMemo::Clear() {
    if (!FRecords.empty()) FRecords.clear();
    if (!FSlots.empty()) {
        for (std::vector<std::uint64_t*>& pages : FSlots)
            for (std::uint64_t* page : pages)
                if (page != nullptr) {
                    std::memset(page, 0, kPageSize / 8);
                    FFreePages.push_back(page);
                }
        FSlots.clear();
        FSlotOf.clear();
        // A line names a slot of FSlots: with none, every line is empty.
        std::fill_n(FCache, kCacheLines, TCacheLine{});
    }
    FLowPage = 0;
    FLivePages = 0;
    FSearching = false;
    FUntrusted = 0;
    FLastStart = 0;
    FContext = TContext{};
}

void TREMatchExplosionMemo::BeginSearch(const TContext& AContext, std::size_t AStart) {
    if (FSearching || !(AContext == FContext) || AStart < FLastStart) Clear();
    FContext = AContext;
    FSearching = true;
    FLastStart = AStart;
    ClearBelow(std::max(AStart, FUntrusted));
    FUntrusted = 0;
    FRecords.clear();
}

bool TREMatchExplosionMemo::VisitedRecord(const std::string& AFacts) {
    if (TestRecord(AFacts)) return true;
    SetRecord(AFacts);
    return false;
}

void TREMatchExplosionMemo::SetRecord(const std::string& AFacts) {
    if (!Full()) FRecords.insert(AFacts);
}

void TREMatchExplosionMemo::EndSearch(bool AMatched, std::size_t AFurthest) {
    FSearching = false;
    if (AMatched) FUntrusted = AFurthest + 1;
}

TREMatchExplosionMemo::TCacheLine* TREMatchExplosionMemo::EmptyLines() {
    static TCacheLine lines[kCacheLines];
    return lines;
}

int TREMatchExplosionMemo::SlotOf(const TKey& AKey) {
    const TKey& key = AKey;
    if (FOwnLines == nullptr) {
        FOwnLines = std::make_unique<TCacheLine[]>(kCacheLines);
        FCache = FOwnLines.get();
    }
    TCacheLine& line = FCache[(TKeyHash()(key) >> 4) & (kCacheLines - 1)];
    int slot;
    auto it = FSlotOf.find(key);
    if (it != FSlotOf.end()) {
        slot = it->second;
    } else {
        if (static_cast<int>(FSlots.size()) >= kMaxSlots) return -1;
        slot = static_cast<int>(FSlots.size());
        FSlots.emplace_back();
        FSlotOf.emplace(key, slot);
    }
    line = {key, slot};
    return slot;
}

void TREMatchExplosionMemo::Set(int ASlot, std::size_t APosition) {
    if (APosition >= FPositions) return;  // outside the text: never recorded
    const std::size_t page = APosition >> kPageShift;
    if (page < FLowPage) return;  // behind the search: never read again
    std::vector<std::uint64_t*>& pages = FSlots[static_cast<std::size_t>(ASlot)];
    if (page >= pages.size()) pages.resize(page + 1, nullptr);
    if (pages[page] == nullptr) {
        if (FFreePages.empty()) {
            FPages.push_back(std::make_unique<std::uint64_t[]>(kPageSize / 64));
            FFreePages.push_back(FPages.back().get());
        }
        pages[page] = FFreePages.back();
        FFreePages.pop_back();
        FPeakPages = std::max(FPeakPages, ++FLivePages);
    }
    const std::size_t bit = APosition & (kPageSize - 1);
    pages[page][bit >> 6] |= std::uint64_t{1} << (bit & 63);
}

void TREMatchExplosionMemo::FreePagesBelow(std::size_t APage) {
    for (std::vector<std::uint64_t*>& pages : FSlots)
        for (std::size_t p = FLowPage; p < std::min(APage, pages.size()); ++p)
            if (pages[p] != nullptr) {
                std::memset(pages[p], 0, kPageSize / 8);
                FFreePages.push_back(pages[p]);
                pages[p] = nullptr;
                --FLivePages;
            }
    FLowPage = APage;
}

void TREMatchExplosionMemo::ClearBelow(std::size_t APosition) {
    const std::size_t page = APosition >> kPageShift;
    if (page > FLowPage) FreePagesBelow(page);
    const std::size_t bits = APosition & (kPageSize - 1);
    if (bits == 0) return;
    for (std::vector<std::uint64_t*>& pages : FSlots) {
        if (page >= pages.size() || pages[page] == nullptr) continue;
        std::uint64_t* words = pages[page];
        std::memset(words, 0, (bits >> 6) * 8);
        if ((bits & 63) != 0) words[bits >> 6] &= ~((std::uint64_t{1} << (bits & 63)) - 1);
    }
}

}  // namespace matchwright::engine
