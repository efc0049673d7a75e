// The search strategies (strategy.h): which one a pattern gets, and that each
// finds what trying every start finds, on random texts, in whole texts and in
// regions (ExecPos with a length), searched again with ExecNext.
#include "search/strategy.h"

#include <gtest/gtest.h>

#include <random>

#include "groups.h"
#include "matcher.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

struct StrategyCase {
    std::u16string pattern;
    TREOptions options;
    const char* strategy;
    std::u16string alphabet;  // the random texts' characters
};

// An alternation of a few words of three letters (abc before the a and ab
// it begins with) and every word of one to two letters over the first
// ALetters letters (a before the longer ones it begins), between AHead and
// ATail.
std::u16string Words(const std::u16string& AHead, int ALetters, const std::u16string& ATail) {
    std::u16string out = AHead + u"abc|ksa|sk";
    for (int a = 0; a < ALetters; ++a) {
        out += u"|";
        out += static_cast<char16_t>(u'a' + a);
        for (int b = 0; b < ALetters; ++b) {
            out += u"|";
            out += static_cast<char16_t>(u'a' + a);
            out += static_cast<char16_t>(u'a' + b);
        }
    }
    return out + ATail;
}

std::u16string Repeat(const std::u16string& AText, int ACount) {
    std::u16string out;
    for (int i = 0; i < ACount; ++i) out += AText;
    return out;
}

