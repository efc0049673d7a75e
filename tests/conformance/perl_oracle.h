// A second opinion from Perl when this engine and the reference disagree on
// the matches: where the reference departs from Perl, this engine follows
// Perl (rule "where the reference departs from Perl", known_differences.cpp).
//
// The reference pattern is handed to the perl interpreter, rewritten where
// Perl spells a construct differently (\g<n> calls, \Q...\E quotes), and run
// with the same loop over start positions as the other two engines.
#pragma once

#include "generator.h"
#include "reference.h"

namespace matchwright::conformance {

// Runs the case's reference pattern in Perl. Compiled is false when Perl is
// not there, refuses the pattern, or fails to run it.
TRunResult RunPerl(const TGeneratedCase& ACase);

}  // namespace matchwright::conformance
