// TREMatchEngine: the attempt, the step function, repetitions, loops,
// sub-runs, calls and verbs, and the plain driver.
#include "matcher.h"

#include <algorithm>

#include "codes.h"
#include "gosubstack.h"
#include "groups.h"
#include "nfa.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

constexpr int kUnbounded = 2147483647;

}  // namespace

TREMatchEngine::TREMatchEngine(TVelRegExp* ARegExp)
    : FRegExp(ARegExp),
      FBackTrackStack(std::make_unique<TREBackTrackStack>(ARegExp, this, true)),
      FGroups(ARegExp->Groups()) {
    if (ARegExp->FStateList == nullptr) ARegExp->Error(sBugStateListNotInitialized);
    if (ARegExp->FGroups == nullptr) ARegExp->Error(sBugMatchDataNotInitialized);
}

TREMatchEngine::~TREMatchEngine() = default;

TRENFAState* TREMatchEngine::First(int AState) const {
    return FRegExp->FStateList->Get(AState);
}

TRECaptureCollection& TREMatchEngine::Capture(int AGroup) const {
    return FGroups->Items(AGroup).Capture();
}

bool TREMatchEngine::Group0Ended() const {
    return Capture(0).Current().FEndP != nullptr;
}

// ---------------------------------------------------------------------------
// Preparation

void TREMatchEngine::PrepareRun() {
    // The general loops and where their heads and exits are.
    FLoops.clear();
    FLoopOfExit.clear();
    FLoopOfHead.assign(static_cast<std::size_t>(FRegExp->FStateList->Count()), -1);
    for (TRENFAState* t : *FRegExp->FLooptList) {
        if (t->FKind != nkLoop) continue;
        TRENFAState* exit = First(t->FTransitTo);
        const int id = static_cast<int>(FLoops.size());
        FLoops.push_back({t, exit, t->FMin, t->FMax});
        FLoopOfHead[static_cast<std::size_t>(t->FTransitTo)] = id;
        FLoopOfExit[exit] = id;
    }
    FLoopVars.assign(FLoops.size(), TRELoopVar{});

    // The guard may only cut a resumption when nothing but the transition,
    // the position and the loop state decides what follows it.
    FGuardOn = true;
    // Tests of the region's end see a narrowed end as the end of the text.
    bool endTests = false;
    for (const auto& code : FRegExp->FCodeList) {
        const TRECode* c = code.get();
        if (dynamic_cast<const TRELineTailCode*>(c) || dynamic_cast<const TRETextTailCode*>(c) ||
            dynamic_cast<const TRETextEndCode*>(c) || dynamic_cast<const TREBoundaryCode*>(c))
            endTests = true;
        if (dynamic_cast<const TREReferenceCode*>(c) ||
            dynamic_cast<const TRENamedReferenceCode*>(c) ||
            dynamic_cast<const TREIfThenReferenceCode*>(c) ||
            dynamic_cast<const TREIfThenNamedReferenceCode*>(c) ||
            dynamic_cast<const TREInSubReferenceCode*>(c) ||
            dynamic_cast<const TREInSubNameReferenceCode*>(c) ||
            dynamic_cast<const TRECalloutCode*>(c) || dynamic_cast<const TREGlobalPosCode*>(c))
            FGuardOn = false;
    }
    // Without repetition no search can backtrack more than the pattern's
    // size per start, and the memo would only cost.
    if (FRegExp->FLooptList->Count() == 0) FGuardOn = false;
    FHasGoSub = false;
    FTailNarrowSafe = !endTests;
    FThenStarts.clear();
    for (int s = 0; s < FRegExp->FStateList->Count(); ++s)
        for (TRENFAState* t = First(s); t != nullptr; t = t->FNext)
            if (t->FKind == nkThen && t->FExtendTo != -1) {
                // The first alternative of the alternation (a loop body's entry
                // state begins with the loop exit).
                TRENFAState* first = First(t->FExtendTo);
                if (first != nullptr && first->FKind == nkLoopExit) first = first->FNext;
                if (first != nullptr) FThenStarts.insert(first);
            }
    for (int s = 0; s < FRegExp->FStateList->Count(); ++s)
        for (TRENFAState* t = First(s); t != nullptr; t = t->FNext) switch (t->FKind) {
                case nkGoSub:
                    FHasGoSub = true;
                    FGuardOn = FTailNarrowSafe = false;
                    break;
                case nkPrune:
                case nkSkip:
                case nkMark:
                case nkThen:
                case nkCommit: FGuardOn = false; break;
                case nkAheadMatch:
                case nkAheadNoMatch:
                case nkIfMatch:
                // An atomic group keeps what it consumed, which may lie beyond
                // the last tail literal.
                case nkNoBackTrack: FTailNarrowSafe = false; break;
                default: break;
            }
}

