// The shared table of end-to-end cases (see matchcases.h).
#include "matchcases.h"

namespace matchwright::engine::testing {

namespace {

// An alternation of AHead and seventy words zz00..zz69: too many literals
// for the vectorised search, so an automaton takes them.
std::u16string WordList(const std::u16string& AHead) {
    std::u16string out = AHead;
    for (int i = 0; i < 70; ++i) {
        out += u"|zz";
        out += static_cast<char16_t>(u'0' + i / 10);
        out += static_cast<char16_t>(u'0' + i % 10);
    }
    return out;
}

}  // namespace

const std::vector<TMatchCase>& MatchCases() {
    static const std::vector<TMatchCase> cases = {
        // Ignoring case: one simple-fold set per character, the same for
        // literals, classes, ranges, back-references and the lead scans
        // (final sigma, micro sign, the Greek iota-subscript capitals, long
        // s, the Kelvin sign); dotless i folds to nothing else.
        {u"[z\u03C2]", u"\u03C3\u03A3\u03C2", "1,1 | 2,1 | 3,1", {roIgnoreCase}},
        {u"(?:z|\u03C2)", u"\u03C3", "1,1", {roIgnoreCase}},
        {u"[z\u00B5]", u"\u03BC\u039C", "1,1 | 2,1", {roIgnoreCase}},
        {u"[z\u1F88]", u"\u1F80", "1,1", {roIgnoreCase}},
        {u"[RST]+", u"\u017F", "1,1", {roIgnoreCase}},
        {u"\\x{212A}", u"kK", "1,1 | 2,1", {roIgnoreCase}},
        {u"[z\\x{212A}]", u"k", "1,1", {roIgnoreCase}},
        {u"[\\x{3C2}-\\x{3C3}]x", u"\u03A3X", "1,2", {roIgnoreCase}},
        {u"(\u03C2)\\1", u"\u03A3\u03C3", "1,2 1,1", {roIgnoreCase}},
        {u"\u03C3+\u00B5", u"x\u03C2\u03A3\u039C", "2,3", {roIgnoreCase}},
        {u"\u03C2\u03BC|xy", u"a\u03A3\u00B5", "2,2", {roIgnoreCase}},
        {u"[a-z]+", u"\u0131i", "2,1", {roIgnoreCase}},
        {u"\u01C5", u"\u01C4\u01C6", "1,1 | 2,1", {roIgnoreCase}},
        // A greedy repetition gives back only to where what follows can
        // begin: a case-folded literal, a class, a give-back over surrogate
        // pairs (positions recorded one by one), a follower at the text's
        // end, a follower with a boundary after it, and a choice after the
        // repetition (tried at every position).
        {u"x.*Y", u"xaYbyc", "1,5", {roIgnoreCase}},
        {u"(\\w+)\\d", u"ab12cd3e", "1,7 1,6"},
        {u"(.+)\\x{10400}", u"a\U00010400b\U00010400c", "1,6 1,4"},
        {u"a.*b", u"aXbXb", "1,5"},
        {u"[a-z]*ing\\b", u"singing sing", "1,7 | 9,4"},
        {u"a.*(?:b|cd)", u"abcdb x", "1,5"},
        // A lazy loop leaves only where what follows can begin, looked for
        // past the group's end; where the group is also called, its end is
        // the call's return, and every position is tried.
        {u"(?s)\"(.*?)\"", u"a \"b\" \"c\"", "3,3 4,1 | 7,3 8,1"},
        {u"(?1)z(a.*?)b", u"axzab", "1,5 4,1"},
        // A greedy loop pushes its way out only where what follows can
        // begin, past a group's end too.
        {u"\"(?:[^\"\\\\]|\\\\.)*\"", u"x \"a\\\"b\" y", "3,6"},
        {u"((?:a|b)*)b", u"abab", "1,4 1,3"},
        // A named skip with no mark passed after it changes nothing; \K in
        // a called group moves the start of the whole match; blanks after
        // (?-x) are text; \NN with fewer than NN groups before it is octal;
        // a name given in a later branch of a branch reset; \pC.
        {u"aa(*SKIP:X)b|ac", u"aac", "2,2"},
        {u"(?1)(?(DEFINE)(a\\Kb))", u"ab", "2,1 0,0"},
        {u"a\\K.(?0)*", u"abac", "4,1"},
        {u"(?-x: )b", u" b", "1,2", {roExtended}},
        {u"(?-x) b", u"x b", "2,2", {roExtended}},
        {u"(a)(b)(c)(d)(e)(f)(g)(h)(i)\\10", u"abcdefghi\x08",
         "1,10 1,1 2,1 3,1 4,1 5,1 6,1 7,1 8,1 9,1"},
        {u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)\\10", u"abcdefghijj",
         "1,11 1,1 2,1 3,1 4,1 5,1 6,1 7,1 8,1 9,1 10,1"},
        {u"(?|(\\k'n'x)|(?<n>b))", u"b", "1,1 1,1"},
        {u"\\pC\\PC+",
         u"\x01"
         u"ab",
         "1,3"},
        // A commit at the first start ends the search, whatever a scan
        // would skip.
        {u"(*COMMIT)ABC", u"DEFABC", ""},
        {u"(*COMMIT)ABC", u"ABCABC", "1,3 | 4,3"},
        // A [ that begins no POSIX class begins an ordinary class.
        {u"[:;]+", u"a;:b", "2,2"},
        {u"[:a]x", u"ax :x", "1,2 | 4,2"},
        // Ignoring case, \p{Lu}, \p{Ll} and \p{Lt} take any cased letter.
        {u"\\p{Lu}+", u"aB\u01C5 1", "1,3", {roIgnoreCase}},
        {u"[\\p{Ll}]+\\P{Lt}", u"AbC1", "1,4", {roIgnoreCase}},
        // Syntax other engines share: braced octal and code-point escapes,
        // quoting inside a class, (?^), the alphabetic assertions, \p{Any},
        // the cased letters, binary properties, scripts by key and their
        // extensions (U+0342 is Inherited with Greek among its extensions).
        {u"\\o{101}\\N{U+42}[\\o{60}-\\N{U+39}]", u"xAB5", "2,3"},
        {u"[\\Q]-\\E]+", u"a]-]", "2,3"},
        {u"(?^:a )b", u"Ab a b", "4,3", {roIgnoreCase, roExtended}},
        {u"(?i)(?^)a", u"A a", "3,1"},
        {u"(*pla:a)\\w", u"ba", "2,1"},
        {u"(*nlb:a)b|(*positive_lookbehind:c)d", u"ab cb cd", "5,1 | 8,1"},
        {u"(*atomic:a+)a|(*nla:x)y", u"aa xy y", "5,1 | 7,1"},
        {u"\\p{Any}+", u"a\n", "1,2"},
        {u"\\p{L&}\\p{LC}", u"1a\u01C5", "2,2"},
        {u"\\p{White_Space}+", u"a \t\u2028b", "2,3"},
        {u"\\p{Alpha}\\p{hex}\\P{WSpace}", u"g0 gA.", "4,3"},
        {u"\\p{Uppercase}+", u"aBc", "1,3", {roIgnoreCase}},
        {u"\\p{sc=Greek}", u"\u0342\u03B1", "2,1"},
        {u"\\p{scx=Greek}+", u"\u0342\u03B1", "1,2"},
        {u"\\p{Script_Extensions=Latin}\\p{gc=Nd}", u"\u03B11a1", "3,2"},
        // From Perl's table: blanks after an x group's ) are text outside it;
        // a POSIX name is letters; \c? is DEL; every name of a branch
        // reset's group finds it; caseless [:lower:] takes any cased letter.
        {u"((?x:.) )", u"x ", "1,2 1,2"},
        {u"[:[:^ascii:]]+", u"a:\u00E9:b", "2,3"},
        {u"\\c?", u"a\x7F", "2,1"},
        {u"(?|(?<bar>y)|(?<foo>x))\\k<foo>", u"xx", "1,2 1,1"},
        {u"[[:lower:]]+", u"\u0100\u0101A1", "1,3", {roIgnoreCase}},
        // A lazy repetition at the end of a possessive group's body stops
        // there: what follows the group cannot make it take more.
        {u"(?:a *?)?+x|(a +?)++ ", u"a x a  ", "3,1 0,0 | 5,3 5,2"},
        // Characters, literals, the dot, classes.
        {u"abc", u"xxabcabc", "3,3 | 6,3"},
        {u"a.c", u"abc a\nc axc", "1,3 | 9,3"},
        {u"a.c", u"a\nc", "1,3", {roSingleLine}},
        {u"[a-c]+", u"xxabcd", "3,3"},
        {u"[^a-c]+", u"abxyc", "3,2"},
        {u"\\d+\\s\\w+", u"ab 12 cd", "4,5"},
        {u"ABC", u"xabcx", "2,3", {roIgnoreCase}},
        {u"\U00010400+", u"a\U00010400\U00010400b", "2,4"},
        {u"", u"ab", "1,0 | 2,0 | 3,0"},
        {u"a*", u"baa", "1,0 | 2,2 | 4,0"},
        // Alternation and groups.
        {u"a|b|c", u"xcba", "2,1 | 3,1 | 4,1"},
        {u"(a|ab)(c|bcd)(d*)", u"abcd", "1,4 1,1 2,3 5,0"},
        {u"(a)|(b)", u"ab", "1,1 1,1 0,0 | 2,1 0,0 2,1"},
        {u"(?<x>a)(?<y>b)?", u"ab a", "1,2 1,1 2,1 | 4,1 4,1 0,0"},
        {u"(a)(b)(?:c)(d)", u"abcd", "1,4 1,1 2,1 4,1"},
        {u"(?|(a)|(b))", u"b", "1,1 1,1"},
        // Simple repetition.
        {u"a*ab", u"aaab", "1,4"},
        {u"a*+ab", u"aaab", ""},
        {u"a{2,3}", u"aaaaaaa", "1,3 | 4,3"},
        {u"x{9}|yz", u"yyz", "2,2"},
        {u"a{2}b", u"aab ab", "1,3"},
        {u".*c", u"abcabc", "1,6"},
        {u".*c", u"ab\nc", "4,1"},
        {u"\\w+@\\w+", u"mail me@host now", "6,7"},
        {u"[ab]*b", u"aabab", "1,5"},
        {u"\\X*a", u"e\u0301e\u0301a", "1,5"},
        {u"(\\d)+", u"123", "1,3 3,1"},
        // General loops.
        {u"(?:ab)*c", u"ababc", "1,5"},
        {u"(?:ab)*?c", u"ababc", "1,5"},
        {u"(?:ab)+?", u"abab", "1,2 | 3,2"},
        {u"(?:ab)*+ab", u"abab", ""},
        {u"(ab){2}", u"ababab", "1,4 3,2"},
        {u"(a|b){2,3}?c", u"ababc", "2,4 4,1"},
        {u"^(?:a|ab)*$", u"abab", "1,4"},
        {u"(?:)*", u"b", "1,0 | 2,0"},
        {u"(?:a?)*", u"b", "1,0 | 2,0"},
        {u"(a?)*b", u"aab", "1,3 3,0"},
        {u"(a|)+b", u"ab", "1,2 2,0"},
        {u"(?:a?b?)*c", u"abbac", "1,5"},
        // Anchors and boundaries.
        {u"^a", u"aa\na", "1,1"},
        {u"^a", u"aa\na", "1,1 | 4,1", {roMultiLine}},
        {u"a$", u"a\na", "3,1"},
        {u"a$", u"a\na", "1,1 | 3,1", {roMultiLine}},
        {u"\\bab\\b", u"ab cab ab", "1,2 | 8,2"},
        {u"\\Ba", u"aba", "3,1"},
        {u"\\Aa|b\\z", u"aab", "1,1 | 3,1"},
        {u"\\Gab", u"ababxab", "1,2 | 3,2"},
        // Look-around, atomic groups, \K.
        {u"(?=a)a", u"a", "1,1"},
        {u"(?!a).", u"ab", "2,1"},
        {u"(?<=ab)c", u"abc", "3,1"},
        {u"(?<!a)b", u"ab", ""},
        {u"(?<=a|bc)d", u"bcd ad", "3,1 | 6,1"},
        {u"(?<=(a))b", u"ab", "2,1 1,1"},
        {u"(?>a+)b", u"aaab", "1,4"},
        {u"(?>a+)ab", u"aaab", ""},
        {u"a\\Kb", u"ab", "2,1"},
        {u"a*\\Ka", u"aa", "2,1"},
        // Back-references.
        {u"(a+)b\\1", u"aabaa", "1,5 1,2"},
        {u"(?<q>['\"]).*?\\k<q>", u"x'a\"b'c", "2,5 2,1"},
        {u"(a)\\1*", u"aaa", "1,3 1,1"},
        {u"(?i)(a)\\1", u"aA", "1,2 1,1"},
        // Conditionals.
        {u"(a)?(?(1)b|c)", u"ab c", "1,2 1,1 | 4,1 0,0"},
        {u"(?(?=a)ab|cd)", u"cd ab", "1,2 | 4,2"},
        {u"(?<n>x)?(?(<n>)y|z)", u"xy z", "1,2 1,1 | 4,1 0,0"},
        {u"(?(DEFINE)(?<d>\\d))(?&d)+", u"a12", "2,2 0,0"},
        // Subroutine calls and recursion.
        {u"(a|b(?1)c)", u"bbacc", "1,5 1,5"},
        {u"(?1)(a)", u"aa", "1,2 2,1"},
        {u"a(?R)?b", u"aabb", "1,4"},
        {u"\\((?:[^()]|(?R))*\\)", u"(a(b)c)", "1,7"},
        {u"(?<p>\\((?:[^()]|(?&p))*\\))", u"x((a)(b))", "2,8 2,8"},
        // Verbs.
        {u"a(*COMMIT)b|ac", u"ac", ""},
        {u"a+(*PRUNE)b|c", u"aaac", "4,1"},
        {u"a(*SKIP)b|.", u"aab", "2,2"},
        {u"(?:a(*THEN)x|ab)", u"ab", "1,2"},
        {u"(a)(*ACCEPT)b", u"ac", "1,1 1,1"},
        {u"a(*FAIL)|b", u"ab", "2,1"},
        {u"a(*MARK:m)b", u"ac", ""},
        // Found by the differential tests against PCRE2.
        // An empty capture repeated by a brace quantifier at the end of the text.
        {u"()\\1{2}()", u"", "1,0 1,0 1,0"},
        // \R covers CR LF and \X a character with its marks: neither is one
        // character when the prefilter steps back from a later literal.
        {u"\\Ra", u"\r\na", "1,3"},
        {u"\\X{2}a", u"xe\u0301a", "1,4"},
        // Backtracking into a finished call after a later call at the same
        // level: the call returns where it was made, with its caller's loop
        // counters (not the later call's, which looped without end).
        {u"(?(DEFINE)(ab|a))(?1)(?1)b", u"aba", ""},
        {u"(a|)(?1)*}", u"aa", ""},
        // An escaped literal keeps its value; the literal search's skip table
        // must fold it as the text side is folded.
        {u"a\\x{E9}a", u"aaa\u00E9a", "3,3", {roIgnoreCase}},
        // (*THEN) also cuts the skip path of an optional item that begins its
        // alternative (it leaves from the alternation's entry state too), and
        // goes on with the alternatives after it.
        {u"(?:[^0-9]?(*THEN) b|q)", u" b", ""},
        {u"(?:b?(*THEN)c|a?(*THEN)a|x)", u"bax", "3,1"},
        // Giving back a repetition whose continuation ends an enclosing loop.
        {u"(?:a+){1}ab", u"aab", "1,3"},
        // Look-behind: a start that fails leaves no captures behind, and no
        // start lies between the halves of a surrogate pair.
        {u"a(?<=a|(a)bb)", u"aa", "1,1 0,0 | 2,1 0,0"},
        {u"\U00010428(?<!\\W|_x)", u"\U00010428", "1,2"},
        // Two negated classes that may begin a match: b is excluded by one
        // only, so it may start one.
        {u"\\z[^b]|[^-]", u"xb", "1,1 | 2,1"},
        // Backtracking into a finished call undoes what the caller captured
        // after it returned: group 2 was set on a path that failed.
        {u"(?(DEFINE)(?<d>ab+?))(?&d)()?\?(?&d)c", u"abbabbc", "1,7 0,0 0,0"},
        // (*THEN) when no later alternative could be pushed (none matches
        // there): the group fails and .* gives back more, as before the group.
        {u"a.*(?:b(*THEN)x|q)", u"abxb", "1,3"},
        // (*SKIP) to the end of the text still tries a start there.
        {u"a+(*SKIP)b|$", u"aa", "3,0"},
        // A possessive loop may take text beyond the last tail literal: the
        // search region is not narrowed to it.
        {u"(?:\\D{3})*+x", u"xxa", "2,1"},
        // $ before a line break that is not the last one: the region is not
        // narrowed to the last tail literal for patterns that test its end.
        {u"x?$\n", u"a\n\nb", ""},
        // (*THEN) after a call cuts the call's own alternatives too.
        {u"(?(DEFINE)(?<d>ab|a))(?&d)(*THEN)b|x", u"ab", ""},
        // Width folding compares every character of both sides, and a match
        // is as long as the text units it used: a half-width katakana with
        // its sound mark is two units against one full-width katakana.
        {u"\u30ACX", u"\uFF76\uFF9EY", "", {roIgnoreWidth}},
        {u"\u30ACX", u"\uFF76\uFF9EX", "1,3", {roIgnoreWidth}},
        {u"\u30D1", u"\uFF8A\uFF9F", "1,2", {roIgnoreWidth}},
        {u"\u30AC\u30AE", u"\uFF76\uFF9E\uFF77\uFF9E", "1,4", {roIgnoreWidth}},
        {u"(\uFF76\uFF9E)\\1", u"\uFF76\uFF9E\u30AC", "1,3 1,2", {roIgnoreWidth}},
        // ... also through the literal searcher, repeated, with case and kana
        // folding on top, and with the half-width side written in the pattern.
        {u"x\u30AC\u30AEy", u"zzx\uFF76\uFF9E\uFF77\uFF9Ey", "3,6", {roIgnoreWidth}},
        {u"\u30AC+", u"\uFF76\uFF9E\u30AC\uFF76\uFF9Ex", "1,5", {roIgnoreWidth}},
        {u"\u304Cx", u"\uFF76\uFF9EX", "1,3", {roIgnoreWidth, roIgnoreKana, roIgnoreCase}},
        {u"\\x{FF76}\\x{FF9E}", u"a\u30AC", "2,1", {roIgnoreWidth}},
        {u"(?i)(\u30AC)\\1x", u"\u30AC\uFF76\uFF9EX", "1,4 1,1", {roIgnoreWidth}},
        // A walk always moves on: each next search starts past the previous
        // match's start and its attempt's, also where (*ACCEPT) or \K in a
        // look-behind put a match's end before its start.
        {u"(?<=(*ACCEPT)a)", u"ab", "1,0 | 2,0 | 3,0"},
        {u"(?<=a(*ACCEPT))", u"ab", "2,0 | 3,0"},
        {u"(?<!b|(*ACCEPT))", u"ab", "1,0 | 2,0 | 3,0"},
        {u"(?<=\\Ka)", u"ab", "1,1"},
        // {n,} has no upper bound, as * and + have none.
        {u"a{1,}", std::u16string(40000, u'a'), "1,40000"},
        {u"x{0,}y", std::u16string(33000, u'x') + u"y", "1,33001"},
        {u"(?:a|b){1,}?c", std::u16string(40000, u'a') + u"c", "1,40001"},
        // The failure memo shares what one path learnt with every later path
        // of the search, and with later starts and searches. Each of these
        // reaches a memoised transition at the same position twice, where
        // something beyond (transition, position) decides the outcome.
        // Captures a back-reference or a condition reads later:
        {u"^(?:(a)|b)*\\1$", u"abaa", "1,4 3,1"},
        {u"(?:(a)|(b))+\\2", u"abab", "1,4 3,1 2,1"},
        {u"^(a|ab)*c\\1", u"ababcab", "1,7 3,2"},
        {u"(?:(\\w)\\s?)+\\1$", u"a b c c", "1,7 5,1"},
        {u"^(a+)+\\1$", u"aaaaa", "1,5 4,1"},
        {u"((a)|b)+\\2", u"abba", "1,4 3,1 1,1"},
        {u"(?:(a)|b)+(?(1)c|d)", u"bac bbd", "1,3 2,1 | 5,3 0,0"},
        // The start of the search (\G), loop counters of bounded loops:
        {u"\\G(?:a|ab)*c", u"ababcabc", "1,5 | 6,3"},
        {u"(?:a|ab){2}c", u"aabc", "1,4"},
        {u"(?:ab|a){2,3}b", u"aaabb", "1,5"},
        {u"(?:a*){2,3}b", u"aab", "1,3"},
        // Look-around and atomic groups around the memoised loops:
        {u"(?:a(?=b)|a)*ab", u"aaab", "1,4"},
        {u"(?:(?<=a)b|a)+c", u"ababc", "1,5"},
        {u"(?:(?>a|ab)c)*d", u"acabcd", "6,1"},
        // Walks whose attempts look beyond their match: the next search
        // starts where the match's own path ran.
        {u"a(?:.*b)?", u"aaxbab", "1,6"},
        {u"(?:a+)+b?", u"aab aab", "1,3 | 5,3"},
        {u"(a*)*", u"aa b", "1,2 3,0 | 3,0 3,0 | 4,0 4,0 | 5,0 5,0"},
        // Search strategies (strategy.h), each with a case it alone takes.
        // A literal found by its rarest unit, near misses before it, a match
        // that ends the text; under case folding the rare unit's variants
        // (ſ folds like s, the Kelvin sign like k).
        {u"Moriarty", u"aMoriart Moriart Moriarty", "18,8"},
        {u"yz", u"abcdefghijklmnopqrstuvwxyz", "25,2"},
        {u"(?i)kiss", u"KI\u017FS \u212AISS kiss", "1,4 | 6,4 | 11,4"},
        {u"(?i)\u0428\u0435\u0440", u"x\u0448\u0415\u0420 \u0428\u0435\u0440", "2,3 | 6,3"},
        // A few literals: leftmost first, the earlier alternative first at a
        // start, case folding, surrogate pairs on both sides of a 16-unit
        // block, and a match that ends the text.
        {u"ab|abc|bc", u"xabcbc", "2,2 | 5,2"},
        {u"sa|ka", u"\u017Fa ka KA \u212Aa sA", "1,2 | 4,2 | 7,2 | 10,2 | 13,2", {roIgnoreCase}},
        {u"x\U00010400|\U00010401y", u"aaaaaaaaaaaaaa\U00010401yaaaaaaaaaaaa\U00010400x\U00010400",
         "15,3 | 32,3"},
        {u"end|fin", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaafin", "31,3"},
        {u"Sherlock|Holmes|Watson", u"Holmes and Sherlock, Watson!", "1,6 | 12,8 | 22,6"},
        // Literal prefixes with classes, found by the vectorised search: at
        // the text's edges, the first alternative at a start whether shorter
        // or longer, a whole alternative reported without an attempt next to
        // one that needs it, and units whose low byte is a letter's.
        {u"[cgt]gggtaaa|tttaccc[acg]", u"tgggtaaaxxtttacccg", "1,8 | 11,8"},
        {u"a|ab", u"xab", "2,1"},
        {u"ab|a", u"xab", "2,2"},
        {u">.*\\n|\\n", u">a\n\n>\n", "1,3 | 4,1 | 5,2"},
        {u"[ab]c|(c)d", u"\u0161c\u0163d cd bc", "6,2 6,1 | 9,2 0,0"},
        // Word lists: the leftmost start, then the first alternative there;
        // with a tail after the list, attempts; case folding.
        {WordList(u"a|ab|ba|b"), u"xabbaxzz42", "2,1 | 3,1 | 4,2 | 7,4"},
        {WordList(u"(?:a") + u")\\d", u"zz123 a5 zz7", "1,5 | 7,2"},
        {WordList(u"sk|ka"), u"\u017FK s\u212A ZZ07Ka", "1,2 | 4,2 | 7,4 | 11,2", {roIgnoreCase}},
        // One greedy repetition of one code: the runs are the matches, up
        // to the maximum count, a run shorter than the minimum passed over;
        // a supplementary letter inside a run, a lone surrogate ending one;
        // case folding as the class has it (the Kelvin sign folds like k).
        {u"\\w+", u"ab \U00010400c\u00E9 _9\xD800x", "1,2 | 4,4 | 9,2 | 12,1"},
        {u"[a-c]{2,3}", u"abcab a cabc", "1,3 | 4,2 | 9,3"},
        {u"\\d{3,}", u"12 1234 5 678", "4,4 | 11,3"},
        {u"[k]+", u"kK\u212Ax", "1,3", {roIgnoreCase}},
        {u"\\p{Cyrillic}++", u"\u0416\u0436 x\u0401", "1,2 | 5,1"},
        // Starts by a unit scan of the lead map: a range, a supplementary
        // character (its high surrogate), a lone high surrogate, the end.
        {u"[A-Z][a-z]*?\\.", u"one Two. three Four.", "5,4 | 16,5"},
        {u"[\U00010400b]c", u"aaaaaaaaaaaaaaa\U00010400cbbc", "16,3 | 20,2"},
        {u"[\\x{D800}q]\\d",
         u"\U00010400\xD800"
         u"1 q2",
         "6,2"},
        {u"[xy]\\d?", u"aaaaaaaaaaaaaaaaaaaaaaax", "24,1"},
        // A literal inside: starts only in the run of characters before it,
        // a run that holds the literal's own character, an empty run, a run
        // through a surrogate pair, and a run cut short by the region.
        {u"[\\w.+-]+@\\w+", u"a.b@c x@y @z me@", "1,5 | 7,3"},
        {u"\\w+x", u"aaxbx yx x", "1,5 | 7,2"},
        {u"[a-z]*://", u"://a ab:// 1://", "1,3 | 6,5 | 13,3"},
        {u"[^@ ]+@x", u"\U00010400a@x b@y", "1,5"},
        {u"[\u30AC]+a", u"x\uFF76\uFF9E\uFF76\uFF9Ea", "", {roIgnoreWidth}},
        // A repetition before a positive look-ahead whose every way begins
        // with a character the repetition cannot take never gives back
        // usefully: an alternation, an optional item before the blocking
        // code, a nested look-ahead, captures inside it, a lazy loop over a
        // leaf, a one-way loop, a \b.
        {u"\\b[a-z]+(?=[,;])", u"one two, three;x", "5,3 | 10,5"},
        {u"[a-z]+(?=,|\\d)", u"ab, cd1 ef", "1,2 | 5,2"},
        {u"\\d+(?=[a-z]*,)", u"12ab, 34 5,", "1,2 | 10,1"},
        {u"[a-z]+(?=(?=;)[;,])", u"ab;cd,", "1,2"},
        {u"([a-z]+)(?=(,))", u"ab, c", "1,2 1,2 3,1"},
        {u"x(?:[a-z])*?(?=,)", u"xab, x;", "1,3"},
        {u"(?:[a-z]|\\.\\d)+(?=,)", u"a.1b, c.d,", "1,4 | 9,1"},
        {u"[a-z]+(?=\\b)", u"ab cd", "1,2 | 4,2"},
        // ... and where it must give back: the look-ahead's first character
        // one the repetition takes (under case folding too), a negative
        // look-ahead, one that may match nothing, a back-reference in it,
        // a look-behind.
        {u"[a-z]+(?=[a-z],)", u"abc,", "1,2"},
        {u"(?i)[a-z]+(?=[A-Z]\\d)", u"abC1", "1,2"},
        {u"[a-z]+(?!,)", u"ab,", "1,1"},
        {u"[a-z]+(?=,?)[a-z]", u"ab", "1,2"},
        {u"([a-z])[a-z]*(?=;?)\\1", u"abca", "1,4 1,1"},
        {u"(c)[a-z]+(?=\\1)", u"cabcd", "1,3 1,1"},
        {u"[a-z]+(?<=b)", u"abc", "1,2"},
        // The first code of a pattern without lead facts.
        {u"\\w+", u"ab \U00010400 c", "1,2 | 4,2 | 7,1"},
        {u"\\b(\\w+)\\s+\\1\\b", u"the the cat cat cats", "1,7 1,3 | 9,7 9,3"},
        // A lazy repetition of one leaf that its follower cannot continue
        // runs as a possessive one: counts at and past their limits, and
        // surrogate pairs inside the run (one character each).
        {u"a{2,3}?b", u"ab aab aaab aaaab", "4,3 | 8,4 | 14,4"},
        {u"x[^.]{2,4}?\\.", u"x. xa. xab. xabcd. xabcde.", "8,4 | 13,6"},
        {u"[^.]{3,}?\\.", u"ab. abc. abcd.", "4,5 | 9,6"},
        {u"[A-Z][a-z]+?\\d", u"Ab1 Abc2 A3 abc4", "1,3 | 5,4"},
        {u"<[^>]*?>", u"<a><bc>", "1,3 | 4,4"},
        {u"(?:[a-z]*?\\d)+", u"ab1c2 3", "1,5 | 7,1"},
        {u"x[^.]{2}?\\.", u"x\U00010400b. x\U00010400.", "1,5"},
        {u"x[^.]{3}?\\.", u"x\U00010400b. xab\U00010400.", "7,6"},
        {u"[^\U00010400]+", u"ab\U00010400cd", "1,2 | 5,2"},
        // A negated class leaps over Latin-1 runs longer than a vector: a
        // stop unit, a count limit, a wider unit, a case variant and a
        // surrogate pair inside or at the end of the leap.
        {u"\"[^\"]*\"", u"x\"" + std::u16string(40, u'a') + u"\"y\"", "2,42"},
        {u"[^.]{20,30}\\.", std::u16string(35, u'a') + u".", "6,31"},
        {u"[^.]+\\.", std::u16string(20, u'a') + u"\u3042" + std::u16string(21, u'a') + u".",
         "1,43"},
        {u"[^\u00E9]+",
         std::u16string(20, u'a') + u"\u00C9" + std::u16string(20, u'b'),
         "1,20 | 22,20",
         {roIgnoreCase}},
        {u"[^.]+\\.", std::u16string(20, u'a') + u"\U00010400" + std::u16string(20, u'a') + u".",
         "1,43"},
        {u"[^.]{40}", std::u16string(39, u'a') + u"\U00010400aaa", "1,41"},
        // What may follow a repetition is followed through skips, optional
        // items and loops; a class and a shorthand are told apart member by
        // member.
        {u"(?:[A-Z][a-z]+\\s*){2,3}", u"Ab Cd Ef Gh Ij x Kl Mn", "1,9 | 10,6 | 18,5"},
        {u"\\d+[a-f]", u"12ab 3f", "1,3 | 6,2"},
        {u"(?:[a-z]+,)*[a-z]+;", u"ab,cd,ef; g,h", "1,9"},
        {u"x[a-z]*?\\d?", u"xab1", "1,1"},
        {u"[a-z]*\\d?[a-z]", u"ab", "1,2"},
        {u"[a-z]+\\w", u"abc", "1,3"},
        {u"(?:[a-z]+\\s*)+x", u"ab cd x", "1,7"},
        // A loop whose branches begin with disjoint characters, none of
        // which can follow it, runs one way: an escape cut short, a count
        // at its limit, a branch with a group, and a choice of followers
        // (no single follower code) or the pattern's end after a branch
        // that fails half-way.
        {u"\"(?:[^\"\\\\]|\\\\.)*\"", u"x\"a\\\"b\" \"c\\\\\" \"d\\", "2,6 | 9,5"},
        {u"(?:a(x)|b){2,3}d", u"baxbd bbbbd axd", "1,5 3,1 | 8,4 0,0"},
        {u"(?:[ab]|c\\d)*(?:x|y)", u"abc1x c2cy", "1,5 | 10,1"},
        {u"(?:a|bc)*", u"abcab", "1,4 | 5,0 | 6,0"},
        // A run of word characters before \b gives nothing back once it has
        // one character; with none required, the stop before the run may
        // still hold the boundary.
        {u"[a-z]+\\b", u"abc1 de_f gh", "9,1 | 11,2"},
        {u"-[a-z]*\\b", u"-ab1 -c", "1,1 | 6,2"},
        {u"\\b(?!the\\b)[a-z]+\\b", u"the then other", "5,4 | 10,5"},
        // A look-ahead of codes alone, tested without a sub-run: cut short
        // by the region's end, and a positive one leaving the captures be.
        {u"x(?=ab)", u"xa xab x", "4,1"},
        // A literal-led pattern ending with a literal: the text's last
        // occurrence of it bounds the search, and nothing narrows the region
        // under a look-ahead past it.
        // A lazy loop over one code runs its iterations in place: counts at
        // their limits, and a follower that matches where the rest fails.
        {u"<.{2,3}?>", u"<a> <ab> <abc> <abcd>", "5,4 | 10,5"},
        {u"\"(.*?)\"x", u"\"a\"b\"x", "1,6 2,3"},
        {u"ab+c", u"abbd abbbc abb", "6,5"},
        {u"ab+c(?=d)", u"abcd abc", "1,3"},
        // A group of one character and a back-reference to it: the scan
        // passes over what does not stand twice (a surrogate pair as one
        // character, the region's end), except under case folding, and not
        // for \R, one character of two units at CR LF.
        {u"(\\R)\\1", u"\r\n\r\n\n", "1,4 1,2"},
        // A repetition in the body of a possessive loop gives back to the
        // loop's next iteration.
        {u"(?:x+){2}+", u"xxx", "1,3"},
        {u"(.+){3}+\r", u"xxx\r", "1,4 3,1"},
        {u"([\U00010400c])\\1", u"ab\U00010400\U00010400cc\U00010400", "3,4 3,2 | 7,2 7,1"},
        {u"([a-z])\\1", u"abba x", "2,2 2,1"},
        {u"(\\w)\\1", u"aA bb", "1,2 1,1 | 4,2 4,1", {roIgnoreCase}},
        {u"(a)(?=[b-d]\\d)\\w", u"ab1 ac ad2", "1,2 1,1 | 8,2 8,1"},
        // The dot before a character it cannot take (then nothing is given
        // back and the memo stays off), and before one it can.
        {u">.*\\n|\\n", u">ab\ncd\n\n", "1,4 | 7,1 | 8,1"},
        {u".*a", u"xaxa\nya", "1,4 | 6,2"},
        {u"x.*\\d", u"x1a2\nx3", "1,4 | 6,2"},
        // \w and \d before \s, and \s before them, never give back; a
        // word boundary beside letters beyond ASCII.
        {u"(\\w+)\\s+\\d+\\s*x", u"ab 12 x cd  3x", "1,7 1,2 | 9,6 9,2"},
        {u"\\b\\w+\\b", u"\u00E9t\u00E9 \u00E0", "1,3 | 5,1"},
        // ... and where it must not: a follower that may take the leaf's
        // characters, that may match nothing, an alternation after it, a
        // back-reference to the repetition's group, the pattern's end, a
        // zero-width follower, a look-behind.
        {u"a*?ab", u"aaab", "1,4"},
        {u"xa*?b?", u"xaab", "1,1"},
        {u"a*?(?:x|ab)", u"aaab", "1,4"},
        {u"(a*?)\\1b", u"aaaab", "1,5 1,2"},
        {u"x[^.]*?", u"xabc x", "1,1 | 6,1"},
        {u"a+?\\b", u"aaa b", "1,3"},
        {u"x[^.]*?(?<=a)b", u"xab", "1,3"},
        // Line starts of a multiline pattern.
        {u"^ab|^cd", u"ab\ncd\nxcd", "1,2 | 4,2", {roMultiLine}},
        // Served by the lazy DFA, which must find the backtracker's match:
        // leftmost-first, not longest; lazy and greedy ends; the captures
        // filled by one attempt; case folding of the long s and the Kelvin
        // sign; the dot and this engine's line breaks; nested repetitions.
        {u"[ab]+(?:c|bcd)", u"aabcd xbcd abc", "1,4 | 8,2 | 12,3"},
        {u"(?:a|ab)(?:c|bcd)(?:[a-d]+)?", u"abcd abcdd", "1,4 | 6,5"},
        {u"(?:[A-Z][a-z]*\\s?)+?[.!]", u"Ab Cd. Ef gh! Ij!", "1,6 | 15,3"},
        {u"(\\w+\\s?)+:", u"ab cd: ef", "1,6 4,2"},
        {u"(?:[sk]+\\W?)+", u"s\u017F K\u212Ak s", "1,8", {roIgnoreCase}},
        {u"(?:.+.)+=", u"ab\ncd=e\u2028f=", "4,3"},
        {u"(?:.+.)+=", u"ab\ncd=e\u2028f=", "1,10", {roSingleLine}},
        {u"(?:[a-c]+?b)+", u"abcb ab acb", "1,4 | 6,2 | 9,3"},
        {u"(?:\\d+\\.?)*x", u"1.2.x 3x x", "1,5 | 7,2 | 10,1"},
        {u"(?:x+x+)+[yz]", u"xxxxz xy xxxxx", "1,5"},
        // A look-behind's literal leads the scan: the literal at the text's
        // start, overlapping occurrences, case variants (the Kelvin sign),
        // a supplementary character, the start right after a match.
        {u"(?<=Dr\\. )\\w+", u"Dr. Who dr. X", "5,3"},
        {u"(?<=Dr\\. )\\w+", u"Dr. Who dr. X DR. \u212A", "5,3 | 13,1 | 19,1", {roIgnoreCase}},
        {u"(?<=aa)a", u"aaaaa", "3,1 | 4,1 | 5,1"},
        {u"(?<=ab)(?:ab)?", u"ababab", "3,2 | 5,2 | 7,0"},
        {u"(?<=\U00010400)\\w?", u"\U00010400a\U00010400", "3,1 | 6,0"},
        {u"(?<=\\$)\\d+(?:\\.\\d\\d)?", u"$12.50 $$7 $x", "2,5 | 10,1"},
        // The first code after a leading assertion: \b beside letters
        // beyond ASCII, a negative look-behind at the text's start.
        {u"\\b(?=\\w*[A-Z])\\w+", u"ab \u00E9B cD", "4,2 | 7,2"},
        {u"(?<![\\w.])\\d+", u"12 a3 .4 5", "1,2 | 10,1"},
        // ... but not past a look-ahead whose (*ACCEPT) ends the match.
        {u"(?=ab(*ACCEPT)c)x", u"abd xy", "1,2"},
        // A word list between word boundaries: the earliest start wins, and
        // at one start the first alternative whose boundary holds; one that
        // fails its boundary hides no shorter or later one; \b beside
        // letters beyond ASCII.
        {u"\\b(?:a|ab|abc)\\b", u"abc ab a abd", "1,3 | 5,2 | 8,1"},
        {u"\\b(?:a|ab|abc)\\b", u"\U0001F600abc ab\U0001F600a\U00010400ab", "3,3 | 7,2"},
        {u"\\b(?:abc|ab|a)\\b", u"ab- abcd a\u00E9 \u00E9a", "1,2"},
        {u"\\b(?:the|then|and)\\b", u"then, the\u00E9 THE and", "1,4 | 16,3"},
        {u"\\b(?:the|then|and)\\b", u"then, THE", "1,4 | 7,3", {roIgnoreCase}},
        {u"\\bab\\b|a|b", u"abc ab", "1,1 | 2,1 | 5,2"},
        {u"\\b(?:(a)|ab)\\b", u"ab a", "1,2 0,0 | 4,1 4,1"},
        {u"\\b(?:foo|bar)\\b", u"foo\nbar", "1,3 | 5,3", {roMultiLine}},
        {u"(?m)^(?:foo|bar)$", u"foox\nbar\nfoo", "6,3 | 10,3"},
        {u"(?:foo|bar)$", u"foo\nbarx\nbar", "1,3 | 10,3", {roMultiLine}},
    };
    return cases;
}

}  // namespace matchwright::engine::testing
