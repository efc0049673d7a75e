// Where this engine and the reference engine (PCRE2, 16-bit, UTF and UCP)
// are meant to differ, and how the conformance harness keeps those rules out
// of its verdicts.
//
// Every rule is one entry of KnownDifferences(): its name, the engine's own
// behaviour with the reason for it, and how the harness handles it. A rule is
// handled in one of three ways: the generator steers away from it (never
// writes the construct, or never puts the character in a subject), the
// renderer maps it (writes the reference pattern so that PCRE2 computes this
// engine's meaning), or the harness expects this engine's own compile outcome
// for a probe that the rule decides. The Ref* functions below are the maps;
// the generator names the rule it obeys at every place it steers.
#pragma once

#include <string>
#include <vector>

namespace matchwright::conformance {

enum class TDifferenceHandling { Steered, Mapped, ExpectedOutcome };

struct TKnownDifference {
    const char* Name;
    const char* Rule;  // this engine's behaviour and why
    TDifferenceHandling Handling;
    const char* How;  // what the harness does about it
};

// Every rule, in the order the harness documents them.
const std::vector<TKnownDifference>& KnownDifferences();

// A case of Perl's own table (perl_table.h) where this engine answers
// otherwise, named by the table's pattern and subject fields as written;
// Cause is the name of a rule of KnownDifferences(), or says that the
// table expects a Perl newer than the one these rules were decided against.
struct TPerlTableDifference {
    const char* Pattern;
    const char* Subject;
    const char* Cause;
};
const std::vector<TPerlTableDifference>& PerlTableDifferences();

// ---- Maps: the reference pattern text for this engine's meaning ----------

// The line-break units as a class body: U+000A..U+000D, U+0085, U+2028, U+2029.
const char16_t* RefLineBreakSet();
// `.`: any unit but a line break, or anything with the single-line option.
std::u16string RefDot(bool ASingleLine);
// `^`, `$` and `\Z` as this engine defines them.
std::u16string RefLineHead(bool AMultiLine);
std::u16string RefLineTail(bool AMultiLine);
std::u16string RefTextTail();
// `\b` and `\B` over this engine's word characters.
std::u16string RefWordBoundary(bool ANegative);

// A shorthand or POSIX class as the reference engine must read it. Inline is
// text that may stand inside a bracketed class (empty when the set can only
// be written as a class of its own); Standalone matches one character.
struct TRefSet {
    std::u16string Inline;
    std::u16string Standalone;
};
// ALetter is one of d D w W s S h H v V.
TRefSet RefShorthand(char ALetter);
// AName is a POSIX class name as written between [: and :]; AIgnoreCase is
// the case option in force.
TRefSet RefPosixClass(const std::string& AName, bool ANegative, bool AIgnoreCase = false);
// A property name as written inside \p{...}, as the reference must read it
// with the case option AIgnoreCase.
std::string RefPropertyName(const std::string& AName, bool AIgnoreCase);

}  // namespace matchwright::conformance
