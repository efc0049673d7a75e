// The quick reference table; declared in quickrefdata.h. The entries follow
// the tokenizer (tokenizer*.cpp): what LexEscChar, LexLeftPar, LexOption,
// LexCondition, LexVerb, LexPosixClass and LexProperty read.
#include "quickrefdata.h"

#include <QtGlobal>

namespace matchwright::app {

namespace {

// clang-format off
constexpr TQuickRefEntry kEntries[] = {
    // Characters and escapes
    {QT_TRANSLATE_NOOP("QuickRef", "Characters"), uR"(\a \e \f \n \r \t)", QT_TRANSLATE_NOOP("QuickRef", "bell, escape, form feed, line feed, carriage return, tab"), uR"(a\tb\r\n)", uR"(\n)", {}, QT_TRANSLATE_NOOP("QuickRef", "escape sequence, control character, newline, line feed, LF, carriage return, CR, tab, tabulator, bell, form feed")},
    {QT_TRANSLATE_NOOP("QuickRef", "Characters"), uR"(\xHH)", QT_TRANSLATE_NOOP("QuickRef", "character with two hex digits"), uR"(\x41)", uR"(\x)", {}, QT_TRANSLATE_NOOP("QuickRef", "hex escape, hexadecimal, character code")},
    {QT_TRANSLATE_NOOP("QuickRef", "Characters"), uR"(\x{H..H})", QT_TRANSLATE_NOOP("QuickRef", "code point with 1 to 6 hex digits, up to 10FFFF"), uR"(\x{1F600})", uR"(\x{})", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "code point, unicode escape, hex escape, hexadecimal, emoji")},
    {QT_TRANSLATE_NOOP("QuickRef", "Characters"), uR"(\0oo)", QT_TRANSLATE_NOOP("QuickRef", "character with up to three octal digits"), uR"(\012)", uR"(\0)", {}, QT_TRANSLATE_NOOP("QuickRef", "octal escape, character code")},
    {QT_TRANSLATE_NOOP("QuickRef", "Characters"), uR"(\o{ooo})", QT_TRANSLATE_NOOP("QuickRef", "code point in octal, up to 4177777"), uR"(\o{101})", uR"(\o{})", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "octal escape, code point, character code")},
    {QT_TRANSLATE_NOOP("QuickRef", "Characters"), uR"(\N{U+hhhh})", QT_TRANSLATE_NOOP("QuickRef", "code point by its Unicode number"), uR"(\N{U+263A})", uR"(\N{U+})", {5, 0}, QT_TRANSLATE_NOOP("QuickRef", "unicode escape, code point, named character, U+")},
    {QT_TRANSLATE_NOOP("QuickRef", "Characters"), uR"(\cX)", QT_TRANSLATE_NOOP("QuickRef", "control character: \\cA is U+0001, \\c[ is escape"), uR"(\cM\cJ)", uR"(\c)", {}, QT_TRANSLATE_NOOP("QuickRef", "control character, ctrl")},
    {QT_TRANSLATE_NOOP("QuickRef", "Characters"), uR"(\.)", QT_TRANSLATE_NOOP("QuickRef", "any other escaped character stands for itself"), uR"(1\.5\$)", u"", {}, QT_TRANSLATE_NOOP("QuickRef", "escape, literal, backslash, metacharacter, special character, quote")},
    {QT_TRANSLATE_NOOP("QuickRef", "Characters"), uR"(\Q...\E)", QT_TRANSLATE_NOOP("QuickRef", "everything in between is literal"), uR"(\Qa.b*c\E)", uR"(\Q\E)", {2, 0}, QT_TRANSLATE_NOOP("QuickRef", "quote, literal text, verbatim, escape all, quotemeta")},
    {QT_TRANSLATE_NOOP("QuickRef", "Classes"), uR"([\Q...\E])", QT_TRANSLATE_NOOP("QuickRef", "members taken literally inside a class"), uR"([\Q^]-\E])", uR"([\Q\E])", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "quote, literal, class, verbatim")},
    // Classes and shorthands
    {QT_TRANSLATE_NOOP("QuickRef", "Classes"), uR"(.)", QT_TRANSLATE_NOOP("QuickRef", "any character but a line break (all with option s)"), uR"(a.c)", u"", {}, QT_TRANSLATE_NOOP("QuickRef", "dot, period, any character, wildcard")},
    {QT_TRANSLATE_NOOP("QuickRef", "Classes"), uR"([abc])", QT_TRANSLATE_NOOP("QuickRef", "one of the characters listed"), uR"(gr[ae]y)", uR"([])", {1, 0}, QT_TRANSLATE_NOOP("QuickRef", "character class, character set, bracket expression, set, one of")},
    {QT_TRANSLATE_NOOP("QuickRef", "Classes"), uR"([^abc])", QT_TRANSLATE_NOOP("QuickRef", "one character not listed"), uR"([^0-9])", uR"([^])", {2, 0}, QT_TRANSLATE_NOOP("QuickRef", "negated character class, negated set, complement, not, none of, except")},
    {QT_TRANSLATE_NOOP("QuickRef", "Classes"), uR"([a-z])", QT_TRANSLATE_NOOP("QuickRef", "a range of characters"), uR"([a-fA-F0-9])", u"", {1, 3}, QT_TRANSLATE_NOOP("QuickRef", "range, character class, from to")},
    {QT_TRANSLATE_NOOP("QuickRef", "Classes"), uR"(\d \D)", QT_TRANSLATE_NOOP("QuickRef", "decimal digit, and anything else"), uR"(\d+)", uR"(\d)", {}, QT_TRANSLATE_NOOP("QuickRef", "digit, number, numeric, shorthand, non-digit")},
    {QT_TRANSLATE_NOOP("QuickRef", "Classes"), uR"(\w \W)", QT_TRANSLATE_NOOP("QuickRef", "word character (letter, digit, _), and anything else"), uR"(\w+)", uR"(\w)", {}, QT_TRANSLATE_NOOP("QuickRef", "word character, alphanumeric, identifier, shorthand, non-word")},
    {QT_TRANSLATE_NOOP("QuickRef", "Classes"), uR"(\s \S)", QT_TRANSLATE_NOOP("QuickRef", "white space, and anything else"), uR"(\s+)", uR"(\s)", {}, QT_TRANSLATE_NOOP("QuickRef", "whitespace, white space, blank, space, shorthand, non-space")},
    {QT_TRANSLATE_NOOP("QuickRef", "Classes"), uR"(\h \H)", QT_TRANSLATE_NOOP("QuickRef", "horizontal white space, and anything else"), uR"(\h+)", uR"(\h)", {}, QT_TRANSLATE_NOOP("QuickRef", "horizontal whitespace, blank, space, tab")},
    {QT_TRANSLATE_NOOP("QuickRef", "Classes"), uR"(\v \V)", QT_TRANSLATE_NOOP("QuickRef", "vertical white space (line breaks), and anything else"), uR"(\v)", uR"(\v)", {}, QT_TRANSLATE_NOOP("QuickRef", "vertical whitespace, newline, line break")},
    {QT_TRANSLATE_NOOP("QuickRef", "Classes"), uR"(\N)", QT_TRANSLATE_NOOP("QuickRef", "any character but a line break"), uR"(\N+)", u"", {}, QT_TRANSLATE_NOOP("QuickRef", "not newline, any character, dot")},
    {QT_TRANSLATE_NOOP("QuickRef", "Classes"), uR"(\R)", QT_TRANSLATE_NOOP("QuickRef", "a line break: CR LF, or one of LF VT FF CR NEL LS PS"), uR"(a\Rb)", u"", {}, QT_TRANSLATE_NOOP("QuickRef", "newline, line break, linebreak, end of line, EOL, CRLF")},
    {QT_TRANSLATE_NOOP("QuickRef", "Classes"), uR"(\X)", QT_TRANSLATE_NOOP("QuickRef", "a character with its combining marks"), uR"(\X)", u"", {}, QT_TRANSLATE_NOOP("QuickRef", "grapheme cluster, extended grapheme, combining mark, user-perceived character")},
    // POSIX classes, only inside brackets
    {QT_TRANSLATE_NOOP("QuickRef", "POSIX"), uR"([:alpha:])", QT_TRANSLATE_NOOP("QuickRef", "letters; also alnum ascii blank cntrl digit graph lower print punct space upper word xdigit any assigned"), uR"([[:alpha:]]+)", u"", {2, 5}, QT_TRANSLATE_NOOP("QuickRef", "POSIX class, POSIX bracket expression, named class, alpha, alnum, punct, xdigit")},
    {QT_TRANSLATE_NOOP("QuickRef", "POSIX"), uR"([:^digit:])", QT_TRANSLATE_NOOP("QuickRef", "negated POSIX class"), uR"([[:^digit:]])", u"", {3, 5}, QT_TRANSLATE_NOOP("QuickRef", "negated POSIX class, not, complement")},
    // Unicode properties
    {QT_TRANSLATE_NOOP("QuickRef", "Properties"), uR"(\p{L} \pL)", QT_TRANSLATE_NOOP("QuickRef", "general category: L M N P S Z (one letter) or Lu Ll Nd ... in braces"), uR"(\p{Lu}\pL*)", uR"(\p{})", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "unicode property, unicode category, general category, letter, uppercase, lowercase")},
    {QT_TRANSLATE_NOOP("QuickRef", "Properties"), uR"(\P{L} \p{^L})", QT_TRANSLATE_NOOP("QuickRef", "not in the category"), uR"(\P{L}+)", uR"(\P{})", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "negated unicode property, not in category, complement")},
    {QT_TRANSLATE_NOOP("QuickRef", "Properties"), uR"(\p{Greek})", QT_TRANSLATE_NOOP("QuickRef", "script"), uR"(\p{Greek}+)", u"", {3, 5}, QT_TRANSLATE_NOOP("QuickRef", "unicode script, script, writing system, unicode property, Greek, Han, Hiragana")},
    {QT_TRANSLATE_NOOP("QuickRef", "Properties"), uR"(\p{InBasicLatin})", QT_TRANSLATE_NOOP("QuickRef", "block; \\p{IsArrows} finds the block InArrows too"), uR"(\p{InHiragana}+)", u"", {3, 12}, QT_TRANSLATE_NOOP("QuickRef", "unicode block, block, unicode property, range of code points")},
    {QT_TRANSLATE_NOOP("QuickRef", "Properties"), uR"(\p{White_Space})", QT_TRANSLATE_NOOP("QuickRef", "binary property: also Alphabetic, Lowercase, Uppercase, Dash, Hex_Digit and more; short names too"), uR"(\p{Alpha}+)", uR"(\p{})", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "binary property, unicode property, alphabetic, whitespace, white space, hex digit, dash")},
    {QT_TRANSLATE_NOOP("QuickRef", "Properties"), uR"(\p{sc=Greek} \p{scx=Greek})", QT_TRANSLATE_NOOP("QuickRef", "script, or script extensions; gc= a category; \\p{Any}, \\p{L&} any character, any cased letter"), uR"(\p{sc=Greek}+)", uR"(\p{sc=})", {6, 0}, QT_TRANSLATE_NOOP("QuickRef", "script, script extensions, scx, unicode property, general category, any, cased letter")},
    {QT_TRANSLATE_NOOP("QuickRef", "Properties"), uR"(\p{IsAlpha})", QT_TRANSLATE_NOOP("QuickRef", "POSIX class by name, case and _ - space ignored"), uR"(\p{is_digit})", u"", {3, 7}, QT_TRANSLATE_NOOP("QuickRef", "POSIX class, unicode property, named class")},
    // Anchors and assertions
    {QT_TRANSLATE_NOOP("QuickRef", "Anchors"), uR"(^ $)", QT_TRANSLATE_NOOP("QuickRef", "start and end of the text (of each line with option m)"), uR"(^\w+$)", uR"(^)", {}, QT_TRANSLATE_NOOP("QuickRef", "anchor, caret, dollar, start of line, end of line, beginning, line start, line end, begin, end")},
    {QT_TRANSLATE_NOOP("QuickRef", "Anchors"), uR"(\A \Z \z)", QT_TRANSLATE_NOOP("QuickRef", "start of the text; end, or before a final line break; very end"), uR"(\Aabc\z)", uR"(\A)", {}, QT_TRANSLATE_NOOP("QuickRef", "anchor, start of string, end of string, beginning of text, end of text, absolute")},
    {QT_TRANSLATE_NOOP("QuickRef", "Anchors"), uR"(\b \B)", QT_TRANSLATE_NOOP("QuickRef", "word boundary, and anything else"), uR"(\bcat\b)", uR"(\b)", {}, QT_TRANSLATE_NOOP("QuickRef", "word boundary, boundary, whole word, anchor, non-word boundary")},
    {QT_TRANSLATE_NOOP("QuickRef", "Anchors"), uR"(\G)", QT_TRANSLATE_NOOP("QuickRef", "where the previous match ended"), uR"(\G\d)", u"", {}, QT_TRANSLATE_NOOP("QuickRef", "anchor, previous match, contiguous, continue, last match end")},
    {QT_TRANSLATE_NOOP("QuickRef", "Anchors"), uR"(\K)", QT_TRANSLATE_NOOP("QuickRef", "keep out: the match starts here"), uR"(price: \K\d+)", u"", {}, QT_TRANSLATE_NOOP("QuickRef", "keep, reset match start, keep out, lookbehind alternative, match start")},
    // Quantifiers
    {QT_TRANSLATE_NOOP("QuickRef", "Quantifiers"), uR"(* + ?)", QT_TRANSLATE_NOOP("QuickRef", "0 or more, 1 or more, 0 or 1 (greedy)"), uR"(ab*c+d?)", uR"(*)", {}, QT_TRANSLATE_NOOP("QuickRef", "quantifier, repetition, repeat, star, plus, question mark, optional, greedy, kleene")},
    {QT_TRANSLATE_NOOP("QuickRef", "Quantifiers"), uR"({n} {n,} {n,m})", QT_TRANSLATE_NOOP("QuickRef", "exactly n, at least n, n to m (up to 32767)"), uR"(\d{2,4})", uR"({,})", {1, 0}, QT_TRANSLATE_NOOP("QuickRef", "quantifier, repetition, repeat, count, interval, bounded, braces, curly, range, times")},
    {QT_TRANSLATE_NOOP("QuickRef", "Quantifiers"), uR"(*? +? ?? {n,m}?)", QT_TRANSLATE_NOOP("QuickRef", "lazy: as few as possible"), uR"(<.+?>)", uR"(*?)", {}, QT_TRANSLATE_NOOP("QuickRef", "lazy, non-greedy, nongreedy, reluctant, minimal, ungreedy, quantifier")},
    {QT_TRANSLATE_NOOP("QuickRef", "Quantifiers"), uR"(*+ ++ ?+ {n,m}+)", QT_TRANSLATE_NOOP("QuickRef", "possessive: never gives back"), uR"(\d++\b)", uR"(*+)", {}, QT_TRANSLATE_NOOP("QuickRef", "possessive, no backtracking, atomic quantifier, quantifier")},
    // Groups
    {QT_TRANSLATE_NOOP("QuickRef", "Groups"), uR"((...))", QT_TRANSLATE_NOOP("QuickRef", "capturing group"), uR"((\d+)-(\d+))", uR"(())", {1, 0}, QT_TRANSLATE_NOOP("QuickRef", "capturing group, capture, group, subexpression, submatch, parentheses, brackets")},
    {QT_TRANSLATE_NOOP("QuickRef", "Groups"), uR"((?:...))", QT_TRANSLATE_NOOP("QuickRef", "group without capture"), uR"((?:ab)+)", uR"((?:))", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "non-capturing group, noncapturing, non capturing, passive group, cluster, grouping only")},
    {QT_TRANSLATE_NOOP("QuickRef", "Groups"), uR"((?<name>...))", QT_TRANSLATE_NOOP("QuickRef", "named group; also (?'name'...) and (?P<name>...)"), uR"((?<year>\d{4}))", uR"((?<name>))", {3, 4}, QT_TRANSLATE_NOOP("QuickRef", "named group, named capture, named capturing group, name")},
    {QT_TRANSLATE_NOOP("QuickRef", "Groups"), uR"((?>...))", QT_TRANSLATE_NOOP("QuickRef", "atomic group: no backtracking into it"), uR"((?>a+)b)", uR"((?>))", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "atomic group, independent group, once-only, no backtracking, possessive group")},
    {QT_TRANSLATE_NOOP("QuickRef", "Groups"), uR"((?|...|...))", QT_TRANSLATE_NOOP("QuickRef", "branch reset: alternatives share group numbers"), uR"((?|(a)|(b))\1)", uR"((?|))", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "branch reset, duplicate group numbers, group numbering")},
    {QT_TRANSLATE_NOOP("QuickRef", "Groups"), uR"(a|b)", QT_TRANSLATE_NOOP("QuickRef", "alternation"), uR"(cat|dog)", uR"(|)", {}, QT_TRANSLATE_NOOP("QuickRef", "alternation, alternative, or, pipe, choice, either")},
    {QT_TRANSLATE_NOOP("QuickRef", "Groups"), uR"((?#...))", QT_TRANSLATE_NOOP("QuickRef", "comment"), uR"(\d+(?#digits))", uR"((?#))", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "comment, note, remark")},
    {QT_TRANSLATE_NOOP("QuickRef", "Groups"), uR"((?))", QT_TRANSLATE_NOOP("QuickRef", "empty item, matches the empty string"), uR"(a(?)b)", u"", {}, QT_TRANSLATE_NOOP("QuickRef", "empty, nothing, empty string, null")},
    // Look-around
    {QT_TRANSLATE_NOOP("QuickRef", "Look-around"), uR"((?=...))", QT_TRANSLATE_NOOP("QuickRef", "followed by"), uR"(\w+(?=:))", uR"((?=))", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "look-ahead, lookahead, look ahead, positive lookahead, ahead, followed by, assertion, lookaround")},
    {QT_TRANSLATE_NOOP("QuickRef", "Look-around"), uR"((?!...))", QT_TRANSLATE_NOOP("QuickRef", "not followed by"), uR"(foo(?!bar))", uR"((?!))", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "negative look-ahead, negative lookahead, lookahead, ahead, not followed by, assertion, lookaround")},
    {QT_TRANSLATE_NOOP("QuickRef", "Look-around"), uR"((?<=...))", QT_TRANSLATE_NOOP("QuickRef", "preceded by"), uR"((?<=\$)\d+)", uR"((?<=))", {4, 0}, QT_TRANSLATE_NOOP("QuickRef", "look-behind, lookbehind, look behind, positive lookbehind, behind, preceded by, assertion, lookaround")},
    {QT_TRANSLATE_NOOP("QuickRef", "Look-around"), uR"((?<!...))", QT_TRANSLATE_NOOP("QuickRef", "not preceded by"), uR"((?<!-)\d+)", uR"((?<!))", {4, 0}, QT_TRANSLATE_NOOP("QuickRef", "negative look-behind, negative lookbehind, lookbehind, behind, not preceded by, assertion, lookaround")},
    {QT_TRANSLATE_NOOP("QuickRef", "Look-around"), uR"((*pla:...) (*nla:...))", QT_TRANSLATE_NOOP("QuickRef", "followed by, not followed by; also (*positive_lookahead:...)"), uR"(\w+(*pla::))", uR"((*pla:))", {6, 0}, QT_TRANSLATE_NOOP("QuickRef", "look-ahead, lookahead, alphabetic assertion, positive lookahead, negative lookahead")},
    {QT_TRANSLATE_NOOP("QuickRef", "Look-around"), uR"((*plb:...) (*nlb:...))", QT_TRANSLATE_NOOP("QuickRef", "preceded by, not preceded by; also (*positive_lookbehind:...)"), uR"((*plb:\$)\d+)", uR"((*plb:))", {6, 0}, QT_TRANSLATE_NOOP("QuickRef", "look-behind, lookbehind, alphabetic assertion, positive lookbehind, negative lookbehind")},
    {QT_TRANSLATE_NOOP("QuickRef", "Groups"), uR"((*atomic:...))", QT_TRANSLATE_NOOP("QuickRef", "atomic group, as (?>...)"), uR"((*atomic:a+)b)", uR"((*atomic:))", {9, 0}, QT_TRANSLATE_NOOP("QuickRef", "atomic group, alphabetic assertion, no backtracking")},
    // References
    {QT_TRANSLATE_NOOP("QuickRef", "References"), uR"(\1 .. \9)", QT_TRANSLATE_NOOP("QuickRef", "back-reference to a group by number"), uR"((\w)\1)", uR"(\1)", {}, QT_TRANSLATE_NOOP("QuickRef", "backreference, back-reference, back reference, backref, same text again, repeat group, numbered reference")},
    {QT_TRANSLATE_NOOP("QuickRef", "References"), uR"(\g1 \g{1} \g{-1})", QT_TRANSLATE_NOOP("QuickRef", "back-reference by number, or relative"), uR"((a)(b)\g{-2})", uR"(\g{})", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "backreference, back-reference, back reference, backref, relative reference")},
    {QT_TRANSLATE_NOOP("QuickRef", "References"), uR"(\k<name>)", QT_TRANSLATE_NOOP("QuickRef", "back-reference by name; also \\k'name' \\k{name} \\g{name} (?P=name)"), uR"((?<c>\w)\k<c>)", uR"(\k<>)", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "named backreference, named back-reference, named reference, backref, back reference by name")},
    // Recursion and subroutine calls
    {QT_TRANSLATE_NOOP("QuickRef", "Calls"), uR"((?R) (?0))", QT_TRANSLATE_NOOP("QuickRef", "recursion into the whole pattern"), uR"(\((?:[^()]|(?R))*\))", uR"((?R))", {}, QT_TRANSLATE_NOOP("QuickRef", "recursion, recursive pattern, nested, balanced parentheses, recurse")},
    {QT_TRANSLATE_NOOP("QuickRef", "Calls"), uR"((?1) (?-1) (?+1))", QT_TRANSLATE_NOOP("QuickRef", "call a group by number, or relative"), uR"((\d)(?1))", uR"((?1))", {2, 1}, QT_TRANSLATE_NOOP("QuickRef", "subroutine call, subroutine, call group, recursion, reuse group, pattern call")},
    {QT_TRANSLATE_NOOP("QuickRef", "Calls"), uR"((?&name))", QT_TRANSLATE_NOOP("QuickRef", "call a group by name; also (?P>name) \\g<name> \\g'name'"), uR"((?<d>\d)(?&d))", uR"((?&))", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "named subroutine call, subroutine, call by name, recursion, reuse named group")},
    {QT_TRANSLATE_NOOP("QuickRef", "Calls"), uR"(\g<1> \g<-1>)", QT_TRANSLATE_NOOP("QuickRef", "call a group by number, or relative"), uR"((a)\g<1>)", uR"(\g<>)", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "subroutine call, Oniguruma call, subroutine, recursion")},
    // Conditionals
    {QT_TRANSLATE_NOOP("QuickRef", "Conditionals"), uR"((?(1)yes|no))", QT_TRANSLATE_NOOP("QuickRef", "if group 1 took part"), uR"((<)?\w+(?(1)>))", uR"((?()|))", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "conditional, if then else, condition, if group matched")},
    {QT_TRANSLATE_NOOP("QuickRef", "Conditionals"), uR"((?(<name>)yes|no))", QT_TRANSLATE_NOOP("QuickRef", "if the named group took part; also (?('name')...)"), uR"x((?<q>")?\w+(?(<q>)"))x", uR"((?(<>)|))", {4, 0}, QT_TRANSLATE_NOOP("QuickRef", "conditional, named condition, if then else, if named group matched")},
    {QT_TRANSLATE_NOOP("QuickRef", "Conditionals"), uR"((?(?=...)yes|no))", QT_TRANSLATE_NOOP("QuickRef", "if the look-around holds"), uR"((?(?=\d)\d+|\w+))", uR"((?(?=)|))", {5, 0}, QT_TRANSLATE_NOOP("QuickRef", "conditional, lookahead condition, lookaround condition, if then else")},
    {QT_TRANSLATE_NOOP("QuickRef", "Conditionals"), uR"((?(R)yes|no))", QT_TRANSLATE_NOOP("QuickRef", "if inside a recursion; (?(R1)...) (?(R&name)...) for a group"), uR"((a(?(R)b|c)))", uR"((?(R)|))", {5, 0}, QT_TRANSLATE_NOOP("QuickRef", "conditional, recursion condition, if recursing")},
    {QT_TRANSLATE_NOOP("QuickRef", "Conditionals"), uR"((?(DEFINE)...))", QT_TRANSLATE_NOOP("QuickRef", "groups defined for calls only, never matched here"), uR"((?(DEFINE)(?<n>\d+))(?&n))", uR"((?(DEFINE)))", {10, 0}, QT_TRANSLATE_NOOP("QuickRef", "define, definitions, subroutine library, grammar")},
    // Options
    {QT_TRANSLATE_NOOP("QuickRef", "Options"), uR"((?i) (?-i))", QT_TRANSLATE_NOOP("QuickRef", "ignore case from here on, or stop"), uR"((?i)abc)", uR"((?i))", {}, QT_TRANSLATE_NOOP("QuickRef", "inline option, modifier, flag, case-insensitive, ignore case, case insensitive")},
    {QT_TRANSLATE_NOOP("QuickRef", "Options"), uR"((?^) (?^i:...))", QT_TRANSLATE_NOOP("QuickRef", "options back to their defaults, then these"), uR"((?^i:abc))", uR"((?^:))", {3, 0}, QT_TRANSLATE_NOOP("QuickRef", "reset options, caret, default options, modifier, flag")},
    {QT_TRANSLATE_NOOP("QuickRef", "Options"), uR"((?i:...))", QT_TRANSLATE_NOOP("QuickRef", "options for the group only; (?-i:...) clears"), uR"(a(?i:b)c)", uR"((?i:))", {4, 0}, QT_TRANSLATE_NOOP("QuickRef", "scoped option, inline modifier, modifier group, flag, local option")},
    {QT_TRANSLATE_NOOP("QuickRef", "Options"), uR"((?m) (?s) (?x) (?n))", QT_TRANSLATE_NOOP("QuickRef", "multi-line, single line, extended, named groups only"), uR"((?sm)^a.b$)", uR"((?m))", {}, QT_TRANSLATE_NOOP("QuickRef", "inline option, modifier, flag, multiline, multi-line, single line, dotall, dot all, extended, x-mode, free spacing, verbose, comment mode, explicit capture")},
    {QT_TRANSLATE_NOOP("QuickRef", "Options"), uR"((?w) (?k))", QT_TRANSLATE_NOOP("QuickRef", "fold full/half width, hiragana/katakana"), uR"((?wk)ｶﾅ)", uR"((?w))", {}, QT_TRANSLATE_NOOP("QuickRef", "inline option, modifier, width, full-width, half-width, kana, hiragana, katakana, Japanese")},
    // Backtracking control
    {QT_TRANSLATE_NOOP("QuickRef", "Verbs"), uR"((*ACCEPT))", QT_TRANSLATE_NOOP("QuickRef", "end the match successfully here"), uR"(a(*ACCEPT)b)", u"", {}, QT_TRANSLATE_NOOP("QuickRef", "backtracking control verb, verb, accept, succeed")},
    {QT_TRANSLATE_NOOP("QuickRef", "Verbs"), uR"((*FAIL) (*F) (?!))", QT_TRANSLATE_NOOP("QuickRef", "fail here"), uR"(a(*FAIL)|b)", uR"((*FAIL))", {}, QT_TRANSLATE_NOOP("QuickRef", "backtracking control verb, verb, fail, force failure, never matches")},
    {QT_TRANSLATE_NOOP("QuickRef", "Verbs"), uR"((*ACCEPT:NAME) (*FAIL:NAME))", QT_TRANSLATE_NOOP("QuickRef", "accept or fail here, setting the mark NAME"), uR"(x(*F:nox)|y)", uR"((*FAIL:))", {7, 0}, QT_TRANSLATE_NOOP("QuickRef", "backtracking control verb, verb, mark, name, accept, fail")},
    {QT_TRANSLATE_NOOP("QuickRef", "Verbs"), uR"((*COMMIT))", QT_TRANSLATE_NOOP("QuickRef", "no later start position once passed"), uR"(a(*COMMIT)b)", u"", {}, QT_TRANSLATE_NOOP("QuickRef", "backtracking control verb, verb, commit, cut")},
    {QT_TRANSLATE_NOOP("QuickRef", "Verbs"), uR"((*PRUNE))", QT_TRANSLATE_NOOP("QuickRef", "fail this start position when backtracked over"), uR"(a+(*PRUNE)b)", u"", {}, QT_TRANSLATE_NOOP("QuickRef", "backtracking control verb, verb, prune, cut")},
    {QT_TRANSLATE_NOOP("QuickRef", "Verbs"), uR"((*SKIP))", QT_TRANSLATE_NOOP("QuickRef", "go on at this position when backtracked over"), uR"(a+(*SKIP)b)", u"", {}, QT_TRANSLATE_NOOP("QuickRef", "backtracking control verb, verb, skip")},
    {QT_TRANSLATE_NOOP("QuickRef", "Verbs"), uR"((*THEN))", QT_TRANSLATE_NOOP("QuickRef", "try the next alternative when backtracked over"), uR"(a(*THEN)x|ab)", u"", {}, QT_TRANSLATE_NOOP("QuickRef", "backtracking control verb, verb, then, next alternative")},
    {QT_TRANSLATE_NOOP("QuickRef", "Verbs"), uR"((*MARK:name) (*:name))", QT_TRANSLATE_NOOP("QuickRef", "name a point; read back with RegMark"), uR"(a(*MARK:m)b)", uR"((*MARK:))", {7, 0}, QT_TRANSLATE_NOOP("QuickRef", "backtracking control verb, verb, mark, label, name")},
    // Callouts
    {QT_TRANSLATE_NOOP("QuickRef", "Callouts"), uR"((?C) (?Cn))", QT_TRANSLATE_NOOP("QuickRef", "call the program's callout handler, n from 0 to 255"), uR"(a(?C1)b)", uR"((?C1))", {3, 1}, QT_TRANSLATE_NOOP("QuickRef", "callout, hook, callback, handler")},
};
// clang-format on

}  // namespace

// Hands out the table in its written order, which doesn't keep every category together: the
// (*atomic:...) row of "Groups" stands after the "Look-around" rows, so a caller that starts a
// heading at each change of category would show "Groups" twice. The category, the description and
// the search terms are untranslated source text marked for the "QuickRef" context, and the caller
// has to translate them. The pattern strings are syntax and carry no such mark.
std::span<const TQuickRefEntry> QuickRefEntries() {
    // The span takes its length from the array, so a new row needs no count, and the array lives
    // as long as the program, so the view stays valid. In a row, the number pair is an offset and
    // a length within the fifth string, or within the second where the fifth is empty: {3, 0} in
    // \x{} lies between the braces, {3, 5} in \p{Greek} covers "Greek". A row whose second string
    // lists several forms needs a fifth string with just one. A raw string containing )" needs its
    // own delimiter, as the named condition's example has.
    return kEntries;
}

}  // namespace matchwright::app
