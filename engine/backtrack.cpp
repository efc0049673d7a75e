// TREBackTrackStack.
#include "backtrack.h"

#include <algorithm>

#include "gosubstack.h"
#include "groups.h"
#include "matcher.h"
#include "velregexp.h"

namespace matchwright::engine {

// ---------------------------------------------------------------------------
// The stack

TREBackTrackStack::TREBackTrackStack(TVelRegExp* ARegExp, TREMatchEngine* AEngine,
                                     bool ACheckMatchExplosion)
    : FRegExp(ARegExp), FEngine(AEngine), FCheckMatchExplosion(ACheckMatchExplosion) {
    FStat.reserve(128);
}

void TREBackTrackStack::Clear() {
    // Trails are undone from the top down; the rest goes at once.
    for (auto it = FStat.rbegin(); it != FStat.rend(); ++it)
        if (it->Trail >= 0) FEngine->RestoreCall(FTrails[static_cast<std::size_t>(it->Trail)]);
    FTrails.clear();
    FStat.clear();
    FCaptures.clear();
    FLoops.clear();
    FPositions.clear();
}

void TREBackTrackStack::Push(TRENFAState* NFACode, PWideChar AStr, bool IsPushGroup) {
    TREBackTrackRec r{NFACode, AStr, FRegExp->FSubStack->Index(), -1, -1, nullptr, 0, 0, 0, -1, nullptr};
    if (IsPushGroup) {
        TGroupCollection& groups = *FRegExp->Groups();
        r.Snapshot = static_cast<int>(FCaptures.size());
        for (int g = 0; g < groups.Count(); ++g) {
            const TRECapture& c = groups.Items(g).Capture().Current();
            FCaptures.push_back({c.FStartP, c.FStartPBuf, c.FEndP, c.FMatched});
        }
        const std::vector<TRELoopVar>& loops = FEngine->LoopVars();
        if (!loops.empty()) {
            r.LoopSnapshot = static_cast<int>(FLoops.size());
            FLoops.insert(FLoops.end(), loops.begin(), loops.end());
        }
    }
    FStat.push_back(r);
}

void TREBackTrackStack::PushGiveBack(TRENFAState* ANext, PWideChar AStr, PWideChar ALow, int AStep,
                                     int APosBegin, TRENFAState* ARepeat) {
    Push(ANext, AStr, true);
    TREBackTrackRec& r = FStat.back();
    r.Low = ALow;
    r.Step = AStep;
    r.PosBegin = APosBegin;
    r.PosEnd = static_cast<int>(FPositions.size());
    r.Repeat = ARepeat;
}

void TREBackTrackStack::PushCallTrail(TRECallTrail ATrail) {
    Push(nullptr, nullptr, false);
    FStat.back().Trail = static_cast<int>(FTrails.size());
    FTrails.push_back(std::move(ATrail));
}

void TREBackTrackStack::Restore(const TREBackTrackRec& R) {
    TREGoSubStack& calls = *FRegExp->FSubStack;
    TGroupCollection& groups = *FRegExp->Groups();
    if (calls.Index() != R.GoSubIndex) {
        calls.SetIndex(R.GoSubIndex);
        groups.SetCaptureIndex(R.GoSubIndex);
    }
    if (R.Snapshot >= 0) {
        const TRECaptureSnap* snap = &FCaptures[static_cast<std::size_t>(R.Snapshot)];
        for (int g = 0; g < groups.Count(); ++g, ++snap) {
            TRECapture& c = groups.Items(g).Capture().Current();
            c.FStartP = snap->StartP;
            c.FStartPBuf = snap->StartPBuf;
            c.FEndP = snap->EndP;
            c.FMatched = snap->Matched;
        }
    }
    if (R.LoopSnapshot >= 0) {
        std::vector<TRELoopVar>& loops = FEngine->LoopVars();
        std::copy_n(FLoops.begin() + R.LoopSnapshot, loops.size(), loops.begin());
    }
}

void TREBackTrackStack::Discard() {
    const TREBackTrackRec& r = FStat.back();
    if (r.Trail >= 0) {
        FEngine->RestoreCall(FTrails[static_cast<std::size_t>(r.Trail)]);
        FTrails.resize(static_cast<std::size_t>(r.Trail));
    }
    if (r.Snapshot >= 0) FCaptures.resize(static_cast<std::size_t>(r.Snapshot));
    if (r.LoopSnapshot >= 0) FLoops.resize(static_cast<std::size_t>(r.LoopSnapshot));
    if (r.Low != nullptr && r.Step == 0) FPositions.resize(static_cast<std::size_t>(r.PosBegin));
    FStat.pop_back();
}

bool TREBackTrackStack::Pop(TRENFAState*& NFACode, PWideChar& AStr) {
    const bool guard = FCheckMatchExplosion && FEngine->GuardOn();
    auto visited = [&](TRENFAState* code, PWideChar p) {
        // A loop end consults the memo itself when it runs; recording it here
        // first would make that test fail (a give-back whose continuation is
        // the end of an enclosing loop).
        if (!guard || code->FKind == nkLoopEnd) return false;
        return FEngine->MemoVisited(code, p);
    };
    while (!FStat.empty()) {
        FEngine->CheckCancel();
        TREBackTrackRec& r = FStat.back();
        if (r.Low != nullptr) {
            // A give-back entry: the next lower position not tried before.
            Restore(r);
            // Everything from r.Str on has failed: the position last handed
            // out, and the longer ones before it.
            if (r.Repeat != nullptr) FEngine->MemoRepeatFailed(r.Repeat, r.Str);
            while (r.Str > r.Low) {
                PWideChar p;
                if (r.Step > 0) {
                    p = r.Str - r.Step;
                } else {
                    p = FPositions[static_cast<std::size_t>(r.PosEnd - 1)];
                    --r.PosEnd;
                }
                r.Str = p;
                if (!guard) FEngine->CountBacktrack();
                if (visited(r.NFACode, p)) {
                    if (r.Repeat != nullptr) FEngine->MemoRepeatFailed(r.Repeat, p);
                    continue;
                }
                NFACode = r.NFACode;
                AStr = p;
                if (p <= r.Low && r.Repeat == nullptr) Discard();
                return true;
            }
            Discard();
            continue;
        }
        NFACode = r.NFACode;
        if (r.Str != nullptr) AStr = r.Str;
        Restore(r);
        const bool marker = r.NFACode == nullptr;
        const bool hasPosition = r.Str != nullptr;
        Discard();
        if (marker) {
            if (hasPosition) return true;  // ends the run here
            continue;
        }
        if (!guard) FEngine->CountBacktrack();
        if (visited(NFACode, AStr)) continue;
        return true;
    }
    NFACode = nullptr;
    return false;
}

void TREBackTrackStack::Pop() {
    if (!FStat.empty()) Discard();
}

void TREBackTrackStack::Remove(TRENFAState* BranchCode, int ALaterCount) {
    int count = 0;
    for (TRENFAState* t = BranchCode; t != nullptr; t = t->FNext) ++count;
    TRENFAState* next = BranchCode;  // the first of the later alternatives, null for none
    for (int i = std::max(count - ALaterCount, 0); i > 0 && next != nullptr; --i)
        next = next->FNext;
    while (!FStat.empty()) {
        TRENFAState* code = FStat.back().NFACode;
        if (code == nullptr) {
            // A call's return marker and a call trail only carry undo
            // information for the entries below them; the other markers stop.
            const TREBackTrackRec& r = FStat.back();
            if (r.Str != nullptr || (r.Snapshot < 0 && r.Trail < 0)) return;
            Discard();
            continue;
        }
        bool own = false;
        for (TRENFAState* t = BranchCode; t != next && !own; t = t->FNext) own = t == code;
        bool later = false;
        for (TRENFAState* t = next; t != nullptr && !later; t = t->FNext) later = t == code;
        if (later || (own && code->FKind == nkLoopExit)) return;
        if (own && next != nullptr) {
            FStat.back().NFACode = next;
            return;
        }
        Discard();
    }
}

void TREBackTrackStack::RemoveGoSub(int AGoSubIndex) {
    while (!FStat.empty() && FStat.back().GoSubIndex == AGoSubIndex) Discard();
}

void TREBackTrackStack::Remove(int AIndex) {
    while (Index() > AIndex) Discard();
}

}  // namespace matchwright::engine