const StrategyCase kCases[] = {
    {u"Moriarty", {}, "whole-literal", u"Moriaty "},
    // A case-folded literal: the vectorised search for its variants, or
    // under width folding (no unit lists) the literal search.
    {u"kiss", {roIgnoreCase}, "prefix-set", u"kiKIsS\u017F\u212A "},
    {u"kiss", {roIgnoreCase, roIgnoreWidth}, "whole-literal", u"kiKIsS\u017F\u212A\uFF4B "},
    {u"ab.d", {}, "first-literal", u"abcd\U00010400"},
    {u"^ab|^cd", {roMultiLine}, "line-top", u"abcd\n\r\v\f\x85\u2028\u2029\u2027\x86"},
    {u"\\Aab", {}, "text-top", u"ab"},
    {u"[ab]cd", {}, "anchor-literal", u"abcd"},
    {u"ab|abc|bc", {}, "prefix-set", u"abc"},
    {u"a|ab", {}, "prefix-set", u"ab"},
    // A supplementary character under folding has variants no unit lists.
    {u"sa|ka|\U00010400x", {roIgnoreCase}, "literal-set", u"sakSAK\u017F\u212Ax\U00010400"},
    {u"sa|ka|\U00010400x", {}, "prefix-set", u"sakSAK\u017F\u212Ax\U00010400\xD801"},
    {u"ska|kelvin", {roIgnoreCase}, "prefix-set", u"skaSKA\u017F\u212Aelvin"},
    // One-unit prefixes, one of them a whole alternative.
    {u">.*\n|\n", {}, "prefix-set", u">a\n\r"},
    // Classes spread into the prefixes; units whose low byte is a letter's.
    {u"[cgt]gggtaaa|tttaccc[acg]", {}, "prefix-set", u"acgt"},
    {u"ag[ac]|[acg]ta(c)", {}, "prefix-set", u"acgt\u0161\u0167"},
    {u"(?:ab|cd)e|[xy]\\d+", {}, "prefix-set", u"abcdexy1\u0178"},
    // Width folding has no listed units: the literal searches take it.
    {u"sa|ka", {roIgnoreCase, roIgnoreWidth}, "literal-set", u"saSA\uFF53\uFF41"},
    // Word lists: the automaton, reporting the match itself when the list
    // is the whole pattern.
    {Words(u"", 9, u""), {}, "word-trie-whole", u"abcdefghi"},
    {Words(u"", 9, u""), {roIgnoreCase}, "word-trie-whole", u"abcdefghiSKIA\u017F\u212A"},
    {Words(u"(?:", 9, u")\\d"), {}, "word-trie", u"abcdefghi12"},
    {Words(u"(", 9, u")x"), {}, "word-trie", u"abcdefghix"},
    // A product of alternations spreads into 3^10 prefixes: not worth a set.
    {Repeat(u"(?:ab|cd|ef)", 10), {}, "lead-units", u"abcdef"},
    {u"[A-Z][^.]*?\\.", {}, "lead-units", u"AZaz. \U00010400"},
    {u"[\U00010400b]c", {}, "anchor-literal", u"bc\U00010400\U00010401"},
    {u"[\U00010400b]c*", {}, "lead-units", u"bc\U00010400\U00010401"},
    {u"[^a]b", {}, "anchor-literal", u"ab\U00010400"},
    {u"[^a]b*", {}, "lead-map", u"ab"},
    {u"\\w+@\\w+", {}, "inner-literal", u"ab@ "},
    {u"[\\w.+-]+@[\\w.]+", {}, "inner-literal", u"ab.@ \U00010400"},
    {u"\\w+x", {}, "inner-literal", u"axb \xD800"},
    {u"(?i)[a-z]*(\\d)?://", {}, "every-start", u"aZ1:/"},
    {u"[a-z]*://", {roIgnoreCase, roIgnoreWidth}, "every-start", u"aZ:/\uFF1A\uFF0F"},
    {u".*ab", {}, "inner-literal", u"abx\n"},
    {u"\\w+\\s", {}, "first-code", u"a b\U00010400"},
    // One greedy repetition of one code: the runs are the matches.
    {u"\\w+", {}, "code-run", u"a b\U00010400\xD800"},
    {u"[a-c]{2,3}", {}, "code-run", u"abc \U00010400\xDC00"},
    {u"\\d{3,}", {}, "code-run", u"1 \u0660"},
    {u"\\p{L}+", {roIgnoreCase}, "code-run", u"aK\u212A\u0416 "},
    {u"\\b(\\w+)\\s+\\1\\b", {}, "first-code", u"ab "},
    // The boundary before the first character is tested by the scan.
    {u"\\B\\w", {}, "first-code", u"ab \u00E9\U00010400"},
    {u"\\b\\w", {roDefinedCharClassLegacy}, "first-code", u"a\u00E9 "},
    {u"(?:[A-Z][a-z]+\\s*){2,3}", {}, "lead-units", u"Ab \n"},
    // Patterns the lazy DFA serves (surrogates in the alphabet make it give
    // the search back to the scan).
    {u"(?:x+x+)+[yz]", {}, "first-literal", u"xxxxyz"},
    {u"(a|ab)(c|bcd)(d*)", {}, "prefix-set", u"abcd"},
    {u"\\w(a|ab)(c|bcd)(d*)", {}, "first-code", u"xabcd"},
    {u"(?:[a-c]+?b)+", {}, "lead-units", u"abc \U00010400"},
    {u"(?:[sk]+\\W?)+", {roIgnoreCase}, "lead-units", u"sSkK\u017F\u212A "},
    {u"(?:.+.)+=", {}, "every-start", u"ab=\n\u2028"},
    // A look-behind's literal leads: overlapping occurrences, one that
    // begins before the region, case variants, a supplementary character
    // before the start; a capture inside the look-behind.
    {u"(?<=aa)\\w", {}, "behind-literal", u"aab"},
    {u"(?<=Dr\\. )\\w+", {roIgnoreCase}, "behind-literal", u"dDrR. \u00E9\U00010400"},
    {u"(?<=\U00010400)\\w", {}, "behind-literal", u"a\U00010400\xD801\xDC00"},
    {u"(?<=(ab))\\w*", {}, "behind-literal", u"abc"},
    {u"\\b(?<=x)\\w", {}, "behind-literal", u"xa \u00E9"},
    // The first code after a leading assertion leads.
    {u"(?<![\\w.])\\d+", {}, "first-code", u"a1.2 \u0660"},
    {u"\\b(?=\\w*[A-Z])\\w+", {}, "first-code", u"aB \u00C9\U00010400"},
    // Word lists between word boundaries: a word that begins another, one
    // whose boundary fails before a shorter one at the same start; letters
    // beyond ASCII and surrogates beside the words (where the lazy DFA
    // serves a list of common letters, a text with a surrogate goes back to
    // the scan).
    {u"\\b(?:a|ab|abc|b)\\b", {}, "prefix-set-tested", u"abc \u00E9\U00010400"},
    {u"\\b(?:ab|a)\\b", {roIgnoreCase}, "prefix-set-tested", u"aAbB \u00E9\U00010400"},
    {u"\\bab\\b|a\\B|b", {}, "prefix-set-tested", u"ab "},
    {u"\\b(?:ab|(a)|b)\\b", {}, "prefix-set-tested", u"ab -"},
    {Words(u"\\b(?:", 9, u")\\b"), {}, "word-trie-whole-tested", u"abcdefghi \u00E9"},
    {Words(u"\\b(?:", 9, u")\\b"),
     {roIgnoreCase},
     "word-trie-whole-tested",
     u"abcdefghiSKIA\u017F\u212A "},
    {Words(u"\\b(?:", 9, u")\\B"), {}, "word-trie-whole-tested", u"abcdefghi "},
    {Words(u"\\b(?:", 9, u")x?\\b"), {}, "word-trie", u"abcdefghix \U00010400"},
};

