// The rules where this engine is meant to differ from PCRE2, each with its
// reason and its handling, and the maps that write this engine's meaning in
// the reference engine's syntax (see known_differences.h).
#include "known_differences.h"

namespace matchwright::conformance {

using enum TDifferenceHandling;

// Gives the table of rules as one shared, read-only list. Each entry holds a short title, what
// this engine does, a handling value, and a note on how the harness copes. Where the handling is
// Mapped, the note often names the Ref... functions below that carry the rule out, so a change in
// one of them has to be matched by its entry here.
const std::vector<TKnownDifference>& KnownDifferences() {
    // A function-local static is built on the first call, and later calls return the same object,
    // so the reference stays usable after the call and nothing is copied. The titles do double
    // duty: PerlTableDifferences repeats them word for word as its causes, so a title reworded
    // here has to be reworded there as well.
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
        {"caseless cased-letter properties",
         "Ignoring case, \\p{Lu}, \\p{Ll} and \\p{Lt} (and [:upper:], [:lower:], "
         "Uppercase and Lowercase) take every cased letter, as in Perl; the reference "
         "leaves them as they are.",
         Mapped, "RefPropertyName writes L& (or Cased) for the reference."},
        {"POSIX classes",
         "The POSIX classes have this engine's Unicode definitions: alpha is L and M, alnum "
         "L, M and Nd, punct P only, cntrl the whole of C, space the space-like units "
         "(U+0009..U+000D, U+0085, Z), graph and print defined from those; any and assigned "
         "exist only here.",
         Mapped, "RefPosixClass; any and assigned are never generated."},
        {"simple case folding",
         "Ignoring case compares the simple case folds of Unicode 6.2 (CaseFolding.txt, "
         "statuses C and S) one code point at a time, in literals, classes, ranges, "
         "back-references and every scan alike: a character matches each member of its fold "
         "set (k, K and the Kelvin sign; s, S and long s; the three sigmas). Full folding, where "
         "one character folds to several (sharp s to ss), is not done; dotted and dotless i "
         "fold to nothing else.",
         Steered,
         "The alphabets hold only characters whose fold set is the same in 6.2 and in the "
         "reference's data, and none that full folding would expand."},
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
        {"[\\b] is b",
         "Inside a class \\b is the letter b, as every escaped letter without a meaning there; "
         "Perl and the reference read a backspace.",
         Steered, "Never generated: a backspace is written \\x08."},
        {"{,n}, blanks and underscores inside braces",
         "x{,3} and x{ 1,2 } are literal text, as in the reference and in Perl before 5.34; "
         "newer Perls read both as quantifiers. Reading them so would change the meaning of "
         "patterns valid today. Likewise \\k{ n }, \\g{ n } and \\N{ U+41 } are refused and "
         "\\x{} and \\o{} take digits only, no underscores, as in the reference.",
         Steered, "Braces hold no blanks; the probe a{,3} expects both engines to agree."},
        {"{n,m} with n above m",
         "A count whose minimum exceeds its maximum is refused, as by the reference; Perl "
         "accepts a repetition that never matches.",
         Steered, "Counts are generated in order; the probe x{3,2} expects both to refuse."},
        {"captures of earlier iterations",
         "A group inside a repeated group keeps what an earlier iteration captured when the "
         "last iteration does not pass it, as in the reference; Perl forgets it at each "
         "iteration.",
         Steered, "The reference agrees; nothing to steer."},
        {"\\N and braces",
         "Characters by name, \\N{name}, are refused. Only a brace right after \\N makes "
         "\\N{...}: after a comment (or blanks under x) \\N is any character but a line "
         "break and the brace is text.",
         Steered, "Never generated."},
        {"\\c\\ is written \\c\\\\",
         "The control escape of the backslash takes both backslashes, \\c\\\\ (U+001C); a "
         "single \\c\\ before another character is refused.",
         Steered, "Never generated."},
        {"loose property names",
         "Blanks, hyphens and underscores in a property name are dropped and case is ignored, "
         "as in the reference: \\p{L_} is \\p{L}; Perl reads L_ as cased letter.",
         Steered, "Property names are written without them."},
        {"recursion without progress",
         "Some calls that may recurse without consuming text are refused at compile time; "
         "others recurse until memory runs out.",
         Steered, "A recursive call is always preceded by a mandatory character of its group."},
    };
    return rules;
}

