// A second opinion from Perl for cases with subroutine calls or recursion,
// where the reference engine's semantics differ from Perl's and this engine
// follows Perl (rule "calls and recursion as in Perl", known_differences.cpp).
//
// The reference pattern is handed to the perl interpreter, rewritten where
// Perl spells a construct differently (\g<n> calls, \Q...\E quotes), and run
// with the same loop over start positions as the other two engines.
#pragma once

#include "generator.h"
#include "reference.h"

namespace matchwright::conformance {

// True when the pattern holds a subroutine call or a recursion.
bool HasCalls(const std::u16string& APattern);

// Runs the case's reference pattern in Perl. Compiled is false when Perl is
// not there, refuses the pattern, or fails to run it.
TRunResult RunPerl(const TGeneratedCase& ACase);

}  // namespace matchwright::conformance
