// TREMatchEngine runs the compiled automaton over the subject text: the
// driver (Match) picks start positions, an attempt (TryMatch) runs the
// automaton from the entry state, and StepState executes one transition at a
// time, saving alternatives on the backtracking stack.
//
// There is one match engine per engine object, created with it and kept
// across compilations; Optimize prepares it for each compiled pattern.
//
// How the run works:
// - Alternatives are pushed lazily, one sibling per step; a character
//   alternative that cannot match at the position costs no entry.
// - A greedy simple repetition consumes as far as it can and pushes one
//   give-back entry for everything it may return.
// - A general loop keeps its iteration count and the start of the current
//   iteration in FLoopVars; they are part of every snapshot, so backtracking
//   restores them. An iteration that matches the empty text ends the loop once
//   the minimum is met.
// - Atomic groups, look-around, conditions and possessive loops run as
//   sub-runs on a stack of their own, whose entries die with the sub-run.
//   Sub-runs nest only as deep as the pattern's constructs (and subroutine
//   recursion); kMaxRunDepth bounds that, so no C++ recursion grows with the
//   length of the text.
// - The failure memo (runmemo.h) is on for patterns without calls,
//   callouts, \G and verbs; with back-references or group conditions its key
//   holds the captures too. Such a memo keeps a record per continuation,
//   which costs far more than the backtracking of an ordinary search: it
//   comes on only once a search has spent more steps than a small budget per
//   text unit it covered, or one attempt more than kMemoAttemptBudget
//   resumed alternatives. The work before is bounded by the budget and the
//   work after by the memo, so the search stays linear. It is consulted when an alternative is
//   resumed, when a loop's end is reached, and by greedy unbounded repetitions, which stop scanning
//   where every longer stop has failed before. It lives in the engine object and outlives the
//   attempt, so a whole search is linear in the text. Without it a backtracking budget per start
//   position ends runaway searches with an error.
#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backtrack.h"
#include "blockpool.h"
#include "codes.h"
#include "nfa.h"
#include "nfastate.h"
#include "optimizedata.h"
#include "platform.h"
#include "search/quicksearch.h"
#include "search/strategy.h"
#include "tracing.h"

namespace matchwright::engine {

class TVelRegExp;
class TGroupCollection;
class TRECaptureCollection;

// The characters a match can begin with: a positive map (the character must
// be in it) and a negative one (from negated classes: it must not be).
class TRELeadMap {
public:
    void Add(UCS4Char Ch, TRECompareOptions AOptions, bool APositive);
    // With neither side filled every position passes.
    bool IsExists(PWideChar AStr) const;
    void Clear();
    bool Negative() const { return FNegative; }
    bool Positive() const { return FPositive; }

    TRECharMap FMapPositive{255};
    TRECharMap FMapNegative{255};
    bool FNegative = false;
    bool FPositive = false;
};

// TREMatchEngine::kBacktrackBudget; chosen out here, since a conditional
// inside the class misleads clang-format.
#ifdef MW_BACKTRACK_BUDGET
inline constexpr long long kMatchBacktrackBudget = MW_BACKTRACK_BUDGET;
#else
inline constexpr long long kMatchBacktrackBudget = 10'000'000;
#endif

class TREMatchEngine final : public TREBackTrackHost, public TREPooled {
public:
    // Sub-runs nest at most this deep; deeper nesting (only reachable through
    // recursion) raises EVelRegExpRuntime.
    static constexpr int kMaxRunDepth = 2000;
    // Resumed alternatives per start position when the memo is off (or has
    // no room): about a second of backtracking. The fuzz build lowers it
    // (MW_BACKTRACK_BUDGET) so that a runaway input ends well within its timeout.
    static constexpr long long kBacktrackBudget = kMatchBacktrackBudget;
    // When a memo keyed by the captures comes on (see above): steps (and
    // resumed alternatives) per text unit from the search's start to the
    // attempt's, plus a fixed allowance per search; or alternatives resumed
    // by one attempt.
    static constexpr long long kMemoWorkPerUnit = 16;
    static constexpr long long kMemoSearchBudget = 4096;
    static constexpr long long kMemoAttemptBudget = 4096;

