// TREMatchEngine's repetitions: simple repetitions of one leaf (greedy,
// possessive, and greedy under the memo) and the general loops with their
// counters.
#include <algorithm>

#include "codes.h"
#include "gosubstack.h"
#include "groups.h"
#include "matcher.h"
#include "nfa.h"
#include "utf16.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

constexpr int kUnbounded = 2147483647;

}  // namespace

TRENFAState* TREMatchEngine::SimpleRepeat(TRENFAState* T, TREBackTrackStack& S, PWideChar& P) {
    const TRECode* code = T->FCode;
    // A possessive star or plus (the optimiser makes most runs before a
    // literal so): one call takes the run, nothing is given back, and none
    // of the checks below applies.
    if (T->FMatchKind == lkPossessive && T->FKind != nkBound) {
        const PWideChar start = P;
        if (!code->ExecRepeat(P, T->FKind == nkStar)) {
            P = start;
            return nullptr;
        }
        FRunUnits += P - start;
        return First(T->FTransitTo);
    }
    TRENFAState* next = First(T->FTransitTo);
    const PWideChar start = P;
    const PWideChar end = FRegExp->FMatchEndP;
    const int min = T->FKind == nkStar ? 0 : T->FKind == nkPlus ? 1 : T->FMin;
    const int max = T->FKind == nkBound ? T->FMax : kUnbounded;
    const int step = code->FixedRepeatStep();

    // Quick rejection: the last mandatory repetition must fit in the region
    // and, for a literal, match where it would stand.
    if (T->FKind == nkBound && min >= 2 && code->CharLength() > 0) {
        const long long units = static_cast<long long>(code->CharLength()) * (min - 1);
        if (units > end - P) return nullptr;
        int len;
        if (step > 0 && !code->IsEqual(P + static_cast<long long>(step) * (min - 1), len))
            return nullptr;
    }

    if (max == kUnbounded && T->FMatchKind != lkPossessive && FGuardOn && FRunDepth == 0)
        return MemoRepeat(T, S, P, min, step);

    if (step > 0 || T->FMatchKind == lkPossessive) {
        const bool ok = T->FKind == nkBound ? code->ExecRepeat(P, min, max)
                                            : code->ExecRepeat(P, T->FKind == nkStar);
        if (!ok) {
            P = start;
            return nullptr;
        }
        FRunUnits += P - start;
        if (T->FMatchKind == lkPossessive || step == 0) return next;
        const PWideChar low = start + static_cast<std::ptrdiff_t>(step) * min;
        if (P > low) S.PushGiveBack(next, P, low, step, 0);
        return next;
    }

    // A code of one character a match: the run in one call. Without a
    // surrogate pair in it every repetition is one unit, given back by
    // arithmetic; with one, the loop below records where each ended.
    if (code->CharLength() == 1) {
        int count;
        P = code->Span(start, max, count);
        FRunUnits += P - start;
        if (count < min) {
            P = start;
            return nullptr;
        }
        if (P - start == count) {
            const PWideChar low = start + min;
            if (P > low) S.PushGiveBack(next, P, low, 1, 0);
            return next;
        }
        P = start;
    }

    // A repetition of variable length: remember where each one ended.
    const int begin = S.BeginPositions();
    PWideChar low = start;
    int count = 0;
    int len;
    // Tried at the region end too: an empty capture still matches there.
    while (count < max && P <= end && code->IsEqual(P, len)) {
        if (len == 0) {  // an empty repetition satisfies every remaining one
            count = std::max(count, min);
            break;
        }
        if (count >= min) S.PushPosition(P);
        P += len;
        ++count;
        if (count == min) low = P;
    }
    if (count < min) {
        S.DropPositions(begin);
        P = start;
        return nullptr;
    }
    if (P > low)
        S.PushGiveBack(next, P, low, 0, begin);
    else
        S.DropPositions(begin);
    return next;
}

TRENFAState* TREMatchEngine::MemoRepeat(TRENFAState* T, TREBackTrackStack& S, PWideChar& P,
                                        int AMin, int AStep) {
    TREMatchExplosionMemo& memo = *FRegExp->FMatchExplosionState;
    const TRECode* code = T->FCode;
    const PWideChar top = FRegExp->FTextTopP;
    const PWideChar start = P;
    const PWideChar end = FRegExp->FMatchEndP;
    // Past the start no loop's iteration began, so one key serves them all.
    const int far = FMemoCaptures ? -1 : memo.Slot(T, LoopKey(start + 1), true);
    if (far < 0 && !FMemoCaptures) CountBacktrack();
    // Whether stopping anywhere from Q on failed before.
    auto failedFrom = [&](PWideChar Q) {
        if (FMemoCaptures) return memo.TestRecord(MemoFacts(T, Q, true));
        return far >= 0 && memo.Test(far, static_cast<std::size_t>(Q - top));
    };
    if (AMin == 0) {
        if (FMemoCaptures) {
            if (memo.TestRecord(MemoFacts(T, start, true))) return nullptr;
        } else {
            const int here = memo.Slot(T, LoopKey(start), true);
            if (here >= 0 && memo.Test(here, static_cast<std::size_t>(start - top))) return nullptr;
        }
    }
    const int begin = S.BeginPositions();
    PWideChar low = start;
    int count = 0;
    int len;
    // Tried at the region end too: an empty capture still matches there.
    while (P <= end && code->IsEqual(P, len)) {
        if (len == 0) {  // an empty repetition satisfies every remaining one
            count = std::max(count, AMin);
            break;
        }
        // Stopping anywhere from P + len on has failed before.
        if (count + 1 >= AMin && failedFrom(P + len)) break;
        if (count >= AMin && AStep == 0) S.PushPosition(P);
        P += len;
        ++count;
        if (count == AMin) low = P;
    }
    if (count < AMin) {
        S.DropPositions(begin);
        P = start;
        return nullptr;
    }
    // Pushed even with nothing to give back, so that a failure at the last
    // position is recorded as well.
    S.PushGiveBack(First(T->FTransitTo), P, low, AStep, AStep > 0 ? 0 : begin, T);
    return First(T->FTransitTo);
}

