// The searches behind the debugger and the no-match report: the engine's
// tracer (tracing.h) watches a search of the live search's pattern, options
// and text, on a worker thread like every search of the window. Plain
// functions of their inputs; neither touches a widget.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "enginemessages.h"
#include "livesearch.h"
#include "tracing.h"

namespace matchwright::app {

// The debugger keeps at most this many steps of one search.
inline constexpr std::size_t kTraceCap = 200000;

// One attempt of a traced search: the steps from its teStart to its teMatch
// or teFail (or to the cap).
struct TTraceAttempt {
    int Start = 0;          // text position the attempt began at
    std::size_t First = 0;  // index of its teStart in TTraceRecord::Steps
    std::size_t Count = 0;  // its steps, the start and end events included
    bool Matched = false;
};

struct TTraceRecord {
    std::vector<engine::TRETraceStep> Steps;
    std::vector<TTraceAttempt> Attempts;
    bool Capped = false;   // the search went on past kTraceCap steps
    bool Stopped = false;  // cancelled by the window
    TEngineMessage Error;  // the engine's message for a compile or run-time error
    engine::TREStepCounts Counts;
};

// Traces the first search of ARequest over its text from position AFrom
// (0-based): every attempt up to the first match, or all of them when
// nothing matches, keeping at most ACap steps. Never raises.
TTraceRecord RecordTrace(const TSearchRequest& ARequest, int AFrom,
                         const std::atomic<bool>& ACancel, std::size_t ACap = kTraceCap);

// How far a search that found nothing got.
struct TNoMatchReport {
    bool Matched = false;  // the pattern does match: nothing to report
    bool Stopped = false;
    TEngineMessage Error;
    int AttemptStart = -1;  // the first attempt that got furthest
    int Furthest = -1;      // the furthest text position any step was tried at
    // The construct tried there (its pattern span), -1 when none.
    int PatternStart = -1;
    int PatternEnd = -1;
};

// Runs the whole search of ARequest with a tracer that keeps only the
// furthest position reached and what was tried there. Never raises.
TNoMatchReport FindFurthest(const TSearchRequest& ARequest, const std::atomic<bool>& ACancel);

}  // namespace matchwright::app
