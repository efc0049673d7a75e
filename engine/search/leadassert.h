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

// Whether ARegExp's automaton holds an (*ACCEPT): one inside a look-around
// may end the whole match there, so no walk may pass a look-around then.
bool HoldsAccept(const TVelRegExp& ARegExp);

// The transition after the look-around AT (a look-ahead or look-behind,
// positive or negative) when a walk of the first characters may pass it,
// else null. AAccept is HoldsAccept's answer.
const TRENFAState* PastLookAround(const TVelRegExp& ARegExp, const TRENFAState* AT, bool AAccept);

// The literal that a positive look-behind, passed by every match before
// its first character, ends with (`(?<=Mr\. )`, `(?<=\$)`, `(?<=\bre:)`):
// every match starts right after an occurrence of it. Its Offset is minus
// its length in units. False when the pattern has none, or the literal may
// cover another length of text (width or kana folding).
bool FindBehindLiteral(const TVelRegExp& ARegExp, TRELiteralFact& ALiteral);

}  // namespace matchwright::engine
