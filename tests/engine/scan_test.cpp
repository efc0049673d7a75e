// The unit scans and the rare-unit literal (scan.h): every path against the
// portable one on random texts, and the folding variants the scans rely on.
#include "search/scan.h"

#include <gtest/gtest.h>

#include <random>

#include "folding.h"
#include "search/quicksearch.h"

namespace matchwright::engine {
namespace {

// Random texts over a small alphabet with surrogates, so that hits are
// frequent, and sets of one to kMaxRanges ranges drawn from it.
TEST(ScanTest, EveryPathFindsWhatThePortableScanFinds) {
    const std::u16string alphabet = u"abcxyzAZ \u017F\u212A\u0428\u0448\xD800\xDC00\xDBFF\xFFFF";
    std::mt19937 rng(20261215);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    for (int round = 0; round < 3000; ++round) {
        TREUnitSet set;
        const int ranges = 1 + static_cast<int>(pick(TREUnitSet::kMaxRanges));
        for (int i = 0; i < ranges; ++i) {
            const char16_t a = alphabet[pick(alphabet.size())];
            const char16_t b = round % 3 == 0 ? a : alphabet[pick(alphabet.size())];
            set.Add(std::min(a, b), std::max(a, b));
        }
        // Rare hits: mostly a unit outside every set.
        std::u16string text(pick(80), u'.');
        for (char16_t& u : text)
            if (pick(6) == 0) u = alphabet[pick(alphabet.size())];
        const std::size_t top = text.empty() ? 0 : pick(text.size() + 1);
        const std::size_t end = top + pick(text.size() - top + 1);
        const PWideChar p = text.data() + top, e = text.data() + end;
        const PWideChar expected = FindUnitInPortable(set, p, e);
        for (TREScanPath path : {spSse2, spAvx2})
            EXPECT_EQ(FindUnitInPath(path, set, p, e) - text.data(), expected - text.data())
                << "round " << round << " path " << static_cast<int>(path);
        EXPECT_EQ(FindUnitIn(set, p, e), expected) << "round " << round;
    }
}

TEST(ScanTest, UnitSetsJoinTouchingRangesAndRefuseANinthRange) {
    TREUnitSet set;
    EXPECT_TRUE(set.Add(u'a', u'c'));
    EXPECT_TRUE(set.Add(u'd', u'f'));  // touches a-c
    EXPECT_EQ(set.RangeCount(), 1);
    EXPECT_TRUE(set.Contains(u'e'));
    EXPECT_FALSE(set.Contains(u'g'));
    for (char16_t u = u'h'; set.RangeCount() < TREUnitSet::kMaxRanges; u += 2)
        EXPECT_TRUE(set.Add(u, u));
    EXPECT_FALSE(set.Add(u'z', u'z'));
    EXPECT_FALSE(set.Contains(u'z'));
    EXPECT_TRUE(set.Contains(0xFFFF) == false);
}

TEST(ScanTest, FoldVariantsAreTheEngineFolding) {
    const TRECompareOptions none, ignoreCase{coIgnoreCase};
    EXPECT_EQ(FoldVariants(u's', none), u"s");
    EXPECT_EQ(FoldVariants(u's', ignoreCase), u"Ss\u017F");
    EXPECT_EQ(FoldVariants(u'\u017F', ignoreCase), u"Ss\u017F");
    // The Kelvin sign folds to k, as the codes compare it.
    EXPECT_EQ(FoldVariants(u'k', ignoreCase), u"Kk\u212A");
    EXPECT_EQ(FoldVariants(u'\u03C2', ignoreCase), u"\u03A3\u03C2\u03C3");
    EXPECT_EQ(FoldVariants(u'\u0448', ignoreCase), u"\u0428\u0448");
}

// Russian letters rank by their frequency in prose, each capital below its
// small letter: a case-folded literal is then found by its rare letters
// (ш and х in "Шерлок Холмс"), not by its first two.
TEST(ScanTest, RussianLettersRankByFrequencyWithCapitalsBelow) {
    const TRECompareOptions ignoreCase{coIgnoreCase};
    const std::u16string byFrequency =
        u"\u043E\u0435\u0430\u0438\u043D\u0442\u0441\u0440\u0432\u043B\u043A"
        u"\u043C\u0434\u043F\u0443\u044F\u044B\u044C\u0433\u0437\u0431\u0447"
        u"\u0439\u0445\u0436\u0448\u044E\u0446\u0449\u044D\u0444\u044A\u0451";
    ASSERT_EQ(byFrequency.size(), 33u);
    for (std::size_t i = 0; i < byFrequency.size(); ++i) {
        const char16_t small = byFrequency[i];
        const char16_t capital = FoldVariants(small, ignoreCase)[0];
        EXPECT_LT(UnitRank(capital), UnitRank(small)) << i;
        if (i > 0) {
            EXPECT_LE(UnitRank(small), UnitRank(byFrequency[i - 1])) << i;
        }
    }
    EXPECT_LT(UnitRank(u'\u0448'), UnitRank(u'\u0435') - 32);  // ш four times rarer than е
}

// The searcher with the rare-unit scan against a plain scan of every window,
// on texts with surrogates, ſ and the Kelvin sign, from every start.
TEST(ScanTest, RareUnitSearchFindsTheLeftmostOccurrence) {
    struct Case {
        std::u16string pattern;
        TRECompareOptions options;
    };
    const Case cases[] = {{u"Moriarty", {}},
                          {u"ty", {}},
                          {u"y", {}},
                          {u"KISS", {coIgnoreCase}},
                          {u"\u0428\u0415", {coIgnoreCase}},
                          {u"a\U00010400", {}},
                          {u"S", {coIgnoreCase}}};
    const std::u16string alphabet = u"MoriatyKIS\u017F\u212Aks\u0428\u0448\u0415\u0435 \U00010400";
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        TREQuickSearch search;
        search.SetFindText(c.pattern);
        search.SetOptions(c.options);
        search.Compile();
        for (int round = 0; round < 300; ++round) {
            std::u16string text;
            const int n = std::uniform_int_distribution<int>(0, 60)(rng);
            for (int i = 0; i < n; ++i)
                text += alphabet[std::uniform_int_distribution<std::size_t>(
                    0, alphabet.size() - 1)(rng)];
            if (round % 4 == 0) text += c.pattern;
            const int m = static_cast<int>(c.pattern.size());
            for (int from = 0; from <= static_cast<int>(text.size()); from += 5) {
                PWideChar expected = nullptr;
                for (int i = from; i + m <= static_cast<int>(text.size()) && expected == nullptr;
                     ++i)
                    if (CompareTextWithOptions(text.data() + i, c.pattern.data(), m, c.options) ==
                        0)
                        expected = text.data() + i;
                const int available = static_cast<int>(text.size()) - from;
                EXPECT_EQ(search.Exec(text.data() + from, available), expected != nullptr);
                EXPECT_EQ(search.MatchP(), expected)
                    << Utf16ToUtf8(c.pattern) << " in " << Utf16ToUtf8(text) << " from " << from;
            }
        }
    }
}

}  // namespace
}  // namespace matchwright::engine