const std::vector<TPerlTableDifference>& PerlTableDifferences() {
    // Grouped by cause; "Perl newer than 5.36" marks cases where Perl 5.36
    // answers as this engine does and the table expects a later Perl.
    // clang-format off
    static const std::vector<TPerlTableDifference> cases = {
        {"((foo)|(bar))*", "foobar", "Perl newer than 5.36"},
        {"(?:(f)(o)(o)|(b)(a)(r))*", "foobar", "Perl newer than 5.36"},
        {"/(([ab]+)|([cd]+)|([ef]+))+/", "ace", "Perl newer than 5.36"},
        {"/(([ab]+)|([cd]+)|([ef]+))+/", "acebdf", "Perl newer than 5.36"},
        {"/((a)(b)(c)|(a)(b)|(a))+/", "abcaba", "Perl newer than 5.36"},
        {"(?|(?<a>a)|(?<b>b))\\1(?&a)(?&b)", "bbab ", "Perl newer than 5.36"},
        {"(?|(?<a>a)|(?<b>b))(?(<a>)x|y)\\1", "byb ", "Perl newer than 5.36"},
        {"(?|(?<a>a)|(?<b>b))(?(<a>)x|y)\\1", "bxb ", "Perl newer than 5.36"},
        {"(?|(?<a>a)|(?<b>b))", "a ", "Perl newer than 5.36"},
        {"(?|(?<a>a)|(?<b>b))", "b ", "Perl newer than 5.36"},
        {"((?|(?<a>a)(?-1)|(?<b>b)(?-1)|(?<c>c)(?-1)))", "bb ", "Perl newer than 5.36"},
        {"((?|(?<a>a)(?-1)|(?<b>b)(?-1)|(?<c>c)(?-1)))", "cc ", "Perl newer than 5.36"},
        {"\\N{ 3 , 4 }", "abbbbc", "{,n}, blanks and underscores inside braces"},
        {"/^a{,2}$/", "", "{,n}, blanks and underscores inside braces"},
        {"/(?<as>as) (\\w+) \\k{ as } (\\w+)/", "as easy as pie", "{,n}, blanks and underscores inside braces"},
        {"/(?'n'foo) \\g{ n }/", "..foo foo..", "{,n}, blanks and underscores inside braces"},
        {"/\\N{ U+0100 }/", "\\x{100}", "{,n}, blanks and underscores inside braces"},
        {"/[a\\N{ U+0100 }]/", "\\x{100}", "{,n}, blanks and underscores inside braces"},
        {"/\\x{_1_0000}/", "\\x{10000}", "{,n}, blanks and underscores inside braces"},
        {"/\\o{_1_0000}/", "\\o{10000}", "{,n}, blanks and underscores inside braces"},
        {"/^a{,2}$/", "a", "{,n}, blanks and underscores inside braces"},
        {"/^a{,2}$/", "aa", "{,n}, blanks and underscores inside braces"},
        {"/.{, 2 }/", "a", "{,n}, blanks and underscores inside braces"},
        {"/[x]{, 2}/", "x", "{,n}, blanks and underscores inside braces"},
        {"/\\p{Latin}{ , 2 }/", "a", "{,n}, blanks and underscores inside braces"},
        {"(?<![cd]e{0,254})b", "dbcb", "look-behind contents"},
        {"(?<![cd]{1,2})[ab]", "dbaacb", "look-behind contents"},
        {"/(?=foo)(?<=(a?" "?))/", "afoo", "look-behind contents"},
        {"/(?=foo)(?<=(a{0,2}))/", "aafoo", "look-behind contents"},
        {"((def){37,17})?ABC", "ABC", "{n,m} with n above m"},
        {"^(a(b)?)+$", "aba", "captures of earlier iterations"},
        {"^(aa(bb)?)+$", "aabbaa", "captures of earlier iterations"},
        {"(?<A>foo(?(R)bar))?(?1)", "foofoobar", "(?(R) condition"},
        {"(A(A|B(*ACCEPT)|C)D)(E)", "AB", "(*ACCEPT) closes the innermost group"},
        {"/(A(A|B(*ACCEPT)|C)+D)(E)/", "ABDE", "(*ACCEPT) closes the innermost group"},
        {"/(A(A|B(*ACCEPT)|C)+D)(E)/", "ABCDE", "(*ACCEPT) closes the innermost group"},
        {"/(A(A|B(*ACCEPT)|C)D)(E)/", "ABDE", "(*ACCEPT) closes the innermost group"},
        {"/(A(A|B(*ACCEPT)|C)D)(E)/", "ABCDE", "(*ACCEPT) closes the innermost group"},
        {"/(A(A|B(*ACCEPT)|(?>C))D)(E)/", "ABCDE", "(*ACCEPT) closes the innermost group"},
        {"/(A(A|B(*ACCEPT)|C(?<=C))D)(E)/", "ABCDE", "(*ACCEPT) closes the innermost group"},
        {"/(A(A|B(*ACCEPT)|C(?<!Q))D)(E)/", "ABCDE", "(*ACCEPT) closes the innermost group"},
        {"/(?<=([cd](*ACCEPT)|x)gggg)blrph/", "cblrph", "(*ACCEPT) closes the innermost group"},
        {"/(?<=([cd](*ACCEPT)|x)gggg)blrph/", "dblrph", "(*ACCEPT) closes the innermost group"},
        {"/(?<!([cd](*ACCEPT)|x)gggg)blrph/", "cblrph", "(*ACCEPT) closes the innermost group"},
        {"/(?<!([cd](*ACCEPT)|x)gggg)blrph/", "dblrph", "(*ACCEPT) closes the innermost group"},
        {"[abc\\N\\{U+BEEF\\}]", "-", "escaped letters"},
        {"\\N(?#comment){SPACE}", "A", "\\N and braces"},
        {"/( (?&solution) | % ) \\Z (?(DEFINE) (?<solution>7\\%\\ solution) )/x", "7% solution", "extended mode"},
        {"/abc\\N {U+41}/x", "-", "extended mode"},
        {"/abc\\N {SPACE}/x", "-", "extended mode"},
        {"\\c\\X", "\\034X", "\\c\\ is written \\c\\\\"},
        {"/^\\p{L_}/", "\\x{3400}", "loose property names"},
        {"/[s\\xDF]a/ui", "ssa", "simple case folding"},
        {"/ff/i", "\\x{FB00}\\x{FB01}", "simple case folding"},
        {"/ff/i", "\\x{FB01}\\x{FB00}", "simple case folding"},
        {"/fi/i", "\\x{FB01}\\x{FB00}", "simple case folding"},
        {"/fi/i", "\\x{FB00}\\x{FB01}", "simple case folding"},
        {"/ffiffl/i", "abcdef\\x{FB03}\\x{FB04}", "simple case folding"},
        {"/\\xdf\\xdf/ui", "abcdefssss", "simple case folding"},
        {"/st/i", "\\x{DF}\\x{FB05}", "simple case folding"},
        {"/ssst/i", "\\x{DF}\\x{FB05}", "simple case folding"},
        {"/s\\xDF/ui", "\\xDFs", "simple case folding"},
        {"\\w", "\\x{200C}", "word characters"},
        {"\\W", "\\x{200C}", "word characters"},
        {"\\w", "\\x{200D}", "word characters"},
        {"\\W", "\\x{200D}", "word characters"},
        {"^(?=(a)){0}b(?1)", "back", "quantified look-ahead"},
        {"^((?(?!)xb|ya)z)", "xbz", "(?!) as a condition"},
        {"^((?(?!)xb|ya)z)", "yaz", "(?!) as a condition"},
    };
    // clang-format on
    return cases;
}

