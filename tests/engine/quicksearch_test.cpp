// The literal searcher: the one-unit, two-unit and skip-table paths under
// each folding, successive and overlapping matches, and a cross-check of the
// skip table against a search at every position.
#include "search/quicksearch.h"

#include <gtest/gtest.h>

#include <random>

#include "folding.h"
#include "textfixture.h"

namespace matchwright::engine {
namespace {

using testing::TTextFixture;

// Every MatchPos of a search for APattern over the whole of AText: Exec,
// then ExecNext until it fails.
std::vector<int> AllMatches(const std::u16string& APattern, const std::u16string& AText,
                            TRECompareOptions AOptions = {}) {
    TTextFixture text(AText);
    TREQuickSearch search;
    search.SetFindText(APattern);
    search.SetOptions(AOptions);
    std::vector<int> found;
    bool ok = search.Exec(text.At(0), static_cast<int>(AText.size()));
    while (ok) {
        found.push_back(search.MatchPos());
        ok = search.ExecNext();
    }
    EXPECT_EQ(search.MatchPos(), 0);
    EXPECT_EQ(search.MatchP(), nullptr);
    return found;
}

TEST(QuickSearchTest, FindsEveryOccurrenceInTurn) {
    struct Case {
        const char* Name;
        std::u16string Pattern, Text;
        TRECompareOptions Options;
        std::vector<int> Found;
    };
    const TRECompareOptions i{coIgnoreCase}, w{coIgnoreWidth}, k{coIgnoreKana};
    const Case cases[] = {
        {"abc in xxabcx", u"abc", u"xxabcx", {}, {3}},
        {"aa in aaaa: overlapping", u"aa", u"aaaa", {}, {1, 2, 3}},
        {"aba in ababa: overlapping", u"aba", u"ababa", {}, {1, 3}},
        {"a in banana", u"a", u"banana", {}, {2, 4, 6}},
        {"text shorter than the pattern", u"abc", u"ab", {}, {}},
        {"no occurrence", u"xyz", u"abcabcabc", {}, {}},
        {"pattern at the very end", u"xyz", u"abcxyz", {}, {4}},
        {"i: ABC in xabc", u"ABC", u"xabc", i, {2}},
        {"i: AB in xaBAb", u"AB", u"xaBAb", i, {2, 4}},
        {"i: A in bAa", u"A", u"bAa", i, {2, 3}},
        {"w: full-width ABC in ABC", u"\uFF21\uFF22\uFF23", u"ABC", w, {1}},
        // A one-unit pattern finds the two units of a half-width katakana with
        // its sound mark, at the katakana.
        {"w: ga in half-width ka + mark", u"\u30AC", u"x\uFF76\uFF9E", w, {2}},
        {"w: ka is not ga", u"\u30AB", u"\uFF76\uFF9E\uFF76", w, {3}},
        {"k: katakana in hiragana", u"\u30A2\u30A4\u30A6", u"\u3042\u3044\u3046", k, {1}},
        {"U+0000 inside", std::u16string(u"a\0b", 3), std::u16string(u"a\0ca\0b", 6), {}, {4}},
        {"pair", u"\U0001F600", u"a\U0001F600b\U0001F600", {}, {2, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllMatches(c.Pattern, c.Text, c.Options), c.Found) << c.Name;
}

TEST(QuickSearchTest, SkipTableDoesNotJumpOverFoldedOccurrences) {
    // Under width folding a text occurrence may be longer than the pattern;
    // a window ending inside a surrogate pair has no character after it of
    // its own. Both would make the table's shift too long.
    EXPECT_EQ(AllMatches(u"\u30AC\u30AD\u30AF", u"x\uFF76\uFF9E\uFF77\uFF78", {coIgnoreWidth}),
              std::vector<int>{2});
    EXPECT_EQ(AllMatches(u"XY\U00010400", u"zxy\U00010428q", {coIgnoreCase}), std::vector<int>{2});
}

TEST(QuickSearchTest, SearchesOnlyTheGivenRun) {
    // The run ends before a unit that equals the pattern: not found, and
    // nothing past the run's end is compared as part of a window.
    TTextFixture text(u"xa");
    for (const TRECompareOptions options : {TRECompareOptions{}, TRECompareOptions{coIgnoreCase}}) {
        TREQuickSearch one;
        one.SetFindText(u"a");
        one.SetOptions(options);
        EXPECT_FALSE(one.Exec(text.At(0), 1));
        TREQuickSearch three;
        three.SetFindText(u"xab");
        three.SetOptions(options);
        EXPECT_FALSE(three.Exec(text.At(0), 2));
    }
    // MatchPos counts from the start of the run.
    TREQuickSearch search;
    search.SetFindText(u"a");
    EXPECT_TRUE(search.Exec(text.At(1), 1));
    EXPECT_EQ(search.MatchPos(), 1);
    EXPECT_EQ(search.MatchP(), text.At(1));
}

TEST(QuickSearchTest, EmptyPatternIsFoundAtTheStart) {
    TTextFixture text(u"ab");
    TREQuickSearch search;
    EXPECT_TRUE(search.Exec(text.At(1), 1));
    EXPECT_EQ(search.MatchP(), text.At(1));
    EXPECT_TRUE(search.ExecNext());
    EXPECT_EQ(search.MatchP(), text.At(2));
    EXPECT_FALSE(search.ExecNext());
}

TEST(QuickSearchTest, NewTextOrOptionsRebuildTheTable) {
    TTextFixture text(u"abcxyzABC");
    TREQuickSearch search;
    search.SetFindText(u"xyz");
    EXPECT_TRUE(search.Exec(text.At(0), 9));
    EXPECT_EQ(search.MatchPos(), 4);
    search.SetFindText(u"ABC");
    EXPECT_TRUE(search.Exec(text.At(0), 9));
    EXPECT_EQ(search.MatchPos(), 7);
    search.SetOptions({coIgnoreCase});
    EXPECT_FALSE(search.FCompiled);
    EXPECT_TRUE(search.Exec(text.At(0), 9));
    EXPECT_EQ(search.MatchPos(), 1);
    search.Clear();
    EXPECT_EQ(search.FindText(), u"");
    EXPECT_TRUE(search.Options().Empty());
    EXPECT_EQ(search.MatchP(), nullptr);
}

TEST(QuickSearchTest, ExecNextProgressesWhenTheMatchPointerIsMovedBack) {
    // The match driver moves MatchP to resume near a skip point; a position
    // at or before the last occurrence must not find that occurrence again.
    TTextFixture text(u"xxabcxxabc");
    TREQuickSearch search;
    search.SetFindText(u"abc");
    ASSERT_TRUE(search.Exec(text.At(0), 10));
    EXPECT_EQ(search.MatchPos(), 3);
    search.FMatchP = text.At(0);
    ASSERT_TRUE(search.ExecNext());
    EXPECT_EQ(search.MatchPos(), 8);
    // Moved forward, it is followed.
    ASSERT_TRUE(search.Exec(text.At(0), 10));
    search.FMatchP = text.At(7);
    EXPECT_FALSE(search.ExecNext());
}

TEST(QuickSearchTest, AgreesWithASearchAtEveryPosition) {
    // Characters that share a low byte (a, U+0161, U+3061) and folding
    // partners of each kind, in random texts; patterns of two to five units
    // are cut from the texts so that most searches succeed somewhere.
    const std::u16string alphabet = u"aAb\u0161\u3061\u30C1\uFF41\uFF76\uFF9E\u30AC\u30AB";
    const TRECompareOptions optionSets[] = {{},
                                            {coIgnoreCase},
                                            {coIgnoreKana},
                                            {coIgnoreWidth},
                                            {coIgnoreCase, coIgnoreWidth},
                                            {coIgnoreCase, coIgnoreWidth, coIgnoreKana}};
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        std::u16string text;
        const int length = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        const int patternLength = 2 + static_cast<int>(random() % 4);
        std::u16string pattern;
        for (int i = 0; i < patternLength; ++i) pattern += alphabet[random() % alphabet.size()];
        if (length >= patternLength && random() % 2 == 0)
            pattern = text.substr(random() % (length - patternLength + 1), patternLength);
        const TRECompareOptions options = optionSets[round % std::size(optionSets)];
        // Patterns are folded like the codes' texts.
        std::u16string folded;
        for (std::size_t i = 0; i < pattern.size();) {
            int len = 1;
            folded += UCS4ToUTF16String(
                UCS4String(1, GetFoldedCodePoint(pattern.c_str() + i, len, options)));
            i += len;
        }
        if (folded.size() < 2) continue;

        // Under width folding an occurrence may take more or fewer units
        // than the pattern has (a half-width katakana with its mark against
        // one full-width katakana).
        std::vector<int> expected;
        TTextFixture subject(text);
        const int size = static_cast<int>(folded.size());
        for (int p = 0; p < length; ++p) {
            const bool found =
                options.Contains(coIgnoreWidth)
                    ? MatchFoldedText(subject.At(p), subject.At(0) + length, folded.c_str(), size,
                                      options) >= 0
                    : p + size <= length &&
                          CompareTextWithOptions(subject.At(p), folded.c_str(), size, options) == 0;
            if (found) expected.push_back(p + 1);
        }
        EXPECT_EQ(AllMatches(folded, text, options), expected)
            << "round " << round << " pattern length " << folded.size();
    }
}

TEST(QuickSearchCollectionTest, OwnsItsSearchersAndChecksIndexes) {
    TREQuickSearchCollection list;
    EXPECT_EQ(list.Add(std::make_unique<TREQuickSearch>()), 0);
    EXPECT_EQ(list.Add(std::make_unique<TREQuickSearch>()), 1);
    auto replacement = std::make_unique<TREQuickSearch>();
    TREQuickSearch* raw = replacement.get();
    list.SetItem(1, std::move(replacement));
    EXPECT_EQ(list.Items(1), raw);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_THROW(list.GetItem(2), EVelRegExpRuntime);
    EXPECT_THROW(list.SetItem(-1, std::make_unique<TREQuickSearch>()), EVelRegExpRuntime);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace matchwright::engine
