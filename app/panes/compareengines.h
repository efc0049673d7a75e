// The Compare pane's logic as plain functions of their inputs: the live
// pattern, options and text run through the other engines people use a
// pattern in (PCRE2 through QRegularExpression, ICU's RegexMatcher and
// std::wregex with the ECMAScript grammar), their matches lined up by
// position beside this engine's, and the first place where they differ.
// The likely causes of a difference are in comparecauses.h.
//
// Each peer engine runs under limits of its own, so that a runaway there
// ends as a reported limit and never as a frozen window:
// - PCRE2: its match limit per search (QRegularExpression keeps PCRE2's
//   default), a wall-clock check between matches and a cap on the matches;
// - ICU: RegexMatcher's time limit (in its own steps) and stack limit, and a
//   match callback that stops it at the wall-clock limit or a cancel;
// - std::regex: no limit of its own, and it recurses per character. It
//   gets at most TPeerLimits::StdTextCap code points of the text, runs on a
//   thread with a big stack, and searches through a counting iterator that stops it (by an
//   exception the executor unwinds through) after a step budget, at the
//   wall-clock limit or on a cancel.
// std::wregex works on std::wstring: wchar_t is 32 bits here, so one
// element is one code point (a lone surrogate stays one element); positions
// are converted back to UTF-16 units for display.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "livesearch.h"
#include "velregexpbase.h"

namespace matchwright::app {

// The engines of the pane, in the order of its columns.
enum class TPeerEngine : std::uint8_t { peThis, pePcre2, peIcu, peStd };
using enum TPeerEngine;
inline constexpr int kPeerCount = 4;
inline constexpr std::array<TPeerEngine, kPeerCount> kPeerEngines = {peThis, pePcre2, peIcu, peStd};

struct TCompareCause;  // comparecauses.h

// Limits of a peer engine's run.
struct TPeerLimits {
    int TimeLimitMs = 2000;  // wall clock, per engine
    int MatchCap = 1000;     // matches kept
    // Code points std::regex is given: its recursion takes some kilobytes of
    // stack per character (more in instrumented builds), and an exception
    // that stops it unwinds all of it.
    int StdTextCap = 5000;
    long long StdStepBudget = 50000000;  // iterator steps of std::regex
    int IcuTimeLimit = 3000;             // RegexMatcher::setTimeLimit, ICU's own steps
    int IcuStackBytes = 8 << 20;         // RegexMatcher::setStackLimit
};

enum class TPeerOutcome : std::uint8_t {
    poDone,          // every match found (or MatchCap of them)
    poCompileError,  // the engine refused the pattern; Message is its own text
    poTimeLimit,     // stopped at the wall-clock limit
    poStepLimit,     // stopped at its own step, match or stack limit
    poRuntimeError,  // another error of the engine while matching
    poCancelled,     // the run was cancelled
};
using enum TPeerOutcome;

// One engine's answer for the pane: its whole matches, how its run ended,
// and what it could not be given (options, the whole text).
struct TPeerRun {
    TPeerEngine Engine = peThis;
    TPeerOutcome Outcome = poDone;
    std::vector<TSpan> Matches;  // whole matches, in UTF-16 units of the text
    bool Capped = false;         // Matches stopped at the cap; more may follow
    std::u16string Message;      // the engine's own text for an error or a limit
    // The options set in the window that this engine has no flag for.
    std::vector<engine::TREOption> Lacking;
    // UTF-16 units of the text the engine searched (std::regex gets less).
    int TextSearched = 0;
    bool TextCut = false;  // TextSearched is less than the whole text
    double Milliseconds = 0;

    bool Ran() const {
        return Outcome == poDone || Outcome == poTimeLimit || Outcome == poStepLimit;
    }
    bool HitLimit() const { return Outcome == poTimeLimit || Outcome == poStepLimit; }
};

// The options of the window that AEngine has no flag for (empty for peThis).
std::vector<engine::TREOption> LackingOptions(TPeerEngine AEngine, engine::TREOptions AOptions);

// Runs APattern with AOptions over AText in a peer engine (not peThis).
// Never raises: errors, limits and a cancel become the outcome, with the
// matches found before them.
TPeerRun RunPeer(TPeerEngine AEngine, const std::u16string& APattern, engine::TREOptions AOptions,
                 const std::u16string& AText, const std::atomic<bool>& ACancel,
                 const TPeerLimits& ALimits = {});
// This engine's column from the live search's result.
TPeerRun ThisEngineRun(const TLiveResult& AResult);

// The per-engine runs in file compareicu.cpp and comparestd.cpp.
TPeerRun RunIcu(const std::u16string& APattern, engine::TREOptions AOptions,
                const std::u16string& AText, const std::atomic<bool>& ACancel,
                const TPeerLimits& ALimits);
TPeerRun RunStd(const std::u16string& APattern, engine::TREOptions AOptions,
                const std::u16string& AText, const std::atomic<bool>& ACancel,
                const TPeerLimits& ALimits);

// One row of the aligned table: the match of each engine that starts at
// Start (a null span where an engine has none there).
struct TCompareRow {
    int Start = 0;
    std::array<TSpan, kPeerCount> Cells;
    bool Differs = false;  // the engines that ran and reach here disagree
};

struct TComparison {
    std::array<TPeerRun, kPeerCount> Runs;
    std::vector<TCompareRow> Rows;  // by position, at most kCompareRowCap
    int FirstDifference = -1;       // row index, -1 when all agree
    // The engines whose match lists differ from this engine's (or which
    // refuse a pattern this engine takes).
    std::array<bool, kPeerCount> DiffersFromThis{};
    // For each engine that differs, the likely causes (LikelyCauses), found
    // on the worker by CompareAll: the test reads the whole text.
    std::array<std::vector<const TCompareCause*>, kPeerCount> Causes;
    bool Agree() const { return FirstDifference < 0; }
};

inline constexpr int kCompareRowCap = 2000;

// Lines the runs up by position and finds the first differing row. An engine
// that did not run, or whose list stopped (cap, limit, its shorter text)
// before a row, takes no part in that row's verdict.
TComparison Compare(std::array<TPeerRun, kPeerCount> ARuns);

// Every engine's run and their comparison with the likely causes: this
// engine's from ALive (run again when null), the others through RunPeer.
TComparison CompareAll(const std::u16string& APattern, engine::TREOptions AOptions,
                       const facade::TSharedText& AText, std::shared_ptr<const TLiveResult> ALive,
                       const std::atomic<bool>& ACancel, const TPeerLimits& ALimits = {});

}  // namespace matchwright::app
