// TREMatchEngine: the attempt, the step function, repetitions, loops,
// sub-runs, calls and verbs, and the plain driver.
#include "matcher.h"

#include <algorithm>
#include <bit>

#include "codes.h"
#include "gosubstack.h"
#include "groups.h"
#include "nfa.h"
#include "utf16.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

constexpr int kUnbounded = 2147483647;

// Why a transition of kind AKind keeps the failure memo off, or null when the
// kind leaves it to the transition's code (TRECode::MemoUse) or needs nothing.
// No default: a new kind must be decided here.
const char* MemoOffReason(TRENFAKind AKind) {
    switch (AKind) {
        case nkGoSub: return "off: a call's continuation depends on its caller";
        case nkPrune:
        case nkSkip:
        case nkMark:
        case nkThen:
        case nkCommit: return "off: a backtracking verb";
        case nkNormal:
        case nkChar:
        case nkStar:
        case nkPlus:
        case nkBound:
        // The code decides for these (its MemoUse); the rest depend on
        // nothing but the position, the loop state (in the memo's key) and
        // what the codes of their bodies read, which those codes declare.
        case nkCallout:
        case nkEmpty:
        case nkLoop:
        case nkLoopExit:
        case nkLoopEnd:
        case nkGroupBegin:
        case nkGroupEnd:
        case nkKeepPattern:
        case nkNoBackTrack:
        case nkMatchEnd:
        case nkEnd:
        case nkAheadMatch:
        case nkAheadNoMatch:
        case nkBehindMatch:
        case nkBehindNoMatch:
        case nkIfMatch:
        case nkIfThen:
        case nkDefine:
        case nkFail:
        case nkAccept: return nullptr;
    }
    return nullptr;
}

}  // namespace

TREMatchEngine::TREMatchEngine(TVelRegExp* ARegExp) : FRegExp(ARegExp), FGroups(ARegExp->Groups()) {
    if (ARegExp->FStateList == nullptr) ARegExp->Error(sBugStateListNotInitialized);
    if (ARegExp->FGroups == nullptr) ARegExp->Error(sBugMatchDataNotInitialized);
    FBackTrackStack = NewStack(true);
}

std::unique_ptr<TREBackTrackStack> TREMatchEngine::NewStack(bool AGuarded) {
    return std::make_unique<TREBackTrackStack>(*this, *FRegExp->FSubStack, *FGroups, FLoopVars,
                                               AGuarded);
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

    // The memo may only cut a continuation when nothing but the transition,
    // the position and the loop state decides what follows it, whatever the
    // start of the attempt.
    FGuardOn = true;
    FMemoCaptures = false;
    FMemoReason = "on: the continuation depends on the transition, the position and the loops only";
    // Tests of the region's end see a narrowed end as the end of the text.
    bool endTests = false;
    for (const auto& code : FRegExp->FCodeList) {
        const TRECode* c = code.get();
        if (dynamic_cast<const TRELineTailCode*>(c) || dynamic_cast<const TRETextTailCode*>(c) ||
            dynamic_cast<const TRETextEndCode*>(c) || dynamic_cast<const TREBoundaryCode*>(c))
            endTests = true;
        if (!FGuardOn) continue;
        switch (c->MemoUse()) {
            case muPlain: break;
            case muCaptures: FMemoCaptures = true; break;
            case muCalls:
                FGuardOn = false;
                FMemoReason = "off: a condition asks about calls";
                break;
            case muCallout:
                FGuardOn = false;
                FMemoReason = "off: a callout sees every step";
                break;
            case muSearchStart:
                FGuardOn = false;
                FMemoReason = "off: \\G depends on the start of the search";
                break;
        }
    }
    // Without repetition no search can backtrack more than the pattern's
    // size per start, and the memo would only cost.
    if (FGuardOn && FRegExp->FLooptList->Count() == 0) {
        FGuardOn = false;
        FMemoReason = "off: no repetition, nothing to memoise";
    }
    // The loop key's layout; a loop state too wide for it keeps the memo off.
    FLoopKeyFields.clear();
    int keyBits = 0;
    for (const TLoopInfo& loop : FLoops) {
        const int limit = loop.Max == kUnbounded ? loop.Min : loop.Max;
        const int bits =
            static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(limit, 0))));
        FLoopKeyFields.push_back({keyBits, bits});
        keyBits += bits + 1;
    }
    if (FGuardOn && keyBits > 64) {
        FGuardOn = false;
        FMemoReason = "off: the loop counters do not fit the memo's key";
    }
    if (FGuardOn && FMemoCaptures)
        FMemoReason =
            "on, keyed by the captures too: back-references or group conditions read them";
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
        for (TRENFAState* t = First(s); t != nullptr; t = t->FNext) {
            if (const char* off = MemoOffReason(t->FKind); off != nullptr) {
                if (FGuardOn) FMemoReason = off;
                FGuardOn = false;
            }
            switch (t->FKind) {
                case nkGoSub:
                    FHasGoSub = true;
                    FTailNarrowSafe = false;
                    break;
                case nkAheadMatch:
                case nkAheadNoMatch:
                case nkIfMatch:
                // An atomic group keeps what it consumed, which may lie beyond
                // the last tail literal.
                case nkNoBackTrack: FTailNarrowSafe = false; break;
                default: break;
            }
        }
}

std::uint64_t TREMatchEngine::LoopKey(PWideChar P) const {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < FLoops.size(); ++i) {
        const TRELoopVar& v = FLoopVars[i];
        const TLoopKeyField& f = FLoopKeyFields[i];
        const int count = FLoops[i].Max == kUnbounded ? std::min(v.Count, FLoops[i].Min) : v.Count;
        key |= static_cast<std::uint64_t>(count) << f.Shift;
        if (v.Start == P) key |= std::uint64_t{1} << (f.Shift + f.Bits);
    }
    return key;
}