// The set is returned without brackets so that callers can place it in a class of their own:
// RefDot negates it, the others test it in a look-ahead or look-behind. Every line-related map
// takes it from here, which keeps them agreeing on what a line break is.
const char16_t* RefLineBreakSet() {
    // The members are single characters, never the sequence CR LF, so each of the two counts by
    // itself. The backslashes are doubled because the reference engine, not the C++ compiler, has
    // to read the escapes. VT is given by number, as \v in PCRE2 names a whole class of vertical
    // white space.
    return u"\\n\\x{0B}\\f\\r\\x{85}\\x{2028}\\x{2029}";
}

// Spells the dot so that its meaning is fixed by the text itself and does not hang on the newline
// convention or the options the reference pattern is compiled with.
std::u16string RefDot(bool ASingleLine) {
    // The s option is scoped to this one group, so other items in the pattern are not touched by
    // it.
    if (ASingleLine) return u"(?s:.)";
    // A negated class takes any character outside the set, whatever the newline convention. For
    // example, with LF as the only newline a plain dot would match U+0085, while this class
    // refuses it.
    return std::u16string(u"[^") + RefLineBreakSet() + u"]";
}

// Gives a zero-width test for ^. Both forms are wrapped in a group, so the result can be placed
// between other items without its alternatives spilling into the surrounding pattern.
std::u16string RefLineHead(bool AMultiLine) {
    // \A is used because it holds only at the start of the subject, even if the reference pattern
    // is compiled with the multi-line option, which would change what ^ means.
    if (!AMultiLine) return u"(?:\\A)";
    // Holds at the start, or right after a line-break unit that is not the last thing in the
    // subject. In "a\r\nb" it holds at offsets 0, 2 and 3. In "a\n" it holds at 0 but not at 2,
    // because (?!\z) rejects the end. An empty subject still passes through the \A branch.
    return std::u16string(u"(?:\\A|(?<=[") + RefLineBreakSet() + u"])(?!\\z))";
}

