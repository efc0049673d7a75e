// The rules where this engine is meant to differ from PCRE2, each with its
// reason and its handling, and the maps that write this engine's meaning in
// the reference engine's syntax (see known_differences.h).
#include "known_differences.h"

namespace matchwright::conformance {

using enum TDifferenceHandling;

const std::vector<TKnownDifference>& KnownDifferences() {
    static const std::vector<TKnownDifference> rules = {
        {"line-break set",
         "The dot, ^ and $ under the multi-line option, \\Z and the line-start prefilter know one "
         "set of line-break units, U+000A..U+000D, U+0085, U+2028 and U+2029, each a line break "
         "on its own. There is no newline convention to choose, so CR LF is two line breaks: "
         "^ under the multi-line option holds between CR and LF.",
         Mapped, "RefDot, RefLineHead and RefLineTail spell the set out for the reference."},
        {"$ before a final line break",
         "Without the multi-line option $ holds at the end and before one final line-break unit; "
         "before a final CR LF it holds only between CR and LF, because the CR is not the last "
         "unit.",
         Mapped, "RefLineTail."},
        {"\\Z before trailing line breaks",
         "\\Z holds before any run of line-break units that reaches the end, not only before a "
         "single final one.",
         Mapped, "RefTextTail."},
        {"\\s without VT",
         "\\s is U+0009, U+000A, U+000C, U+000D, U+0085 and general category Z. VT is a line "
         "break to this engine but not white space, as in Perl before 5.18.",
         Mapped, "RefShorthand spells the set out; [:space:] keeps VT."},
        {"word characters",
         "\\w, \\b, \\B and [:word:] take letters, marks, decimal digits and connector "
         "punctuation (L, M, Nd, Pc): a combining mark continues a word, while other numbers "
         "(No, Nl) are not word characters.",
         Mapped, "RefShorthand and RefWordBoundary spell the set out."},
        {"POSIX classes",
         "The POSIX classes have this engine's Unicode definitions: alpha is L and M, alnum "
         "L, M and Nd, punct P only, cntrl the whole of C, space the space-like units "
         "(U+0009..U+000D, U+0085, Z), graph and print defined from those; any and assigned "
         "exist only here.",
         Mapped, "RefPosixClass; any and assigned are never generated."},
        {"simple case mapping",
         "Ignoring case compares both sides mapped to upper case one code point at a time. "
         "Characters whose case folding joins more than two forms or needs full folding (sharp "
         "s, long s, dotless and dotted i, Kelvin and Angstrom signs, micro sign, final sigma, "
         "Greek symbol variants) compare differently from full Unicode caseless matching.",
         Steered,
         "The subject and pattern alphabets hold only characters with one simple case "
         "partner."},
        {"Unicode 6.2 data",
         "Properties, categories and scripts come from Unicode 6.2.0 (U+180E is still a space "
         "separator there); script tests use the Script property, not Script_Extensions.",
         Steered,
         "The alphabets hold only characters whose category and script are the same "
         "in 6.2 and in the reference's data; script tests name Latin, Greek, Cyrillic "
         "and Deseret only."},
        {"the dot on code units",
         "The dot, \\H and \\V consume one UTF-16 code unit and do not pair surrogates; every "
         "other item decodes a surrogate pair as one character.",
         Steered,
         "Subjects with characters outside the Basic Multilingual Plane are paired only "
         "with patterns that hold none of the three."},
        {"next search after an empty match",
         "ExecNext continues at the end of the previous match; after an empty match it starts "
         "one code unit further, without first trying a non-empty match at the same position, "
         "and that step may land inside a surrogate pair.",
         Mapped,
         "The reference loop takes the same steps; when a step would land inside a "
         "surrogate pair both sequences are compared only up to that match."},
        {"\\G after an empty match",
         "\\G holds at the end of the previous match. After an empty match the next search "
         "starts one unit further, so \\G cannot hold in it.",
         Mapped,
         "For patterns with \\G both sequences are compared up to the first empty "
         "match."},
        {"look-behind contents",
         "A look-behind body may not hold *, + or any brace quantifier, {n} included, at any "
         "depth; it may hold ?, alternatives and groups of different lengths, back-references "
         "and calls, and every length of its range is tried. The reference needs a fixed length "
         "for each top-level alternative.",
         Steered,
         "Look-behind bodies are fixed-length alternatives without quantifiers, "
         "references or calls; probes such as (?<=a{2}) expect this engine to "
         "refuse."},
        {"quantified look-ahead",
         "A quantifier after a look-ahead is refused: repeating a zero-width test is "
         "meaningless (a repeated look-behind is accepted). The same holds when the look-ahead, "
         "or one of \\b, \\B, \\A, \\Z and \\z (refused by both engines), is the whole "
         "body of a non-capturing or option group, which adds no node of its own: (?:\\b)* is "
         "\\b*.",
         ExpectedOutcome,
         "Never generated in matching cases; probes expect this engine to "
         "refuse."},
        {"quantified ^, $ and \\G",
         "^, $ and \\G may take a quantifier (\\A, \\Z, \\z, \\b and \\B may not); the "
         "reference refuses all of them.",
         ExpectedOutcome,
         "Never generated in matching cases; probes expect this engine to "
         "accept."},
        {"] inside a class",
         "A ] ends a class unless the next character is also ], which makes ] a member: [a]]b "
         "is the class a or ] followed by b, and [] and []a] are refused.",
         Steered, "Literal ] is always written \\]; probes expect this engine's outcome."},
        {"{ not starting a quantifier",
         "A { followed by a digit must complete a quantifier ({n}, {n,}, {n,m}, blanks allowed "
         "after the comma) or the pattern is refused; the reference reads an incomplete one as "
         "literal text.",
         Steered, "Literal { is always written \\{; probes expect this engine to refuse."},
        {"inline option letters",
         "In (?flags) a - clears only the letter right after it: (?-im) clears i and sets m.",
         Mapped, "The reference text lists every cleared letter after one -."},
        {"(?flags) and \\K take the rest of the group",
         "An option setting (?flags) and \\K take the rest of the enclosing group, alternatives "
         "included, as their operand: a(?i)b|c means a followed by b or c.",
         Steered, "Both are placed only in the last alternative of their group."},
        {"\\K in look-around", "\\K is accepted inside look-around; the reference refuses it.",
         Steered, "\\K is never placed inside look-around."},
        {"extended mode",
         "The x option ignores TAB, LF, CR and SPACE everywhere, inside classes, quotes, "
         "numbers and escapes too, and # is an ordinary character (there are no comments).",
         Steered,
         "White space is inserted only between items; #, blanks and line breaks in "
         "patterns are written as escapes."},
        {"(*ACCEPT) closes the innermost group",
         "(*ACCEPT) closes only the innermost capturing group that encloses it, and inside a "
         "look-around it ends the whole match.",
         Steered,
         "(*ACCEPT) stands inside at most one capturing group and never in a "
         "look-around."},
        {"names on (*ACCEPT)", "(*ACCEPT) takes no name; (*ACCEPT:name) is refused.",
         ExpectedOutcome, "Probes expect this engine to refuse."},
        {"(*SKIP:name)",
         "(*SKIP:name) arms the skip; the next (*MARK) of that name passed after it takes "
         "effect. It does not search back for an earlier mark.",
         Steered, "Never generated."},
        {"verbs act when passed",
         "(*PRUNE), (*SKIP) and (*COMMIT) cut the saved alternatives when the match passes "
         "them, not when it backtracks onto them, so of two cutting verbs on one path the first "
         "one passed has its full effect: in (*SKIP)(*THEN)x|y the alternative y is gone before "
         "(*THEN) is reached. With one cutting verb the two readings agree.",
         Steered, "A pattern holds at most one of (*PRUNE), (*SKIP), (*THEN) and (*COMMIT)."},
        {"an empty mandatory iteration",
         "A loop whose mandatory iterations matched nothing may still try a further iteration; "
         "it can only differ from stopping there when the body tests its own group (a "
         "back-reference to it or a condition on it), whose state the empty iteration changed.",
         Steered,
         "Back-references and conditions name only groups that are closed at that "
         "point."},
        {"verbs and the start positions tried",
         "Which start positions the prefilter skips decides whether a (*COMMIT) passed at such "
         "a position ends the search, as in the reference with its start optimisations.",
         Mapped,
         "Patterns with (*COMMIT) run this engine without optimisation; the reference "
         "always runs without its start optimisations and automatic possessification, "
         "so that it shows its plain semantics."},
        {"verbs inside look-around and called groups",
         "A verb acts on the backtracking entries of the run it is in: an atomic group, a "
         "possessive loop, a look-around and a condition run on a stack of their own, so "
         "(*PRUNE) or (*COMMIT) there only cuts that run and the construct fails as a whole. "
         "The reference lets a verb backtracked onto inside an unfinished atomic group end the "
         "whole attempt, and gives verbs inside assertions and calls meanings of their own.",
         Steered,
         "Verbs stand neither in look-around, atomic groups, possessive loops nor in "
         "groups that are called."},
        {"look-behind tries the farthest start first",
         "A look-behind tries its body from the farthest start its length range allows and "
         "moves towards the current position, so of alternatives of different lengths the "
         "longest that fits is the one taken, and the captures inside are its captures. The "
         "reference tries the alternatives in their order.",
         Steered, "Captures stand only in look-behinds of one alternative."},
        {"(?(R) condition",
         "(?(R) holds only inside a call of the whole pattern; the reference holds it inside "
         "any call.",
         Steered, "(?(R) appears only in whole-pattern recursions."},
        {"where the reference departs from Perl",
         "This engine follows Perl where the reference does not: recursion backtracks like any "
         "group (a(?:b|(?R))*b matches all of aabbb), a group called from itself tests its own "
         "earlier capture in (?(n)...), and a lazy loop keeps the capture of its last "
         "iteration. The reference also misses some matches after the first in UTF mode.",
         Mapped,
         "When the matches differ, perl runs the same case (the reference text, with "
         "the same loop); the case agrees when perl finds exactly what this engine "
         "finds."},
        {"look-behind inside look-behind (reference)",
         "Not a rule of this engine: the reference (PCRE2 10.42 with UTF) misses a look-behind "
         "nested in a look-behind when the search starts at the position tested, so it misses "
         "matches after the first. The reference forms of \\b, \\B and of ^ under the "
         "multi-line option hold such a look-behind.",
         Steered, "No \\b, \\B, multi-line ^ or look-behind inside a look-behind."},
        {"captures in negative look-around",
         "A negative look-around leaves no trace: captures made while testing it are "
         "dropped whatever its outcome, as in Perl; the reference keeps those of a negative "
         "condition whose body matched.",
         Steered, "No capturing group stands inside a negative look-around."},
        {"(?!) as a condition",
         "(?!) is the fail verb, so (?(?!)...) has no assertion as its condition and is "
         "refused.",
         Steered,
         "A negative look-ahead condition always has a body; a probe expects the "
         "refusal."},
        {"duplicate group names",
         "Several groups may share a name without an option; a reference to the name tries "
         "the groups chained in one alternation.",
         Steered, "Group names are unique."},
        {"\\X",
         "\\X is a character that is not a mark followed by every mark after it; there are "
         "no other grapheme cluster rules.",
         Mapped, "The reference reads (?>\\P{M}\\p{M}*)."},
        {"escaped letters",
         "A backslash before a letter that names no escape gives the letter; the reference "
         "refuses unknown alphanumeric escapes.",
         Steered, "Only punctuation is escaped to make it literal."},
        {"digits after a backslash",
         "\\NN is a back-reference when that many groups are registered before it, else an "
         "octal character; the two engines count differently.",
         Steered,
         "Numbered back-references are written \\g{n}, or \\n with a single digit "
         "inside (?:...)."},
        {"callouts", "A callout without a handler fails the match at that point.", Steered,
         "Never generated."},
        {"recursion without progress",
         "Some calls that may recurse without consuming text are refused at compile time; "
         "others recurse until memory runs out.",
         Steered, "A recursive call is always preceded by a mandatory character of its group."},
    };
    return rules;
}

const char16_t* RefLineBreakSet() {
    return u"\\n\\x{0B}\\f\\r\\x{85}\\x{2028}\\x{2029}";
}

std::u16string RefDot(bool ASingleLine) {
    if (ASingleLine) return u"(?s:.)";
    return std::u16string(u"[^") + RefLineBreakSet() + u"]";
}

std::u16string RefLineHead(bool AMultiLine) {
    if (!AMultiLine) return u"(?:\\A)";
    return std::u16string(u"(?:\\A|(?<=[") + RefLineBreakSet() + u"])(?!\\z))";
}

std::u16string RefLineTail(bool AMultiLine) {
    if (AMultiLine) return std::u16string(u"(?=[") + RefLineBreakSet() + u"]|\\z)";
    return std::u16string(u"(?=[") + RefLineBreakSet() + u"]?\\z)";
}

std::u16string RefTextTail() {
    return std::u16string(u"(?=[") + RefLineBreakSet() + u"]*\\z)";
}

namespace {
const char16_t* const kWordBody = u"\\p{L}\\p{M}\\p{Nd}\\p{Pc}";
const char16_t* const kSpaceBody = u"\\t\\n\\f\\r\\x{85}\\p{Z}";
const char16_t* const kSpaceLikeBody = u"\\t\\n\\x{0B}\\f\\r\\x{85}\\p{Z}";

TRefSet Positive(const std::u16string& ABody) {
    return {ABody, u"[" + ABody + u"]"};
}
TRefSet Negative(const std::u16string& ABody) {
    return {u"", u"[^" + ABody + u"]"};
}
TRefSet ByNegation(const std::u16string& ABody, bool ANegative) {
    return ANegative ? Negative(ABody) : Positive(ABody);
}
}  // namespace

std::u16string RefWordBoundary(bool ANegative) {
    const std::u16string w = std::u16string(u"[") + kWordBody + u"]";
    if (ANegative) return u"(?:(?<=" + w + u")(?=" + w + u")|(?<!" + w + u")(?!" + w + u"))";
    return u"(?:(?<=" + w + u")(?!" + w + u")|(?<!" + w + u")(?=" + w + u"))";
}

TRefSet RefShorthand(char ALetter) {
    switch (ALetter) {
        case 'd': return Positive(u"\\p{Nd}");
        case 'D': return Positive(u"\\P{Nd}");
        case 'w': return Positive(kWordBody);
        case 'W': return Negative(kWordBody);
        case 's': return Positive(kSpaceBody);
        case 'S': return Negative(kSpaceBody);
        case 'h': return {u"\\h", u"\\h"};
        case 'H': return {u"\\H", u"\\H"};
        case 'v': return {u"\\v", u"\\v"};
        case 'V': return {u"\\V", u"\\V"};
        default: return {u"", u""};
    }
}

TRefSet RefPosixClass(const std::string& AName, bool ANegative) {
    if (AName == "alnum") return ByNegation(u"\\p{L}\\p{M}\\p{Nd}", ANegative);
    if (AName == "alpha") return ByNegation(u"\\p{L}\\p{M}", ANegative);
    if (AName == "ascii") return ByNegation(u"\\x{00}-\\x{7F}", ANegative);
    if (AName == "blank") return ByNegation(u"\\t\\p{Zs}", ANegative);
    if (AName == "cntrl") return ByNegation(u"\\p{C}", ANegative);
    if (AName == "digit") return ByNegation(u"\\p{Nd}", ANegative);
    if (AName == "lower") return ByNegation(u"\\p{Ll}", ANegative);
    if (AName == "upper") return ByNegation(u"\\p{Lu}", ANegative);
    if (AName == "punct") return ByNegation(u"\\p{P}", ANegative);
    if (AName == "space") return ByNegation(kSpaceLikeBody, ANegative);
    if (AName == "xdigit") return ByNegation(u"0-9A-Fa-f", ANegative);
    if (AName == "word") return ByNegation(kWordBody, ANegative);
    // graph: not space-like and not Cc, Cn or Cs; print: space-like, or none of
    // Cc, Cn, Cs.
    const std::u16string excluded = std::u16string(kSpaceLikeBody) + u"\\p{Cc}\\p{Cn}\\p{Cs}";
    if (AName == "graph") return ByNegation(excluded, !ANegative);
    if (AName == "print") {
        if (ANegative)
            return {u"",
                    u"(?:(?![" + std::u16string(kSpaceLikeBody) + u"])[\\p{Cc}\\p{Cn}\\p{Cs}])"};
        return {u"", u"(?:[" + std::u16string(kSpaceLikeBody) + u"]|[^\\p{Cc}\\p{Cn}\\p{Cs}])"};
    }
    return {u"", u""};
}

}  // namespace matchwright::conformance
