// The choice of a search strategy (ChooseStrategy), the required-literal test
// (TRERequiredLiterals) and what every strategy shares (TREStrategy::Search);
// see strategy.h.
#include "strategy.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <functional>

#include "groups.h"
#include "lazydfa.h"
#include "matcher.h"
#include "scan.h"
#include "utf16.h"
#include "velregexp.h"

namespace matchwright::engine {

// ---------------------------------------------------------------------------
// The choice

namespace {

// A literal of two or more units, or one whose unit ranks at most this
// (scan.h's UnitRank), is rare enough to lead a scan ahead of a lead map or
// a first code.
constexpr int kRareRank = 100;

// The rank of the literal's rarest unit, case variants counted at their most
// common.
int Rarity(const TRELiteralFact& ALiteral) {
    int best = 255;
    for (char16_t u : *ALiteral.Text) {
        int rank = 0;
        if (ALiteral.Options.Empty())
            rank = UnitRank(u);
        else
            for (char16_t v : FoldVariantsView(u, ALiteral.Options))
                rank = std::max(rank, UnitRank(v));
        best = std::min(best, rank);
    }
    return best;
}

// Said of a lead set whose prefixes carry zero-width tests.
constexpr const char* kTestedReason =
    "; a word boundary (or another zero-width test) before or after a prefix is tested where it "
    "occurs, and a prefix that fails it hides no later alternative";

// The strategy for the pattern's leading codes alone, with its lead mode,
// made only when ChooseStrategy keeps it: a lead map or a prefix set costs
// a copy of the facts, wasted when a literal strategy takes the lead.
struct TLeadPlan {
    TLeadPlan(TRELeadCharMode AMode, std::string AReason,
              std::function<std::unique_ptr<TREStrategy>()> AMake,
              std::unique_ptr<TREStrategy> AMade = nullptr)
        : Mode(AMode), Reason(std::move(AReason)), Make(std::move(AMake)), Made(std::move(AMade)) {}

    TRELeadCharMode Mode;  // what the strategy's LeadMode will answer
    std::string Reason;
    std::function<std::unique_ptr<TREStrategy>()> Make;  // null when Made holds it
    std::unique_ptr<TREStrategy> Made;                   // made already (a word trie)

