// Both sides of one conformance case: this engine's Exec/ExecNext sequence
// and the equivalent loop over the reference engine (16-bit PCRE2 with UTF
// and UCP), each reported as every match with the position and length of
// every group in UTF-16 units.
#pragma once

#include <string>
#include <vector>

#include "generator.h"

namespace matchwright::conformance {

// One group of one match: 1-based index of its first unit and its length; 0
// and 0 for a group that did not take part.
struct TGroupSpan {
    int Index = 0, Length = 0;
    bool operator==(const TGroupSpan&) const = default;
};
using TMatchSpans = std::vector<TGroupSpan>;  // group 0 first

struct TRunResult {
    bool Compiled = false;
    std::string Error;      // why compiling or matching failed
    bool RunError = false;  // the failure happened while matching
    int GroupCount = 0;     // capturing groups, group 0 not counted
    std::vector<TMatchSpans> Matches;
    // The reference stopped early where a known difference makes the rest of
    // the sequence incomparable; only Matches.size() matches are compared.
    bool Cut = false;
};

// The most matches either side collects for one subject.
inline constexpr int kMaxMatches = 200;

// This engine: Exec, then ExecNext until it answers false.
TRunResult RunEngine(const TGeneratedCase& ACase);
// The reference: the same loop over pcre2_match, with the same step after an
// empty match (rule "next search after an empty match").
TRunResult RunReference(const TGeneratedCase& ACase);

}  // namespace matchwright::conformance
