// Sample tests of the Samples pane as plain data and one function that
// judges them, run on the pane's worker: each sample line must match the
// pattern (optionally with a given first match) or must not match it.
//
// A sample whose search runs away must not hold the others up: each search
// has a time limit, after which it is stopped and reported as an error. A
// watchdog thread sets the engine's cancel flag when the limit passes or
// when the worker cancels the whole run.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "enginemessages.h"
#include "velregexpbase.h"

namespace matchwright::app {

// How long one sample's search may run.
inline constexpr int kSampleTimeLimitMs = 2000;

struct TSample {
    std::u16string Text;
    bool MustMatch = true;
    // With MustMatch, the text the first match must have; empty: any match.
    std::u16string Expected;

    bool operator==(const TSample&) const = default;
};

enum class TSampleVerdict { svPending, svPass, svFail, svError };
using enum TSampleVerdict;

struct TSampleOutcome {
    TSampleVerdict Verdict = svPending;
    bool Matched = false;
    std::u16string Found;  // the first match's text when Matched
    // For svError: the engine's message, or, with TimedOutMs, that the
    // search ran past its time limit of that many milliseconds.
    TEngineMessage Error;
    int TimedOutMs = 0;
    // For a sample that must match and does not: how far the search got.
    int Furthest = -1;      // the furthest text position an attempt reached, -1 for none
    std::u16string Trying;  // the construct of the pattern it was trying there
};

// The verdict of every sample against APattern with AOptions, in order. A
// compile error makes every sample an error with the engine's message. When
// ACancel is set the samples not yet judged stay svPending. Never raises.
std::vector<TSampleOutcome> EvaluateSamples(const std::u16string& APattern,
                                            engine::TREOptions AOptions,
                                            const std::vector<TSample>& ASamples,
                                            const std::atomic<bool>& ACancel,
                                            int ATimeLimitMs = kSampleTimeLimitMs);

}  // namespace matchwright::app
