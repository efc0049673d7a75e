// The multi-literal searches over lead sets: the vectorised prefix search
// (teddy.h) by every path against a naive search, and the Aho-Corasick
// automaton (ahocorasick.h) against a naive leftmost search and a naive
// choice of the first alternative, on random sets and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>

#include "search/ahocorasick.h"
#include "search/leadset.h"
#include "search/scan.h"
#include "search/teddy.h"
#include "utf16.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

PWideChar NaiveFind(const TRELeadSet& ASet, PWideChar P, PWideChar AEnd) {
    for (PWideChar q = P; q < AEnd; ++q)
        for (const TRELeadPrefix& prefix : ASet.Prefixes)
            if (ASet.OccursAt(prefix, q, AEnd)) return q;
    return nullptr;
}

// A set of the prefixes AUnits (each a list of positions), priorities in
// their order.
TRELeadSet MakeSet(const std::vector<std::vector<std::u16string>>& APrefixes,
                   bool AFolded = false) {
    TRELeadSet set;
    set.Folded = AFolded;
    for (const auto& positions : APrefixes) {
        for (const std::u16string& units : positions) set.AddPosition(units);
        TRELeadPrefix prefix;
        prefix.Priority = static_cast<int>(set.Prefixes.size());
        set.AddPrefix(prefix);
    }
    return set;
}

// Random sets drawn from an alphabet with units above U+00FF whose low
// byte is a letter's (U+0161 against 'a'), surrogates, and case variants.
struct TRandomSets {
    std::mt19937 rng{20261216};
    std::u16string alphabet = u"abcsk\u0161\u0163\u0173SK\u017F\u212A\xD800\xDC00";

    std::size_t Pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    }
    // Prefixes of 1..5 positions; a position is one unit, or (AClasses)
    // sometimes two or three.
    TRELeadSet Prefixes(std::size_t ACount, bool AClasses) {
        std::vector<std::vector<std::u16string>> out(ACount);
        for (std::size_t i = 0; i < ACount; ++i) {
            const std::size_t len = 1 + Pick(i % 3 == 0 ? 5 : 3);
            for (std::size_t j = 0; j < len; ++j) {
                std::u16string units(1, alphabet[Pick(alphabet.size())]);
                if (AClasses && Pick(4) == 0) units += alphabet[Pick(alphabet.size())];
                std::sort(units.begin(), units.end());
                units.erase(std::unique(units.begin(), units.end()), units.end());
                out[i].push_back(units);
            }
        }
        return MakeSet(out);
    }
    std::u16string Text(std::size_t AMax) {
        std::u16string text(Pick(AMax + 1), u'.');
        for (char16_t& u : text)
            if (Pick(3) != 0) u = alphabet[Pick(alphabet.size())];
        return text;
    }
};

// The set a pattern's walk collects, as its prefixes' positions separated
// by '/' and prefixes by '|'; a prefix that is not its whole alternative
// ends in '+'.
std::u16string Collected(const std::u16string& APattern, TREOptions AOptions) {
    TVelRegExp re;
    re.SetOptionsDirect(AOptions);
    re.SetExpression(APattern);
    re.Compile();
    TRELeadSet set;
    if (!CollectLeadSet(re, set)) return u"(none)";
    std::u16string out;
    for (const TRELeadPrefix& prefix : set.Prefixes) {
        if (!out.empty()) out += u'|';
        for (int k = 0; k < prefix.Length; ++k) {
            if (k > 0) out += u'/';
            out += set.Units(prefix, k);
        }
        if (!prefix.Whole) out += u'+';
    }
    return out;
}