TRENFAState* TREMatchEngine::EnterLoop(TRENFAState* T, TREBackTrackStack& S, PWideChar& P) {
    const int id = FLoopOfHead[static_cast<std::size_t>(T->FTransitTo)];
    FLoopVars[static_cast<std::size_t>(id)] = {0, P};
    if (T->FMatchKind != lkPossessive) return LoopDecision(id, S, P);

    // A possessive loop is a greedy one that nothing can backtrack into: a
    // sub-run from the first decision to whatever follows the loop.
    TRENFAState* after = First(FLoops[static_cast<std::size_t>(id)].Exit->FTransitTo);
    const int saved = SaveState();
    TREBackTrackStack& inner = EnterSubRun();
    PWideChar q = P;
    const bool ok = RunSub(LoopDecision(id, inner, q), after, q, nullptr, inner);
    LeaveSubRun(inner);
    if (!ok) {
        RestoreState(saved);
        return nullptr;
    }
    DropState(saved);
    if (Group0Ended()) return nullptr;
    P = q;
    return after;
}

TRENFAState* TREMatchEngine::ExitLoop(int AId) {
    FLoopVars[static_cast<std::size_t>(AId)] = TRELoopVar{};
    return First(FLoops[static_cast<std::size_t>(AId)].Exit->FTransitTo);
}

TRENFAState* TREMatchEngine::LoopDecision(int AId, TREBackTrackStack& S, PWideChar& P) {
    const TLoopInfo& loop = FLoops[static_cast<std::size_t>(AId)];
    const TRELoopVar& v = FLoopVars[static_cast<std::size_t>(AId)];
    TRENFAState* body = loop.Exit->FNext;
    if (v.Count < loop.Min) return body;
    if (v.Count >= loop.Max) return ExitLoop(AId);
    if (loop.Loop->FMatchKind == lkReluctant) {
        // Leaving first would cost an entry and a failed test where what
        // follows the loop fails here: only one more iteration can go on
        // (the memo still sees it at the loop's end).
        int len;
        if (loop.Follower != nullptr && !loop.Follower->IsEqual(P, len)) {
            if (loop.Leaf == nullptr || FTracer != nullptr || !FThenStarts.empty()) return body;
            return LazyLeafRun(AId, S, P);
        }
        S.Push(body, P);  // one more iteration, tried when the rest fails
        return ExitLoop(AId);
    }
    int len;
    if (loop.OneWay) {
        // Only one of the branches and the way out can go on here (see
        // OneWayLoop), so nothing is saved: the branch whose first code
        // matches is entered past that code (a step of its own under a
        // tracer, so that the debugger sees it), and with none the loop is
        // left.
        for (TRENFAState* b = body; b != nullptr; b = b->FNext)
            if (b->FCode->IsEqual(P, len)) {
                if (FTracer != nullptr) [[unlikely]]
                    return b;
                ++FCounts.Steps;
                P += len;
                return First(b->FTransitTo);
            }
        return ExitLoop(AId);
    }
    // Leaving the loop here, tried when the body fails; not worth an entry
    // where what follows the loop cannot begin.
    if (loop.Follower == nullptr || loop.Follower->IsEqual(P, len)) S.Push(loop.Exit, P);
    return body;
}

TRENFAState* TREMatchEngine::LazyLeafRun(int AId, TREBackTrackStack& S, PWideChar& P) {
    // The same steps, counts and memo tests as the run through the body's
    // transition and the loop's end would take, one iteration after the
    // other, without going back to the step loop in between.
    const TLoopInfo& loop = FLoops[static_cast<std::size_t>(AId)];
    TRELoopVar& v = FLoopVars[static_cast<std::size_t>(AId)];
    const bool memo = FGuardOn && FRunDepth == 0;
    int len;
    while (true) {
        ++FCounts.Steps;  // the body
        if (!loop.Leaf->IsEqual(P, len)) return nullptr;
        P += len;
        ++FCounts.Steps;  // the loop's end
        if (memo && MemoVisited(loop.End, P)) return nullptr;
        if (v.Count < kUnbounded) ++v.Count;
        v.Start = P;
        if (v.Count < loop.Min) continue;
        if (v.Count >= loop.Max) return ExitLoop(AId);
        if (!loop.Follower->IsEqual(P, len)) continue;
        S.Push(loop.Exit->FNext, P);  // one more iteration, tried when the rest fails
        return ExitLoop(AId);
    }
}

TRENFAState* TREMatchEngine::LoopEnd(TRENFAState* T, TREBackTrackStack& S, PWideChar& P) {
    const int id = FLoopOfHead[static_cast<std::size_t>(T->FTransitTo)];
    TRELoopVar& v = FLoopVars[static_cast<std::size_t>(id)];
    const TLoopInfo& loop = FLoops[static_cast<std::size_t>(id)];
    // Arriving here again in the same state cannot find anything the first
    // arrival did not: its continuation has failed, or this is a cycle.
    if (FGuardOn && FRunDepth == 0 && MemoVisited(T, P)) return nullptr;
    // An iteration that matched nothing ends the loop once the minimum is met.
    if (P == v.Start && v.Count >= loop.Min) return ExitLoop(id);
    if (v.Count < kUnbounded) ++v.Count;
    v.Start = P;
    return LoopDecision(id, S, P);
}

}  // namespace matchwright::engine
