// The searches the window runs on its worker threads, as plain functions of
// their inputs: the live search, which lists every match of the whole text
// (up to a cap), and the Match button's search, which answers a TMatch that
// NextMatch can continue. Both build an engine object of their own and hand
// it the worker's cancel flag; neither touches a widget.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "enginemessages.h"
#include "velregularexpressions.h"

namespace matchwright::app {

// The live search stops collecting here and says so; this keeps the list and
// the highlighting responsive on texts with millions of matches. It goes on
// counting the matches after the cap for as long as kCountBudgetMs allows.
inline constexpr int kMatchCap = 10000;
inline constexpr int kCountBudgetMs = 1500;
// And here, for patterns with thousands of groups: the spans of all matches
// kept (32 MB).
inline constexpr std::size_t kSpanCap = 4000000;

struct TSearchRequest {
    std::u16string Pattern;
    engine::TREOptions Options;
    facade::TSharedText Text;  // never null
};

// One group of one match, 0-based; Start is -1 for a group that did not
// take part (an empty capture has a Start and Length 0).
struct TSpan {
    int Start = -1;
    int Length = 0;
    bool Took() const { return Start >= 0; }
    int End() const { return Start + Length; }
};

struct TLiveResult {
    enum class TOutcome { Done, CompileError, RuntimeError, Stopped };
    TOutcome Outcome = TOutcome::Done;
    facade::TSharedText Text;
    int GroupCount = 0;                      // capturing groups, group 0 not counted
    std::vector<std::u16string> GroupNames;  // GroupCount + 1 entries
    // Match m's group g is Spans[m * (GroupCount + 1) + g].
    std::vector<TSpan> Spans;
    bool Capped = false;  // stopped at kMatchCap matches or kSpanCap spans
    // Every match of the text when Capped: counted on after the cap, and
    // only a lower bound when the count ran out of time (TotalIsAtLeast).
    long long Total = 0;
    bool TotalIsAtLeast = false;
    double Milliseconds = 0;  // compiling and searching
    std::u16string Message;   // the engine's message for an error
    TEngineMessage Error;     // the same, to show in the interface's language
    int ErrorIndex = -1;      // for a compile error: the offending character
    // What the engine did for these matches: steps, backtracks, memo hits.
    engine::TREStepCounts Counts;

    int MatchCount() const { return static_cast<int>(Spans.size()) / (GroupCount + 1); }
    const TSpan& Group(int AMatch, int AGroup) const {
        return Spans[static_cast<std::size_t>(AMatch) * static_cast<std::size_t>(GroupCount + 1) +
                     static_cast<std::size_t>(AGroup)];
    }
    // The number of the match that contains position APos (0-based), or the
    // empty match at it; -1 for none.
    int MatchAt(int APos) const;
    // The first match that ends after APos (or is empty at it): where a
    // range starting at APos begins in the list.
    int FirstMatchFrom(int APos) const;
};

// Every match of the request's text, at most kMatchCap. Never raises: errors
// and a stop become the outcome, with the matches found before them.
std::shared_ptr<const TLiveResult> RunLiveSearch(const TSearchRequest& ARequest,
                                                 const std::atomic<bool>& ACancel);
// The matches of the request's text that begin in [AFrom, ATo), found by a
// search that starts at AFrom: what the highlighter shows of a text whose
// list stopped at the cap before that range. At most kMatchCap; errors give
// an empty list.
std::shared_ptr<const TLiveResult> RunRangeSearch(const TSearchRequest& ARequest, int AFrom,
                                                  int ATo, const std::atomic<bool>& ACancel);

// What the Match and NextMatch buttons' searches answer.
struct TButtonResult {
    facade::TMatch Match;
    std::exception_ptr Error;  // null on success
    bool Stopped = false;      // the error is the engine's report of a cancel
};

// The first match of the request, on a new engine object that watches
// ACancel for as long as it lives (NextMatch uses it again), so ACancel must
// outlive every TMatch made from it.
TButtonResult RunFirstMatch(const TSearchRequest& ARequest, const std::atomic<bool>& ACancel);
// AMatch's engine object watches the flag RunFirstMatch gave it; ACancel
// must be that flag.
TButtonResult RunNextMatch(const facade::TMatch& AMatch, const std::atomic<bool>& ACancel);

// True when AError is a compile error.
bool IsCompileError(std::exception_ptr AError);

}  // namespace matchwright::app
