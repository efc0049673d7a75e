// The backtracking stack of a match run (TREBackTrackStack).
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
// With the guard on (the main stack of a pattern the memo covers, see
// runmemo.h), the restoring pop drops an alternative whose (transition,
// position, loop state) failed before, and a give-back entry records, as it
// moves down, that the repetition fails from every position it has given up.
#pragma once

#include <cstdint>
#include <vector>

#include "gosubstack.h"
#include "platform.h"
#include "runmemo.h"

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
    // Give-back entries of a repetition under the memo: the repetition's
    // transition, whose failure from each given-up position the pop records.
    // Such an entry stays on the stack after its last position is handed out,
    // so that the failure there is recorded too. Null otherwise.
    TRENFAState* Repeat;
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
    // ARepeat (null for none): the repetition, when the memo covers it.
    void PushGiveBack(TRENFAState* ANext, PWideChar AStr, PWideChar ALow, int AStep, int APosBegin,
                      TRENFAState* ARepeat = nullptr);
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
