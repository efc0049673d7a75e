// Lead facts through the zero-width assertions a pattern starts with. A
// look-around, \b or ^ consumes nothing, so the first character of a match
// is still the one at its start, and a look-behind that every match passes
// at its start tells what the text holds just before it: `(?<=Dr\. )\w+`
// starts only right after an occurrence of "Dr. ".
//
// This file's interface: PastLookAround and FindBehindLiteral; the prefilter
// (prefilter.cpp) gathers the facts with them, and the lead-set walk
// (leadset.cpp) passes look-arounds the same way.
#pragma once

#include "strategy.h"

namespace matchwright::engine {

class TRENFAState;
class TVelRegExp;

// The transition after AT when AT is a look-around (a look-ahead or
// look-behind, positive or negative) that a walk of the first characters
// may pass, else null. None may be passed when the automaton holds an
// (*ACCEPT), which inside a look-around may end the whole match there.
// AAccept caches that for the walk: -1 until the first look-around asks (a
// walk without one never reads the whole automaton), then 0 or 1.
const TRENFAState* PastLookAround(const TVelRegExp& ARegExp, const TRENFAState* AT, int& AAccept);

// The literal that a positive look-behind, passed by every match before
// its first character, ends with (`(?<=Mr\. )`, `(?<=\$)`, `(?<=\bre:)`):
// every match starts right after an occurrence of it. Its Offset is minus
// its length in units. False when the pattern has none, or the literal may
// cover another length of text (width or kana folding).
bool FindBehindLiteral(const TVelRegExp& ARegExp, TRELiteralFact& ALiteral);

}  // namespace matchwright::engine