std::uint64_t TREMatchEngine::LoopSignature(PWideChar P) const {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < FLoops.size(); ++i) {
        const TRELoopVar& v = FLoopVars[i];
        // Past its minimum, an unbounded loop no longer depends on its count.
        const int count = FLoops[i].Max == kUnbounded ? std::min(v.Count, FLoops[i].Min) : v.Count;
        h = (h ^ static_cast<std::uint64_t>(count)) * 1099511628211ull;
        h = (h ^ static_cast<std::uint64_t>(v.Start == P)) * 1099511628211ull;
    }
    return h;
}

void TREMatchEngine::CountBacktrack() {
    if (++FBacktracks > kBacktrackBudget) throw EVelRegExpRuntime(sMatchLimitExceeded.Text);
}

void TREMatchEngine::PollCancel() const {
    const std::atomic<bool>* flag = FRegExp->FCancelFlag;
    if (flag != nullptr && flag->load(std::memory_order_relaxed))
        throw EVelRegExpRuntime(sSearchCancelled.Text);
}

// ---------------------------------------------------------------------------
// Saved run state for sub-runs

int TREMatchEngine::SaveState() {
    const int mark = static_cast<int>(FSavedCaptures.size());
    for (int g = 0; g < FGroups->Count(); ++g) {
        const TRECapture& c = Capture(g).Current();
        FSavedCaptures.push_back({c.FStartP, c.FStartPBuf, c.FEndP, c.FMatched});
    }
    FSavedLoops.insert(FSavedLoops.end(), FLoopVars.begin(), FLoopVars.end());
    return mark;
}

void TREMatchEngine::RestoreState(int AMark) {
    const TRECaptureSnap* snap = &FSavedCaptures[static_cast<std::size_t>(AMark)];
    for (int g = 0; g < FGroups->Count(); ++g, ++snap) {
        TRECapture& c = Capture(g).Current();
        c.FStartP = snap->StartP;
        c.FStartPBuf = snap->StartPBuf;
        c.FEndP = snap->EndP;
        c.FMatched = snap->Matched;
    }
    const std::size_t loops = FSavedLoops.size() - FLoopVars.size();
    std::copy_n(FSavedLoops.begin() + static_cast<std::ptrdiff_t>(loops), FLoopVars.size(),
                FLoopVars.begin());
    DropState(AMark);
}

void TREMatchEngine::DropState(int AMark) {
    FSavedCaptures.resize(static_cast<std::size_t>(AMark));
    FSavedLoops.resize(FSavedLoops.size() - FLoopVars.size());
}

// ---------------------------------------------------------------------------
// Runs

bool TREMatchEngine::TryMatch(PWideChar& P) {
    PWideChar start = P;
    if (MatchFromEntry(P)) return true;
    P = start;
    return false;
}

