// The parser's spans: every node and leaf of the syntax tree covers its own
// construct's text in the pattern, under free spacing and around comments
// too. Each case lists "operator:text" for selected codes; "Leaf" stands for
// any primitive, "Member" for a code nested in a bracketed class.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parser.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

const char* OpName(TREOperator AOp) {
    switch (AOp) {
        case opEmply: return "Empty";
        case opConcat: return "Concat";
        case opUnion: return "Union";
        case opGroup: return "Group";
        case opQuest: return "Quest";
        case opPlus: return "Plus";
        case opStar: return "Star";
        case opBound: return "Bound";
        case opLoop: return "Loop";
        case opNoBackTrack: return "Atomic";
        case opKeepPattern: return "Keep";
        case opAheadMatch: return "Ahead";
        case opAheadNoMatch: return "AheadNo";
        case opBehindMatch: return "Behind";
        case opBehindNoMatch: return "BehindNo";
        case opGoSub: return "GoSub";
        case opIfMatch: return "IfMatch";
        case opIfThen: return "IfThen";
        case opDefine: return "Define";
        default: return "Other";
    }
}

// "operator:text" of every code in the tree, or the compile error.
std::vector<std::string> Spans(const std::u16string& APattern, TREOptions AOptions) {
    TVelRegExp re;
    re.SetOptionsDirect(AOptions);
    re.SetExpression(APattern);
    std::vector<std::string> result;
    try {
        TREParser parser(&re, re.FExpression);
        parser.Parse();
    } catch (const EVelRegExp& e) {
        return {"error: " + Utf16ToUtf8(e.Message())};
    }
    auto text = [&](const TRECode* c) {
        if (c->FPatternStart < 0) return std::string("<none>");
        return Utf16ToUtf8(
            APattern.substr(static_cast<std::size_t>(c->FPatternStart),
                            static_cast<std::size_t>(c->FPatternEnd - c->FPatternStart)));
    };
    std::vector<const TRECode*> pending{re.FCode};
    while (!pending.empty()) {
        const TRECode* code = pending.back();
        pending.pop_back();
        if (code == nullptr) continue;
        if (auto* node = dynamic_cast<const TREBinCode*>(code)) {
            result.push_back(std::string(OpName(node->FOp)) + ":" + text(code));
            pending.push_back(node->FRight);
            pending.push_back(node->FLeft);
            continue;
        }
        result.push_back("Leaf:" + text(code));
        if (auto* cls = dynamic_cast<const TRECharClassCode*>(code))
            for (const auto& member : cls->FCodeList)
                result.push_back("Member:" + text(member.get()));
    }
    return result;
}

struct SpanCase {
    std::u16string Pattern;
    TREOptions Options;
    std::vector<std::string> Expected;  // each must be among the codes' spans
};