    explicit TREMatchEngine(TVelRegExp* ARegExp);
    ~TREMatchEngine();
    TREMatchEngine(const TREMatchEngine&) = delete;
    TREMatchEngine& operator=(const TREMatchEngine&) = delete;

    // Prepares the engine for the freshly compiled automaton.
    void Optimize();
    // Finds the leftmost match starting at or after AStr within the owner's
    // region; the bounds are then in group 0's current capture.
    bool Match(PWideChar AStr);
    // What the searches did since the last reset (tracing.h).
    const TREStepCounts& Counts() const { return FCounts; }
    void ResetCounts() { FCounts = {}; }
    // What the searches cost so far, in steps, backtracks and the units that
    // repetitions of one code took in one step each: only differences of it
    // mean anything.
    long long Work() const { return FCounts.Steps + FCounts.Backtracks + FRunUnits; }
    // Why the memo is on or off for the compiled pattern (for the probe).
    const char* MemoReason() const { return FMemoReason; }

    // The search strategy of the compiled pattern (strategy.h), its modes,
    // its short name and why it was chosen (static text).
    // Before the first compilation: every start, nothing before an attempt.
    TRELeadCharMode LeadCharMode() const { return FStrategy ? FStrategy->LeadMode() : lcmNone; }
    static const char* LeadCharModeName(TRELeadCharMode AMode);
    static const char* PreMatchModeName(TREPreMatchMode AMode);
    TREPreMatchMode PreMatchMode() const { return FStrategy ? FStrategy->PreMatchMode() : pmNone; }
    const char* StrategyName() const { return FStrategy ? FStrategy->Name() : "every-start"; }
    const char* StrategyReason() const { return FStrategyReason.c_str(); }

    // The loop state a continuation at P depends on, exactly: per loop its
    // count (capped at the minimum for an unbounded loop, which cannot tell
    // more iterations apart) and whether its current iteration began at P.
    // (Positions only grow along a path of the main run, so an iteration
    // begun before P can never have begun at a later position.)
    std::uint64_t LoopKey(PWideChar P) const;
    // The memo (see runmemo.h), main run only: true when the continuation
    // from T at P in the current loop state failed before; otherwise records
    // it as tried. A continuation the memo has no room for is counted
    // against the backtracking budget instead.
    bool MemoVisited(const TRENFAState* T, PWideChar P) override;
    // MemoVisited's test and record, without the counting and tracing.
    bool MemoKnowsFailed(const TRENFAState* T, PWideChar P);
    // The repetition T cannot lead to a match from P on, its minimum met
    // there (every position it could stop at from P has failed).
    void MemoRepeatFailed(const TRENFAState* T, PWideChar P) override;
    // With FMemoCaptures: the encoded fact (T, P, loop key, kind, every
    // group's capture but the whole match's).
    const std::string& MemoFacts(const TRENFAState* T, PWideChar P, bool ARepeat);
    // The stack's host (backtrack.h): CheckCancel, GuardOn and these.
    // CountBacktrack also switches a deferred memo on when it is due.
    void CountBacktrack() override;
    void RestoreCall(const TRECallTrail& ATrail) override;
    void RestoreMark(int AIndex) override;
    const TRECode* Follower(const TRENFAState* AContinue) const override {
        return FirstCode(AContinue);
    }
    // The one code that every way on from AContinue must pass first, reading
    // only the text, with nothing before it but transitions that cannot fail
    // (group ends, where no call can make one a return); null otherwise.
    const TRECode* FirstCode(const TRENFAState* AContinue) const;

