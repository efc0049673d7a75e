// The quick reference table; declared in quickrefdata.h. The entries follow
// the tokenizer (tokenizer*.cpp): what LexEscChar, LexLeftPar, LexOption,
// LexCondition, LexVerb, LexPosixClass and LexProperty read.
#include "quickrefdata.h"

namespace matchwright::app {

namespace {

// clang-format off
constexpr TQuickRefEntry kEntries[] = {
    // Characters and escapes
    {u"Characters", uR"(\a \e \f \n \r \t)", u"bell, escape, form feed, line feed, carriage return, tab", uR"(a\tb\r\n)", uR"(\n)"},
    {u"Characters", uR"(\xHH)", u"character with two hex digits", uR"(\x41)", uR"(\x)"},
    {u"Characters", uR"(\x{H..H})", u"code point with 1 to 6 hex digits, up to 10FFFF", uR"(\x{1F600})", uR"(\x{})"},
    {u"Characters", uR"(\0oo)", u"character with up to three octal digits", uR"(\012)", uR"(\0)"},
    {u"Characters", uR"(\cX)", u"control character: \\cA is U+0001, \\c[ is escape", uR"(\cM\cJ)", uR"(\c)"},
    {u"Characters", uR"(\.)", u"any other escaped character stands for itself", uR"(1\.5\$)", u""},
    {u"Characters", uR"(\Q...\E)", u"everything in between is literal", uR"(\Qa.b*c\E)", uR"(\Q\E)"},
    // Classes and shorthands
    {u"Classes", uR"(.)", u"any character but a line break (all with option s)", uR"(a.c)", u""},
    {u"Classes", uR"([abc])", u"one of the characters listed", uR"(gr[ae]y)", uR"([])"},
    {u"Classes", uR"([^abc])", u"one character not listed", uR"([^0-9])", uR"([^])"},
    {u"Classes", uR"([a-z])", u"a range of characters", uR"([a-fA-F0-9])", u""},
    {u"Classes", uR"(\d \D)", u"decimal digit, and anything else", uR"(\d+)", uR"(\d)"},
    {u"Classes", uR"(\w \W)", u"word character (letter, digit, _), and anything else", uR"(\w+)", uR"(\w)"},
    {u"Classes", uR"(\s \S)", u"white space, and anything else", uR"(\s+)", uR"(\s)"},
    {u"Classes", uR"(\h \H)", u"horizontal white space, and anything else", uR"(\h+)", uR"(\h)"},
    {u"Classes", uR"(\v \V)", u"vertical white space (line breaks), and anything else", uR"(\v)", uR"(\v)"},
    {u"Classes", uR"(\N)", u"any character but a line break", uR"(\N+)", u""},
    {u"Classes", uR"(\R)", u"a line break: CR LF, or one of LF VT FF CR NEL LS PS", uR"(a\Rb)", u""},
    {u"Classes", uR"(\X)", u"a character with its combining marks", uR"(\X)", u""},
    // POSIX classes, only inside brackets
    {u"POSIX", uR"([:alpha:])", u"letters; also alnum ascii blank cntrl digit graph lower print punct space upper word xdigit any assigned", uR"([[:alpha:]]+)", u""},
    {u"POSIX", uR"([:^digit:])", u"negated POSIX class", uR"([[:^digit:]])", u""},
    // Unicode properties
    {u"Properties", uR"(\p{L} \pL)", u"general category: L M N P S Z (one letter) or Lu Ll Nd ... in braces", uR"(\p{Lu}\pL*)", uR"(\p{})"},
    {u"Properties", uR"(\P{L} \p{^L})", u"not in the category", uR"(\P{L}+)", uR"(\P{})"},
    {u"Properties", uR"(\p{Greek})", u"script", uR"(\p{Greek}+)", u""},
    {u"Properties", uR"(\p{InBasicLatin})", u"block; \\p{IsArrows} finds the block InArrows too", uR"(\p{InHiragana}+)", u""},
    {u"Properties", uR"(\p{IsAlpha})", u"POSIX class by name, case and _ - space ignored", uR"(\p{is_digit})", u""},
    // Anchors and assertions
    {u"Anchors", uR"(^ $)", u"start and end of the text (of each line with option m)", uR"(^\w+$)", uR"(^)"},
    {u"Anchors", uR"(\A \Z \z)", u"start of the text; end, or before a final line break; very end", uR"(\Aabc\z)", uR"(\A)"},
    {u"Anchors", uR"(\b \B)", u"word boundary, and anything else", uR"(\bcat\b)", uR"(\b)"},
    {u"Anchors", uR"(\G)", u"where the previous match ended", uR"(\G\d)", u""},
    {u"Anchors", uR"(\K)", u"keep out: the match starts here", uR"(price: \K\d+)", u""},
    // Quantifiers
    {u"Quantifiers", uR"(* + ?)", u"0 or more, 1 or more, 0 or 1 (greedy)", uR"(ab*c+d?)", uR"(*)"},
    {u"Quantifiers", uR"({n} {n,} {n,m})", u"exactly n, at least n, n to m (up to 32767)", uR"(\d{2,4})", uR"({,})"},
    {u"Quantifiers", uR"(*? +? ?? {n,m}?)", u"lazy: as few as possible", uR"(<.+?>)", uR"(*?)"},
    {u"Quantifiers", uR"(*+ ++ ?+ {n,m}+)", u"possessive: never gives back", uR"(\d++\b)", uR"(*+)"},
    // Groups
    {u"Groups", uR"((...))", u"capturing group", uR"((\d+)-(\d+))", uR"(())"},
    {u"Groups", uR"((?:...))", u"group without capture", uR"((?:ab)+)", uR"((?:))"},
    {u"Groups", uR"((?<name>...))", u"named group; also (?'name'...) and (?P<name>...)", uR"((?<year>\d{4}))", uR"((?<name>))"},
    {u"Groups", uR"((?>...))", u"atomic group: no backtracking into it", uR"((?>a+)b)", uR"((?>))"},
    {u"Groups", uR"((?|...|...))", u"branch reset: alternatives share group numbers", uR"((?|(a)|(b))\1)", uR"((?|))"},
    {u"Groups", uR"(a|b)", u"alternation", uR"(cat|dog)", uR"(|)"},
    {u"Groups", uR"((?#...))", u"comment", uR"(\d+(?#digits))", uR"((?#))"},
    {u"Groups", uR"((?))", u"empty item, matches the empty string", uR"(a(?)b)", u""},
    // Look-around
    {u"Look-around", uR"((?=...))", u"followed by", uR"(\w+(?=:))", uR"((?=))"},
    {u"Look-around", uR"((?!...))", u"not followed by", uR"(foo(?!bar))", uR"((?!))"},
    {u"Look-around", uR"((?<=...))", u"preceded by", uR"((?<=\$)\d+)", uR"((?<=))"},
    {u"Look-around", uR"((?<!...))", u"not preceded by", uR"((?<!-)\d+)", uR"((?<!))"},
    // References
    {u"References", uR"(\1 .. \9)", u"back-reference to a group by number", uR"((\w)\1)", uR"(\1)"},
    {u"References", uR"(\g1 \g{1} \g{-1})", u"back-reference by number, or relative", uR"((a)(b)\g{-2})", uR"(\g{})"},
    {u"References", uR"(\k<name>)", u"back-reference by name; also \\k'name' \\k{name} \\g{name} (?P=name)", uR"((?<c>\w)\k<c>)", uR"(\k<>)"},
    // Recursion and subroutine calls
    {u"Calls", uR"((?R) (?0))", u"recursion into the whole pattern", uR"(\((?:[^()]|(?R))*\))", uR"((?R))"},
    {u"Calls", uR"((?1) (?-1) (?+1))", u"call a group by number, or relative", uR"((\d)(?1))", uR"((?1))"},
    {u"Calls", uR"((?&name))", u"call a group by name; also (?P>name) \\g<name> \\g'name'", uR"((?<d>\d)(?&d))", uR"((?&))"},
    {u"Calls", uR"(\g<1> \g<-1>)", u"call a group by number, or relative", uR"((a)\g<1>)", uR"(\g<>)"},
    // Conditionals
    {u"Conditionals", uR"((?(1)yes|no))", u"if group 1 took part", uR"((<)?\w+(?(1)>))", uR"((?()|))"},
    {u"Conditionals", uR"((?(<name>)yes|no))", u"if the named group took part; also (?('name')...)", uR"x((?<q>")?\w+(?(<q>)"))x", uR"((?(<>)|))"},
    {u"Conditionals", uR"((?(?=...)yes|no))", u"if the look-around holds", uR"((?(?=\d)\d+|\w+))", uR"((?(?=)|))"},
    {u"Conditionals", uR"((?(R)yes|no))", u"if inside a recursion; (?(R1)...) (?(R&name)...) for a group", uR"((a(?(R)b|c)))", uR"((?(R)|))"},
    {u"Conditionals", uR"((?(DEFINE)...))", u"groups defined for calls only, never matched here", uR"((?(DEFINE)(?<n>\d+))(?&n))", uR"((?(DEFINE)))"},
    // Options
    {u"Options", uR"((?i) (?-i))", u"ignore case from here on, or stop", uR"((?i)abc)", uR"((?i))"},
    {u"Options", uR"((?i:...))", u"options for the group only; (?-i:...) clears", uR"(a(?i:b)c)", uR"((?i:))"},
    {u"Options", uR"((?m) (?s) (?x) (?n))", u"multi-line, single line, extended, named groups only", uR"((?sm)^a.b$)", uR"((?m))"},
    {u"Options", uR"((?w) (?k))", u"fold full/half width, hiragana/katakana", uR"((?wk)ｶﾅ)", uR"((?w))"},
    // Backtracking control
    {u"Verbs", uR"((*ACCEPT))", u"end the match successfully here", uR"(a(*ACCEPT)b)", u""},
    {u"Verbs", uR"((*FAIL) (*F) (?!))", u"fail here", uR"(a(*FAIL)|b)", uR"((*FAIL))"},
    {u"Verbs", uR"((*COMMIT))", u"no later start position once passed", uR"(a(*COMMIT)b)", u""},
    {u"Verbs", uR"((*PRUNE))", u"fail this start position when backtracked over", uR"(a+(*PRUNE)b)", u""},
    {u"Verbs", uR"((*SKIP))", u"go on at this position when backtracked over", uR"(a+(*SKIP)b)", u""},
    {u"Verbs", uR"((*THEN))", u"try the next alternative when backtracked over", uR"(a(*THEN)x|ab)", u""},
    {u"Verbs", uR"((*MARK:name) (*:name))", u"name a point; read back with RegMark", uR"(a(*MARK:m)b)", uR"((*MARK:))"},
    // Callouts
    {u"Callouts", uR"((?C) (?Cn))", u"call the program's callout handler, n from 0 to 255", uR"(a(?C1)b)", uR"((?C1))"},
};
// clang-format on

}  // namespace

std::span<const TQuickRefEntry> QuickRefEntries() {
    return kEntries;
}

}  // namespace matchwright::app
