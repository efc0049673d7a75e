// The backtracking stack of a match run (TREBackTrackStack).
//
// An entry saves an alternative: the transition to resume, the text position,
// the subroutine level it was pushed at, and a snapshot of the run's mutable
// state (the current capture of every group and the loop counters). Entries
// and snapshots live in flat pools that keep their capacity across pushes,
// runs and attempts, so a steady-state push allocates nothing. Besides
// alternatives the stack holds entries that resume nothing but undo a call,
// a return or a call's record, or bound a (*THEN) cut: every entry names its
// kind (TREBackTrackKind), and the pop and the cuts switch on it.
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

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gosubstack.h"
#include "platform.h"
#include "runmemo.h"

namespace matchwright::engine {

class TRECode;
class TRENFAState;
class TGroupCollection;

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

// What an entry of the backtracking stack is, and so what popping it does.
// Only the first two resume the run; the others carry undo information for
// the entries below them and are passed by the restoring pop.
enum class TREBackTrackKind : std::uint8_t {
    // Resumes NFACode at Str with the captures and loop counters saved.
    bkAlternative,
    // Resumes NFACode at the next lower position a repetition gives back;
    // leaves the stack with the last one (see Repeat for the memo's case).
    bkGiveBack,
    // Resumes nothing; a (*THEN) cut stops at it (below an alternation's
    // alternatives).
    bkThenMarker,
    // Resumes nothing; puts the call level back as before a call. A (*THEN)
    // cut stops at it.
    bkCallMarker,
    // Resumes nothing; puts back the caller's captures and loop counters as
    // a return left them.
    bkReturnMarker,
    // Resumes nothing; puts a finished call's record back at its level
    // (TRECallTrail), also when discarded.
    bkCallTrail,
    // Resumes nothing; puts back the mark in force before a verb named a new
    // one (Trail holds its verb name index), so that the mark reported is
    // the last one on the path that matched.
    bkMarkTrail,
};
using enum TREBackTrackKind;

struct TREBackTrackRec {
    TRENFAState* NFACode;   // the transition to resume; null for the markers and the trail
    PWideChar Str;          // the position to resume at; null for the markers and the trail
    int GoSubIndex;         // the subroutine stack's Index when pushed
    int Snapshot;           // first slot in the capture pool, -1 for none
    int LoopSnapshot;       // first slot in the loop pool, -1 for none
    TREBackTrackKind Kind;  // fits the padding before Low: the entry stays 64 bytes
    // Give-back entries only: NFACode is the transition that follows the
    // repetition, Str the position it was last resumed at, Low the lowest
    // position to give back to. With Step > 0 each give-back moves Step
    // units; otherwise the positions are Positions[PosBegin, PosEnd) of the
    // stack's position pool, taken from the end.
    PWideChar Low;
    int Step;
    int PosBegin;
    int PosEnd;
    int Trail;  // slot in the call trail pool (call trails), the earlier mark (mark trails)
    // Give-back entries of a repetition under the memo: the repetition's
    // transition, whose failure from each given-up position the pop records.
    // Such an entry stays on the stack after its last position is handed out,
    // so that the failure there is recorded too. Null otherwise.
    TRENFAState* Repeat;
};
// The hot path writes and reads one per push and pop: keep it within a cache line.
static_assert(sizeof(TREBackTrackRec) <= 64);

// What the stack asks of the run it serves while it pops and discards; the
// match engine is the one host. The stack knows the run through this and the
// state it is handed at construction, never through the matcher itself.
class TREBackTrackHost {
public:
    // Counts a step (a start tried or an entry popped) and, every few
    // thousand steps, raises sSearchCancelled when the caller's flag is set.
    void CheckCancel() {
        if ((++FSteps & kCancelInterval) == 0) PollCancel();
    }
    // Whether the failure memo is on for the pattern.
    bool GuardOn() const { return FGuardOn; }
    // The one code that must match where the continuation AContinue begins,
    // when its failure there says the continuation fails; null when there is
    // none.
    virtual const TRECode* Follower(const TRENFAState* AContinue) const = 0;
    // Counts a resumed alternative; raises when a search without the guard
    // exceeds its budget.
    virtual void CountBacktrack() = 0;
    // The memo, main run only: true when the continuation from T at P in
    // the current loop state failed before; otherwise records it as tried.
    virtual bool MemoVisited(const TRENFAState* T, PWideChar P) = 0;
    // The repetition T cannot lead to a match from P on, its minimum met.
    virtual void MemoRepeatFailed(const TRENFAState* T, PWideChar P) = 0;
    // Puts a finished call's record back at its level (see TRECallTrail),
    // unless an active call holds the level.
    virtual void RestoreCall(const TRECallTrail& ATrail) = 0;
    // Puts back the mark in force (a verb name index, -1 for none).
    virtual void RestoreMark(int AIndex) = 0;

protected:
    TREBackTrackHost() = default;
    ~TREBackTrackHost() = default;
    TREBackTrackHost(const TREBackTrackHost&) = delete;
    TREBackTrackHost& operator=(const TREBackTrackHost&) = delete;
    virtual void PollCancel() const = 0;

