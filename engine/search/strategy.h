// Search strategies: how the match driver finds the start positions of one
// compiled pattern. Each way of searching is its own small class with its own
// scan; ChooseStrategy picks exactly one when the pattern is compiled, from
// the facts the prefilter gathered (TREStrategyFacts), and says why. Nothing
// later overwrites the choice. The lead mode and pre-match mode of the
// strategy are the names the tests and the probe know it by.
//
// A strategy's Search runs in two stages:
// 1. the required literals (TRERequiredLiterals, the pre-match mode): a cheap
//    test that may reject the whole search, and may narrow the region's end;
// 2. the scan (Scan, the lead mode): the start positions, each tried with an
//    attempt of the backtracking matcher.
// Every strategy finds the same leftmost-first match as trying every start;
// the shared table of match cases checks that under every optimisation level.
//
// This file's interface: ChooseStrategy and TREStrategy. The concrete
// classes are defined in strategy_scan.cpp (those over a lead set of literal
// prefixes in strategy_literal.cpp); the selection and the required
// literals in strategy.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "leadset.h"
#include "platform.h"
#include "quicksearch.h"
#include "utf16.h"
#include "velregexpbase.h"

namespace matchwright::engine {

class TRECode;
class TREMatchEngine;
class TRELeadMap;
class TRELazyDFA;

// How start positions are found. Names and values are fixed: the tests and
// the probe report them.
enum class TRELeadCharMode : std::uint8_t {
    lcmNone,          // every start position is tried
    lcmFirstLiteral,  // every match starts with one literal: starts where it occurs
    lcmSimple,        // the pattern is one literal and nothing else: no attempt at all
    lcmTextTop,       // every match starts at the region's start (\A, ^ without m)
    lcmLineTop,       // every match starts at a line start (^ with m)
    lcmHasLead,       // lead codes (or the entry's first code): a start must pass one
    lcmMap,           // the characters a match can start with are known (the lead map)
    lcmAnchor,        // a literal at a fixed distance from the start: starts near it
};
using enum TRELeadCharMode;

// Which required literals are checked before the scan. Names and values are
// fixed, as above.
enum class TREPreMatchMode : std::uint8_t {
    pmNone,    // none
    pmTail,    // every match ends with a literal: none after its last occurrence
    pmExitst,  // every match contains a literal at no fixed distance
    pmBranch,  // every alternative contains a literal: one of them must occur
};
using enum TREPreMatchMode;

// A literal of the pattern as the prefilter found it: its folded text, its
// comparison options, and its distance in characters from the match start
// (-1: not fixed).
struct TRELiteralFact {
    const std::u16string* Text = nullptr;  // the code's text; not owned
    TRECompareOptions Options;
    int Offset = 0;
};

// What the prefilter knows about a pattern (prefilter.cpp gathers it).
struct TREStrategyFacts {
    bool Optimize = false;  // the optimisation level allows run-time strategies
    int LeadCount = 0;      // lead facts (codes every match starts with)
    // With one lead fact: that fact's literal, when it is one at offset 0.
    bool HasLeadLiteral = false;
    TRELiteralFact LeadLiteral;
    bool LeadIsWhole = false;  // ...and the pattern is that literal alone
    // lcmTextTop or lcmLineTop when the lead facts are all text or line
    // heads; lcmNone otherwise.
    TRELeadCharMode Heads = lcmNone;
    // A code every match's first character must pass, from the automaton's
    // entry (when there is no lead fact): one character long, reading
    // nothing but the text. Null when the entry tells none.
    const TRECode* FirstCode = nullptr;
    // With FirstCode: a word-boundary test every match passes at its start
    // (\b or \B before the first character), else null.
    const TRECode* FirstBoundary = nullptr;
    // The whole pattern is FirstCode repeated greedily (or possessively)
    // RunMin (at least 1) to RunMax times; RunMin 0: not so.
    int RunMin = 0;
    int RunMax = 0;
    // The inner literal: every match begins with a run of characters each
    // of which one of InnerCodes accepts (one character per code, reading
    // nothing but the text), then InnerLiteral. Empty: no such shape.
    std::vector<const TRECode*> InnerCodes;
    TRELiteralFact InnerLiteral;
    const TRECode* InnerFirst = nullptr;  // the run's first code, when it is mandatory
    // A literal every match's start comes right after (FindBehindLiteral,
    // leadassert.h); its Offset is minus its length.
    bool HasBehind = false;
    TRELiteralFact Behind;
    bool HasLeadMap = false;              // the lead map was collected
    const TRELeadMap* LeadMap = nullptr;  // the engine's; valid as long as the pattern
    // With two or more lead facts that are all literals at offset 0: those
    // literals (every match starts with one of them).
    std::vector<TRELiteralFact> LeadLiterals;
    bool HasTail = false;  // a literal every match ends with (GetTailCode)
    TRELiteralFact Tail;
    // The anchors (GetAnchorCode); AnchorsLiteral: every one is a literal.
    std::vector<TRELiteralFact> Anchors;
    bool AnchorsLiteral = true;
    bool AnchorsPerBranch = false;  // some anchor belongs to an alternative
    bool TailNarrowSafe = false;    // nothing looks beyond a match's end
    // The literal prefixes every match starts with (leadset.h); empty when
    // some match may start otherwise.
    TRELeadSet LeadSet;
};

// The required-literal test of a strategy (the pre-match mode).
class TRERequiredLiterals {
public:
    TREPreMatchMode Mode() const { return FMode; }
    // Makes the test the one of AMode over the literals.
    void Setup(TREPreMatchMode AMode, const std::vector<TRELiteralFact>& ALiterals,
               bool ANarrowSafe);
    // False when no match can start at or after P in E's region. Under pmTail
    // it may narrow the region's end to the last occurrence's end, saving the
    // old end in E.FSaveMatchEndP.
    bool Check(TREMatchEngine& E, PWideChar P);

private:
    static PWideChar FindLast(TREQuickSearch& ASearch, PWideChar ATop, PWideChar AEnd);

