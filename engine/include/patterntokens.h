// The pattern cut into coloured spans, for editors that show a pattern with
// syntax colouring: the engine's own tokenizer reads the pattern, so an
// editor colours exactly what the engine will see, and no caller needs a
// parser of its own.
//
// This file's external interface is PatternTokens and the span record; the
// tokenizer it drives stays private to the engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "velregexp.h"

namespace matchwright::engine {

// What a span of the pattern is, as far as colouring goes.
enum class TPatternSpanKind : std::uint8_t {
    pskLiteral,      // a character that stands for itself
    pskEscape,       // a backslash form: \d, \x{41}, \p{L}, \Q..\E text, ...
    pskDot,          // .
    pskAnchor,       // ^ $ \A \z \Z \b \B \G
    pskQuantifier,   // * + ? {n,m} and the lazy or possessive ? + after them
    pskAlternation,  // |
    pskGroupOpen,    // ( (?: (?<name> (?= (?> (?| (?(cond) ...: opens a group
    pskGroupClose,   // the ) that closes one
    pskGroupItem,    // a whole bracketed item that opens nothing: (?i) () (?1) (?C1)
    pskReference,    // \1 \k<name> \g{-1} (?P=name)
    pskVerb,         // (*PRUNE) (*SKIP:name) (*ACCEPT) ...
    pskClassOpen,    // [ or [^
    pskClassMember,  // a member inside [...]: a character, a range, a shorthand
    pskClassClose,   // the ] that closes a class
    pskComment,      // text that makes no token: (?#...) and blanks under x (# is a character)
    pskError,        // from where the tokenizer refused the pattern to its end
};
using enum TPatternSpanKind;

// One span; spans come in pattern order, do not overlap, and together cover
// the whole pattern.
struct TPatternSpan {
    TPatternSpanKind Kind = pskLiteral;
    int Start = 0;   // 0-based index into the pattern, in UTF-16 units
    int Length = 0;  // in UTF-16 units; never 0
    // Nesting of groups: 1 for a group open or close at the top level, 2 one
    // level in, ...; for every other span the depth of the group it is in (0
    // outside any group).
    int Depth = 0;
    // For pskGroupOpen: the number of the group it captures, 0 for a group
    // that does not capture. For a pskReference by number: that number.
    int Group = 0;
    // The span of the matching bracket (group open/close, class open/close),
    // as an index into the span list; -1 when there is none (unbalanced).
    int Partner = -1;
};

// Cuts APattern into spans as the engine reads it under AOptions (inline
// options inside the pattern are followed). Never raises: where the
// tokenizer refuses the pattern, one pskError span runs to its end.
std::vector<TPatternSpan> PatternTokens(const std::u16string& APattern, TREOptions AOptions);

}  // namespace matchwright::engine
