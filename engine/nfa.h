// The NFA builder TRENFA, the automaton container TREStateList it fills and
// the non-owning transition list TRENFAStateList.
//
// TVelRegExp::Compile makes one TRENFA per compilation and calls Compile once;
// everything the builder produces lands in the engine object: the automaton
// (FStateList, FEntryState, FExitState), the repeat transitions (FLooptList),
// FBranchCount, FMinMatchLength, FMaxMatchLength, the optimisation facts
// (FOptimizeData, see optimizedata.h) and the opening and closing transition
// of every capture group. The builder owns nothing of it and is freed right
// after; it reads the syntax tree (TVelRegExp::FCode) and frees none of it.
//
// Numbering: state 0 is the entry, state 1 the exit, every further state is
// numbered in the order of its creation. A state's chain lists its outgoing
// transitions in the order the matcher tries them; a new transition is put at
// the head, so the transition added last to a state is tried first.
//
// Lengths are in characters. In a TREMatchLenStateRec, Max -1 means
// unbounded and Min -1 undetermined; an offset of -1 means "not fixed".
// Every sum and product saturates: a maximum or offset that would overflow
// becomes -1, a minimum stops at 2147483647 (still a true lower bound).
//
// The implementation is compiler.cpp.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "blockpool.h"
#include "nfastate.h"
#include "optimizedata.h"

namespace matchwright::engine {

class TVelRegExp;
class TRECode;
class TREBinCode;

// The automaton of one compiled pattern. Slot n holds the first transition of
// state n's chain (null for a state without outgoing transitions). Owns every
// transition of every chain; the transitions keep their addresses until
// Clear, since groups, the loop list and the matcher's stacks point at them.
class TREStateList : public TREPooled {
public:
    // Number of states.
    int Count() const { return static_cast<int>(FHeads.size()); }
    // The first transition of state AState, null when it has none. AState must
    // lie in 0..Count-1.
    TRENFAState* Get(int AState) const { return FHeads[AState]; }
    TRENFAState* operator[](int AState) const { return FHeads[AState]; }

    // Frees every transition and drops every state.
    void Clear();
    // Appends a state without transitions and answers its number.
    int NewState();
    // Makes room for AStates states and ATransitions transitions in all, so
    // that the builder's first states and transitions take no growth steps.
    // Room for transitions is only set aside, not written.
    void Reserve(int AStates, int ATransitions);
    // Creates a transition with every field zero, null or false, links it at
    // the head of state AFrom's chain and answers it.
    TRENFAState* Prepend(int AFrom);

private:
    TREPoolVector<TRENFAState*> FHeads;
    // Raw room for transitions, which are made in it one at a time.
    struct TFreeRoom {
        void operator()(TRENFAState* P) const { ::operator delete(P); }
    };
    using TBlock = std::unique_ptr<TRENFAState, TFreeRoom>;
    // Every transition, in blocks that never move (transitions keep their
    // addresses): the first block, then FMore's. The last block made is
    // filled up to FUsed of its FCapacity; nothing needs destroying.
    TBlock FFirst;
    std::vector<TBlock> FMore;
    TRENFAState* FLast = nullptr;  // the last block made; null before the first
    std::size_t FUsed = 0;
    std::size_t FCapacity = 0;
    std::size_t FNextCapacity = 0;  // of the next block; 0: the default
};

// A list of transitions that it does not own (TVelRegExp::FLooptList).
class TRENFAStateList : public TREPooled {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // The first Add makes room for a few: growing from one slot would take a
    // block per doubling.
    void Add(TRENFAState* Value) {
        if (FItems.capacity() == 0) FItems.reserve(8);
        FItems.push_back(Value);
    }
    TRENFAState* Get(int Index) const { return FItems[Index]; }
    void Put(int Index, TRENFAState* Value) { FItems[Index] = Value; }
    void Clear() { FItems.clear(); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    TREPoolVector<TRENFAState*> FItems;
};

// Shortest and longest text of a group, in characters. Max -1: unbounded;
// Min -1: undetermined.
struct TREMatchLenStateRec {
    int Min = 0;
    int Max = 0;
};

// One alternation being compiled. Nested alternations that begin at the same
// state share the record of the outermost one.
struct TREBranchRec {
    int EntryState = 0;  // the state all alternatives leave from
    int ThenCount = 0;   // (*THEN) verbs compiled so far inside the alternation
    // Transitions the entry state held before the alternative being compiled:
    // at run time they are the last ones of its chain, the alternatives after
    // it. A (*THEN) keeps the number in FMax.
    int LaterCount = 0;
};

class TRENFA {
public:
    // Takes the owner's automaton, fact collection and loop list, which the
    // owner must have created.
    explicit TRENFA(TVelRegExp* ARegExp);
    TRENFA(const TRENFA&) = delete;
    TRENFA& operator=(const TRENFA&) = delete;

    // Builds the automaton for ARegExp->FCode (a null root compiles as the
    // empty pattern) and writes it, its lengths and its facts into the owner,
    // then chains same-named groups (LinkSameGroups). AHasGoSub: the pattern
    // holds a subroutine call, so group lengths are worked out beforehand.
    // Raises EVelRegExpRuntime "BUG?: Not Define Group Index" for a call whose
    // group does not exist (the parser refuses such patterns).
    void Compile(bool AHasGoSub);

