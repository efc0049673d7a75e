// TRegEx::Replace in its template and evaluator forms, and Split.
#include <gtest/gtest.h>

#include "velregularexpressions.h"

namespace matchwright::facade {
namespace {

// Changes ASCII letters only. Its signature is that of an evaluator, so the tests pass it to
// Replace by name.
std::u16string Upper(const TMatch& m) {
    std::u16string s = m.Value();
    for (char16_t& c : s)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return s;
}

TEST(ReplaceTest, TemplateForms) {
    const TRegEx digits(u"\\d+");
    EXPECT_EQ(digits.Replace(u"a1b22c", u"<$&>"), u"a<1>b<22>c");
    EXPECT_EQ(digits.Replace(u"a1b22c", u"<$&>", 1), u"a<1>b22c");
    // A count of 0 sets no limit. The search starts at 3, so the 1 at position 2 is copied
    // unchanged and the two later runs are replaced.
    EXPECT_EQ(digits.Replace(u"a1b22c3", u"#", 0, 3), u"a1b#c#");
    EXPECT_EQ(digits.Replace(u"abc", u"#"), u"abc");
    EXPECT_EQ(TRegEx::Replace(u"ab cd", u"(\\w+) (\\w+)", u"$2 $1"), u"cd ab");
    EXPECT_EQ(TRegEx::Replace(u"aBc", u"b", u"-", {roIgnoreCase}), u"a-c");
}

// The pattern [a-z]* also matches emptily, at the digits for example; the evaluator is not called
// for those and nothing is inserted, so it sees just ab at 1 and cd at 7.
TEST(ReplaceTest, EvaluatorSeesEachNonEmptyMatch) {
    TRegEx words(u"[a-z]*");
    std::vector<std::pair<int, std::u16string>> seen;
    const std::u16string result = words.Replace(u"ab 12 cd", [&](const TMatch& m) {
        seen.emplace_back(m.Index(), m.Groups()[0].Value());
        return Upper(m);
    });
    EXPECT_EQ(result, u"AB 12 CD");
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::u16string>>{{1, u"ab"}, {7, u"cd"}}));

    EXPECT_EQ(words.Replace(u"ab cd ef", Upper, 2), u"AB CD ef");
    EXPECT_EQ(words.Replace(u"ab cd ef", Upper, 0, 3), u"ab CD EF");
    EXPECT_EQ(TRegEx::Replace(u"x-y", u"\\w", Upper), u"X-Y");
    EXPECT_EQ(TRegEx::Replace(u"x-Y", u"y", Upper, {roIgnoreCase}), u"x-Y");
}

TEST(ReplaceTest, EvaluatorMatchIsAFullSnapshot) {
    TRegEx regex(u"(?<k>\\w)=(\\d)");
    TMatch kept;
    regex.Replace(u"a=1, b=2", [&](const TMatch& m) {
        kept = m;
        return m.Result(u"${k}:$2:$`");
    });
    // The last match outlives the call and still reads its own text.
    EXPECT_EQ(kept.Value(), u"b=2");
    // The text before the match is that of the input, not of the result built so far, in which a=1
    // was already replaced.
    EXPECT_EQ(kept.Result(u"$1|$'|$`"), u"b||a=1, ");
    EXPECT_EQ(regex.Replace(u"a=1, b=2", [](const TMatch& m) { return m.Result(u"${k}$2"); }),
              u"a1, b2");
}

TEST(ReplaceTest, AnEvaluatorThatRaisesLeavesTheRegExUsable) {
    TRegEx regex(u"\\w");
    EXPECT_THROW(
        regex.Replace(
            u"ab", [](const TMatch&) -> std::u16string { throw Exception(u"evaluator failed"); }),
        Exception);
    EXPECT_EQ(regex.Replace(u"ab", u"-"), u"--");
    EXPECT_EQ(regex.Replace(u"ab", Upper), u"AB");
}

TEST(SplitTest, CutsAtNonEmptyMatches) {
    using Pieces = TStringDynArray;
    const TRegEx comma(u",");
    EXPECT_EQ(comma.Split(u"a,b,,c"), (Pieces{u"a", u"b", u"", u"c"}));
    // Without a match the answer is an empty array, not the whole text as one piece.
    EXPECT_EQ(comma.Split(u"abc"), Pieces{});
    EXPECT_EQ(TRegEx::Split(u"a1b2c3", u"\\d"), (Pieces{u"a", u"b", u"c", u""}));
    const TRegEx digit(u"\\d");
    // The count limits the pieces, not the cuts: 2 allows one cut and the last piece takes the
    // rest.
    EXPECT_EQ(digit.Split(u"a1b2c3", 2), (Pieces{u"a", u"b2c3"}));
    EXPECT_EQ(digit.Split(u"a1b2c3", 3), (Pieces{u"a", u"b", u"c3"}));
    // With the start at 3, the digit at 2 is no cut and stays inside the first piece; the cut at
    // the final digit leaves an empty piece at the end.
    EXPECT_EQ(digit.Split(u"a1b2c3", 0, 3), (Pieces{u"a1b", u"c", u""}));
    EXPECT_EQ(TRegEx::Split(u"aXbxc", u"x", {roIgnoreCase}), (Pieces{u"a", u"b", u"c"}));
}

}  // namespace
}  // namespace matchwright::facade