// What the walk writes for literals (cut at 64 positions), case variants,
// classes and surrogates, in the order of the alternatives.
TEST(LitSetTest, TheWalkCollectsEachAlternativesLeadingUnits) {
    const std::u16string a64 = [] {
        std::u16string out;
        for (int i = 0; i < 64; ++i) out += i == 0 ? u"a" : u"/a";
        return out;
    }();
    struct Case {
        std::u16string pattern;
        TREOptions options;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"ab|c", {}, u"a/b|c"},
        {u"[ca]x|k", {roIgnoreCase}, u"ACac/Xx|Kk\u212A"},
        {std::u16string(70, u'a') + u"|b", {}, a64 + u"+|b"},
        {u"a\U00010400|b", {}, u"a/\xD801/\xDC00+|b"},
        {u"ab\\d|c", {}, u"a/b+|c"},
        {u"\\d|c", {}, u"(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16ToUtf8(Collected(c.pattern, c.options)), Utf16ToUtf8(c.expected))
            << Utf16ToUtf8(c.pattern);
}

TEST(LitSetTest, EveryTeddyPathFindsWhatANaiveSearchFinds) {
    TRandomSets r;
    for (int round = 0; round < 2000; ++round) {
        const auto prefixes = r.Prefixes(1 + r.Pick(round % 4 == 0 ? 64 : 8), round % 2 == 0);
        TRETeddy teddy;
        ASSERT_TRUE(teddy.Setup(prefixes));
        // Long texts so that the vector blocks run, with unaligned ends.
        const std::u16string text = r.Text(round % 5 == 0 ? 300 : 70);
        const std::size_t top = text.empty() ? 0 : r.Pick(text.size() + 1);
        const std::size_t end = top + r.Pick(text.size() - top + 1);
        const PWideChar p = text.data() + top, e = text.data() + end;
        const PWideChar expected = NaiveFind(prefixes, p, e);
        for (TREScanPath path : {spPortable, spSse2, spAvx2, spAvx512})
            EXPECT_EQ(teddy.FindPath(path, p, e), expected)
                << "round " << round << " path " << static_cast<int>(path);
    }
}

TEST(LitSetTest, TeddyRefusesEmptyAndOversizedSets) {
    TRETeddy teddy;
    EXPECT_FALSE(teddy.Setup({}));
    EXPECT_FALSE(teddy.Setup(MakeSet({{}})));
    TRandomSets r;
    EXPECT_FALSE(teddy.Setup(r.Prefixes(TRETeddy::kMaxPrefixes + 1, false)));
}

// A position's units pass as ((x + Add) | Or) == Value exactly when they
// are one unit, every combination of the bits they differ in, or two units
// a power of two apart; the test then takes those units and no other.
TEST(LitSetTest, TeddyFoldsAPositionToOneTestOnlyWhenTheTestIsExact) {
    struct Case {
        std::u16string units;
        bool folds;
    };
    const Case cases[] = {
        {u"a", true},
        {u"Aa", true},                        // one bit apart
        {u"\u0414\u0434", true},              // Д д: one bit apart
        {u"\u0428\u0448", true},              // Ш ш: 0x20 apart with a carry into 0x40
        {u"\u0408\u0428\u0448\u0468", true},  // every combination of 0x20 and 0x40
        {u"bc", true},
        {u"ac", true},
        {u"ad", false},  // three apart
        {u"abc", false},
        {u"Kk\u212A", false},  // with the Kelvin sign
        {u"\u0428\u0448\u0468", false},
    };
    for (const Case& c : cases) {
        char16_t add = 0, orBits = 0, value = 0;
        ASSERT_EQ(TRETeddy::FoldsTo(c.units, add, orBits, value), c.folds) << Utf16ToUtf8(c.units);
        if (!c.folds) continue;
        for (unsigned x = 0; x <= 0xFFFF; ++x) {
            const auto unit = static_cast<char16_t>(x);
            const bool passes = (static_cast<char16_t>(unit + add) | orBits) == value;
            ASSERT_EQ(passes, c.units.find(unit) != std::u16string::npos)
                << Utf16ToUtf8(c.units) << " unit " << x;
        }
    }
}

// A single prefix goes to the pair scan; case-folded Cyrillic and Latin
// letters take its one-test kinds, the Kelvin sign and the long s its
// unit-by-unit kind. The texts hold the units that pass a pair test
// without being in the set (Ј and Ѩ beside Ш and ш), and planted
// occurrences, and are long enough for the two-block steps.
TEST(LitSetTest, TeddyPairScanFindsWhatANaiveSearchFinds) {
    TRECompareOptions caseOnly;
    caseOnly.Include(coIgnoreCase);
    const std::u16string letters = u"\u0448\u0445\u0434\u043E \u0440skaS\u017F\u212A";
    const std::u16string others = u"\u0408\u0468\u0405\u0465\u0414x.";
    std::mt19937 rng(20261217);
    const auto pick = [&rng](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    for (int round = 0; round < 600; ++round) {
        std::vector<std::u16string> positions;
        const std::size_t len = 2 + pick(13);
        for (std::size_t j = 0; j < len; ++j)
            positions.push_back(FoldVariants(letters[pick(letters.size())], caseOnly));
        const TRELeadSet set = MakeSet({positions});
        std::u16string text(pick(700), u'.');
        for (char16_t& u : text) {
            const std::size_t k = pick(4);
            if (k == 0)
                u = others[pick(others.size())];
            else if (k == 1)
                u = letters[pick(letters.size())];
            else if (k == 2)
                u = FoldVariants(letters[pick(letters.size())], caseOnly)[0];
        }
        for (std::size_t at = 0; at + len <= text.size(); at += 1 + pick(120))
            for (std::size_t j = 0; j < len; ++j)
                text[at + j] = positions[j][pick(positions[j].size())];
        TRETeddy teddy;
        ASSERT_TRUE(teddy.Setup(set));
        for (std::size_t from = 0; from <= text.size(); from += 1 + pick(90)) {
            const PWideChar p = text.data() + from, e = text.data() + text.size();
            const PWideChar expected = NaiveFind(set, p, e);
            for (TREScanPath path : {spPortable, spSse2, spAvx2, spAvx512})
                ASSERT_EQ(teddy.FindPath(path, p, e), expected)
                    << "round " << round << " from " << from << " path " << static_cast<int>(path);
        }
    }
}

TEST(LitSetTest, AhoCorasickFindsTheLeftmostStartAndTheFirstAlternative) {
    TRandomSets r;
    for (int round = 0; round < 1500; ++round) {
        const TRELeadSet set = r.Prefixes(1 + r.Pick(round % 3 == 0 ? 300 : 12), round % 2 == 0);
        TREAhoCorasick ac;
        ASSERT_TRUE(ac.Setup(set));
        ASSERT_TRUE(ac.Exact());
        const std::u16string text = r.Text(120);
        for (std::size_t from = 0; from <= text.size(); from += 1 + r.Pick(7)) {
            const PWideChar p = text.data() + from, e = text.data() + text.size();
            const PWideChar expected = NaiveFind(set, p, e);
            ASSERT_EQ(ac.FindLeftmost(p, e), expected) << "round " << round << " from " << from;
            if (expected == nullptr) continue;
            // The first prefix in priority order that occurs there.
            int expectedLength = -1;
            for (const TRELeadPrefix& prefix : set.Prefixes)
                if (set.OccursAt(prefix, expected, e)) {
                    expectedLength = prefix.Length;
                    break;
                }
            int length = 0;
            ASSERT_TRUE(ac.BestAt(expected, e, length));
            EXPECT_EQ(length, expectedLength) << "round " << round;
        }
    }
}

// Under folding a position of case variants matches every variant the
// engine's folding gives (ſ with s and S; the Kelvin sign with k and K); a
// position without its variants makes the
// automaton inexact (it accepts them too).
TEST(LitSetTest, AhoCorasickFoldsCaseVariantsAsTheEngineDoes) {
    TRECompareOptions caseOnly;
    caseOnly.Include(coIgnoreCase);
    const TRELeadSet set =
        MakeSet({{FoldVariants(u's', caseOnly), FoldVariants(u'k', caseOnly)}, {u"x", u"y"}}, true);
    TREAhoCorasick ac;
    ASSERT_TRUE(ac.Setup(set));
    EXPECT_FALSE(ac.Exact());  // "x" lacks "X"
    struct Case {
        std::u16string text;
        bool found;
    };
    const Case cases[] = {{u"..sk", true},        {u"..SK", true}, {u"..\u017FK", true},
                          {u"..Sk", true},        {u"..XY", true}, {u"..s\u212A", true},
                          {u"..\u017F.k", false}, {u"..s", false}};
    for (const Case& c : cases) {
        const PWideChar e = c.text.data() + c.text.size();
        EXPECT_EQ(ac.FindLeftmost(c.text.data(), e), c.found ? c.text.data() + 2 : nullptr)
            << Utf16ToUtf8(c.text);
    }
}

// Overlapping words and words that are prefixes of each other: the
// leftmost start wins over an earlier end, and at one start the earlier
// alternative wins over the longer one.
TEST(LitSetTest, AhoCorasickTakesTheLeftmostStartNotTheFirstEnd) {
    struct Case {
        std::vector<std::u16string> words;
        std::u16string text;
        int start, length;
    };
    const Case cases[] = {
        {{u"abcd", u"bc"}, u"xabcd", 1, 4},  // "bc" ends first
        {{u"bc", u"abcd"}, u"xabcd", 1, 4}, {{u"ab", u"a"}, u"xab", 1, 2},
        {{u"a", u"ab"}, u"xab", 1, 1},      {{u"abcde", u"cd", u"bcdx"}, u"abcdx", 1, 4},
        {{u"aaa"}, u"aaaa", 0, 3},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::u16string>> prefixes;
        for (const std::u16string& w : c.words) {
            prefixes.emplace_back();
            for (char16_t u : w) prefixes.back().emplace_back(1, u);
        }
        const TRELeadSet set = MakeSet(prefixes);
        TREAhoCorasick ac;
        ASSERT_TRUE(ac.Setup(set));
        const PWideChar e = c.text.data() + c.text.size();
        const PWideChar found = ac.FindLeftmost(c.text.data(), e);
        ASSERT_NE(found, nullptr) << Utf16ToUtf8(c.text);
        EXPECT_EQ(found - c.text.data(), c.start) << Utf16ToUtf8(c.text);
        int length = 0;
        EXPECT_TRUE(ac.BestAt(found, e, length));
        EXPECT_EQ(length, c.length) << Utf16ToUtf8(c.text);
    }
}

// Engine objects compiled from one pattern share one automaton; sets that
// differ in anything Setup reads (a unit, where a position ends, the order
// of the alternatives, folding) must not. Each shared automaton answers as
// one of its own set built alone.
TEST(LitSetTest, AhoCorasickIsSharedOnlyBetweenEqualSets) {
    // Prefixes as positions separated by '/', in priority order.
    const auto makeSet = [](std::vector<std::u16string> APrefixes, bool AFolded) {
        std::vector<std::vector<std::u16string>> prefixes;
        for (const std::u16string& text : APrefixes) {
            prefixes.emplace_back();
            for (std::size_t at = 0; at <= text.size();) {
                const std::size_t slash = std::min(text.find(u'/', at), text.size());
                prefixes.back().push_back(text.substr(at, slash - at));
                at = slash + 1;
            }
        }
        return MakeSet(prefixes, AFolded);
    };
    // The same prefixes in the same order, ranked the other way round.
    const auto reversed = [](TRELeadSet ASet) {
        for (TRELeadPrefix& prefix : ASet.Prefixes)
            prefix.Priority = static_cast<int>(ASet.Prefixes.size()) - 1 - prefix.Priority;
        return ASet;
    };
    struct Case {
        TRELeadSet First, Second;
        bool Shared;
    };
    const Case cases[] = {
        {makeSet({u"a/b", u"a"}, false), reversed(makeSet({u"a/b", u"a"}, false)), false},
        {makeSet({u"a/b", u"a"}, false), makeSet({u"a/b", u"a"}, false), true},
        {makeSet({u"a/b", u"a"}, false), makeSet({u"a", u"a/b"}, false), false},
        {makeSet({u"a/bc"}, false), makeSet({u"ab/c"}, false), false},
        {makeSet({u"a/b", u"c"}, false), makeSet({u"a/b", u"d"}, false), false},
        {makeSet({u"a/b", u"c"}, false), makeSet({u"a/b", u"c"}, true), false},
    };
    const std::u16string text = u"xx bc ab ac cd ad";
    const PWideChar e = text.data() + text.size();
    for (const Case& c : cases) {
        const auto first = SharedAhoCorasick(c.First);
        const auto second = SharedAhoCorasick(c.Second);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first == second, c.Shared);
        using TBuilt = std::pair<const TRELeadSet*, std::shared_ptr<const TREAhoCorasick>>;
        for (const auto& [set, shared] : {TBuilt{&c.First, first}, TBuilt{&c.Second, second}}) {
            TREAhoCorasick alone;
            ASSERT_TRUE(alone.Setup(*set));
            for (PWideChar p = text.data(); p < e; ++p) {
                const PWideChar found = alone.FindLeftmost(p, e);
                ASSERT_EQ(shared->FindLeftmost(p, e), found) << (p - text.data());
                if (found == nullptr) break;
                int length = 0, sharedLength = 0;
                EXPECT_EQ(shared->BestAt(found, e, sharedLength), alone.BestAt(found, e, length));
                EXPECT_EQ(sharedLength, length) << (p - text.data());
            }
        }
    }
}

}  // namespace
}  // namespace matchwright::engine