std::string Walk(TVelRegExp& re, bool AFound) {
    std::string out;
    for (int guard = 0; AFound && guard < 200; AFound = re.ExecNext(), ++guard)
        out += std::to_string(re.Groups()->Items(0).Index()) + "," +
               std::to_string(re.Groups()->Items(0).Length()) + " ";
    return out;
}

TEST(StrategyTest, EachPatternGetsItsStrategyWithAReason) {
    for (const StrategyCase& c : kCases) {
        TVelRegExp re;
        re.SetOptionsDirect(c.options);
        re.SetExpression(c.pattern);
        re.Compile();
        SCOPED_TRACE(Utf16ToUtf8(c.pattern));
        EXPECT_STREQ(re.FMatchEngine->StrategyName(), c.strategy);
        EXPECT_STRNE(re.FMatchEngine->StrategyReason(), "");
        TVelRegExp plain;
        plain.SetOptionsDirect(c.options);
        plain.SetOptimizeKind(opNone);
        plain.SetExpression(c.pattern);
        plain.Compile();
        EXPECT_STREQ(plain.FMatchEngine->StrategyName(), "every-start");
    }
}

TEST(StrategyTest, EveryStrategyFindsWhatEveryStartFinds) {
    std::mt19937 rng(151226);
    for (const StrategyCase& c : kCases) {
        TVelRegExp fast, slow;
        for (TVelRegExp* re : {&fast, &slow}) {
            re->SetOptionsDirect(c.options);
            re->SetExpression(c.pattern);
        }
        slow.SetOptimizeKind(opNone);
        for (int round = 0; round < 150; ++round) {
            std::u16string text;
            const int n = std::uniform_int_distribution<int>(0, 40)(rng);
            for (int i = 0; i < n; ++i)
                text += c.alphabet[std::uniform_int_distribution<std::size_t>(
                    0, c.alphabet.size() - 1)(rng)];
            std::string units;
            for (char16_t u : text) units += std::to_string(static_cast<unsigned>(u)) + " ";
            SCOPED_TRACE(Utf16ToUtf8(c.pattern) + " on " + units);
            EXPECT_EQ(Walk(fast, fast.Exec(text)), Walk(slow, slow.Exec(text)));
            // A region: ExecPos with an offset and a length.
            const int offset = 1 + std::uniform_int_distribution<int>(0, n)(rng);
            const int length = std::uniform_int_distribution<int>(1, n + 1)(rng);
            fast.SetInputString(text);
            slow.SetInputString(text);
            EXPECT_EQ(Walk(fast, fast.ExecPos(offset, length)),
                      Walk(slow, slow.ExecPos(offset, length)))
                << "region " << offset << "+" << length;
        }
    }
}

}  // namespace
}  // namespace matchwright::engine