    TVelRegExp* FRegExp;                // not owned
    TREBackTrackStack FBackTrackStack;  // the main stack, guard on
    TREOptimizeDataList FLeadCode;      // the lead facts (not owned)
    // Chosen by Optimize for each compiled pattern; null before the first
    // (no search runs before a compilation).
    std::unique_ptr<TREStrategy> FStrategy;
    std::string FStrategyReason;
    TRELeadMap FLeadMap;  // read by the lead-map strategy
    // Every match begins with one character captured by a group and then a
    // back-reference to it that compares units exactly (`(\w)\1`): its
    // first character stands twice. The lead-map and first-code scans test
    // that before an attempt. Set by Optimize.
    bool FDoubledLead = false;
    // The one test every attempt begins with when it is a zero-width test
    // of the text around the start (\b, \B, ^ or $ under multi-line), which
    // the scans do not make: where it fails, the attempt fails without being
    // set up. Null otherwise, and never used under a tracer. Set by Optimize.
    const TRECode* FEntryGate = nullptr;
    // Where the driver resumes after a failed attempt; null: the next
    // character. Set by (*SKIP), (*COMMIT) and named marks.
    PWideChar FSkipP = nullptr;
    // Set by (*COMMIT) for the attempt: no later start is tried. (A skip to
    // the region's end still tries the end, where an empty match may stand.)
    bool FCommitted = false;
    int FSkipIndex = -1;  // verb name of the last (*SKIP:name) of the attempt
    // The last mark passed on any path of the search (RegError after a
    // failure); FRegExp's FLastRegMarkIndex is the one on the current path.
    int FPassedMarkIndex = -1;
    PWideChar FSaveMatchEndP = nullptr;

private:
    // The strategies drive attempts through TREStrategy's primitives.
    friend class TREStrategy;
    friend class TRERequiredLiterals;

    struct TLoopInfo {
        TRENFAState* Loop;  // the nkLoop transition
        TRENFAState* Exit;  // the loop head's nkLoopExit
        int Min;
        int Max;
        // The loop's follower: one code, reading only the text, that every
        // way out of the loop must pass first; null when there is none.
        const TRECode* Follower;
        // A greedy loop with only one way through (OneWayLoop, possessive.cpp):
        // at each decision at most one of its branches and its way out can
        // go on, so it pushes nothing and runs as its possessive form would.
        bool OneWay = false;
        // A lazy loop whose body is one code that consumes, leading straight
        // to the loop's end (`.*?`, `[^,]*?` written as a loop): that code,
        // and the loop end's transition; null otherwise. LoopDecision runs
        // such a body in place while the follower fails.
        const TRECode* Leaf = nullptr;
        TRENFAState* End = nullptr;
    };

    // Run tables of the compiled automaton: loops, the guard (matcher.cpp).
    void PrepareRun();
    // The prefilter (prefilter.cpp).
    void OptimizePossessive();
    // Turns the lazy loop T over one leaf into a possessive simple
    // repetition when what follows cannot take the leaf's characters (it
    // then stops where the lazy loop would); true when it did.
    bool LazyToPossessive(TRENFAState* T, const std::vector<int>& APossessiveHeads);
    // Whether the greedy general loop ALoop has only one way through: every
    // branch of its body a chain of codes (and group brackets) that begins
    // with a one-character code, those first codes pairwise disjoint, and no
    // way on from the loop able to begin with a character one of them takes.
    bool OneWayLoop(const TLoopInfo& ALoop, const std::vector<int>& APossessiveHeads) const;
    // What the optimisation facts tell the strategy's choice.
    TREStrategyFacts GatherFacts();
    // Adds to the lead map every character a match can begin with; false
    // when that cannot be told.
    bool CollectLeadMap(TRENFAState* T);
    // The code every match's first character must pass, read from the entry
    // of the automaton; null when none can be told. ABoundary, when given,
    // receives a word-boundary test every match passes at its start (null:
    // none).
    const TRECode* EntryCode(const TRECode** ABoundary = nullptr) const;
    // Whether the pattern begins with a group of one one-character code and a
    // back-reference to it that compares exactly (see FDoubledLead).
    bool DoubledLead() const;
    // The entry's zero-width test of the text, if any (see FEntryGate).
    const TRECode* EntryGate() const;
    // Fills AFacts' inner literal when the pattern begins with a run of
    // one-character codes and then a literal.
    void InnerLiteral(TREStrategyFacts& AFacts) const;
    bool AddLeadMapCode(const TRECode* ACode);
    bool IsLeadMatch(PWideChar P) const;
    // One more start position: the next character, or the skip hint.
    bool SkipStep(PWideChar& P);

