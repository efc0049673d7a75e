// Optimisation facts: what the NFA builder learns about the literals and
// anchors that every match must contain, and the three queries from which the
// match driver picks its start-position strategy and its pre-match test.
//
// The engine object owns one TREOptimizeDataCollection (FOptimizeData). The
// NFA builder (compiler.cpp) clears it at every compilation and appends a fact
// with Add for each leaf that qualifies; the match driver asks GetLeadCode,
// GetTailCode and GetAnchorCode. Facts point at codes of the engine object's
// code list, which live as long as the compiled pattern.
//
// Branch levels: 0 outside all alternatives; inside an alternation each
// alternative has its own level, so a query can tell whether every
// alternative contributed a fact.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "blockpool.h"

namespace matchwright::engine {

class TRECode;

enum class TREOptimizeDataKind : std::uint8_t {
    odkNormal,    // a character or literal neither at the start nor at the end
    odkLead,      // a code every match (of its branch level) starts with
    odkTail,      // a character or literal every match (of its level) ends with
    odkLineHead,  // never produced
    odkLineTail,  // $ at the end of the pattern; recorded, read by no query
    odkTextHead,  // never produced
    odkTextTail,  // \Z or \z at the start of the pattern; recorded, read by no query
};
using enum TREOptimizeDataKind;

// One fact.
class TREOptimizeData {
public:
    TRECode* FCode = nullptr;  // the leaf; not owned
    int FBranchLevel = 0;      // alternation branch level when recorded
    // Characters from the start of the match to the start of FCode; -1 when
    // that distance is not fixed.
    int FOffset = 0;
    TREOptimizeDataKind FKind = odkNormal;
};

// A list of facts that it does not own; the queries' results.
class TREOptimizeDataList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    void Add(TREOptimizeData* Value) { FItems.push_back(Value); }
    void Reserve(int ACount) { FItems.reserve(static_cast<std::size_t>(ACount)); }
    TREOptimizeData* Get(int Index) const { return FItems[Index]; }
    void Put(int Index, TREOptimizeData* Value) { FItems[Index] = Value; }
    void Clear() { FItems.clear(); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    TREPoolVector<TREOptimizeData*> FItems;
};

// The facts of one compiled pattern, in recording order.
class TREOptimizeDataCollection : public TREPooled {
public:
    int Count() const { return static_cast<int>(FList.size()); }
    // Fact Index, 0..Count-1; any other index raises EVelRegExpRuntime.
    TREOptimizeData* GetItem(int Index) const;

    // Frees every fact.
    void Clear() { FList.clear(); }
    // Frees fact Index (the facts after it move down); any index outside
    // 0..Count-1 raises EVelRegExpRuntime.
    void Delete(int Index);
    // Appends a fact and answers its index.
    int Add(TRECode* Value, TREOptimizeDataKind AKind, int ABranchLevel, int AOffset);

    // Fills ADest (cleared first) with the lead facts in recording order, but
    // only when every match must start with one of them: either a lead stands
    // outside all alternatives, or each level 1..ABranchCount has a lead.
    // Otherwise ADest stays empty. ABranchCount is the owner's FBranchCount.
    void GetLeadCode(int ABranchCount, TREOptimizeDataList& ADest) const;
    // The tail fact at level 0 whose code is longest in code units (the first
    // recorded among equals), or null. Answers whether there is one.
    bool GetTailCode(TREOptimizeData*& ACode) const;
    // Fills ADest (cleared first) with one literal per branch level that every
    // match of that level contains: levels 1..ABranchCount in order (none at
    // all once a level has none), then level 0 when it has one.
    void GetAnchorCode(int ABranchCount, TREOptimizeDataList& ADest) const;

    // Recording order. Held by value: the builder only appends while it
    // compiles, and the queries' lists point into it afterwards, until the
    // next Clear.
    TREPoolVector<TREOptimizeData> FList;

private:
    // The queries hand out facts as non-const pointers, as the lists they
    // fill hold them; the collection's constness does not reach the facts.
    TREOptimizeData* Fact(std::size_t AIndex) const {
        return const_cast<TREOptimizeData*>(&FList[AIndex]);
    }
};

}  // namespace matchwright::engine