    TREPreMatchMode FMode = pmNone;
    TREQuickSearchCollection FSearchers;
    bool FNarrowSafe = false;
    // Whether the cached occurrences (FLast, FBranchLast) belong to E's
    // text and region; if not, they will from then on (the caller finds
    // them again).
    bool Known(const TREMatchEngine& E);

    // pmTail: the last occurrence in the region, found once per text and
    // region (every search of an ExecNext walk asks for it).
    std::uint64_t FTextGeneration = 0;
    PWideChar FRegionTop = nullptr;
    PWideChar FRegionEnd = nullptr;
    PWideChar FLast = nullptr;  // null: no occurrence
    // pmBranch: per literal, its last occurrence in the text and region
    // (null: none), found when a search first needs it: literals are asked
    // in order, and a later one only once the start has passed the last
    // occurrences of those before it. Searching each from the start instead
    // would search a literal missing from the rest of the text to its end
    // at every match.
    std::vector<PWideChar> FBranchLast;
    std::vector<bool> FBranchKnown;
    PWideChar FNarrowEnd = nullptr;  // the region's end to narrow to, or null
};

// One way of searching. Subclasses implement Scan.
class TREStrategy {
public:
    explicit TREStrategy(TRELeadCharMode AMode);
    virtual ~TREStrategy();
    TREStrategy(const TREStrategy&) = delete;
    TREStrategy& operator=(const TREStrategy&) = delete;

    // A short name for the probe.
    virtual const char* Name() const = 0;
    // Whether the scan leaps from one occurrence of a literal (or of a
    // literal set) to the next instead of testing start after start: such a
    // scan reads far fewer units than a DFA would.
    virtual bool LeapsByLiteral() const { return false; }
    TRELeadCharMode LeadMode() const { return FLeadMode; }
    TREPreMatchMode PreMatchMode() const { return FRequired.Mode(); }
    TRERequiredLiterals& Required() { return FRequired; }

    // The leftmost match at or after AStr in E's region; its bounds are then
    // in group 0. The region's end is the same afterwards.
    bool Search(TREMatchEngine& E, PWideChar AStr);