    TREStrategyChoice Choice() {
        TREStrategyChoice choice{Made != nullptr ? std::move(Made) : Make(), std::move(Reason)};
        assert(choice.Strategy->LeadMode() == Mode);
        return choice;
    }
};

TLeadPlan ChooseLead(TREStrategyFacts& AFacts) {
    TREStrategyFacts* facts = &AFacts;
    if (AFacts.HasLeadLiteral) {
        // Under case folding the variants of the first units, looked up
        // together, find far fewer candidates than the rarest unit alone.
        if (AFacts.LeadIsWhole && AFacts.LeadSet.Whole && AFacts.LeadSet.Prefixes.size() == 1)
            return {lcmSimple,
                    "the pattern is one case-folded literal: a vectorised search for its case "
                    "variants finds every match",
                    [facts] { return NewPrefixSetStrategy(lcmSimple, std::move(facts->LeadSet)); }};
        if (AFacts.LeadIsWhole)
            return {lcmSimple, "the pattern is one literal: a literal search finds every match",
                    [facts] { return NewWholeLiteralStrategy(facts->LeadLiteral); }};
        return {
            lcmFirstLiteral, "every match starts with one literal: attempts start where it occurs",
            [facts] { return NewLiteralStartStrategy(lcmFirstLiteral, facts->LeadLiteral, 0); }};
    }
    if (AFacts.RunMin > 0)
        return {
            lcmSimple,
            "the pattern is one greedy repetition of a one-character code: the runs of "
            "characters it accepts are the matches",
            [facts] { return NewCodeRunStrategy(facts->FirstCode, facts->RunMin, facts->RunMax); }};
    if (AFacts.Heads == lcmLineTop)
        return {lcmLineTop, "every match starts at a line start",
                [] { return NewLineTopStrategy(); }};
    if (AFacts.Heads == lcmTextTop)
        return {lcmTextTop, "every match starts at the region's start: one attempt",
                [] { return NewTextTopStrategy(); }};
    const TRELeadCharMode mode = AFacts.HasLeadMap ? lcmMap : lcmHasLead;
    const TRELeadSet& set = AFacts.LeadSet;
    if (set.Prefixes.size() > static_cast<std::size_t>(kMaxPrefixSet)) {
        if (auto trie = NewWordTrieStrategy(mode, set)) {
            const TRELeadCharMode trieMode = trie->LeadMode();
            std::string reason =
                trieMode == lcmSimple
                    ? "the pattern is an alternation of many literals: an Aho-Corasick "
                      "automaton finds the leftmost one and the first alternative there"
                    : "every match starts with one of many literal prefixes: attempts start "
                      "where an Aho-Corasick automaton finds one";
            if (set.Tested) reason += kTestedReason;
            return {trieMode, std::move(reason), nullptr, std::move(trie)};
        }
    } else if (!set.Prefixes.empty() &&
               std::any_of(set.Prefixes.begin(), set.Prefixes.end(),
                           [](const TRELeadPrefix& p) { return p.Length >= 2 || p.Whole; })) {
        // (Prefixes of one unit that need an attempt each tell no more than
        // the lead map.)
        std::string reason =
            "every match starts with one of a few literal prefixes (classes and case variants "
            "spread into their units): attempts start where a vectorised multi-literal search "
            "finds one";
        if (std::any_of(set.Prefixes.begin(), set.Prefixes.end(),
                        [](const TRELeadPrefix& p) { return p.Whole; }))
            reason += "; where the first prefix there is a whole alternative, it is the match";
        if (set.Tested) reason += kTestedReason;
        return {mode, std::move(reason),
                [facts, mode] { return NewPrefixSetStrategy(mode, std::move(facts->LeadSet)); }};
    }
    if (AFacts.LeadLiterals.size() >= 2 &&
        AFacts.LeadLiterals.size() <= static_cast<std::size_t>(kMaxSetLiterals) &&
        (AFacts.HasLeadMap || AFacts.LeadCount >= 2))
        return {mode,
                "every match starts with one of a few literals: attempts start where one occurs",
                [facts, mode] { return NewLiteralSetStrategy(mode, facts->LeadLiterals); }};
    if (AFacts.HasLeadMap)
        return {lcmMap, "the characters a match can start with are known",
                [facts] { return NewLeadMapStrategy(*facts->LeadMap); }};
    if (AFacts.LeadCount >= 2)
        return {lcmHasLead, "every match starts with one of several lead codes",
                [] { return NewLeadTestStrategy(); }};
    if (AFacts.FirstCode != nullptr)
        return {lcmHasLead,
                "every match's first character passes one code: attempts start where it does",
                [facts] { return NewFirstCodeStrategy(facts->FirstCode, facts->FirstBoundary); }};
    return {lcmNone, "no lead fact: every start is tried", [] { return NewEveryStartStrategy(); }};
}

}  // namespace

TREStrategyChoice ChooseStrategy(TREStrategyFacts&& AFacts) {
    if (!AFacts.Optimize)
        return {NewEveryStartStrategy(), "run-time optimisation off: every start is tried"};
    TLeadPlan plan = ChooseLead(AFacts);
    const TRELeadCharMode mode = plan.Mode;
    // A literal or head lead finds starts well enough; the required
    // literals help the weaker scans only, but a literal-led pattern whose
    // end literal is missing from the rest of the text is rejected at once,
    // without an attempt ((x+x+)+y). Under a tracer its attempts still run
    // (Search): the trainer's no-match report reads how far a search got
    // off the attempts of such everyday patterns as ab+c.
    if (mode != lcmNone && mode != lcmHasLead && mode != lcmMap) {
        TREStrategyChoice lead = plan.Choice();
        if (mode == lcmFirstLiteral && AFacts.HasTail && AFacts.Tail.Offset < 0) {
            lead.Strategy->Required().Setup(pmTail, {AFacts.Tail}, AFacts.TailNarrowSafe);
            lead.Reason += "; every match ends with a literal: no start after its last occurrence";
        }
        return lead;
    }
    // A look-behind's literal just before every start, or a literal after a
    // run of one-character codes, leads the scan when nothing else tells
    // starts, or when it is rare: a common one (the full stop of a sentence)
    // costs a walk back over every run for little.
    const auto leads = [&](const TRELiteralFact& ALiteral) {
        return mode == lcmNone || ALiteral.Text->size() >= 2 || Rarity(ALiteral) <= kRareRank;
    };
    TREStrategyChoice lead;  // null: the plan's
    if (AFacts.HasBehind && leads(AFacts.Behind))
        lead = {NewBehindLiteralStrategy(AFacts.Behind),
                "every match starts right after the literal a look-behind ends with: attempts "
                "start after each occurrence"};
    else if (!AFacts.InnerCodes.empty() && leads(AFacts.InnerLiteral))
        lead = {NewInnerLiteralStrategy(mode, AFacts),
                "every match is a run of characters some codes accept, then a literal: "
                "attempts start in the run before each occurrence"};

    // A literal every match ends with: at a fixed distance from the start it
    // is the better anchor for the scan; otherwise no match lies after its
    // last occurrence.
    TREPreMatchMode pre = pmNone;
    std::vector<TRELiteralFact> required;
    const char* reason = "";
    if (AFacts.HasTail) {
        if (AFacts.Tail.Offset >= 0)
            return {NewLiteralStartStrategy(lcmAnchor, AFacts.Tail, AFacts.Tail.Offset),
                    "every match ends with a literal at a fixed distance from its start: "
                    "attempts start that far before each occurrence"};
        pre = pmTail;
        required = {AFacts.Tail};
        reason = "every match ends with a literal: no start after its last occurrence";
    }
    // The literals every match contains.
    if (AFacts.Anchors.size() >= 2) {
        if (!AFacts.AnchorsLiteral) {
            pre = pmNone;
            required.clear();
        } else if (AFacts.AnchorsPerBranch) {
            pre = pmBranch;
            required = AFacts.Anchors;
            reason = "every alternative contains a literal: one of them must occur";
        }
    } else if (AFacts.Anchors.size() == 1 && AFacts.AnchorsLiteral) {
        const TRELiteralFact& anchor = AFacts.Anchors[0];
        if (pre == pmNone || (pre == pmTail && anchor.Offset >= 0)) {
            if (anchor.Offset >= 0)
                return {NewLiteralStartStrategy(lcmAnchor, anchor, anchor.Offset),
                        "every match contains a literal at a fixed distance from its start: "
                        "attempts start that far before each occurrence"};
            pre = pmExitst;
            required = {anchor};
            reason = "every match contains a literal: none can start after its last occurrence";
        }
    }
    if (lead.Strategy == nullptr) lead = plan.Choice();
    lead.Strategy->Required().Setup(pre, required, AFacts.TailNarrowSafe);
    if (pre != pmNone) lead.Reason += std::string("; ") + reason;
    return lead;
}

// ---------------------------------------------------------------------------
// The required literals

void TRERequiredLiterals::Setup(TREPreMatchMode AMode, const std::vector<TRELiteralFact>& ALiterals,
                                bool ANarrowSafe) {
    FMode = AMode;
    FNarrowSafe = ANarrowSafe;
    FSearchers.Clear();
    FTextGeneration = 0;
    FRegionTop = FRegionEnd = FLast = FNarrowEnd = nullptr;
    FBranchLast.assign(AMode == pmBranch ? ALiterals.size() : 0, nullptr);
    FBranchKnown.assign(FBranchLast.size(), false);
    if (AMode == pmNone) return;
    for (const TRELiteralFact& literal : ALiterals) {
        auto search = std::make_unique<TREQuickSearch>();
        search->SetFindText(*literal.Text);
        search->SetOptions(literal.Options);
        search->Compile();
        FSearchers.Add(std::move(search));
    }
}

// The last occurrence in ATop..AEnd. Walking every occurrence from the top
// costs a call per occurrence (a common tail such as a full stop occurs
// thousands of times); windows growing back from the end find the last one
// after a few. An occurrence's test reads only the text from its start on,
// so the last one found in a window is the last in the region.
PWideChar TRERequiredLiterals::FindLast(TREQuickSearch& ASearch, PWideChar ATop, PWideChar AEnd) {
    std::ptrdiff_t window = 256;
    while (true) {
        const PWideChar from = AEnd - ATop > window ? AEnd - window : ATop;
        PWideChar last = nullptr;
        if (ASearch.Exec(from, static_cast<int>(AEnd - from)))
            for (last = ASearch.MatchP(); ASearch.ExecNext();) last = ASearch.MatchP();
        if (last != nullptr || from == ATop) return last;
        window *= 4;
    }
}

bool TRERequiredLiterals::Known(const TREMatchEngine& E) {
    const TVelRegExp& re = *E.FRegExp;
    if (FTextGeneration == re.FTextGeneration && FRegionTop == re.FMatchTopP &&
        FRegionEnd == re.FMatchEndP)
        return true;
    FTextGeneration = re.FTextGeneration;
    FRegionTop = re.FMatchTopP;
    FRegionEnd = re.FMatchEndP;
    return false;
}

bool TRERequiredLiterals::Check(TREMatchEngine& E, PWideChar P) {
    TVelRegExp& re = *E.FRegExp;
    const PWideChar end = re.FMatchEndP;
    const int available = static_cast<int>(end - P);
    switch (FMode) {
        case pmNone: return true;
        case pmTail: {
            if (!Known(E)) {
                TREQuickSearch& search = *FSearchers.Items(0);
                FLast = FindLast(search, re.FMatchTopP, end);
                // Every match ends with the tail, so none ends after its last
                // occurrence. Narrowing the range is only safe where nothing
                // looks beyond the match and the tail's length is its own.
                FNarrowEnd = nullptr;
                if (FLast != nullptr && FNarrowSafe && !search.Options().Contains(coIgnoreWidth) &&
                    FLast + search.FPatternLen < end)
                    FNarrowEnd = FLast + search.FPatternLen;
            }
            // Some occurrence lies in P..end exactly when the last one does.
            if (FLast == nullptr || FLast < P) return false;
            if (FNarrowEnd != nullptr) {
                E.FSaveMatchEndP = end;
                re.FMatchEndP = FNarrowEnd;
            }
            return true;
        }
        case pmExitst: return FSearchers.Items(0)->Exec(P, available);
        case pmBranch:
            if (!Known(E)) std::fill(FBranchKnown.begin(), FBranchKnown.end(), false);
            for (int i = 0; i < FSearchers.Count(); ++i) {
                const auto k = static_cast<std::size_t>(i);
                if (!FBranchKnown[k]) {
                    FBranchLast[k] = FindLast(*FSearchers.Items(i), re.FMatchTopP, end);
                    FBranchKnown[k] = true;
                }
                // Some occurrence lies in P..end exactly when the last one does.
                if (FBranchLast[k] != nullptr && FBranchLast[k] >= P) return true;
            }
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// What every strategy shares

namespace {
std::atomic<bool> gLateDfaEager{false};
}  // namespace

void TREStrategy::SetLateDfaEager(bool AOn) {
    gLateDfaEager = AOn;
}

TREStrategy::TREStrategy(TRELeadCharMode AMode) : FLeadMode(AMode) {}

TREStrategy::~TREStrategy() = default;

const std::string& TREStrategy::DfaStatus(TREMatchEngine& E) {
    Dfa(E);
    return FDfa != nullptr ? FDfa->Status() : FDfaStatus;
}

TRELazyDFA* TREStrategy::Dfa(TREMatchEngine& E) {
    if (FDfa == nullptr && !FDfaDecided) {
        FDfaDecided = true;
        FDfaStatus = DfaChoice(E);
        if (FDfaStatus.empty()) FDfa = std::make_unique<TRELazyDFA>(*E.FRegExp);
        // Left out for its cost alone, the DFA may still take over a search
        // whose attempts cost too much (LateDfaAllows); otherwise never.
        FLateDecided = !FDfaStatus.starts_with("not needed");
    }
    return FDfa != nullptr && FDfa->Usable() ? FDfa.get() : nullptr;
}

std::string TREStrategy::DfaChoice(TREMatchEngine& E) const {
    const TOptimizeKind kind = E.FRegExp->FOptimizeKind;
    if (kind != opRuntimeOnly && kind != opBoth) return "not used: run-time optimisation off";
    if (TRELazyDFA::ServeEverything()) return "";
    // The DFA reads every unit; a scan that leaps to the occurrences of a
    // literal reads far fewer, and straight patterns fail their attempts
    // cheaply. The DFA pays where attempts may cost much: the nested
    // unbounded repetitions, whatever the scan, even for one attempt (the
    // memo keeps it linear, but at a cost per unit many times the DFA's),
    // and the patterns with choices under the scans that test start after
    // start.
    const TREDfaShape shape = AnalyseDfaShape(*E.FRegExp);
    if (shape.NestedUnbounded) return "";
    // No attempt, or one: nothing else for a DFA to save.
    if (FLeadMode == lcmSimple || FLeadMode == lcmTextTop || FLeadMode == lcmLineTop)
        return "not needed: the strategy makes at most one attempt per search";
    if (LeapsByLiteral()) return "not needed: the strategy finds starts by a literal";
    if (shape.Straight) return "not needed: the pattern offers no choice to backtrack into";
    return "";
}

const std::string& TREStrategy::RejecterStatus(TREMatchEngine& E) {
    Rejecter(E);
    return FRejecter != nullptr ? FRejecter->Status() : FRejecterStatus;
}

TRELazyDFA* TREStrategy::Rejecter(TREMatchEngine& E) {
    if (FRejecter == nullptr && !FRejecterDecided) {
        FRejecterDecided = true;
        FRejecterStatus = RejecterChoice(E);
        if (FRejecterStatus.empty())
            FRejecter = std::make_unique<TRELazyDFA>(*E.FRegExp, TRELazyDFA::TKind::dkRelaxed);
    }
    return FRejecter != nullptr && FRejecter->Usable() ? FRejecter.get() : nullptr;
}

std::string TREStrategy::RejecterChoice(TREMatchEngine& E) {
    const TOptimizeKind kind = E.FRegExp->FOptimizeKind;
    if (kind != opRuntimeOnly && kind != opBoth) return "not used: run-time optimisation off";
    if (Dfa(E) != nullptr) return "not needed: the DFA serves the pattern";
    if (TRELazyDFA::ServeEverything()) return "";
    // Elsewhere the memo keeps every search linear, and the attempts pay
    // for themselves.
    if (!E.FMemoCaptures && !E.FHasGoSub) return "not needed: the memo keeps the search linear";
    return "";
}

bool TREStrategy::DfaSearch(TREMatchEngine& E, TRELazyDFA& ADfa, PWideChar AStr, bool& AFound) {
    PWideChar start = nullptr;
    PWideChar end = nullptr;
    switch (ADfa.Find(AStr, RegionEnd(E), start, end)) {
        case TRELazyDFA::TResult::drNoMatch: AFound = false; return true;
        case TRELazyDFA::TResult::drGaveUp: return false;
        case TRELazyDFA::TResult::drMatch: break;
    }
    // Without groups the bounds are the whole answer; with them one attempt
    // at the start fills the captures, and it finds the same match.
    if (E.FGroups->Count() <= 1) {
        ReportMatch(E, start, end);
        AFound = true;
        return true;
    }
    PWideChar p = start;
    // Never false, and never another end: the DFA and the backtracker would
    // disagree. Should it happen, the scan still gives the right answer.
    if (!Attempt(E, p)) return false;
    assert(E.FGroups->Items(0).Capture().Current().FEndP == end);
    AFound = true;
    return true;
}

bool TREStrategy::Search(TREMatchEngine& E, PWideChar AStr) {
    TVelRegExp& re = *E.FRegExp;
    if (re.FMinMatchLength > 0 && re.FMatchEndP - AStr < re.FMinMatchLength) return false;
    // The range end narrowed by the tail test is put back on every way out.
    struct TRestoreEnd {
        TREMatchEngine& E;
        ~TRestoreEnd() {
            if (E.FSaveMatchEndP != nullptr) {
                E.FRegExp->FMatchEndP = E.FSaveMatchEndP;
                E.FSaveMatchEndP = nullptr;
            }
        }
    } restoreEnd{E};
    E.FSaveMatchEndP = nullptr;
    FWatch = false;
    const bool traced = E.FRegExp->FTracer != nullptr;
    if (FRequired.Mode() != pmNone && !(traced && FLeadMode == lcmFirstLiteral) &&
        !FRequired.Check(E, AStr))
        return false;
    // The debugger must see the backtracker's steps: no DFA under a tracer.
    if (E.FRegExp->FTracer == nullptr) {
        if (TRELazyDFA* dfa = Dfa(E)) {
            bool found = false;
            if (DfaSearch(E, *dfa, AStr, found)) return found;
        } else if (TRELazyDFA* rejecter = Rejecter(E)) {
            if (rejecter->Rejects(AStr, RegionEnd(E))) return false;
        } else if (!(FLateDecided && FLateDfa == nullptr)) {
            FWatch = true;
            FWatchWork = E.Work();
            FWatchFrom = AStr;
            FLateKnown = false;
        }
    }
    return Scan(E, AStr);
}

bool TREStrategy::LateDfaAllows(TREMatchEngine& E, PWideChar P) {
    if (!FLateKnown) {
        // The attempts pay as long as their work stays within a few steps
        // per unit passed, as the deferred memo counts it.
        const long long work = E.Work() - FWatchWork;
        if (work < TREMatchEngine::kMemoWorkPerUnit * (P - FWatchFrom) +
                       TREMatchEngine::kMemoSearchBudget &&
            !gLateDfaEager.load(std::memory_order_relaxed))
            return true;
        if (!FLateDecided) {
            FLateDecided = true;
            FLateDfa = std::make_unique<TRELazyDFA>(*E.FRegExp);
            if (!FLateDfa->Usable()) FLateDfa.reset();
        }
        PWideChar start = nullptr;
        PWideChar end = nullptr;
        const TRELazyDFA::TResult found = FLateDfa != nullptr
                                              ? FLateDfa->Find(P, RegionEnd(E), start, end)
                                              : TRELazyDFA::TResult::drGaveUp;
        if (found == TRELazyDFA::TResult::drGaveUp) {
            FWatch = false;
            return true;
        }
        FLateKnown = true;
        FLateStart = found == TRELazyDFA::TResult::drMatch ? start : nullptr;
    }
    if (P == FLateStart) return true;
    if (FLateStart == nullptr || P < FLateStart) {
        // No match starts before FLateStart (none at all when null): the
        // scan goes on from there.
        E.FSkipP = FLateStart != nullptr ? FLateStart : RegionEnd(E);
        return false;
    }
    // Past the DFA's start: the attempt there failed, which it never
    // should; the attempts decide from here.
    FWatch = false;
    return true;
}

bool TREStrategy::Attempt(TREMatchEngine& E, PWideChar& P) {
    if (FWatch && !LateDfaAllows(E, P)) return false;
    return E.TryMatch(P);
}

bool TREStrategy::NextStart(TREMatchEngine& E, PWideChar& P) {
    return E.SkipStep(P);
}

PWideChar TREStrategy::TakeSkip(TREMatchEngine& E) {
    const PWideChar skip = E.FSkipP;
    E.FSkipP = nullptr;
    return skip;
}

bool TREStrategy::Committed(const TREMatchEngine& E) {
    return E.FCommitted;
}

TREStrategy::TRunStep TREStrategy::TryInRun(TREMatchEngine& E, PWideChar Q, PWideChar AEnd,
                                            PWideChar& ANext) {
    PWideChar at = Q;
    if (Attempt(E, at)) return TRunStep::rsMatched;
    ANext = NextChar(Q, AEnd);
    const PWideChar skip = TakeSkip(E);
    if (skip == nullptr || skip <= Q) return TRunStep::rsNext;
    if (Committed(E)) return TRunStep::rsCommitted;
    ANext = std::max(ANext, skip);
    return TRunStep::rsLeaveRun;
}

PWideChar TREStrategy::RegionEnd(const TREMatchEngine& E) {
    return E.FRegExp->FMatchEndP;
}

bool TREStrategy::Traced(const TREMatchEngine& E) {
    return E.FRegExp->FTracer != nullptr;
}

bool TREStrategy::LeadTest(const TREMatchEngine& E, PWideChar P) {
    return E.IsLeadMatch(P);
}

void TREStrategy::ReportMatch(TREMatchEngine& E, PWideChar AStart, PWideChar AEnd) {
    // As an attempt at AStart would leave it: ExecNext moves on from there.
    E.FRegExp->FStartMatch = static_cast<int>(AStart - E.FRegExp->FTextTopP) + 1;
    E.FGroups->ClearCaptures();
    TRECapture& whole = E.FGroups->Items(0).Capture().Current();
    whole.Open(AStart);
    whole.Close(AEnd);
}

}  // namespace matchwright::engine