    // A search with the memo keyed by the captures: off until ArmMemoIfDue
    // finds the search has spent its budget (then on for the rest of it).
    bool SearchMemoDeferred(PWideChar AStr);
    void ArmMemoIfDue();

    bool TryMatch(PWideChar& P);
    bool MatchFromEntry(PWideChar P);
    bool MatchCore(TRENFAState* T, TREBackTrackStack& S, PWideChar& P);
    // Runs from T until the transition E is reached (and, with ARequiredEnd,
    // at that position); true on success, P then at the end. A private
    // stack; the run's state is put back when it fails.
    bool MatchSubExpression(TRENFAState* T, TRENFAState* E, PWideChar& P,
                            PWideChar ARequiredEnd = nullptr);
    // A stack over this run's state; AGuarded for the main run's.
    std::unique_ptr<TREBackTrackStack> NewStack(bool AGuarded);
    // The parts of a sub-run: a cleared private stack one level deeper, and
    // the run loop on it.
    TREBackTrackStack& EnterSubRun();
    void LeaveSubRun(TREBackTrackStack& S);
    bool RunSub(TRENFAState* T, TRENFAState* E, PWideChar& P, PWideChar ARequiredEnd,
                TREBackTrackStack& S);
    TRENFAState* StepState(TRENFAState* T, TREBackTrackStack& S, PWideChar& P);
    void PushAlternative(TRENFAState* A, TREBackTrackStack& S, PWideChar P);

    TRENFAState* SimpleRepeat(TRENFAState* T, TREBackTrackStack& S, PWideChar& P);
    // A greedy unbounded repetition in the main run under the memo: stops
    // where the memo says every longer stop has failed before, and records
    // its failures as it gives back.
    TRENFAState* MemoRepeat(TRENFAState* T, TREBackTrackStack& S, PWideChar& P, int AMin,
                            int AStep);
    TRENFAState* EnterLoop(TRENFAState* T, TREBackTrackStack& S, PWideChar& P);
    TRENFAState* LoopEnd(TRENFAState* T, TREBackTrackStack& S, PWideChar& P);
    // A lazy loop with a leaf body (TLoopInfo::Leaf) whose follower fails at
    // P: iterations run in place until the follower matches, the body fails,
    // the memo cuts or the count reaches the maximum.
    TRENFAState* LazyLeafRun(int AId, TREBackTrackStack& S, PWideChar& P);
    // The loop's choice at P after AId's iteration count changed: the body,
    // the way out, and what to save. A one-way loop may enter a branch past
    // its first code (P then moves).
    TRENFAState* LoopDecision(int AId, TREBackTrackStack& S, PWideChar& P);
    TRENFAState* ExitLoop(int AId);
    TRENFAState* LookBehind(TRENFAState* T, PWideChar P);
    // Whether the body of the look-ahead T, one of FPlainAheads, matches at P.
    bool PlainAhead(const TRENFAState* T, PWideChar P);
    // Where a look-around goes on after its body matched or not: past the
    // construct when the outcome is the one it asks for, else nowhere.
    TRENFAState* LookAroundOutcome(bool AMatched, bool APositive, int ASaved, TRENFAState* AEnd);
    TRENFAState* Call(TRENFAState* T, TREBackTrackStack& S, PWideChar P);
    // A verb named mark AIndex (-1: none) on the current path; the stack can
    // put the earlier one back.
    void SetMark(TREBackTrackStack& S, int AIndex);
    TRENFAState* Return(TREBackTrackStack& S);