    // The lazy DFA (lazydfa.h) serves the scans that test starts one by
    // one (lead modes none, lead codes and lead map): "used", or why not.
    // Translates the pattern on first call.
    const std::string& DfaStatus(TREMatchEngine& E);
    // The DFA when it serves this strategy (made on first call), else null.
    TRELazyDFA* Dfa(TREMatchEngine& E);
    // Where the DFA does not take the pattern and an attempt may cost
    // without bound (back-references and conditions key the memo by the
    // captures, calls keep it from cutting), a relaxed DFA (lazydfa_nfa.h)
    // rejects, before any attempt, the rest of a text that holds no match:
    // "used", or why not. Made on first call.
    const std::string& RejecterStatus(TREMatchEngine& E);
    TRELazyDFA* Rejecter(TREMatchEngine& E);
    // The DFA that took over a search whose attempts cost too much (see
    // LateDfaAllows), once one did; else null.
    const TRELazyDFA* LateDfa() const { return FLateDfa.get(); }
    // For tests: the late DFA takes over at the first attempt of every
    // search it may serve (process-wide; off by default).
    static void SetLateDfaEager(bool AOn);

protected:
    // The start positions, each tried with Attempt.
    virtual bool Scan(TREMatchEngine& E, PWideChar AStr) = 0;

    // The driver's primitives (the engine's private members). An attempt
    // may be answered by the late DFA instead (see LateDfaAllows).
    bool Attempt(TREMatchEngine& E, PWideChar& P);
    // The next start after a failed attempt at P: one character on, or the
    // skip hint; false when there is none.
    static bool NextStart(TREMatchEngine& E, PWideChar& P);
    // The skip hint of the last attempt (null: none), cleared.
    static PWideChar TakeSkip(TREMatchEngine& E);
    static bool Committed(const TREMatchEngine& E);
    // One start Q of a run of candidate starts (a scan that walks back from
    // a literal tries each start of the run in turn). ANext becomes the
    // position after Q, or the skip hint when it lies beyond: the run is then
    // left. (*COMMIT) ends the whole search.
    enum class TRunStep : std::uint8_t { rsMatched, rsNext, rsLeaveRun, rsCommitted };
    TRunStep TryInRun(TREMatchEngine& E, PWideChar Q, PWideChar AEnd, PWideChar& ANext);
    static PWideChar RegionEnd(const TREMatchEngine& E);
    // Whether P passes one of the lead codes (lcmHasLead).
    static bool LeadTest(const TREMatchEngine& E, PWideChar P);
    // Whether a tracer follows the search's steps.
    static bool Traced(const TREMatchEngine& E);
    // Records AStart..AEnd as the match found without an attempt.
    static void ReportMatch(TREMatchEngine& E, PWideChar AStart, PWideChar AEnd);

private:
    // Runs the DFA from AStr; false when the scan must decide after all,
    // else AFound is the search's outcome.
    bool DfaSearch(TREMatchEngine& E, TRELazyDFA& ADfa, PWideChar AStr, bool& AFound);
    // Whether the DFA should serve this strategy's pattern: "" when it
    // should, else why not.
    std::string DfaChoice(TREMatchEngine& E) const;
    std::string RejecterChoice(TREMatchEngine& E);
    // Whether the attempt at P is to run. Where the DFA was "not needed",
    // the attempts of a search may still cost far more than the text they
    // pass (a straight pattern like [ab]*[cd] reads the rest of the run at
    // every start: quadratic); once they do, the DFA finds where the
    // leftmost match from P starts, and the attempts before it are answered
    // "no" without running (the scan is sent on to it by the skip hint).
    bool LateDfaAllows(TREMatchEngine& E, PWideChar P);
    void WatchAttempts(TREMatchEngine& E, PWideChar AStr);

