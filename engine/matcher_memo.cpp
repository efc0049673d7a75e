// TREMatchEngine's failure memo: which patterns it covers and why
// (PrepareRun), the key of a continuation (LoopKey, MemoFacts), the tests the
// run and the backtracking stack ask (MemoVisited, MemoRepeatFailed), and the
// budget that ends a runaway search without it (CountBacktrack).
#include <algorithm>
#include <bit>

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

// ---------------------------------------------------------------------------
// Preparation

void TREMatchEngine::PrepareRun() {
    // The general loops and where their heads and exits are.
    FLoops.clear();
    FLoopOfExit.clear();
    // Read only through a loop's head: left empty without loops.
    FLoopOfHead.clear();
    FLoops.reserve(static_cast<std::size_t>(FRegExp->FLooptList->Count()));
    for (TRENFAState* t : *FRegExp->FLooptList) {
        if (t->FKind != nkLoop) continue;
        if (FLoopOfHead.empty())
            FLoopOfHead.assign(static_cast<std::size_t>(FRegExp->FStateList->Count()), -1);
        TRENFAState* exit = First(t->FTransitTo);
        const int id = static_cast<int>(FLoops.size());
        FLoops.push_back({t, exit, t->FMin, t->FMax, nullptr, false, nullptr, nullptr});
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
        if (Is<TRELineTailCode>(c) || Is<TRETextTailCode>(c) || Is<TRETextEndCode>(c) ||
            Is<TREBoundaryCode>(c))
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
    FLoopKeyFields.reserve(FLoops.size());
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
            "on, keyed by the captures too (back-references or group conditions read them), "
            "once a search has spent a budget of steps";
    FHasGoSub = false;
    FTailNarrowSafe = !endTests;
    FThenStarts.clear();
    FPlainAheads.clear();
    const int states = FRegExp->FStateList->Count();
    for (int s = 0; s < states; ++s)
        for (TRENFAState* t = First(s); t != nullptr; t = t->FNext) {
            if (t->FKind == nkThen && t->FExtendTo != -1) {
                // The first alternative of the alternation (a loop body's entry
                // state begins with the loop exit).
                TRENFAState* first = First(t->FExtendTo);
                if (first != nullptr && first->FKind == nkLoopExit) first = first->FNext;
                if (first != nullptr) FThenStarts.insert(first);
            }
            if (t->FKind == nkAheadMatch || t->FKind == nkAheadNoMatch) {
                const TRENFAState* end = First(t->FExtendTo);
                const TRENFAState* b = First(t->FTransitTo);
                // At most as many steps as states: a chain that cycles never
                // reaches the end.
                for (int steps = 0;
                     b != nullptr && b != end && b->FNext == nullptr &&
                     (b->FKind == nkChar || b->FKind == nkNormal) &&
                     b->FCode->MemoUse() == muPlain && steps < FRegExp->FStateList->Count();
                     ++steps)
                    b = First(b->FTransitTo);
                if (b != nullptr && b == end) FPlainAheads.push_back(t);
            }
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
    // What follows each loop, when it is one code whose failure at a
    // position says that leaving the loop there cannot match. A possessive
    // loop runs on its own up to what follows, which it does not test.
    for (TLoopInfo& loop : FLoops) {
        if (loop.Loop->FMatchKind != lkPossessive)
            loop.Follower = FirstCode(First(loop.Exit->FTransitTo));
        const TRENFAState* body = loop.Exit->FNext;
        TRENFAState* end = First(loop.Loop->FExtendTo);
        if (loop.Loop->FMatchKind == lkReluctant && body != nullptr && body->FNext == nullptr &&
            (body->FKind == nkChar || body->FKind == nkNormal) && body->FCode->CharLength() > 0 &&
            body->FTransitTo == loop.Loop->FExtendTo && end != nullptr && end->FNext == nullptr &&
            end->FKind == nkLoopEnd) {
            loop.Leaf = body->FCode;
            loop.End = end;
        }
    }
}

const TRECode* TREMatchEngine::FirstCode(const TRENFAState* AContinue) const {
    const TRENFAState* t = AContinue;
    // A few steps at most: group brackets around the same point.
    for (int steps = 0; t != nullptr && t->FNext == nullptr && steps < 8; ++steps) {
        switch (t->FKind) {
            case nkChar:
            case nkNormal: {
                const TRECode* code = t->FCode;
                if (code == nullptr || code->CharLength() <= 0 || code->MemoUse() != muPlain)
                    return nullptr;
                return code;
            }
            case nkGroupBegin:
            case nkGroupEnd:
                if (FHasGoSub) return nullptr;  // a group's end may be a call's return
                t = First(t->FTransitTo);
                continue;
            default: return nullptr;
        }
    }
    return nullptr;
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
        Trace(TRETraceEvent::teMemoCut, T, P, FBackTrackStack.Count());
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
    if (FMemoPending) ArmMemoIfDue();
    if (++FBacktracks > kBacktrackBudget) throw EVelRegExpRuntime(sMatchLimitExceeded, {});
}

bool TREMatchEngine::SearchMemoDeferred(PWideChar AStr) {
    // The memo comes on for the pattern again whatever way the search ends.
    struct TRestore {
        TREMatchEngine& E;
        ~TRestore() {
            E.FMemoPending = false;
            E.FGuardOn = true;
        }
    } restore{*this};
    FGuardOn = false;
    FMemoPending = true;
    FSearchStart = AStr;
    FAttemptStart = AStr;
    FSearchWork = FCounts.Steps + FCounts.Backtracks;
    FRunEnd = AStr;
    const bool ok = FStrategy->Search(*this, AStr);
    if (FGuardOn) {
        TVelRegExp& re = *FRegExp;
        re.FMatchExplosionState->EndSearch(ok, static_cast<std::size_t>(FRunEnd - re.FTextTopP));
    }
    return ok;
}

void TREMatchEngine::ArmMemoIfDue() {
    const long long work = FCounts.Steps + FCounts.Backtracks - FSearchWork;
    const long long covered = FAttemptStart - FSearchStart;
    if (FBacktracks < kMemoAttemptBudget && work < kMemoWorkPerUnit * covered + kMemoSearchBudget)
        return;
    FMemoPending = false;
    FGuardOn = true;
    TVelRegExp& re = *FRegExp;
    TREMatchExplosionMemo& memo = *re.FMatchExplosionState;
    memo.BeginSearch({re.FTextGeneration, re.FMatchTopP, re.FMatchEndP, memo.PatternGeneration()},
                     static_cast<std::size_t>(FSearchStart - re.FTextTopP));
    memo.Advance(static_cast<std::size_t>(FAttemptStart - re.FTextTopP));
}

}  // namespace matchwright::engine
