// TREMatchEngine: the attempt, the step function, sub-runs, look-around,
// calls and verbs. The memo lives in matcher_memo.cpp, the repetitions in
// matcher_repeat.cpp.
#include "matcher.h"

#include <algorithm>

#include "codes.h"
#include "gosubstack.h"
#include "groups.h"
#include "nfa.h"
#include "utf16.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

// The owner's parts the match engine reads from its construction on.
TVelRegExp* Prepared(TVelRegExp* ARegExp) {
    if (ARegExp->FStateList == nullptr) ARegExp->Error(sBugStateListNotInitialized);
    if (ARegExp->FGroups == nullptr) ARegExp->Error(sBugMatchDataNotInitialized);
    return ARegExp;
}

}  // namespace

// FLoopVars is bound, not read, before it is constructed.
TREMatchEngine::TREMatchEngine(TVelRegExp* ARegExp)
    : FRegExp(Prepared(ARegExp)),
      FBackTrackStack(*this, *ARegExp->FSubStack, *ARegExp->FGroups, FLoopVars, true),
      FGroups(ARegExp->Groups()),
      FStates(ARegExp->FStateList.get()) {}

std::unique_ptr<TREBackTrackStack> TREMatchEngine::NewStack(bool AGuarded) {
    return std::make_unique<TREBackTrackStack>(*this, *FRegExp->FSubStack, *FGroups, FLoopVars,
                                               AGuarded);
}

TREMatchEngine::~TREMatchEngine() = default;

TRECaptureCollection& TREMatchEngine::Capture(int AGroup) const {
    // Group numbers come from the compiled automaton: always in range.
    return FGroups->FItems[static_cast<std::size_t>(AGroup)]->Capture();
}

bool TREMatchEngine::Group0Ended() const {
    return Capture(0).Current().FEndP != nullptr;
}

void TREMatchEngine::PollCancel() const {
    const std::atomic<bool>* flag = FRegExp->FCancelFlag;
    if (flag != nullptr && flag->load(std::memory_order_relaxed))
        throw EVelRegExpRuntime(sSearchCancelled, {});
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
    int len;
    if (FEntryGate != nullptr && FRegExp->FTracer == nullptr && !FEntryGate->IsEqual(P, len)) {
        // What a failed attempt leaves, and its one step.
        FSkipP = nullptr;
        FCommitted = false;
        FRegExp->FStartMatch = static_cast<int>(P - FRegExp->FTextTopP) + 1;
        ++FCounts.Steps;
        return false;
    }
    CheckCancel();
    FGroups->ClearCaptures();
    FRegExp->FSubStack->Clear();
    FBackTrackStack.Clear();
    std::fill(FLoopVars.begin(), FLoopVars.end(), TRELoopVar{});
    FSkipP = nullptr;
    FCommitted = false;
    FSkipIndex = -1;
    FRegExp->FLastRegMarkIndex = -1;  // the marks of the path this attempt takes
    FRunDepth = 0;
    FBacktracks = 0;  // the budget is per start, so that a long text is never cut short
    FAttemptStart = P;
    if (FMemoPending) ArmMemoIfDue();
    if (FGuardOn)
        FRegExp->FMatchExplosionState->Advance(static_cast<std::size_t>(P - FRegExp->FTextTopP));
    Capture(0).Current().Open(P);
    FRegExp->FStartMatch = static_cast<int>(P - FRegExp->FTextTopP) + 1;
    PWideChar pos = P;
    FTracer = FRegExp->FTracer;
    if (FTracer != nullptr) [[unlikely]]
        Trace(TRETraceEvent::teStart, nullptr, P, 0);
    const bool ok = MatchCore(First(FRegExp->FEntryState), FBackTrackStack, pos);
    if (FTracer != nullptr) [[unlikely]]
        Trace(ok ? TRETraceEvent::teMatch : TRETraceEvent::teFail, nullptr, ok ? pos : P, 0);
    if (!ok) {
        FRegExp->FLastRegErrorIndex = FPassedMarkIndex;
        FRegExp->FLastRegMarkIndex = -1;
    } else {
        FRunEnd = pos;
    }
    return ok;
}

