// What every component of the engine shares with the programs that embed it:
// the option sets, the optimisation switch and the exception classes.
//
// Internal headers include this one rather than velregexp.h, so that a
// component that only needs an option set does not see the engine object.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform.h"
#include "velregexpconst.h"

namespace matchwright::engine {

// ---------------------------------------------------------------------------
// Options

// Members of an option set. The letter in the comment switches the option
// inside a pattern.
enum class TREOption : std::uint8_t {
    roNone,
    roIgnoreCase,              // i: compare without regard to case
    roMultiLine,               // m: ^ and $ also hold next to line breaks
    roNamedGroupOnly,          // n: a plain ( does not capture
    roSingleLine,              // s: . also matches a line break
    roExtended,                // x: TAB, LF, CR and SPACE in the pattern are ignored
    roIgnoreWidth,             // w: full-width and half-width forms compare equal
    roIgnoreKana,              // k: hiragana and katakana compare equal
    roDefinedCharClassLegacy,  // ASCII meanings of \w \d \s and \b
    roAutoCallout,             // a callout numbered 255 before every item
};
using enum TREOption;
using TREOptions = TSet<TREOption>;

// How primitives compare text; derived from the options by ToCompareOptions.
enum class TRECompareOption : std::uint8_t { coIgnoreCase, coIgnoreWidth, coIgnoreKana };
using enum TRECompareOption;
using TRECompareOptions = TSet<TRECompareOption>;

// Which optimisations the next compilation applies.
enum class TOptimizeKind : std::uint8_t {
    opNone,         // none
    opCompileOnly,  // only the parser's rewrites
    opRuntimeOnly,  // only the match engine's preparation
    opBoth,         // both; the default
};
using enum TOptimizeKind;

// ---------------------------------------------------------------------------
// Exceptions

// Errors of the escape decoders; base of the two classes below. Catching it
// does not catch errors raised with the plain Exception class.
// An error raised from a catalogue entry (velregexpconst.h) says which
// entry it is in MessageId and MessageArgs; Message() stays the entry's own
// text.
class EVelRegExp : public Exception {
public:
    using Exception::Exception;
    EVelRegExp(const TResString& AEntry, std::initializer_list<TFormatArg> AArgs)
        : Exception(AEntry.Id, AEntry.Text, AArgs) {}
};

// Errors found while running a pattern or reading results, and broken
// internal invariants.
class EVelRegExpRuntime : public EVelRegExp {
public:
    using EVelRegExp::EVelRegExp;
};

// Every error found while compiling a pattern. The position of the error is
// shown inside the message; ErrorPos stays 0 (callers rely on it).
class EVelRegExpCompile : public EVelRegExp {
public:
    using EVelRegExp::EVelRegExp;
    int ErrorPos = 0;
    // 0-based index into the pattern of the offending character: the one the
    // message's " <-- " follows. -1 when the error names no position (the
    // escape decoders, which work on a replacement text, not a pattern).
    int ErrorIndex = -1;
    // The pattern with " <-- " after the offending character: what the
    // message shows after "; ". Empty when the error names no position.
    std::u16string ErrorContext;
};

}  // namespace matchwright::engine
