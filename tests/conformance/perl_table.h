// Perl's own table of regular-expression tests (t/re/re_tests), run against
// this engine.
//
// Each line of the table holds a pattern (bare, or '...'flags, /.../flags),
// a subject and an expected value as Perl double-quoted strings, a result
// code (y match, n no match, c compile error, with extra letters for Perl's
// own bookkeeping) and an expression evaluated after a match. The runner
// evaluates the common expression forms ($&, $n, ${n}, $-[n], $+[n], @-, @+,
// $+{name}, $+, text around them) and reports every case as agreeing,
// skipped with its reason, or differing. A difference is expected only when
// PerlTableDifferences() (known_differences.h) lists the case with its cause;
// a listed case that agrees is reported too, so the list cannot go stale.
#pragma once

#include <string>

namespace matchwright::conformance {

// Runs the table at APath and prints the figures (cases, agreeing, skipped by
// reason, listed differences by cause) and every unlisted difference; with
// AVerbose also every skipped case and every listed difference. Answers 0
// when every difference is listed and every listed case still differs, 1
// otherwise, 2 when the file cannot be read.
int RunPerlTable(const std::string& APath, bool AVerbose);

}  // namespace matchwright::conformance