// Gives a zero-width test for $. Both forms use \z, which means the very end and nothing else; \Z
// and $ would bring in the reference's own idea of a final newline.
std::u16string RefLineTail(bool AMultiLine) {
    // Either a line-break unit comes next or the subject ends here. In "a\r\nb" this holds at
    // offsets 1, 2 and 4: before CR, between CR and LF, and at the end. The look-ahead encloses
    // both alternatives, so no further group is needed.
    if (AMultiLine) return std::u16string(u"(?=[") + RefLineBreakSet() + u"]|\\z)";
    // At most one line-break unit may stand between this point and the end. In "a\r\n" it fails at
    // offset 1, where CR and LF are both still ahead, and holds at 2 and 3. With no line break at
    // the end, the optional class matches nothing and only \z decides.
    return std::u16string(u"(?=[") + RefLineBreakSet() + u"]?\\z)";
}

// Gives a zero-width test for \Z. It differs from the single-line form of RefLineTail only in
// taking a whole run of line breaks instead of one.
std::u16string RefTextTail() {
    // The star lets any number of units, including none, precede the end. In "a\r\n" it therefore
    // holds at offsets 1, 2 and 3, where RefLineTail(false) leaves out offset 1.
    return std::u16string(u"(?=[") + RefLineBreakSet() + u"]*\\z)";
}