    // The first transition of state AState. (Inline: the optimiser's walks
    // and every step of a run ask it.)
    TRENFAState* First(int AState) const { return FStates->Get(AState); }
    TRECaptureCollection& Capture(int AGroup) const;
    bool Group0Ended() const;
    // Saves the captures and loop counters; Restore puts them back. Sub-runs
    // that fail, and negative look-around, leave no trace.
    int SaveState();
    void RestoreState(int AMark);
    void DropState(int AMark);

    TGroupCollection* FGroups;  // the owner's; not owned
    // The owner's automaton; not owned. The object lives as long as the
    // owner, across compilations.
    const TREStateList* FStates;
    TREPoolVector<TLoopInfo> FLoops;
    TREPoolVector<int> FLoopOfHead;  // state number -> loop id, -1 for none; empty without loops
    std::unordered_map<const TRENFAState*, int> FLoopOfExit;
    std::vector<TRELoopVar> FLoopVars;
    // FGuardOn (TREBackTrackHost): the memo is on for the pattern.
    // The memo's facts are keyed by the captures too (back-references and
    // group conditions read them).
    bool FMemoCaptures = false;
    const char* FMemoReason = "";  // static text: why FGuardOn is what it is
    // Set while a search with a deferred memo runs and the memo is still off
    // (FGuardOn is then false; SearchMemoDeferred puts it back).
    bool FMemoPending = false;
    PWideChar FSearchStart = nullptr;   // where the running search began
    PWideChar FAttemptStart = nullptr;  // where the running attempt began
    long long FSearchWork = 0;          // FCounts' steps and backtracks when it began
    // LoopKey's layout: per loop, the first bit of its count and the count's
    // width; the bit after the count tells whether the iteration began at P.
    struct TLoopKeyField {
        int Shift;
        int Bits;
    };
    TREPoolVector<TLoopKeyField> FLoopKeyFields;
    std::string FFacts;  // MemoFacts' buffer
    // Where the path of the successful attempt ended (the memo drops what it
    // recorded up to there).
    PWideChar FRunEnd = nullptr;
    // First transitions of the alternations that hold a (*THEN).
    std::unordered_set<const TRENFAState*> FThenStarts;
    // The look-aheads whose body is a plain chain: one transition per state,
    // each a code reading only the text, up to the body's end (`(?!the\b)`,
    // `(?=[A-Z])`). Such a body matches one way or not at all and sets no
    // capture: it is tested against the text without a sub-run (PlainAhead).
    std::vector<const TRENFAState*> FPlainAheads;
    bool FHasGoSub = false;        // the automaton holds a call
    bool FTailNarrowSafe = false;  // nothing looks beyond the match (no look-ahead, no call)
    long long FBacktracks = 0;
    void PollCancel() const override;
    // Reports a step to the tracer (FTracer is set); raises the cancel error
    // when the tracer asks to stop.
    [[gnu::cold]] void Trace(TRETraceEvent AEvent, const TRENFAState* T, PWideChar P, int ADepth);
    TREStepCounts FCounts;
    long long FRunUnits = 0;  // see Work
    // The engine object's tracer, read at each attempt's start.
    TRETracer* FTracer = nullptr;
    int FRunDepth = 0;
    // Per subroutine level: where the call began and the caller's loop
    // counters, put back on return.
    std::vector<PWideChar> FCallStart;
    std::vector<std::vector<TRELoopVar>> FCallLoopVars;
    // Stacks of the sub-runs, one per nesting depth, kept for reuse.
    std::vector<std::unique_ptr<TREBackTrackStack>> FSubStacks;
    // Saved run state of sub-runs (SaveState).
    std::vector<TRECaptureSnap> FSavedCaptures;
    std::vector<TRELoopVar> FSavedLoops;
};

}  // namespace matchwright::engine
