// The lazy DFA's determiniser: DFA states built on demand from the NFA of
// lazydfa_nfa.h, with their transitions, in a cache of bounded size.
//
// A DFA state is the list of NFA unit nodes (and the match node) that are
// alive after some text. Under leftmost-first (the forward search) the list
// keeps the NFA's priority order and ends at the match node: a thread of
// lower priority than a finished match can never give the match the
// backtracker finds, and dropping it drops the unanchored restart too, so
// once a match is found no later start is begun. Under longest (the reverse
// search) the list is a sorted set.
//
// Transitions are kept in one table, a row per state and a column per unit
// class; a row grows its columns when the alphabet finds a new class. When
// the cache passes its byte budget it is cleared and the search goes on
// from the state it was computing (as RE2's DFA does); the search decides
// whether clearing happens too often to be worth it (Clears()).
//
// This file's interface is TREDfaCache; the implementation is
// lazydfa_cache.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "lazydfa_alphabet.h"
#include "lazydfa_nfa.h"

namespace matchwright::engine {

class TREDfaCache {
public:
    static constexpr int kUnknown = -1;  // a transition not computed yet
    static constexpr int kDead = -2;     // no thread is left
    // The default budget of one cache.
    static constexpr std::size_t kDefaultBudget = std::size_t{2} << 20;

    // ANfa and AAlphabet must outlive the cache. ALongest: the reverse
    // search's set semantics; else leftmost-first.
    TREDfaCache(const TREDfaNfa& ANfa, const TREDfaAlphabet& AAlphabet, bool ALongest);

    void SetBudget(std::size_t ABytes) { FBudget = ABytes; }
    // The start state: the closure of ANode (the NFA's unanchored or
    // anchored start). Valid until the next clear.
    int Start(int ANode);
    // The state after a unit of class AClass in state AState, kDead, or
    // kUnknown when it is not computed yet.
    int Peek(int AState, int AClass) const {
        return FTrans[static_cast<std::size_t>(AState) * FStride +
                      static_cast<std::size_t>(AClass)];
    }
    // Computes that state (or kDead). It may clear the cache first: then
    // every state number but the one answered is void.
    int Compute(int AState, int AClass);
    std::size_t Stride() const { return FStride; }
    // The column count must cover every class of the alphabet: call after
    // the alphabet made a class (cheap when nothing changed).
    void CoverClasses(int AClassCount) {
        if (static_cast<std::size_t>(AClassCount) > FStride) Widen(AClassCount);
    }
    bool IsMatch(int AState) const { return FMatch[static_cast<std::size_t>(AState)] != 0; }
    int StateCount() const { return static_cast<int>(FLists.size()); }
    // How often the cache was cleared since it was made, and how many
    // states it held when it was cleared last.
    int Clears() const { return FClears; }
    int LastStateCount() const { return FLastStateCount; }
    // Bytes the cache holds now.
    std::size_t Bytes() const { return FBytes; }

private:
    // The closure of ASeeds (in order) into FScratch.
    void Closure(const std::vector<int>& ASeeds);
    // The state of the list in FScratch, made when new.
    int Intern();
    void Clear();
    void Widen(int AClassCount);

    const TREDfaNfa& FNfa;
    const TREDfaAlphabet& FAlphabet;
    bool FLongest;
    std::size_t FBudget = kDefaultBudget;
    std::size_t FBytes = 0;
    int FClears = 0;
    int FLastStateCount = 0;
    std::size_t FStride = 0;               // columns per row; at least the alphabet's class count
    std::vector<int> FTrans;               // StateCount() rows of FStride
    std::vector<std::vector<int>> FLists;  // per state: its NFA nodes
    std::vector<std::uint8_t> FMatch;      // per state: the list holds the match node
    std::unordered_map<std::string, int> FStateOf;  // a list's bytes -> state
    std::vector<int> FStartNode;                    // per start state cached: its NFA node
    std::vector<int> FStartState;
    // Closure work space.
    std::vector<int> FScratch;
    std::vector<int> FSeeds;
    std::vector<int> FStack;
    std::vector<std::uint32_t> FVisited;  // per NFA node: the closure generation that saw it
    std::uint32_t FGeneration = 0;
};

}  // namespace matchwright::engine