namespace {
// These three texts are lists of class members without brackets, ready to be put after [ or [^.
// This one serves \w, [:word:] and the word boundaries alike, so a change here moves all of them
// together, which they need in order to agree.
const char16_t* const kWordBody = u"\\p{L}\\p{M}\\p{Nd}\\p{Pc}";
// \p{Z} covers the space, U+2028 and U+2029, but TAB, LF, FF, CR and U+0085 are control characters
// in Unicode and have to be listed one by one. VT is left out on purpose: this is the set for \s.
const char16_t* const kSpaceBody = u"\\t\\n\\f\\r\\x{85}\\p{Z}";
// The same list with VT added. It serves [:space:] and the graph and print classes built on it,
// and must stay separate from kSpaceBody, or \s and [:space:] would stop differing on VT.
const char16_t* const kSpaceLikeBody = u"\\t\\n\\x{0B}\\f\\r\\x{85}\\p{Z}";

// Builds both forms of a set from one member list: the bare list, which can be joined with other
// members inside a larger class, and the bracketed list, which stands alone as one item.
TRefSet Positive(const std::u16string& ABody) {
    return {ABody, u"[" + ABody + u"]"};
}
// Only the stand-alone form carries the set here. The complement of several members cannot be
// written as a list of members: \P{L}\P{M} side by side in a class is a union and takes every
// character, since no character is both a letter and a mark.
TRefSet Negative(const std::u16string& ABody) {
    return {u"", u"[^" + ABody + u"]"};
}
// Lets the POSIX table below state each set once and get the negated class from the same member
// list, so that the two stay exact complements.
TRefSet ByNegation(const std::u16string& ABody, bool ANegative) {
    return ANegative ? Negative(ABody) : Positive(ABody);
}
}  // namespace

// Maps a bare property name, without \p or braces, to the one the reference should use. Names are
// compared exactly, letter case included, and a name that is not listed comes back unchanged, so a
// script name such as Latin passes through.
std::string RefPropertyName(const std::string& AName, bool AIgnoreCase) {
    // Matching with case needs no widening: Lu then means upper-case letters to both engines.
    if (!AIgnoreCase) return AName;
    // L& is PCRE2's name for Lu, Ll and Lt together. With case ignored, \p{Lu} thus becomes \p{L&}
    // and accepts "a" as well as "A".
    if (AName == "Lu" || AName == "Ll" || AName == "Lt" || AName == "gc=Lu") return "L&";
    // These are binary properties, wider than the letter categories: the circled capital U+24B6 is
    // Uppercase but a symbol by category. L& would lose such characters, while Cased keeps them.
    if (AName == "Uppercase" || AName == "Lowercase") return "Cased";
    return AName;
}

// Builds \b or \B from look-around on the word set instead of using the reference's own \b, whose
// word characters differ. The result is zero-width and enclosed in a group because it holds two
// alternatives.
std::u16string RefWordBoundary(bool ANegative) {
    const std::u16string w = std::u16string(u"[") + kWordBody + u"]";
    // No boundary means that both neighbours are word characters or that neither is. The negative
    // tests also succeed where there is no neighbour, so this form holds in an empty subject.
    if (ANegative) return u"(?:(?<=" + w + u")(?=" + w + u")|(?<!" + w + u")(?!" + w + u"))";
    // A boundary has a word character on exactly one side. The start and the end count as non-word
    // sides: in "ab c" it holds at offsets 0, 2, 3 and 4. In "x²" it also holds between the two,
    // because the superscript is No and not in the word set.
    return u"(?:(?<=" + w + u")(?!" + w + u")|(?<!" + w + u")(?=" + w + u"))";
}

// Translates the letter of a shorthand escape, given without its backslash, into the two forms of
// the set. The explicit properties make the result independent of whether the reference compiles
// with Unicode meanings for \d, \w and \s.
TRefSet RefShorthand(char ALetter) {
    switch (ALetter) {
        case 'd': return Positive(u"\\p{Nd}");
        // A single property has its own negated escape, so \D can use Positive and still be joined
        // with other class members. \W and \S combine several members and have to go through
        // Negative.
        case 'D': return Positive(u"\\P{Nd}");
        case 'w': return Positive(kWordBody);
        case 'W': return Negative(kWordBody);
        case 's': return Positive(kSpaceBody);
        case 'S': return Negative(kSpaceBody);
        // The four horizontal and vertical shorthands are passed on as they are. Each is one
        // escape that PCRE2 accepts both inside and outside a class, so the two forms are the same
        // text and need no brackets.
        case 'h': return {u"\\h", u"\\h"};
        case 'H': return {u"\\H", u"\\H"};
        case 'v': return {u"\\v", u"\\v"};
        case 'V': return {u"\\V", u"\\V"};
        // An unlisted letter raises no error; the caller gets this default pair back.
        default: return {u"", u""};
    }
}

