// Random test cases for the conformance harness: a pattern written for this
// engine and the same pattern written for the reference engine (PCRE2), an
// option set, and a subject biased towards text the pattern matches.
//
// The generator walks a grammar over the pattern language: literals (some
// outside the Basic Multilingual Plane), the dot, classes with ranges,
// negation, shorthands, POSIX classes and properties, anchors and boundaries,
// every quantifier form, capturing, non-capturing and named groups,
// alternation, back-references, look-ahead, fixed-length look-behind, atomic
// groups, inline options, conditionals, recursion and subroutine calls, and
// the backtracking-control verbs. Where the two engines are meant to differ
// (known_differences.h) it steers away or writes the reference text so that
// it means what this engine means. A small share of cases are probes: a
// fragment that one or both engines refuse, checked for the compile outcome.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "velregexp.h"

namespace matchwright::conformance {

struct TCaseOptions {
    bool I = false, M = false, S = false, X = false;
};

// What the harness expects of the two compile outcomes.
enum class TExpectation {
    SameOutcome,    // both accept (and then agree on every match) or both refuse
    EngineRefuses,  // a known difference: this engine refuses, the reference is not asked
    EngineAccepts,  // a known difference: this engine accepts, the reference is not asked
};

struct TGeneratedCase {
    std::u16string Pattern;     // this engine's text
    std::u16string RefPattern;  // the reference engine's text
    std::u16string Subject;
    TCaseOptions Options;
    engine::TOptimizeKind Optimize = engine::opBoth;
    TExpectation Expect = TExpectation::SameOutcome;
    const char* Rule = nullptr;        // the known difference a probe exercises
    bool StopAfterEmptyMatch = false;  // \G after an empty match
};

class TCaseGenerator {
public:
    explicit TCaseGenerator(std::uint64_t ASeed);
    // The next case; the sequence depends only on the seed.
    TGeneratedCase Next();

private:
    std::mt19937_64 FRng;
};

}  // namespace matchwright::conformance
