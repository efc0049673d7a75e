// The lazy DFA's own automaton: a Thompson NFA over unit tests, translated
// from the engine's automaton when the pattern is plainly regular, and its
// reversal.
//
// The engine's automaton (nfa.h) carries counts, captures and constructs
// that need a backtracker; this one has three kinds of node only: a unit
// test with one successor, a split into successors in priority order (the
// order the matcher tries them; one successor is a plain epsilon edge, none
// a dead end) and the match. Captures are dropped. Counted repetitions are
// unrolled, so the node count is bounded (kMaxDfaNodes) and bigger patterns
// are declined.
//
// Assertions that read one unit on either side (\b, \B, \A, \z, ^, and $
// under multi-line) become assertion nodes, decided when the DFA knows both
// units. What is declined, with the reason kept for the probe: look-around,
// the assertions that look further (\Z, $ without multi-line, \G),
// back-references, calls, conditions, verbs,
// callouts, atomic groups and possessive repetitions the pattern wrote, \K,
// codes that may take more than one unit (\R, \X), width and kana folding,
// and general repetitions whose body can match the empty text (the
// backtracker ends such a loop after an empty iteration, which a plain NFA
// does not express).
//
// A relaxed translation (BuildRelaxedDfaNfa) takes much of what the exact
// one declines, at the price of accepting more than the pattern: every text
// the pattern matches in, and maybe others. Look-arounds, \K, \G, \Z and
// the verbs other than (*FAIL) pass through as if absent; atomic groups,
// possessive and lazy repetitions read as plain ones, conditions as either
// branch or none; a call reads any run of units, and a back-reference any
// run of the units its group can read (of any unit when it ignores case or
// names its group). Such an automaton cannot say where a match lies, but
// when it finds none in a text, the pattern has none there either: the
// search's rejecter for patterns whose attempts may cost without bound.
//
// This file's interface: TREDfaNfa, BuildDfaNfa, BuildRelaxedDfaNfa,
// ReverseDfaNfa and AnalyseDfaShape; the implementation is lazydfa_nfa.cpp,
// for the units a group reads lazydfa_relaxed.cpp, and for the shape
// lazydfa_shape.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace matchwright::engine {

class TVelRegExp;
class TREDfaAlphabet;
class TRECode;

// The largest automaton the DFA builds; bigger ones (from counted
// repetitions) are left to the backtracker.
inline constexpr int kMaxDfaNodes = 20000;

enum class TREDfaNodeKind : std::uint8_t {
    dnUnit,    // Test accepts the unit: go on to Out
    dnSplit,   // go on to each of Alts, earlier ones first
    dnMatch,   // a match ends here
    dnAssert,  // the assertion Test (a TREDfaAssert) holds here: go on to Out
};

// The assertions the DFA decides from the unit on either side of a
// position (the alphabet's info bits, or the region's edge).
enum class TREDfaAssert : std::uint8_t {
    daBoundary,           // \b
    daNotBoundary,        // \B
    daBoundaryLegacy,     // \b under the legacy classes
    daNotBoundaryLegacy,  // \B under the legacy classes
    daTextHead,           // \A, ^ without multi-line
    daLineHead,           // ^ under multi-line
    daLineTail,           // $ under multi-line
    daTextEnd,            // \z
    daFinalTail,          // $ without multi-line: the end, or before a last line break
};

// Whether assertion AKind holds between a unit with info ABefore and one
// with info AAfter (TREDfaAlphabet's bits; kEdge beyond the region).
bool DfaAssertHolds(TREDfaAssert AKind, std::uint8_t ABefore, std::uint8_t AAfter);

struct TREDfaNode {
    TREDfaNodeKind Kind = TREDfaNodeKind::dnSplit;
    // dnUnit: a test of the alphabet, or TREDfaAlphabet::kAnyTest;
    // dnAssert: a TREDfaAssert.
    int Test = 0;
    int Out = -1;  // dnUnit, dnAssert: the successor
    // dnAssert in a reversed automaton: the walk reads the text backwards,
    // so the unit it has read lies after the position, not before.
    bool Mirrored = false;
    std::vector<int> Alts;  // dnSplit: the successors in priority order
};

struct TREDfaNfa {
    std::vector<TREDfaNode> Nodes;
    int Start = -1;  // the anchored start
    // The unanchored start: a lazy "any unit" loop before Start, so every
    // later start has lower priority than every earlier one. -1 in a
    // reversed automaton.
    int Unanchored = -1;
    int Match = -1;  // the one match node
};

// Translates ARegExp's automaton into ANfa, adding its tests to AAlphabet.
// False (AReason saying why) when the pattern is not one the DFA takes.
bool BuildDfaNfa(const TVelRegExp& ARegExp, TREDfaAlphabet& AAlphabet, TREDfaNfa& ANfa,
                 std::string& AReason);
// The relaxed translation (see above); false, AReason saying why, for what
// even it cannot take: (*ACCEPT), callouts, width and kana folding, codes
// it does not know.
bool BuildRelaxedDfaNfa(const TVelRegExp& ARegExp, TREDfaAlphabet& AAlphabet, TREDfaNfa& ANfa,
                        std::string& AReason);

// The codes that read the units group AGroup's text can hold (the whole
// pattern's when AGroup is negative), for a relaxed back-reference; false
// when some unit of it may come from elsewhere (a call, a reference, a
// code that reads more than one unit): any unit then.
bool GroupUnitCodes(const TVelRegExp& ARegExp, int AGroup, std::vector<const TRECode*>& ACodes);

// What the shape of ARegExp's automaton tells about the backtracker's cost.
struct TREDfaShape {
    // No state offers a choice: no alternation, no general loop, and every
    // repetition either never gives back or has a fixed count. Each attempt
    // then costs at most its own scan, and the strategy's scan is cheap.
    bool Straight = true;
    // An unbounded general loop holds an unbounded repetition that gives
    // back: the shape whose attempts may cost a great deal each.
    bool NestedUnbounded = false;
};
TREDfaShape AnalyseDfaShape(const TVelRegExp& ARegExp);

// The automaton of the reversed texts: it reads a match from its end to its
// start. Priorities are meaningless in it (it is run for the longest match).
TREDfaNfa ReverseDfaNfa(const TREDfaNfa& ANfa);

}  // namespace matchwright::engine
