// The lazy DFA's determiniser: DFA states built on demand from the NFA of
// lazydfa_nfa.h, with their transitions, in a cache of bounded size.
//
// A DFA state is the list of NFA unit nodes (and the match node) that are
// alive after some text, with the info bits of the unit before (for the
// assertions). Assertion nodes stay in the list undecided until the unit
// after the position is known: so a transition, not a state, tells whether
// a match ends before the unit it reads (as in RE2's DFA, matches show one
// unit late), and MatchBefore decides at the end of the walk. Under leftmost-first (the forward
// search) the list keeps the NFA's priority order and ends at the match node: a thread of lower
// priority than a finished match can never give the match the backtracker finds, and dropping it
// drops the unanchored restart too, so once a match is found no later start is begun. Under longest
// (the reverse search) the list is a sorted set.
//
// Transitions are kept in one table, a row per state and a column per unit
// class, column 0 standing for a unit the alphabet has not classed yet; a
// row grows its columns when the alphabet finds a new class. The walks read
// the table directly (Table): a transition holds the row where the next
// state's transitions begin, so a step is one addition and one load, and
// every other value is negative, so one test leaves the fast loop for what
// needs attention (a transition not computed yet, a unit not classed, a
// match, no thread left), as in regex-automata's lazy DFA. When
// the cache passes its byte budget it is cleared and the search goes on
// from the state it was computing (as RE2's DFA does); the search decides
// whether clearing happens too often to be worth it (Clears()).
//
// This file's interface is TREDfaCache; the implementation is
// lazydfa_cache.cpp.
#pragma once

#include <algorithm>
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
    // Transition values besides a row: not computed yet (also every
    // column 0); no thread is left (with or without a match at the
    // position the unit was read at). A value below kDeadMatch is a row
    // with tags: kMatchTag, a match ends before the unit read; kStartTag,
    // the next state is a start state (only with TagStarts).
    static constexpr int kUnknown = -1;
    static constexpr int kDeadNoMatch = -2;
    static constexpr int kDeadMatch = -3;
    static constexpr int kMatchTag = 1 << 30;
    static constexpr int kStartTag = 1 << 29;
    static constexpr int kRowMask = kStartTag - 1;
    static bool Tagged(int AValue) { return AValue < kDeadMatch; }
    static bool Matched(int AValue) { return Tagged(AValue) && (AValue & kMatchTag) != 0; }
    static bool ToStart(int AValue) { return Tagged(AValue) && (AValue & kStartTag) != 0; }
    static int RowOf(int AValue) { return AValue & kRowMask; }
    // The default budget of one cache.
    static constexpr std::size_t kDefaultBudget = std::size_t{2} << 20;
    static constexpr std::size_t kMaxBudget = std::size_t{16} << 20;

    // ANfa and AAlphabet must outlive the cache. ALongest: the reverse
    // search's set semantics; else leftmost-first.
    TREDfaCache(const TREDfaNfa& ANfa, const TREDfaAlphabet& AAlphabet, bool ALongest);

    // Rows stay below kRowMask however far the table widens: the budget is
    // held well under that.
    void SetBudget(std::size_t ABytes) { FBudget = std::min(ABytes, kMaxBudget); }
    // Transitions into a start state carry kStartTag from now on, so that
    // a walk can leap from there (not for transitions computed before).
    void TagStarts(bool AOn);
    // The start state: the closure of ANode (the NFA's unanchored or
    // anchored start) after a unit with info ABefore (kEdge at the region's
    // edge). Valid until the next clear.
    int Start(int ANode, std::uint8_t ABefore);
    // The rows of the table: a state's row begins at Row(AState), and the
    // transition for a unit with mark m (TREDfaAlphabet::UnitMarks: 0 or
    // 1 + its class) is Table()[row + m]. Valid until the next Compute,
    // Start or CoverClasses.
    const int* Table() const { return FTrans.data(); }
    int Row(int AState) const { return AState << FShift; }
    int StateOf(int ARow) const { return ARow >> FShift; }
    // A transition: reading a unit of class AClass in state AState; a row,
    // a row with kMatchTag, or one of the constants above.
    int Peek(int AState, int AClass) const {
        return FTrans[static_cast<std::size_t>(Row(AState)) + static_cast<std::size_t>(AClass) + 1];
    }
    // Computes that transition (never kUnknown). It may clear the cache
    // first: then every state number but the one answered is void.
    int Compute(int AState, int AClass);
    // Whether a match ends in state AState when what follows has info
    // AAfter (the end of the walk).
    bool MatchBefore(int AState, std::uint8_t AAfter);
    // The columns must cover every class of the alphabet: call after the
    // alphabet made a class (cheap when nothing changed).
    void CoverClasses(int AClassCount) {
        if (static_cast<std::size_t>(AClassCount) >= FStride) Widen(AClassCount);
    }
    int StateCount() const { return static_cast<int>(FLists.size()); }
    // How often the cache was cleared since it was made, and how many
    // states it held when it was cleared last.
    int Clears() const { return FClears; }
    int LastStateCount() const { return FLastStateCount; }
    // Bytes the cache holds now.
    std::size_t Bytes() const { return FBytes; }

private:
    // The closure of ASeeds (in order) into FScratch; assertion nodes stay
    // in it undecided.
    void Closure(const std::vector<int>& ASeeds);
    // The list of AState with its assertions decided for a position between
    // units with info ABefore and AAfter, into FResolved.
    void Resolve(int AState, std::uint8_t AAfter);
    // The state of the list in FScratch after a unit with info ABefore,
    // made when new.
    int Intern(std::uint8_t ABefore);
    void Clear();
    void Widen(int AClassCount);
    // Starts a new generation of visit stamps.
    void NewGeneration();

    const TREDfaNfa& FNfa;
    const TREDfaAlphabet& FAlphabet;
    bool FLongest;
    std::size_t FBudget = kDefaultBudget;
    std::size_t FBytes = 0;
    int FClears = 0;
    int FLastStateCount = 0;
    int FShift = 0;                        // a row has 1 << FShift columns
    std::size_t FStride = 0;               // that many: more than the alphabet's classes
    std::vector<int> FTrans;               // StateCount() rows of FStride
    std::vector<std::vector<int>> FLists;  // per state: its NFA nodes
    std::vector<std::uint8_t> FBefore;     // per state: the info of the unit before it
    std::vector<std::uint8_t> FIsStart;    // per state: Start made it
    bool FTagStarts = false;
    std::unordered_map<std::string, int> FStateOf;  // a list's bytes and info -> state
    // The start states made since the last clear.
    struct TStart {
        int Node;
        std::uint8_t Before;
        int State;
    };
    std::vector<TStart> FStarts;
    // Closure work space.
    std::vector<int> FScratch;
    std::vector<int> FResolved;
    std::vector<int> FSeeds;
    std::vector<int> FStack;
    std::vector<std::uint32_t> FVisited;  // per NFA node: the generation that saw it
    std::uint32_t FGeneration = 0;
};

}  // namespace matchwright::engine