    static constexpr unsigned kCancelInterval = 4095;  // a mask: poll every 4096 steps
    unsigned FSteps = 0;
    bool FGuardOn = false;  // set by the host for each compiled pattern
};

// A pool of snapshot slots used as a stack: its storage only grows, and
// taking slots writes nothing (a std::vector's resize would clear them
// first, on every push).
template <class T>
class TRESnapPool {
public:
    std::size_t size() const { return FTop; }
    // ACount new slots on top, for the caller to fill.
    T* Take(std::size_t ACount) {
        if (FTop + ACount > FSlots.size())
            FSlots.resize(std::max<std::size_t>(64, 2 * (FTop + ACount)));
        T* slots = FSlots.data() + FTop;
        FTop += ACount;
        return slots;
    }
    const T* At(std::size_t AIndex) const { return FSlots.data() + AIndex; }
    void Shrink(std::size_t ATop) { FTop = ATop; }
    void clear() { FTop = 0; }

private:
    std::vector<T> FSlots;
    std::size_t FTop = 0;
};

class TREBackTrackStack {
public:
    // The stack saves and restores ACalls' level, AGroups' current captures
    // and the loop counters ALoopVars; all outlive it. AHost supplies the
    // rest (see TREBackTrackHost).
    TREBackTrackStack(TREBackTrackHost& AHost, TREGoSubStack& ACalls, TGroupCollection& AGroups,
                      std::vector<TRELoopVar>& ALoopVars, bool ACheckMatchExplosion);

    // Every pool slot but the positions belongs to an entry: a failed or
    // finished run that leaves no entry (most attempts) clears inline.
    void Clear() {
        if (FStat.empty())
            FPositions.clear();
        else
            ClearEntries();
    }
    int Count() const { return static_cast<int>(FStat.size()); }
    // Index of the top entry; -1 when empty.
    int Index() const { return Count() - 1; }

    // Saves an alternative, with a snapshot of the captures and loop counters.
    void Push(TRENFAState* NFACode, PWideChar AStr);
    // The markers (see TREBackTrackKind). A return marker snapshots the
    // captures and loop counters as the return leaves them.
    void PushThenMarker() { PushEntry(bkThenMarker, nullptr, nullptr, false); }
    void PushCallMarker() { PushEntry(bkCallMarker, nullptr, nullptr, false); }
    void PushReturnMarker() { PushEntry(bkReturnMarker, nullptr, nullptr, true); }
    // Saves the give-back positions of a greedy repetition: ANext resumed at
    // every position from below AStr down to ALow, each a fixed AStep units
    // lower, or (AStep 0) at the positions recorded with PushPosition since
    // APosBegin (= BeginPositions() before recording), highest first.
    // ARepeat (null for none): the repetition, when the memo covers it.
    void PushGiveBack(TRENFAState* ANext, PWideChar AStr, PWideChar ALow, int AStep, int APosBegin,
                      TRENFAState* ARepeat = nullptr);
    // Saves a finished call's record before a new call replaces it: a call
    // trail entry, which puts the record back whenever it leaves the stack,
    // popped or discarded, unless the level is in use by an active call then.
    void PushCallTrail(TRECallTrail ATrail);
    // Saves the mark in force before a verb replaces it (see bkMarkTrail).
    void PushMarkTrail(int AIndex) {
        PushEntry(bkMarkTrail, nullptr, nullptr, false);
        FStat.back().Trail = AIndex;
    }
    // Give-back positions of a variable-length repetition, lowest first.
    int BeginPositions() const { return static_cast<int>(FPositions.size()); }
    void PushPosition(PWideChar P) { FPositions.push_back(P); }
    void DropPositions(int ABegin) { FPositions.resize(static_cast<std::size_t>(ABegin)); }

    // The restoring pop: NFACode and AStr receive the alternative to resume
    // and the run's state is restored to when it was saved; markers and
    // trails on the way are undone and dropped; with the guard on, a pair
    // resumed before is dropped. Answers false (NFACode null) when the stack
    // runs out.
    bool Pop(TRENFAState*& NFACode, PWideChar& AStr);
    // Discards the top entry without restoring anything.
    void Pop();
    // (*THEN): discards entries down to the next alternative of the
    // alternation whose entry state's chain begins with BranchCode; the last
    // ALaterCount transitions of that chain are the alternatives after the
    // one holding the verb. An entry for a transition of that alternative
    // itself (a skip path of an optional item it begins with) is turned into
    // the next alternative, since the later alternatives are pushed only as
    // its siblings. A (*THEN) or call marker, and the loop exit that heads a
    // loop body's entry state, also stop it.
    void Remove(TRENFAState* BranchCode, int ALaterCount);
    // Discards the entries pushed at subroutine level AGoSubIndex.
    void RemoveGoSub(int AGoSubIndex);
    // Discards entries above index AIndex.
    void Remove(int AIndex);

private:
    // Clear with entries left: undoes their call trails, empties the pools.
    void ClearEntries();
    void PushEntry(TREBackTrackKind AKind, TRENFAState* NFACode, PWideChar AStr, bool ASnapshot);
    void Restore(const TREBackTrackRec& R);
    void Discard();

    TREBackTrackHost& FHost;
    TREGoSubStack& FCalls;
    TGroupCollection& FGroups;
    std::vector<TRELoopVar>& FLoopVars;
    bool FCheckMatchExplosion;
    std::vector<TREBackTrackRec> FStat;
    TRESnapPool<TRECaptureSnap> FCaptures;  // snapshot pool, in stack order
    TRESnapPool<TRELoopVar> FLoops;         // loop snapshot pool, in stack order
    std::vector<PWideChar> FPositions;      // give-back position pool, in stack order
    std::vector<TRECallTrail> FTrails;      // call trail pool, in stack order
};

}  // namespace matchwright::engine