const std::string& TREMatchEngine::MemoFacts(const TRENFAState* T, PWideChar P, bool ARepeat) {
    const PWideChar top = FRegExp->FTextTopP;
    auto put = [this](auto AValue) {
        // Pointers are stored as they are: the facts compare identities.
        FFacts.append(reinterpret_cast<const char*>(&AValue),
                      sizeof AValue);  // NOLINT(bugprone-sizeof-expression)
    };
    auto offset = [top](PWideChar Q) -> std::int64_t { return Q == nullptr ? -1 : Q - top; };
    FFacts.clear();
    put(T);
    put(static_cast<std::int64_t>(P - top));
    put(LoopKey(P));
    put(ARepeat);
    for (int g = 1; g < FGroups->Count(); ++g) {
        const TRECapture& c = Capture(g).Current();
        put(offset(c.FStartP));
        put(offset(c.FStartPBuf));
        put(offset(c.FEndP));
        put(c.FMatched);
    }
    return FFacts;
}

bool TREMatchEngine::MemoVisited(const TRENFAState* T, PWideChar P) {
    if (!MemoKnowsFailed(T, P)) return false;
    ++FCounts.MemoHits;
    if (FTracer != nullptr) [[unlikely]]
        Trace(TRETraceEvent::teMemoCut, T, P, FBackTrackStack->Count());
    return true;
}

bool TREMatchEngine::MemoKnowsFailed(const TRENFAState* T, PWideChar P) {
    TREMatchExplosionMemo& memo = *FRegExp->FMatchExplosionState;
    if (FMemoCaptures) {
        if (memo.VisitedRecord(MemoFacts(T, P, false))) return true;
        if (memo.Full()) CountBacktrack();
        return false;
    }
    const int slot = memo.Slot(T, LoopKey(P));
    if (slot < 0) {
        CountBacktrack();
        return false;
    }
    return memo.TestAndSet(slot, static_cast<std::size_t>(P - FRegExp->FTextTopP));
}

void TREMatchEngine::MemoRepeatFailed(const TRENFAState* T, PWideChar P) {
    TREMatchExplosionMemo& memo = *FRegExp->FMatchExplosionState;
    if (FMemoCaptures) {
        memo.SetRecord(MemoFacts(T, P, true));
        return;
    }
    const int slot = memo.Slot(T, LoopKey(P), true);
    if (slot >= 0) memo.Set(slot, static_cast<std::size_t>(P - FRegExp->FTextTopP));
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
    FBacktracks = 0;  // the budget is per start, so that a long text is never cut short
    if (FGuardOn)
        FRegExp->FMatchExplosionState->Advance(static_cast<std::size_t>(P - FRegExp->FTextTopP));
    Capture(0).Current().Open(P);
    FRegExp->FStartMatch = static_cast<int>(P - FRegExp->FTextTopP) + 1;
    PWideChar pos = P;
    FTracer = FRegExp->FTracer;
    if (FTracer != nullptr) [[unlikely]]
        Trace(TRETraceEvent::teStart, nullptr, P, 0);
    const bool ok = MatchCore(First(FRegExp->FEntryState), *FBackTrackStack, pos);
    if (FTracer != nullptr) [[unlikely]]
        Trace(ok ? TRETraceEvent::teMatch : TRETraceEvent::teFail, nullptr, ok ? pos : P, 0);
    if (!ok)
        FRegExp->FLastRegErrorIndex = FRegExp->FLastRegMarkIndex;
    else
        FRunEnd = pos;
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
    if (!FTracer->Step(step)) throw EVelRegExpRuntime(sSearchCancelled.Text);
}

TREBackTrackStack& TREMatchEngine::EnterSubRun() {
    if (FRunDepth >= kMaxRunDepth) throw EVelRegExpRuntime(sMatchTooDeep.Text);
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

    if (max == kUnbounded && T->FMatchKind != lkPossessive && FGuardOn && FRunDepth == 0)
        return MemoRepeat(T, S, P, min, step);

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

TRENFAState* TREMatchEngine::LoopDecision(int AId, TREBackTrackStack& S, PWideChar P) {
    const TLoopInfo& loop = FLoops[static_cast<std::size_t>(AId)];
    const TRELoopVar& v = FLoopVars[static_cast<std::size_t>(AId)];
    TRENFAState* body = loop.Exit->FNext;
    if (v.Count < loop.Min) return body;
    if (v.Count >= loop.Max) return ExitLoop(AId);
    if (loop.Loop->FMatchKind == lkReluctant) {
        S.Push(body, P);  // one more iteration, tried when the rest fails
        return ExitLoop(AId);
    }
    S.Push(loop.Exit, P);  // leaving the loop here, tried when the body fails
    return body;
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
    // A call of a group that is already running at this very position, with
    // nothing consumed since, would recurse without end: the search ends
    // with an error. Along a run positions only grow, so the calls begun at
    // P are the innermost ones; a look-behind that steps back starts a
    // sub-run, whose nesting kMaxRunDepth bounds. Looking at those only
    // keeps a call's cost independent of the recursion's depth.
    for (int level = calls.Count() - 1;
         level >= 0 && FCallStart[static_cast<std::size_t>(level)] == P; --level)
        if (calls.GetState(level)->Index == group) throw EVelRegExpRuntime(sRecursionLoop.Text);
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
    S.PushReturnMarker();
    return next;
}

}  // namespace matchwright::engine