bool TREMatchEngine::MatchCore(TRENFAState* T, TREBackTrackStack& S, PWideChar& P) {
    while (true) {
        if (T == nullptr) {
            if (Group0Ended()) return true;
            if (!S.Pop(T, P)) return false;
            ++FCounts.Backtracks;
            if (FTracer != nullptr) [[unlikely]]
                Trace(TRETraceEvent::teBacktrack, T, P, S.Count());
            continue;
        }
        ++FCounts.Steps;
        if (FTracer != nullptr) [[unlikely]]
            Trace(TRETraceEvent::teStep, T, P, S.Count());
        // Most steps of a straight pattern test one code or run one simple
        // repetition, with no alternative to push and no (*THEN) to mark:
        // those skip the general step's dispatch (the same work, in the
        // same order, as StepState's cases for them).
        if (T->FNext == nullptr && FThenStarts.empty()) {
            const TRENFAKind kind = T->FKind;
            if (kind == nkNormal || kind == nkChar) {
                int len;
                if (T->FCode->IsEqual(P, len)) {
                    P += len;
                    T = First(T->FTransitTo);
                } else {
                    T = nullptr;
                }
                continue;
            }
            if (kind == nkStar || kind == nkPlus || kind == nkBound) {
                T = SimpleRepeat(T, S, P);
                continue;
            }
        }
        T = StepState(T, S, P);
    }
}

void TREMatchEngine::Trace(TRETraceEvent AEvent, const TRENFAState* T, PWideChar P, int ADepth) {
    TRETraceStep step;
    step.Event = AEvent;
    if (T != nullptr) {
        step.PatternStart = T->FPatternStart;
        step.PatternEnd = T->FPatternEnd;
    }
    step.TextPos = static_cast<int>(P - FRegExp->FTextTopP);
    step.StackDepth = ADepth;
    step.RunDepth = FRunDepth;
    if (!FTracer->Step(step)) throw EVelRegExpRuntime(sSearchCancelled, {});
}

TREBackTrackStack& TREMatchEngine::EnterSubRun() {
    if (FRunDepth >= kMaxRunDepth) throw EVelRegExpRuntime(sMatchTooDeep, {});
    if (static_cast<int>(FSubStacks.size()) <= FRunDepth) FSubStacks.push_back(NewStack(false));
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
            if (!S.Pop(T, P)) break;
            ++FCounts.Backtracks;
            if (FTracer != nullptr) [[unlikely]]
                Trace(TRETraceEvent::teBacktrack, T, P, S.Count());
            continue;
        }
        if (T == E) {
            if (ARequiredEnd == nullptr || P == ARequiredEnd) return true;
            T = nullptr;  // look-behind: the body must end where the test stands
            continue;
        }
        ++FCounts.Steps;
        if (FTracer != nullptr) [[unlikely]]
            Trace(TRETraceEvent::teStep, T, P, S.Count());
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
    if (A != nullptr) S.Push(A, P);
}