bool TREMatchEngine::MatchFromEntry(PWideChar P) {
    CheckCancel();
    FGroups->ClearCaptures();
    FRegExp->FSubStack->Clear();
    FBackTrackStack->Clear();
    std::fill(FLoopVars.begin(), FLoopVars.end(), TRELoopVar{});
    FSkipP = nullptr;
    FCommitted = false;
    FSkipIndex = -1;
    FRunDepth = 0;
    Capture(0).Current().Open(P);
    FRegExp->FStartMatch = static_cast<int>(P - FRegExp->FTextTopP) + 1;
    PWideChar pos = P;
    const bool ok = MatchCore(First(FRegExp->FEntryState), *FBackTrackStack, pos);
    if (!ok) FRegExp->FLastRegErrorIndex = FRegExp->FLastRegMarkIndex;
    return ok;
}

bool TREMatchEngine::MatchCore(TRENFAState* T, TREBackTrackStack& S, PWideChar& P) {
    while (true) {
        if (T == nullptr) {
            if (Group0Ended()) return true;
            if (!S.Pop(T, P)) return false;
            if (T == nullptr) return false;  // a marker with a position ends the run
            continue;
        }
        T = StepState(T, S, P);
    }
}

TREBackTrackStack& TREMatchEngine::EnterSubRun() {
    if (FRunDepth >= kMaxRunDepth) throw EVelRegExpRuntime(sMatchTooDeep.Text);
    if (static_cast<int>(FSubStacks.size()) <= FRunDepth)
        FSubStacks.push_back(std::make_unique<TREBackTrackStack>(FRegExp, this, false));
    TREBackTrackStack& S = *FSubStacks[static_cast<std::size_t>(FRunDepth)];
    S.Clear();
    ++FRunDepth;
    return S;
}

void TREMatchEngine::LeaveSubRun(TREBackTrackStack& S) {
    S.Clear();
    --FRunDepth;
}

bool TREMatchEngine::RunSub(TRENFAState* T, TRENFAState* E, PWideChar& P, PWideChar ARequiredEnd,
                            TREBackTrackStack& S) {
    const PWideChar start = P;
    while (true) {
        if (T == nullptr) {
            if (Group0Ended()) return true;  // an (*ACCEPT) inside ended the whole match
            if (!S.Pop(T, P) || T == nullptr) break;
            continue;
        }
        if (T == E) {
            if (ARequiredEnd == nullptr || P == ARequiredEnd) return true;
            T = nullptr;  // look-behind: the body must end where the test stands
            continue;
        }
        T = StepState(T, S, P);
    }
    P = start;
    return false;
}

bool TREMatchEngine::MatchSubExpression(TRENFAState* T, TRENFAState* E, PWideChar& P,
                                        PWideChar ARequiredEnd) {
    TREBackTrackStack& S = EnterSubRun();
    const bool ok = RunSub(T, E, P, ARequiredEnd, S);
    LeaveSubRun(S);
    return ok;
}

void TREMatchEngine::PushAlternative(TRENFAState* A, TREBackTrackStack& S, PWideChar P) {
    int len;
    while (A != nullptr && (A->FKind == nkNormal || A->FKind == nkChar) &&
           !A->FCode->IsEqual(P, len))
        A = A->FNext;
    if (A != nullptr) S.Push(A, P, true);
}

