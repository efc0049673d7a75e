// TREBackTrackStack.
#include "backtrack.h"

#include <algorithm>

#include "codes.h"
#include "gosubstack.h"
#include "groups.h"
#include "nfastate.h"

namespace matchwright::engine {

// ---------------------------------------------------------------------------
// The stack

TREBackTrackStack::TREBackTrackStack(TREBackTrackHost& AHost, TREGoSubStack& ACalls,
                                     TGroupCollection& AGroups, std::vector<TRELoopVar>& ALoopVars,
                                     bool ACheckMatchExplosion)
    : FHost(AHost),
      FCalls(ACalls),
      FGroups(AGroups),
      FLoopVars(ALoopVars),
      FCheckMatchExplosion(ACheckMatchExplosion) {}

// Several trails may hold records of the same level. Going from the top down writes the oldest
// record last, so that one stays in force. Captures, loop counters and the mark are not put back
// here.
void TREBackTrackStack::ClearEntries() {
    // Trails are undone from the top down; the rest goes at once.
    for (auto it = FStat.rbegin(); it != FStat.rend(); ++it)
        if (it->Kind == bkCallTrail)
            FHost.RestoreCall(FTrails[static_cast<std::size_t>(it->Trail)]);
    FTrails.clear();
    FStat.clear();
    FCaptures.clear();
    FLoops.clear();
    FPositions.clear();
}

void TREBackTrackStack::Push(TRENFAState* NFACode, PWideChar AStr) {
    PushEntry(bkAlternative, NFACode, AStr, true);
}

void TREBackTrackStack::PushEntry(TREBackTrackKind AKind, TRENFAState* NFACode, PWideChar AStr,
                                  bool ASnapshot) {
    // Filled where it stands: an entry built aside and copied in costs a
    // stalled load of the copy on every push.
    TREBackTrackRec& r = FStat.emplace_back();
    r.NFACode = NFACode;
    r.Str = AStr;
    r.GoSubIndex = FCalls.Index();
    r.Snapshot = -1;
    r.LoopSnapshot = -1;
    r.Kind = AKind;
    r.Trail = -1;
    if (!ASnapshot) return;
    const auto& groups = FGroups.FItems;
    // The index is the pool's size before the slots are taken. With 3 groups the first snapshot
    // fills slots 0 to 2 and the next starts at 3; discarding that second entry shrinks the pool
    // to 3 again.
    r.Snapshot = static_cast<int>(FCaptures.size());
    TRECaptureSnap* out = FCaptures.Take(groups.size());
    for (const auto& group : groups) {
        const TRECapture& c = group->Capture().Current();
        *out++ = {c.FStartP, c.FStartPBuf, c.FEndP, c.FMatched};
    }
    const std::vector<TRELoopVar>& loops = FLoopVars;
    if (!loops.empty()) {
        r.LoopSnapshot = static_cast<int>(FLoops.size());
        std::copy(loops.begin(), loops.end(), FLoops.Take(loops.size()));
    }
}

// AStr itself is not resumed: the first pop already moves below it. The pop ends on ALow, not on
// PosBegin, so the lowest recorded position must be ALow, and with a fixed step the distance from
// AStr to ALow must be a multiple of AStep. All positions must be recorded before this call, since
// PosEnd is the pool's size now.
void TREBackTrackStack::PushGiveBack(TRENFAState* ANext, PWideChar AStr, PWideChar ALow, int AStep,
                                     int APosBegin, TRENFAState* ARepeat) {
    PushEntry(bkGiveBack, ANext, AStr, true);
    TREBackTrackRec& r = FStat.back();
    r.Low = ALow;
    r.Step = AStep;
    r.PosBegin = APosBegin;
    r.PosEnd = static_cast<int>(FPositions.size());
    r.Repeat = ARepeat;
}

void TREBackTrackStack::PushCallTrail(TRECallTrail ATrail) {
    PushEntry(bkCallTrail, nullptr, nullptr, false);
    FStat.back().Trail = static_cast<int>(FTrails.size());
    FTrails.push_back(std::move(ATrail));
}

// Leaves the entry on the stack, so a give-back entry can be restored once per position. Snapshots
// carry no length: the numbers of groups and loop counters must be the same as at the push.
void TREBackTrackStack::Restore(const TREBackTrackRec& R) {
    TREGoSubStack& calls = FCalls;
    TGroupCollection& groups = FGroups;
    // The snapshot was read through Current() at the entry's level, so the level goes back before
    // anything is written through Current().
    if (calls.Index() != R.GoSubIndex) {
        calls.SetIndex(R.GoSubIndex);
        groups.SetCaptureIndex(R.GoSubIndex);
    }
    if (R.Snapshot >= 0) {
        const TRECaptureSnap* snap = FCaptures.At(static_cast<std::size_t>(R.Snapshot));
        for (const auto& group : groups.FItems) {
            TRECapture& c = group->Capture().Current();
            c.FStartP = snap->StartP;
            c.FStartPBuf = snap->StartPBuf;
            c.FEndP = snap->EndP;
            c.FMatched = snap->Matched;
            ++snap;
        }
    }
    if (R.LoopSnapshot >= 0) {
        std::vector<TRELoopVar>& loops = FLoopVars;
        std::copy_n(FLoops.At(static_cast<std::size_t>(R.LoopSnapshot)), loops.size(),
                    loops.begin());
    }
}

// Works on the top entry only: the pools are in stack order, so cutting each back to the entry's
// first slot frees just what that entry took. Of the run's state only a finished call's record is
// put back. The entry is popped last because r refers to it.
void TREBackTrackStack::Discard() {
    const TREBackTrackRec& r = FStat.back();
    switch (r.Kind) {
        case bkCallTrail:
            FHost.RestoreCall(FTrails[static_cast<std::size_t>(r.Trail)]);
            FTrails.resize(static_cast<std::size_t>(r.Trail));
            break;
        case bkGiveBack:
            if (r.Step == 0) FPositions.resize(static_cast<std::size_t>(r.PosBegin));
            break;
        case bkAlternative:
        case bkThenMarker:
        case bkCallMarker:
        case bkReturnMarker:
        case bkMarkTrail: break;
    }
    if (r.Snapshot >= 0) FCaptures.Shrink(static_cast<std::size_t>(r.Snapshot));
    if (r.LoopSnapshot >= 0) FLoops.Shrink(static_cast<std::size_t>(r.LoopSnapshot));
    FStat.pop_back();
}

bool TREBackTrackStack::Pop(TRENFAState*& NFACode, PWideChar& AStr) {
    const bool guard = FCheckMatchExplosion && FHost.GuardOn();
    auto visited = [&](TRENFAState* code, PWideChar p) {
        // A loop end consults the memo itself when it runs; recording it here
        // first would make that test fail (a give-back whose continuation is
        // the end of an enclosing loop).
        if (!guard || code->FKind == nkLoopEnd) return false;
        // The first query records the pair as tried, so it is made only for an alternative about
        // to be resumed.
        return FHost.MemoVisited(code, p);
    };
    while (!FStat.empty()) {
        FHost.CheckCancel();
        TREBackTrackRec& r = FStat.back();
        switch (r.Kind) {
            case bkGiveBack: {
                // The next lower position not tried before.
                Restore(r);
                // Everything from r.Str on has failed: the position last
                // handed out, and the longer ones before it.
                if (r.Repeat != nullptr) FHost.MemoRepeatFailed(r.Repeat, r.Str);
                const TRECode* follower = FHost.Follower(r.NFACode);
                // For a repetition that ran from 0 to 4 with Step 1, successive pops hand out 3,
                // 2, 1 and 0. Str is updated in the entry itself, so the next pop goes on from
                // there.
                while (r.Str > r.Low) {
                    PWideChar p;
                    if (r.Step > 0) {
                        p = r.Str - r.Step;
                    } else {
                        p = FPositions[static_cast<std::size_t>(r.PosEnd - 1)];
                        // Only the entry's own end moves; the pool is cut back when the entry is
                        // discarded.
                        --r.PosEnd;
                    }
                    r.Str = p;
                    // What follows cannot begin here: the attempt would fail
                    // at its first step, so the position is passed untried.
                    int len;
                    if (follower != nullptr && !follower->IsEqual(p, len)) continue;
                    if (!guard) FHost.CountBacktrack();
                    if (visited(r.NFACode, p)) {
                        if (r.Repeat != nullptr) FHost.MemoRepeatFailed(r.Repeat, p);
                        continue;
                    }
                    NFACode = r.NFACode;
                    AStr = p;
                    // With Repeat set the entry stays, with Str at Low: the next pop skips the
                    // loop, records the failure at Low and then discards it.
                    if (p <= r.Low && r.Repeat == nullptr) Discard();
                    return true;
                }
                // The positions passed untried failed too.
                if (r.Repeat != nullptr) FHost.MemoRepeatFailed(r.Repeat, r.Str);
                Discard();
                continue;
            }
            case bkAlternative:
                // Copied out first, since Discard destroys the entry r refers to.
                NFACode = r.NFACode;
                AStr = r.Str;
                Restore(r);
                Discard();
                if (!guard) FHost.CountBacktrack();
                if (visited(NFACode, AStr)) continue;
                return true;
            case bkMarkTrail:
                FHost.RestoreMark(r.Trail);
                Discard();
                continue;
            case bkThenMarker:
            case bkCallMarker:
            case bkReturnMarker:
            case bkCallTrail:
                // Then and call markers have no snapshot, so only the level goes back; a return
                // marker brings captures and loop counters too. For a call trail, Discard then
                // hands the record to the host with the level already restored.
                Restore(r);
                Discard();
                continue;
        }
    }
    // A dropped alternative may have left its transition here, so it is cleared; AStr may still
    // hold that alternative's position.
    NFACode = nullptr;
    return false;
}

// Does nothing on an empty stack. A call trail on top still puts its record back, while a mark
// trail goes without restoring the mark.
void TREBackTrackStack::Pop() {
    if (!FStat.empty()) Discard();
}

void TREBackTrackStack::Remove(TRENFAState* BranchCode, int ALaterCount) {
    int count = 0;
    for (TRENFAState* t = BranchCode; t != nullptr; t = t->FNext) ++count;
    TRENFAState* next = BranchCode;  // the first of the later alternatives, null for none
    // Splits the chain into own and later transitions. With 5 transitions and ALaterCount 2 it
    // skips 3, so next is the fourth; with ALaterCount 0 it runs to the end and next is null.
    for (int i = std::max(count - ALaterCount, 0); i > 0 && next != nullptr; --i)
        next = next->FNext;
    while (!FStat.empty()) {
        switch (FStat.back().Kind) {
            case bkReturnMarker:
            case bkCallTrail:
            case bkMarkTrail:
                // Undo information for the entries below: passed.
                Discard();
                continue;
            case bkThenMarker:
            case bkCallMarker: return;
            case bkAlternative:
            case bkGiveBack: break;
        }
        TRENFAState* code = FStat.back().NFACode;
        bool own = false;
        for (TRENFAState* t = BranchCode; t != next && !own; t = t->FNext) own = t == code;
        bool later = false;
        for (TRENFAState* t = next; t != nullptr && !later; t = t->FNext) later = t == code;
        // An entry for a later alternative is already the one to resume and stays as it is.
        if (later || (own && code->FKind == nkLoopExit)) return;
        if (own && next != nullptr) {
            // The entry keeps its position and snapshot, so the next alternative resumes at the
            // place and in the state saved for this one.
            FStat.back().NFACode = next;
            return;
        }
        Discard();
    }
}

// Stops at the first entry of another level, so entries of this level lying below that one remain.
void TREBackTrackStack::RemoveGoSub(int AGoSubIndex) {
    while (!FStat.empty() && FStat.back().GoSubIndex == AGoSubIndex) Discard();
}

// The entry at AIndex itself stays; -1 empties the stack. Call trails among the discarded entries
// are still undone, from the top down.
void TREBackTrackStack::Remove(int AIndex) {
    while (Index() > AIndex) Discard();
}

}  // namespace matchwright::engine