    // Per group number, the length of the group's text as last compiled;
    // entry 0 (the whole pattern, reached by (?R)) stays (0, -1).
    const std::vector<TREMatchLenStateRec>& GroupMatchLen() const { return FGroupMatchLen; }

private:
    // What a piece of the tree measures when it is compiled apart from what
    // surrounds it (an alternative, a group or loop body, ...).
    struct TPiece {
        TREMatchLenStateRec Len;
        int Offset = 0;  // characters from the match start; -1 when not fixed
        // Shortest way from the piece's start to an (*ACCEPT) in it, which
        // ends the match there; kNoAccept when it holds none.
        int AcceptMin = kNoAccept;
    };
    static constexpr int kNoAccept = 2147483647;

    // The running quantities of the subtree being compiled. Len, Offset and
    // AcceptMin are those of the enclosing piece: the subtree adds to them.
    struct TRunning {
        int BranchLevel;           // the level facts are recorded with; 0 outside alternatives
        TREMatchLenStateRec& Len;  // grows by the subtree's length
        int& Offset;               // -1 once the distance from the match start varies
        int& AcceptMin;            // lowered by an (*ACCEPT) in the subtree
        int GroupIndex;            // innermost enclosing capture group, 0 outside all
        bool Optional;             // the subtree may be skipped: it proves nothing
        bool Collect;              // facts may be recorded (off in look-around and DEFINE)
        bool InBranch;             // inside an alternative of some alternation
    };

    // The quantities for compiling APiece apart, flags as in R.
    static TRunning Inside(const TRunning& R, TPiece& APiece);
    // Adds a piece compiled apart (its length and AcceptMin) to R.
    static void Append(const TRunning& R, const TREMatchLenStateRec& ALen, int AAcceptMin);

    TRENFAState* AddTransition(TRENFAKind AKind, int AFrom, int ATo, TRECode* ACode,
                               int AGroupIndex, bool AInBranch, int AMin, int AMax);
    int NewState();
    // Enters a construct from AEntry to AExit whose inside runs from
    // ANewEntry to ANewExit: the inside starts (ends) the block exactly when
    // the construct does. Every push is undone by the next PopEntryExit.
    void PushEntryExit(int AEntry, int AExit, int ANewExit, int ANewEntry);
    void PopEntryExit();

    void GenerateStateList(TRECode* ACode, int AEntry, int AExit, const TRunning& R);
    void GenerateLeaf(TRECode* ACode, int AEntry, int AExit, const TRunning& R);
    void GenerateConcat(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R);
    void GenerateUnion(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R);
    void GenerateGroup(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R);
    void GenerateSimpleRepeat(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R);
    void GenerateLoop(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R);
    void GenerateLookAround(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R);
    void GenerateGoSub(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R);
    void GenerateIfMatch(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R);
    void GenerateIfThen(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R);
    void GenerateDefine(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R);

    // The pre-pass for subroutine calls: fills FGroupMatchLen by running the
    // construction over the whole tree without building anything.
    void CalculateGroupMatchLength();
    // The kind of fact a character or literal leaf from AEntry to AExit gives:
    // odkLead at the block entry, else odkTail at the block exit, else
    // odkNormal.
    TREOptimizeDataKind GetOptimizeDataKind(int AEntry, int AExit) const;
    // Records what the leaf ACode on a transition from AEntry to AExit tells
    // about every match, if the rules allow a fact there.
    void RecordLeafFact(TRECode* ACode, int AEntry, int AExit, const TRunning& R);
    void RecordFact(TRECode* ACode, TREOptimizeDataKind AKind, const TRunning& R);
    // Back to the state at the start of construction: block entry 0, exit 1,
    // empty stacks, no ACCEPT seen, no branch level handed out.
    void ResetRunningState();

    TVelRegExp* FRegExp;       // owner; not owned
    TREStateList* FStateList;  // the owner's
    int FBEntryState = 0;      // where every match of the current block begins
    int FBExitState = 0;       // where every match of the current block ends
    // Saved outer block entries and exits, one pair per PushEntryExit.
    struct TBlockEnds {
        int Entry;
        int Exit;
    };
    TREPoolVector<TBlockEnds> FBlockStack;
    TREPoolVector<TREBranchRec> FBranchStack;  // one record per alternation being compiled
    TREOptimizeDataCollection* FOptimizeData;  // the owner's
    TRENFAStateList* FLoopList;                // the owner's FLooptList
    // An (*ACCEPT) has been compiled: from here on no fact is recorded, since
    // a match may end there.
    bool FHasAccept = false;
    std::vector<TREMatchLenStateRec> FGroupMatchLen;  // per group number
    // Branch levels handed out so far; every alternative of every alternation
    // gets a level of its own (see GenerateUnion), so this is also the
    // deepest level, the owner's FBranchCount.
    int FLevelCount = 0;

    // Set while CalculateGroupMatchLength runs: no state, transition, fact
    // or group link is made, only lengths are worked out.
    bool FDryRun = false;
    // The innermost construct GenerateStateList is building: its span in the
    // pattern goes to the transitions built for it that test no code of
    // their own (group brackets, loops, look-around).
    const TRECode* FSpanCode = nullptr;
    int FDryStateCount = 0;               // numbers handed out during the dry run
    TRENFAState FDryTransition;           // written to and ignored during the dry run
    std::vector<bool> FGroupLengthKnown;  // per group: its length is final in the dry run
    // The nodes of the concatenation chains being built with the middle
    // state before each node's right item, one stretch per chain of
    // GenerateConcat, innermost on top; kept so that chains take no
    // allocation of their own.
    struct TChainLink {
        TREBinCode* Node;
        int Middle;
    };
    TREPoolVector<TChainLink> FChainStack;
    // The alternatives of the alternation chains being built, one stretch per
    // chain of GenerateUnion, innermost on top; kept for the same reason.
    TREPoolVector<TRECode*> FAlternativeStack;
};

}  // namespace matchwright::engine
