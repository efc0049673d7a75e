// TREOptimizeDataCollection: storing the facts and the three queries of the
// match driver. Types and contracts in optimizedata.h.
#include "optimizedata.h"

#include <algorithm>

#include "codes.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

bool IsLiteral(const TRECode* ACode) {
    return Is<TRELiteralCode>(ACode);
}

bool IsCharOrLiteral(const TRECode* ACode) {
    return Is<TRECharCode>(ACode) || IsLiteral(ACode);
}

// One slot per branch level 0..ABranchCount, and more when a fact carries a
// higher level than the count the caller passed (such a level is then kept
// but never checked).
int SlotCount(const TREPoolVector<TREOptimizeData>& AList, int ABranchCount) {
    int top = std::max(ABranchCount, 0);
    for (const TREOptimizeData& fact : AList) top = std::max(top, fact.FBranchLevel);
    return top + 1;
}

}  // namespace

TREOptimizeData* TREOptimizeDataCollection::GetItem(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EVelRegExpRuntime(u"optimisation fact index out of range");
    return Fact(static_cast<std::size_t>(Index));
}

void TREOptimizeDataCollection::Delete(int Index) {
    GetItem(Index);
    FList.erase(FList.begin() + Index);
}

int TREOptimizeDataCollection::Add(TRECode* Value, TREOptimizeDataKind AKind, int ABranchLevel,
                                   int AOffset) {
    TREOptimizeData& fact = FList.emplace_back();
    fact.FCode = Value;
    fact.FKind = AKind;
    fact.FBranchLevel = ABranchLevel;
    fact.FOffset = AOffset;
    return Count() - 1;
}

void TREOptimizeDataCollection::GetLeadCode(int ABranchCount, TREOptimizeDataList& ADest) const {
    ADest.Clear();
    auto isLead = [](const TREOptimizeData& AFact) {
        return AFact.FKind == odkLead && AFact.FBranchLevel >= 0;
    };
    ADest.Reserve(static_cast<int>(std::count_if(FList.begin(), FList.end(), isLead)));
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (isLead(FList[i])) ADest.Add(Fact(i));
    // Without alternatives every lead stands outside all of them.
    if (ABranchCount <= 0) return;
    std::vector<bool> hasLead(SlotCount(FList, ABranchCount), false);
    for (const TREOptimizeData* fact : ADest) hasLead[fact->FBranchLevel] = true;
    if (!hasLead[0]) {
        for (int level = 1; level <= ABranchCount; ++level) {
            if (!hasLead[level]) {
                ADest.Clear();
                break;
            }
        }
    }
}

bool TREOptimizeDataCollection::GetTailCode(TREOptimizeData*& ACode) const {
    ACode = nullptr;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        TREOptimizeData* fact = Fact(i);
        if (fact->FKind != odkTail || fact->FBranchLevel != 0) continue;
        if (ACode == nullptr || fact->FCode->GetLength() > ACode->FCode->GetLength()) ACode = fact;
    }
    return ACode != nullptr;
}

void TREOptimizeDataCollection::GetAnchorCode(int ABranchCount, TREOptimizeDataList& ADest) const {
    ADest.Clear();
    // Without alternatives only level 0 is read: one slot, held in place.
    TREOptimizeData* outside = nullptr;
    std::vector<TREOptimizeData*> slot;
    if (ABranchCount > 0) slot.assign(SlotCount(FList, ABranchCount), nullptr);
    for (std::size_t i = 0; i < FList.size(); ++i) {
        TREOptimizeData* fact = Fact(i);
        const int level = fact->FBranchLevel;
        const bool candidate = fact->FKind == odkNormal || (fact->FKind == odkTail && level > 0);
        if (!candidate || level < 0 || (ABranchCount <= 0 && level != 0)) continue;
        TREOptimizeData*& held = ABranchCount > 0 ? slot[level] : outside;
        if (held == nullptr) {
            held = fact;
        } else if (IsCharOrLiteral(fact->FCode)) {
            // The last character or literal wins, except that a literal does
            // not push out a literal at least as long.
            const bool keepHeld = IsLiteral(fact->FCode) && IsLiteral(held->FCode) &&
                                  held->FCode->GetLength() >= fact->FCode->GetLength();
            if (!keepHeld) held = fact;
        }
    }
    if (ABranchCount <= 0) {
        if (outside != nullptr) ADest.Add(outside);
        return;
    }
    for (int level = 1; level <= ABranchCount; ++level) {
        if (slot[level] == nullptr) {
            ADest.Clear();
            break;
        }
        ADest.Add(slot[level]);
    }
    if (slot[0] != nullptr) ADest.Add(slot[0]);
}

}  // namespace matchwright::engine