TEST(PatternSpanTest, EveryConstructCoversItsOwnText) {
    const TREOptions none;
    const TREOptions extended = TREOptions{roExtended};
    const std::vector<SpanCase> cases = {
        {u"ab|c", none, {"Union:ab|c", "Leaf:ab", "Leaf:c"}},
        {u"a|", none, {"Union:a|", "Empty:"}},
        {u"(?<y>\\d{4})-x",
         none,
         {"Concat:(?<y>\\d{4})-x", "Group:(?<y>\\d{4})", "Bound:\\d{4}", "Leaf:\\d", "Leaf:-x"}},
        // A bracket without a node hands on its body's span; a repeat of it
        // covers the bracket and the quantifier with its modifier.
        {u"(?:a|bc)+?d", none, {"Concat:(?:a|bc)+?d", "Loop:(?:a|bc)+?", "Union:a|bc"}},
        {u"x[a-z\\d]++", none, {"Loop:[a-z\\d]++", "Leaf:[a-z\\d]", "Member:\\d"}},
        {u"[.]", none, {"Leaf:[.]"}},  // a one-character class becomes a character
        {u"(?=x)(?!y)(?<=z)(?<!w)(?>v)",
         none,
         {"Ahead:(?=x)", "AheadNo:(?!y)", "Behind:(?<=z)", "BehindNo:(?<!w)", "Atomic:(?>v)"}},
        {u"(a)\\1\\k<n>(?<n>b)(?1)",
         none,
         {"Leaf:\\1", "Leaf:\\k<n>", "Group:(?<n>b)", "GoSub:(?1)"}},
        {u"(a)?(?(1)b|c)", none, {"IfMatch:(?(1)b|c)", "Leaf:(?(1)", "IfThen:b|c", "Quest:(a)?"}},
        {u"(?(?=a)ab|c)", none, {"IfMatch:(?(?=a)ab|c)", "Ahead:(?=a)", "IfThen:ab|c"}},
        {u"(?(DEFINE)(?<d>x))", none, {"Define:(?(DEFINE)(?<d>x))", "Group:(?<d>x)"}},
        {u"a\\Kbc", none, {"Keep:\\Kbc", "Leaf:bc"}},
        // Options: the inline switch makes no node; what follows keeps its own text.
        {u"(?i)ab", none, {"Leaf:ab"}},
        {u"(?i:ab)c", none, {"Concat:(?i:ab)c", "Leaf:ab", "Leaf:c"}},
        // Free spacing: blanks around a construct are not part of it; blanks
        // inside one are.
        {u"  a b  ( c ) + ", extended, {"Leaf:a b", "Loop:( c ) +", "Group:( c )", "Leaf:c"}},
        // A comment inside a run of characters is inside the run's text; one
        // before or after a construct is not.
        {u"(?#x)a(?#y)b(?#z)|c", none, {"Union:a(?#y)b(?#z)|c", "Leaf:a(?#y)b"}},
        // Spellings other engines share: the alphabetic assertions, and a
        // named (*ACCEPT) or (*FAIL), whose mark and verb share the verb's text.
        {u"(*pla:x)(*nlb:y)(*atomic:v)",
         none,
         {"Ahead:(*pla:x)", "BehindNo:(*nlb:y)", "Atomic:(*atomic:v)"}},
        {u"a(*ACCEPT:m)|(*F:n)", none, {"Concat:(*ACCEPT:m)", "Concat:(*F:n)"}},
        // UTF-16 units: a surrogate pair counts two.
        {u"\U0001F600+x", none, {"Plus:\U0001F600+"}},
    };
    for (const SpanCase& c : cases) {
        const std::vector<std::string> spans = Spans(c.Pattern, c.Options);
        for (const std::string& expected : c.Expected)
            EXPECT_NE(std::find(spans.begin(), spans.end(), expected), spans.end())
                << Utf16ToUtf8(c.Pattern) << ": no " << expected << " among "
                << ::testing::PrintToString(spans);
    }
}

// Nodes that nest to the left along a long alternation all start at the
// first alternative; each ends after its own right operand.
TEST(PatternSpanTest, LongChainsNestToTheLeft) {
    std::u16string pattern = u"a";
    for (int i = 0; i < 20000; ++i) pattern += u"|b";
    TVelRegExp re;
    re.SetExpression(pattern);
    TREParser parser(&re, re.FExpression);
    parser.Parse();
    const auto* root = dynamic_cast<const TREBinCode*>(re.FCode);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FPatternStart, 0);
    EXPECT_EQ(root->FPatternEnd, static_cast<int>(pattern.size()));
    const auto* left = dynamic_cast<const TREBinCode*>(root->FLeft);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->FPatternEnd, static_cast<int>(pattern.size()) - 2);
    EXPECT_EQ(root->FRight->FPatternStart, static_cast<int>(pattern.size()) - 1);
}

// No code of the tree is left without a span, the automatic callouts the
// parser adds included (they stand for the item they announce).
TEST(PatternSpanTest, NoCodeIsLeftWithoutASpan) {
    for (const std::u16string& pattern :
         {std::u16string(u"a(b|c)*?[^x]\\w{2,}(?=y)$"), std::u16string(u"(?x) a + | (?i) b"),
          std::u16string(u"a(*ACCEPT:m)|(*F:n)\\o{101}[\\Q]\\E]")}) {
        for (const std::string& span : Spans(pattern, TREOptions{roAutoCallout}))
            EXPECT_EQ(span.find("<none>"), std::string::npos)
                << Utf16ToUtf8(pattern) << ": " << span;
    }
}

}  // namespace
}  // namespace matchwright::engine