    TRELeadCharMode FLeadMode;
    TRERequiredLiterals FRequired;
    // Made by the first search that may use it; null when not wanted.
    std::unique_ptr<TRELazyDFA> FDfa;
    bool FDfaDecided = false;
    std::string FDfaStatus;  // why no DFA is made (FDfa null)
    std::unique_ptr<TRELazyDFA> FRejecter;
    bool FRejecterDecided = false;
    std::string FRejecterStatus;  // why no rejecter is made (FRejecter null)
    // The late DFA, made the first time a search's attempts cost too much;
    // null when the DFA does not take the pattern.
    std::unique_ptr<TRELazyDFA> FLateDfa;
    bool FLateDecided = false;
    // The current search's watch: on while the late DFA may take over; the
    // work and start it began with; once the DFA answered, where the
    // leftmost match starts (FLateStart, null: no match in the region).
    bool FWatch = false;
    long long FWatchWork = 0;
    PWideChar FWatchFrom = nullptr;
    bool FLateKnown = false;
    PWideChar FLateStart = nullptr;
};

// The choice: the strategy and why it was taken.
struct TREStrategyChoice {
    std::unique_ptr<TREStrategy> Strategy;
    std::string Reason;
};

// Picks the strategy for a pattern with the facts AFacts; the one place
// where lead and pre-match modes are decided. The strategy may take the
// facts' lead set over (a prefix set keeps it).
TREStrategyChoice ChooseStrategy(TREStrategyFacts&& AFacts);

// The concrete strategies (strategy_scan.cpp).
std::unique_ptr<TREStrategy> NewEveryStartStrategy();
std::unique_ptr<TREStrategy> NewWholeLiteralStrategy(const TRELiteralFact& ALiteral);
// Starts up to AOffset characters before each occurrence of the literal
// (lcmFirstLiteral with offset 0, lcmAnchor).
std::unique_ptr<TREStrategy> NewLiteralStartStrategy(TRELeadCharMode AMode,
                                                     const TRELiteralFact& ALiteral, int AOffset);
std::unique_ptr<TREStrategy> NewTextTopStrategy();
std::unique_ptr<TREStrategy> NewLineTopStrategy();
std::unique_ptr<TREStrategy> NewLeadTestStrategy();
// Finds the inner literal first; attempts start in the run of characters
// that the inner codes accept before each occurrence, where the first of
// them accepts. AMode is the lead mode the facts give.
std::unique_ptr<TREStrategy> NewInnerLiteralStrategy(TRELeadCharMode AMode,
                                                     const TREStrategyFacts& AFacts);
// Starts whose first character passes ACode (lcmHasLead with one code) and
// where ABoundary, when not null, holds.
std::unique_ptr<TREStrategy> NewFirstCodeStrategy(const TRECode* ACode,
                                                  const TRECode* ABoundary = nullptr);
// The pattern is ACode repeated greedily AMin (at least 1) to AMax times:
// the matches read off the runs of characters it accepts (lcmSimple;
// strategy_run.cpp).
std::unique_ptr<TREStrategy> NewCodeRunStrategy(const TRECode* ACode, int AMin, int AMax);
// The lead map's test at every position; the positions whose first unit
// cannot pass are skipped by a unit scan where the map is small enough.
std::unique_ptr<TREStrategy> NewLeadMapStrategy(const TRELeadMap& AMap);
// Starts right after each occurrence of ALiteral, which every match's start
// comes right after (a look-behind's literal; lcmAnchor).
std::unique_ptr<TREStrategy> NewBehindLiteralStrategy(const TRELiteralFact& ALiteral);
// Starts where one of a few literals occurs (each found by its own literal
// search); AMode is the lead mode the facts give (lcmMap or lcmHasLead).
std::unique_ptr<TREStrategy> NewLiteralSetStrategy(TRELeadCharMode AMode,
                                                   const std::vector<TRELiteralFact>& ALiterals);
// The most literals NewLiteralSetStrategy takes.
inline constexpr int kMaxSetLiterals = 8;

// Whether Q is a start position of a scan that began at AFrom: the walk by
// NextChar visits every unit but the low half of a surrogate pair.
inline bool IsStart(PWideChar Q, PWideChar AFrom) {
    return Q == AFrom || !(IsLowSurrogate(Q[0]) && IsHighSurrogate(Q[-1]));
}
// Starts where a prefix of the lead set occurs, found by a vectorised
// multi-literal search (strategy_literal.cpp); the set has at most
// kMaxPrefixSet prefixes.
std::unique_ptr<TREStrategy> NewPrefixSetStrategy(TRELeadCharMode AMode, TRELeadSet ASet);
inline constexpr int kMaxPrefixSet = 64;
// Starts where a prefix of a large lead set occurs, found by an Aho-Corasick
// automaton; when the set is the whole pattern, the match without an attempt
// (lcmSimple, "word-trie-whole"). Null when the set spreads into too many
// words.
std::unique_ptr<TREStrategy> NewWordTrieStrategy(TRELeadCharMode AMode, const TRELeadSet& ASet);

}  // namespace matchwright::engine