TRENFAState* TREMatchEngine::StepState(TRENFAState* T, TREBackTrackStack& S, PWideChar& P) {
    // Entering an alternation that holds a (*THEN): a marker below its
    // alternatives, where the verb's cut stops when no later alternative
    // was pushed (none could match here).
    if (!FThenStarts.empty() && FThenStarts.count(T) != 0) S.Push(nullptr, nullptr, false);
    if (T->FNext != nullptr && T->FKind != nkLoopExit && T->FKind != nkIfThen)
        PushAlternative(T->FNext, S, P);

    switch (T->FKind) {
        case nkNormal:
        case nkChar:
        case nkCallout: {
            int len;
            if (!T->FCode->IsEqual(P, len)) return nullptr;
            P += len;
            return First(T->FTransitTo);
        }
        case nkEmpty:
        case nkIfThen:
        case nkMatchEnd: return First(T->FTransitTo);
        case nkLoopExit: {
            auto it = FLoopOfExit.find(T);
            return it != FLoopOfExit.end() ? ExitLoop(it->second) : First(T->FTransitTo);
        }
        case nkStar:
        case nkPlus:
        case nkBound: return SimpleRepeat(T, S, P);
        case nkLoop: return EnterLoop(T, S, P);
        case nkLoopEnd: return LoopEnd(T, S, P);
        case nkGroupBegin: Capture(T->FGroupIndex).Current().Open(P); return First(T->FTransitTo);
        case nkGroupEnd: {
            TREGoSubStack& calls = *FRegExp->FSubStack;
            if (calls.Count() > 0 && calls.GetState(calls.Index())->EndCode == T) return Return(S);
            Capture(T->FGroupIndex).Current().Close(P);
            return First(T->FTransitTo);
        }
        case nkKeepPattern:
            // Moves only the pending start of the match; the snapshots cover
            // group 0, so backtracking over \K puts the start back.
            Capture(0).Current().Open(P);
            return First(T->FTransitTo);
        case nkNoBackTrack: {
            TRENFAState* end = First(T->FExtendTo);
            const int saved = SaveState();
            if (!MatchSubExpression(First(T->FTransitTo), end, P)) {
                RestoreState(saved);
                return nullptr;
            }
            DropState(saved);
            if (Group0Ended()) return nullptr;  // accepted inside
            return First(end->FTransitTo);
        }
        case nkEnd: {
            TREGoSubStack& calls = *FRegExp->FSubStack;
            if (calls.Count() > 0 && calls.GetState(calls.Index())->EndCode == T) return Return(S);
            Capture(0).Current().Close(P);
            return nullptr;
        }
        case nkGoSub: return Call(T, S, P);
        case nkAheadMatch:
        case nkAheadNoMatch: {
            TRENFAState* end = First(T->FExtendTo);
            const int saved = SaveState();
            PWideChar q = P;
            const bool matched = MatchSubExpression(First(T->FTransitTo), end, q);
            return LookAroundOutcome(matched, T->FKind == nkAheadMatch, saved, end);
        }
        case nkBehindMatch:
        case nkBehindNoMatch: return LookBehind(T, P);
        case nkIfMatch: {
            TRENFAState* end = First(T->FExtendTo);
            const int saved = SaveState();
            PWideChar q = P;
            const bool matched = MatchSubExpression(First(T->FTransitTo), end, q);
            if (matched && Group0Ended()) {
                DropState(saved);
                return nullptr;
            }
            if (matched)
                DropState(saved);
            else
                RestoreState(saved);
            TRENFAState* yes = end->FNext;
            TRENFAState* branch = matched ? yes : (yes != nullptr ? yes->FNext : nullptr);
            return branch != nullptr ? First(branch->FTransitTo) : nullptr;
        }
        case nkDefine: return First(T->FExtendTo);
        case nkFail: return nullptr;
        case nkPrune:
            S.Clear();
            if (T->FGroupIndex != -1) FRegExp->FLastRegMarkIndex = T->FGroupIndex;
            return First(T->FTransitTo);
        case nkSkip:
            if (T->FGroupIndex == -1) {
                S.Clear();
            } else {
                FSkipIndex = T->FGroupIndex;
                FRegExp->FLastRegMarkIndex = T->FGroupIndex;
            }
            FSkipP = P;
            return First(T->FTransitTo);
        case nkMark:
            if (T->FGroupIndex == FSkipIndex) {
                S.Clear();
                FSkipP = P;
            } else if (T->FGroupIndex != -1) {
                FRegExp->FLastRegMarkIndex = T->FGroupIndex;
            }
            return First(T->FTransitTo);
        case nkThen:
            if (T->FExtendTo != -1)
                S.Remove(First(T->FExtendTo), T->FMax);
            else
                S.Clear();
            if (T->FGroupIndex != -1) FRegExp->FLastRegMarkIndex = T->FGroupIndex;
            return First(T->FTransitTo);
        case nkCommit:
            S.Clear();
            if (T->FGroupIndex != -1) FRegExp->FLastRegMarkIndex = T->FGroupIndex;
            FSkipP = FRegExp->FMatchEndP;
            FCommitted = true;
            return First(T->FTransitTo);
        case nkAccept: {
            if (T->FGroupIndex > 0) Capture(T->FGroupIndex).Current().Close(P);
            TREGoSubStack& calls = *FRegExp->FSubStack;
            if (calls.Count() > 0) {
                S.RemoveGoSub(calls.Index());
                return calls.GetState(calls.Index())->EndCode;
            }
            S.Clear();
            Capture(0).Current().Close(P);
            return First(T->FTransitTo);
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Repetition

TRENFAState* TREMatchEngine::SimpleRepeat(TRENFAState* T, TREBackTrackStack& S, PWideChar& P) {
    const TRECode* code = T->FCode;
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

    if (step > 0 || T->FMatchKind == lkPossessive) {
        const bool ok = T->FKind == nkBound ? code->ExecRepeat(P, min, max)
                                            : code->ExecRepeat(P, T->FKind == nkStar);
        if (!ok) {
            P = start;
            return nullptr;
        }
        if (T->FMatchKind == lkPossessive || step == 0) return next;
        const PWideChar low = start + static_cast<std::ptrdiff_t>(step) * min;
        if (P > low) S.PushGiveBack(next, P, low, step, 0);
        return next;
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

TRENFAState* TREMatchEngine::LoopDecision(int AId, TREBackTrackStack& S, PWideChar P) {
    const TLoopInfo& loop = FLoops[static_cast<std::size_t>(AId)];
    const TRELoopVar& v = FLoopVars[static_cast<std::size_t>(AId)];
    TRENFAState* body = loop.Exit->FNext;
    if (v.Count < loop.Min) return body;
    if (v.Count >= loop.Max) return ExitLoop(AId);
    if (loop.Loop->FMatchKind == lkReluctant) {
        S.Push(body, P, true);  // one more iteration, tried when the rest fails
        return ExitLoop(AId);
    }
    S.Push(loop.Exit, P, true);  // leaving the loop here, tried when the body fails
    return body;
}

TRENFAState* TREMatchEngine::LoopEnd(TRENFAState* T, TREBackTrackStack& S, PWideChar& P) {
    const int id = FLoopOfHead[static_cast<std::size_t>(T->FTransitTo)];
    TRELoopVar& v = FLoopVars[static_cast<std::size_t>(id)];
    const TLoopInfo& loop = FLoops[static_cast<std::size_t>(id)];
    // Arriving here again in the same state cannot find anything the first
    // arrival did not: its continuation has failed, or this is a cycle.
    if (FGuardOn && FRunDepth == 0 &&
        FRegExp->FMatchExplosionState->Visited(static_cast<std::size_t>(P - FRegExp->FTextTopP), T,
                                              LoopSignature(P)))
        return nullptr;
    // An iteration that matched nothing ends the loop once the minimum is met.
    if (P == v.Start && v.Count >= loop.Min) return ExitLoop(id);
    if (v.Count < kUnbounded) ++v.Count;
    v.Start = P;
    return LoopDecision(id, S, P);
}

// ---------------------------------------------------------------------------
// Look-behind, calls

TRENFAState* TREMatchEngine::LookBehind(TRENFAState* T, PWideChar P) {
    TRENFAState* end = First(T->FExtendTo);
    TRENFAState* body = First(T->FTransitTo);
    const PWideChar top = FRegExp->FMatchTopP;
    // The body's lengths are in characters of one or two units each.
    const long long longest = T->FMax < 0 ? P - top : std::min<long long>(2LL * T->FMax, P - top);
    const long long shortest = std::max(0, T->FMin);
    bool matched = false;
    const int saved = SaveState();
    for (long long back = longest; back >= shortest && !matched; --back) {
        PWideChar q = P - back;
        // A start between the halves of a surrogate pair is no character
        // boundary: a body there would read a lone low half.
        if (q > top && *q >= 0xDC00 && *q <= 0xDFFF && q[-1] >= 0xD800 && q[-1] <= 0xDBFF) continue;
        // A start that fails leaves no captures for the next one to inherit.
        const int attempt = SaveState();
        matched = MatchSubExpression(body, end, q, P);
        if (matched)
            DropState(attempt);
        else
            RestoreState(attempt);
    }
    return LookAroundOutcome(matched, T->FKind == nkBehindMatch, saved, end);
}

TRENFAState* TREMatchEngine::LookAroundOutcome(bool AMatched, bool APositive, int ASaved,
                                               TRENFAState* AEnd) {
    if (AMatched && Group0Ended()) {  // an (*ACCEPT) inside ended the match
        DropState(ASaved);
        return nullptr;
    }
    if (AMatched != APositive) {
        RestoreState(ASaved);
        return nullptr;
    }
    // A successful body keeps its captures; a negative test leaves no trace.
    if (AMatched)
        DropState(ASaved);
    else
        RestoreState(ASaved);
    return First(AEnd->FTransitTo);
}

TRENFAState* TREMatchEngine::Call(TRENFAState* T, TREBackTrackStack& S, PWideChar P) {
    const int group = T->FGroupIndex;
    TREGoSubStack& calls = *FRegExp->FSubStack;
    // A call of a group that is already running at this very position would
    // recurse without end.
    for (int level = 0; level < calls.Count(); ++level)
        if (calls.GetState(level)->Index == group &&
            FCallStart[static_cast<std::size_t>(level)] == P)
            return nullptr;
    TRENFAState* next = First(T->FTransitTo);
    TRENFAState* begin;
    TRENFAState* endCode;
    if (group > 0) {
        TGroup& g = FGroups->Items(group);
        begin = First(g.FGroupBegin->FTransitTo);
        endCode = g.FGroupEnd;
        S.Push(nullptr, nullptr, false);
    } else {
        begin = First(FRegExp->FEntryState);
        endCode = First(FRegExp->FExitState);
    }
    const std::size_t level = static_cast<std::size_t>(calls.Count());
    if (FCallStart.size() <= level) {
        FCallStart.resize(level + 1);
        FCallLoopVars.resize(level + 1);
    }
    // A finished call at this level may still be backtracked into: keep its
    // record until this call is undone.
    if (level < calls.FState.size())
        S.PushCallTrail({static_cast<int>(level), calls.FState[level], FCallStart[level],
                         FCallLoopVars[level]});
    FCallStart[level] = P;
    FCallLoopVars[level] = FLoopVars;
    calls.Push(group, endCode, next);
    FGroups->PushCaptures();
    return begin;
}

void TREMatchEngine::RestoreCall(const TRECallTrail& ATrail) {
    TREGoSubStack& calls = *FRegExp->FSubStack;
    const auto level = static_cast<std::size_t>(ATrail.Level);
    if (ATrail.Level < calls.Count() || level >= calls.FState.size() || level >= FCallStart.size())
        return;
    calls.FState[level] = ATrail.Record;
    FCallStart[level] = ATrail.Start;
    FCallLoopVars[level] = ATrail.Loops;
}

TRENFAState* TREMatchEngine::Return(TREBackTrackStack& S) {
    TREGoSubStack& calls = *FRegExp->FSubStack;
    const int level = calls.Index();
    TRENFAState* next = calls.GetState(level)->NextCode;
    FGroups->PopCaptures();
    calls.Pop();
    FLoopVars = FCallLoopVars[static_cast<std::size_t>(level)];
    // The caller's captures as the call leaves them: backtracking into the
    // call passes this marker first, which undoes what the caller captured
    // after the return (an entry inside the call restores only the call's own
    // capture level).
    S.Push(nullptr, nullptr, true);
    return next;
}

}  // namespace matchwright::engine
