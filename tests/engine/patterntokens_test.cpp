// The pattern cut into coloured spans by the engine's own tokenizer: which
// kind each character gets, how deep groups nest, which brackets pair up and
// which capture number each group carries.
#include "patterntokens.h"

#include <gtest/gtest.h>

#include <string>

#include "platform.h"

namespace matchwright::engine {
namespace {

// One letter per kind, so that a case reads as the pattern with a line of
// letters under it.
char Letter(TPatternSpanKind AKind) {
    switch (AKind) {
        case pskLiteral: return 'L';
        case pskEscape: return 'E';
        case pskDot: return '.';
        case pskAnchor: return 'A';
        case pskQuantifier: return 'Q';
        case pskAlternation: return '|';
        case pskGroupOpen: return '(';
        case pskGroupClose: return ')';
        case pskGroupItem: return 'G';
        case pskReference: return 'R';
        case pskVerb: return 'V';
        case pskClassOpen: return '[';
        case pskClassMember: return 'M';
        case pskClassClose: return ']';
        case pskComment: return 'C';
        case pskError: return 'X';
    }
    return '?';
}

// The kind letter of every UTF-16 unit; also checks that the spans cover
// the pattern in order without gaps or overlaps.
std::string Kinds(const std::u16string& APattern, TREOptions AOptions = {}) {
    std::string letters;
    for (const TPatternSpan& span : PatternTokens(APattern, AOptions)) {
        EXPECT_EQ(span.Start, static_cast<int>(letters.size())) << Utf16ToUtf8(APattern);
        EXPECT_GT(span.Length, 0) << Utf16ToUtf8(APattern);
        letters.append(static_cast<std::size_t>(span.Length), Letter(span.Kind));
    }
    EXPECT_EQ(letters.size(), APattern.size()) << Utf16ToUtf8(APattern);
    return letters;
}

TEST(PatternTokensTest, EveryCharacterGetsTheKindTheEngineReadsItAs) {
    const struct {
        const char16_t* pattern;
        const char* kinds;
        bool extended = false;
    } cases[] = {
        {u"a(b|c)*", "L(L|L)Q"},
        {u"^\\d+?$", "AEEQQA"},
        {u"[^a-z\\d]x", "[[MMMMM]L"},
        {u"(?<n>x)\\k<n>", "(((((L)RRRRR"},
        {u"(?i)a(?#c)b", "GGGGLCCCCCL"},
        {u"(*SKIP)a.", "VVVVVVVL."},
        {u"a{2,3}+", "LQQQQQQ"},
        {u"\\Qa*\\E+", "EELLEEQ"},
        {u"\\bx\\z", "AALAA"},
        {u"(?=a)(?>b)", "(((L)(((L)"},
        {u"ab\\p{Foo}", "LLXXXXXXX"},  // the tokenizer refuses the property
        {u"a b", "LCL", true},
        {u"(?x)a b", "GGGGLCL"},  // an inline x counts from where it stands
        {u"a)", "L)"},            // unbalanced: the parser's business, coloured all the same
    };
    for (const auto& c : cases) {
        TREOptions options;
        if (c.extended) options.Include(roExtended);
        EXPECT_EQ(Kinds(c.pattern, options), c.kinds) << Utf16ToUtf8(c.pattern);
    }
}

TEST(PatternTokensTest, GroupsCarryDepthPartnerAndCaptureNumber) {
    // Spans: ( a ) (?: ( b ) ) (?| ( c ) | ( d ) ) ( e )
    const std::u16string pattern = u"(a)(?:(b))(?|(c)|(d))(e)";
    const std::vector<TPatternSpan> spans = PatternTokens(pattern, {});
    std::vector<std::pair<int, int>> opens;  // (depth, group) of each group open
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const TPatternSpan& s = spans[i];
        if (s.Kind != pskGroupOpen && s.Kind != pskGroupClose) continue;
        ASSERT_GE(s.Partner, 0) << "span at " << s.Start;
        const TPatternSpan& partner = spans[static_cast<std::size_t>(s.Partner)];
        EXPECT_EQ(partner.Partner, static_cast<int>(i));
        EXPECT_EQ(partner.Depth, s.Depth);
        if (s.Kind == pskGroupOpen) opens.push_back({s.Depth, s.Group});
    }
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 0}, {2, 2}, {1, 0},
                                                       {2, 3}, {2, 3}, {1, 4}};
    EXPECT_EQ(opens, expected);

    // Under n a plain group captures nothing; a named one still does.
    TREOptions named;
    named.Include(roNamedGroupOnly);
    const std::vector<TPatternSpan> n = PatternTokens(u"(a)(?<x>b)", named);
    EXPECT_EQ(n[0].Group, 0);
    EXPECT_EQ(n[3].Group, 1);
}

TEST(PatternTokensTest, ClassBracketsPairUp) {
    const std::vector<TPatternSpan> spans = PatternTokens(u"[ab][", {});
    ASSERT_EQ(spans.front().Kind, pskClassOpen);
    EXPECT_EQ(spans[static_cast<std::size_t>(spans.front().Partner)].Kind, pskClassClose);
    // The second class never closes.
    EXPECT_EQ(spans.back().Kind, pskClassOpen);
    EXPECT_EQ(spans.back().Partner, -1);
}

TEST(PatternTokensTest, HostileInputEndsQuickly) {
    EXPECT_EQ(Kinds(u""), "");
    const std::u16string deep = std::u16string(5000, u'(') + std::u16string(5000, u')');
    EXPECT_EQ(PatternTokens(deep, {}).size(), 10000u);
    std::u16string nul = u"a";
    nul += u'\0';
    nul += u"b";
    EXPECT_EQ(PatternTokens(nul, {}).size(), 1u);  // the pattern ends at U+0000
}

}  // namespace
}  // namespace matchwright::engine
