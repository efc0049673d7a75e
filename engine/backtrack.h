// The backtracking stack of a match run (TREBackTrackStack) and the runaway
// backtracking memo (TREMatchExplosionMemo).
//
// An entry saves an alternative: the transition to resume, the text position,
// the subroutine level it was pushed at, and a snapshot of the run's mutable
// state (the current capture of every group and the loop counters). Entries
// and snapshots live in flat pools that keep their capacity across pushes,
// runs and attempts, so a steady-state push allocates nothing.
//
// A give-back entry stands for all the positions a greedy simple repetition
// can still give back: it is resumed once per position, longest first, and
// leaves the stack with the last one. It costs one entry however many
// characters the repetition consumed.
//
// The memo belongs to the engine object and records, per text position, the
// (transition, loop state) pairs already resumed there. Resuming one again
// cannot find anything new, so the restoring pop drops it; this bounds the
// work of patterns with nested or stacked repetitions. The match engine only
// turns the guard on for patterns whose outcome from a state depends on
// nothing but the transition, the position and the loop state.
#pragma once

#include <cstdint>
#include <vector>

#include "gosubstack.h"
#include "platform.h"

namespace matchwright::engine {

class TVelRegExp;
class TRENFAState;
class TREMatchEngine;

// One group's capture as a snapshot holds it.
struct TRECaptureSnap {
    PWideChar StartP;
    PWideChar StartPBuf;
    PWideChar EndP;
    bool Matched;
};

// A general loop's run-time state: iterations completed in the current pass
// through the loop, and where the current iteration began.
struct TRELoopVar {
    int Count = 0;
    PWideChar Start = nullptr;
};

// A finished call's record at one subroutine level, with the caller's state
// the matcher keeps for that level, as it was before a later call at the same
// level replaced it. Undoing the later call puts it back, so that
// backtracking into the finished call returns where that call returns.
struct TRECallTrail {
    int Level;
    TREGoSubStateRec Record;
    PWideChar Start;
    std::vector<TRELoopVar> Loops;
};

struct TREBackTrackRec {
    TRENFAState* NFACode;  // null: a marker entry
    PWideChar Str;         // null: the entry does not move the position
    int GoSubIndex;        // the subroutine stack's Index when pushed
    int Snapshot;          // first slot in the capture pool, -1 for none
    int LoopSnapshot;      // first slot in the loop pool, -1 for none
    // Give-back entries only (Low not null): NFACode is the transition that
    // follows the repetition, Str the position it was last resumed at, Low
    // the lowest position to give back to. With Step > 0 each give-back
    // moves Step units; otherwise the positions are Positions[PosBegin,
    // PosEnd) of the stack's position pool, taken from the end.
    PWideChar Low;
    int Step;
    int PosBegin;
    int PosEnd;
    int Trail;  // slot in the call trail pool, -1 for none (marker entries only)
};

// The memo of resumed (transition, loop state) pairs per text position. It
// holds for one search: a pair resumed in an earlier search may have led to
// that search's match, which a later search must be able to find again.
class TREMatchExplosionMemo {
public:
    // Forgets everything; the memo will cover APositions positions (the
    // text's length plus one). The lists are allocated on first use.
    void Reset(std::size_t APositions);
    // Empties every list in constant time; the length stays.
    void Clear();
    // True when (ACode, ASignature) was recorded at APosition before;
    // otherwise records it and answers false.
    bool Visited(std::size_t APosition, const TRENFAState* ACode, std::uint64_t ASignature);

private:
    struct TNode {
        const TRENFAState* Code;
        std::uint64_t Signature;
        int Next;
    };
    std::size_t FPositions = 0;
    // Per position: first and last node (lists grow at the end), valid only
    // while FGenerations holds the current generation.
    std::vector<int> FHeads;
    std::vector<int> FTails;
    std::vector<std::uint32_t> FGenerations;
    std::uint32_t FGeneration = 1;
    std::vector<TNode> FNodes;
};

class TREBackTrackStack {
public:
    // AEngine supplies the loop counters and the guard's signature.
    TREBackTrackStack(TVelRegExp* ARegExp, TREMatchEngine* AEngine, bool ACheckMatchExplosion);

    void Clear();
    int Count() const { return static_cast<int>(FStat.size()); }
    // Index of the top entry; -1 when empty.
    int Index() const { return Count() - 1; }
    // The top entry's transition; null when empty.
    TRENFAState* Peek() const { return FStat.empty() ? nullptr : FStat.back().NFACode; }

    // Saves an alternative; with IsPushGroup the captures and loop counters
    // are snapshotted with it.
    void Push(TRENFAState* NFACode, PWideChar AStr, bool IsPushGroup);
    // Saves the give-back positions of a greedy repetition: ANext resumed at
    // every position from below AStr down to ALow, each a fixed AStep units
    // lower, or (AStep 0) at the positions recorded with PushPosition since
    // APosBegin (= BeginPositions() before recording), highest first.
    void PushGiveBack(TRENFAState* ANext, PWideChar AStr, PWideChar ALow, int AStep, int APosBegin);
    // Saves a finished call's record before a new call replaces it: a marker
    // entry that puts the record back whenever it leaves the stack, popped or
    // discarded, unless the level is in use by an active call then.
    void PushCallTrail(TRECallTrail ATrail);
    // Give-back positions of a variable-length repetition, lowest first.
    int BeginPositions() const { return static_cast<int>(FPositions.size()); }
    void PushPosition(PWideChar P) { FPositions.push_back(P); }
    void DropPositions(int ABegin) { FPositions.resize(static_cast<std::size_t>(ABegin)); }

    // The restoring pop: NFACode and AStr receive the alternative to resume
    // and the run's state is restored to when it was saved; marker entries
    // without a position are skipped, one with a position ends the pop with
    // NFACode null (the run fails there); with the guard on, a pair resumed
    // before is dropped. Answers false (NFACode null) when the stack runs out.
    bool Pop(TRENFAState*& NFACode, PWideChar& AStr);
    // Discards the top entry without restoring anything.
    void Pop();
    // (*THEN): discards entries down to the next alternative of the
    // alternation whose entry state's chain begins with BranchCode; the last
    // ALaterCount transitions of that chain are the alternatives after the
    // one holding the verb. An entry for a transition of that alternative
    // itself (a skip path of an optional item it begins with) is turned into
    // the next alternative, since the later alternatives are pushed only as
    // its siblings. A marker entry (not a call's return marker or trail), and
    // the loop exit that heads a loop body's entry state, also stop it.
    void Remove(TRENFAState* BranchCode, int ALaterCount);
    // Discards the entries pushed at subroutine level AGoSubIndex.
    void RemoveGoSub(int AGoSubIndex);
    // Discards entries above index AIndex.
    void Remove(int AIndex);

private:
    void Restore(const TREBackTrackRec& R);
    void Discard();

    TVelRegExp* FRegExp;      // not owned
    TREMatchEngine* FEngine;  // not owned
    bool FCheckMatchExplosion;
    std::vector<TREBackTrackRec> FStat;
    std::vector<TRECaptureSnap> FCaptures;  // snapshot pool, in stack order
    std::vector<TRELoopVar> FLoops;         // loop snapshot pool, in stack order
    std::vector<PWideChar> FPositions;      // give-back position pool, in stack order
    std::vector<TRECallTrail> FTrails;      // call trail pool, in stack order
};

}  // namespace matchwright::engine