// Translates a POSIX class name, given without brackets or colons, into the two forms of its set.
// The tests run from top to bottom and the first matching name returns, so their order counts for
// lower and upper. Case is ignored only for those two; the other sets are written the same way
// with or without the option.
TRefSet RefPosixClass(const std::string& AName, bool ANegative, bool AIgnoreCase) {
    // This has to come before the plain lower and upper tests further down. Placed after them it
    // would never be reached, and [:upper:] with case ignored would stay \p{Lu} instead of
    // becoming \p{L&}.
    if (AIgnoreCase && (AName == "lower" || AName == "upper"))
        return ByNegation(u"\\p{L&}", ANegative);
    // Unlike the word set, this one has no connector punctuation, so "_" belongs to [:word:] but
    // not to [:alnum:].
    if (AName == "alnum") return ByNegation(u"\\p{L}\\p{M}\\p{Nd}", ANegative);
    if (AName == "alpha") return ByNegation(u"\\p{L}\\p{M}", ANegative);
    // A property, not a range: the reference folds the members of a range.
    if (AName == "ascii") return ByNegation(u"\\p{ASCII}", ANegative);
    // TAB is named because it is a control character; the ordinary space is already in Zs. Using Z
    // here would be too wide, as it would also take the line and paragraph separators.
    if (AName == "blank") return ByNegation(u"\\t\\p{Zs}", ANegative);
    // The whole of C takes in format, private-use, surrogate and unassigned code points besides
    // the controls proper, so the soft hyphen U+00AD is a member.
    if (AName == "cntrl") return ByNegation(u"\\p{C}", ANegative);
    if (AName == "digit") return ByNegation(u"\\p{Nd}", ANegative);
    if (AName == "lower") return ByNegation(u"\\p{Ll}", ANegative);
    if (AName == "upper") return ByNegation(u"\\p{Lu}", ANegative);
    // Symbols are a category of their own, so "$" and "+" are not members even though they are
    // ASCII punctuation in the traditional sense.
    if (AName == "punct") return ByNegation(u"\\p{P}", ANegative);
    if (AName == "space") return ByNegation(kSpaceLikeBody, ANegative);
    // A range does no harm here, unlike for ascii: among the ASCII letters only k and s have
    // simple case partners outside ASCII, and neither lies between A and F.
    if (AName == "xdigit") return ByNegation(u"0-9A-Fa-f", ANegative);
    if (AName == "word") return ByNegation(kWordBody, ANegative);
    // graph: not space-like and not Cc, Cn or Cs; print: space-like, or none of
    // Cc, Cn, Cs.
    const std::u16string excluded = std::u16string(kSpaceLikeBody) + u"\\p{Cc}\\p{Cn}\\p{Cs}";
    // The list names what graph leaves out, so the sign is turned round: [:graph:] becomes [^...]
    // and its negation becomes [...]. Format and private-use characters are not in the list and
    // therefore count as graph.
    if (AName == "graph") return ByNegation(excluded, !ANegative);
    // The space-like set and the excluded categories overlap: TAB is both space-like and Cc, and
    // must be in print. One bracketed class cannot say "these, or anything outside those", so both
    // signs are written as a group that consumes one character.
    if (AName == "print") {
        // The look-ahead first turns away space-like characters, then the class takes one of the
        // excluded categories. TAB stops at the look-ahead, so it is not in the negated class,
        // while U+0001 passes it and matches as Cc.
        if (ANegative)
            return {u"",
                    u"(?:(?![" + std::u16string(kSpaceLikeBody) + u"])[\\p{Cc}\\p{Cn}\\p{Cs}])"};
        // Space-like characters are admitted by the first alternative before the exclusion is
        // applied. TAB matches there, "a" matches through the second, and U+0001 fails both.
        return {u"", u"(?:[" + std::u16string(kSpaceLikeBody) + u"]|[^\\p{Cc}\\p{Cn}\\p{Cs}])"};
    }
    // Names without a test above end here without an error, any and assigned among them.
    return {u"", u""};
}

}  // namespace matchwright::conformance