TRENFAState* TREMatchEngine::StepState(TRENFAState* T, TREBackTrackStack& S, PWideChar& P) {
    // Entering an alternation that holds a (*THEN): a marker below its
    // alternatives, where the verb's cut stops when no later alternative
    // was pushed (none could match here).
    if (!FThenStarts.empty() && FThenStarts.count(T) != 0) S.PushThenMarker();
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
            if (FTracer == nullptr &&
                std::find(FPlainAheads.begin(), FPlainAheads.end(), T) != FPlainAheads.end())
                return PlainAhead(T, P) == (T->FKind == nkAheadMatch) ? First(end->FTransitTo)
                                                                      : nullptr;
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
            SetMark(S, T->FGroupIndex);
            return First(T->FTransitTo);
        case nkSkip:
            // A named skip only arms: the start moves when a mark of that
            // name is passed later, and never without one.
            if (T->FGroupIndex == -1) {
                S.Clear();
                FSkipP = P;
            } else {
                FSkipIndex = T->FGroupIndex;
            }
            return First(T->FTransitTo);
        case nkMark:
            if (T->FGroupIndex == FSkipIndex) {
                S.Clear();
                FSkipP = P;
            } else {
                SetMark(S, T->FGroupIndex);
            }
            return First(T->FTransitTo);
        case nkThen:
            if (T->FExtendTo != -1)
                S.Remove(First(T->FExtendTo), T->FMax);
            else
                S.Clear();
            SetMark(S, T->FGroupIndex);
            return First(T->FTransitTo);
        case nkCommit:
            S.Clear();
            SetMark(S, T->FGroupIndex);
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
        if (q > top && IsLowSurrogate(*q) && IsHighSurrogate(q[-1])) continue;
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

bool TREMatchEngine::PlainAhead(const TRENFAState* T, PWideChar P) {
    // The steps a sub-run would count; under a tracer the sub-run runs, so
    // that the debugger sees them.
    const TRENFAState* end = First(T->FExtendTo);
    for (const TRENFAState* t = First(T->FTransitTo); t != end; t = First(t->FTransitTo)) {
        ++FCounts.Steps;
        int len;
        if (!t->FCode->IsEqual(P, len)) return false;
        P += len;
    }
    return true;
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

void TREMatchEngine::SetMark(TREBackTrackStack& S, int AIndex) {
    if (AIndex == -1) return;
    if (AIndex != FRegExp->FLastRegMarkIndex) S.PushMarkTrail(FRegExp->FLastRegMarkIndex);
    FRegExp->FLastRegMarkIndex = AIndex;
    FPassedMarkIndex = AIndex;
}

void TREMatchEngine::RestoreMark(int AIndex) {
    FRegExp->FLastRegMarkIndex = AIndex;
}

TRENFAState* TREMatchEngine::Call(TRENFAState* T, TREBackTrackStack& S, PWideChar P) {
    const int group = T->FGroupIndex;
    TREGoSubStack& calls = *FRegExp->FSubStack;
    // A call of a group that is already running at this very position, with
    // nothing consumed since, would recurse without end: the search ends
    // with an error. Along a run positions only grow, so the calls begun at
    // P are the innermost ones; a look-behind that steps back starts a
    // sub-run, whose nesting kMaxRunDepth bounds. Looking at those only
    // keeps a call's cost independent of the recursion's depth.
    for (int level = calls.Count() - 1;
         level >= 0 && FCallStart[static_cast<std::size_t>(level)] == P; --level)
        if (calls.GetState(level)->Index == group) throw EVelRegExpRuntime(sRecursionLoop, {});
    TRENFAState* next = First(T->FTransitTo);
    TRENFAState* begin;
    TRENFAState* endCode;
    if (group > 0) {
        TGroup& g = FGroups->Items(group);
        begin = First(g.FGroupBegin->FTransitTo);
        endCode = g.FGroupEnd;
        S.PushCallMarker();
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
    // Group 0's pending start rides through the call, so that a \K inside
    // the called group moves the match's start (Return hands it back).
    PWideChar pendingStart = Capture(0).Current().FStartPBuf;
    FGroups->PushCaptures();
    Capture(0).Current().FStartPBuf = pendingStart;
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
    PWideChar pendingStart = Capture(0).Current().FStartPBuf;
    FGroups->PopCaptures();
    Capture(0).Current().FStartPBuf = pendingStart;
    calls.Pop();
    FLoopVars = FCallLoopVars[static_cast<std::size_t>(level)];
    // The caller's captures as the call leaves them: backtracking into the
    // call passes this marker first, which undoes what the caller captured
    // after the return (an entry inside the call restores only the call's own
    // capture level).
    S.PushReturnMarker();
    return next;
}

}  // namespace matchwright::engine