// The public syntax tree: its shape for each kind of construct (printed in a
// compact form with each node's text), the options in force, the node under
// a caret, errors as compiling reports them, and patterns too long or deep
// for a walk that recurses.
#include "patterntree.h"

#include <gtest/gtest.h>

#include <string>

#include "matchcases.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

const char* KindName(TPatternNodeKind AKind) {
    static constexpr const char* kNames[] = {
        "Empty", "Seq",   "Alt",    "Lit",   "Any",    "Class",  "Short",   "Anchor", "WordB",
        "Ref",   "Group", "NonCap", "Reset", "Opts",   "Atomic", "Ahead",   "Behind", "Repeat",
        "Keep",  "Call",  "If",     "Cond",  "Define", "Verb",   "Callout",
    };
    static_assert(std::size(kNames) == static_cast<std::size_t>(pnkCallout) + 1);
    return kNames[static_cast<int>(AKind)];
}

// Kind, the attributes that matter for it and "'text'" of the node's span;
// the children in parentheses.
std::string Print(const TPatternTree& ATree, const std::u16string& APattern, int AIndex = 0) {
    const TPatternNode& n = ATree.Nodes[static_cast<std::size_t>(AIndex)];
    std::string s = KindName(n.Kind);
    if (n.Negated) s += "!";
    switch (n.Kind) {
        case pnkGroup:
        case pnkBackReference:
        case pnkSubroutineCall:
        case pnkCondition:
            s += std::to_string(n.GroupIndex);
            if (!n.GroupName.empty()) s += "<" + Utf16ToUtf8(n.GroupName) + ">";
            break;
        case pnkRepeat:
            s += "{" + std::to_string(n.Min) + "," + std::to_string(n.Max) + "}";
            if (n.Greed == pgLazy) s += "?";
            if (n.Greed == pgPossessive) s += "+";
            break;
        case pnkLiteral: s += "=" + Utf16ToUtf8(n.Text); break;
        case pnkVerb:
            s += n.Detail == pdSkip ? "SKIP" : n.Detail == pdFail ? "FAIL" : "?";
            if (!n.Text.empty()) s += ":" + Utf16ToUtf8(n.Text);
            break;
        default: break;
    }
    s += "'" +
         Utf16ToUtf8(APattern.substr(static_cast<std::size_t>(n.Start),
                                     static_cast<std::size_t>(n.End - n.Start))) +
         "'";
    if (n.Children.empty()) return s;
    s += "(";
    for (std::size_t i = 0; i < n.Children.size(); ++i) {
        if (i > 0) s += " ";
        s += Print(ATree, APattern, n.Children[i]);
    }
    return s + ")";
}

TEST(PatternTreeTest, EachConstructBecomesOneNodeWithItsText) {
    struct Case {
        std::u16string Pattern;
        std::string Tree;
    };
    const Case cases[] = {
        {u"", "Empty''"},
        // Chains of any length are one node.
        {u"a|bc|", "Alt'a|bc|'(Lit=a'a' Lit=bc'bc' Empty'')"},
        {u"(?<year>\\d{4})-(\\d\\d)",
         "Seq'(?<year>\\d{4})-(\\d\\d)'(Group1<year>'(?<year>\\d{4})'(Repeat{4,4}'\\d{4}'("
         "Short'\\d')) Lit=-'-' Group2'(\\d\\d)'(Seq'\\d\\d'(Short'\\d' Short'\\d')))"},
        {u"(?:a|bc)+?d",
         "Seq'(?:a|bc)+?d'(Repeat{1,-1}?'(?:a|bc)+?'(NonCap'(?:a|bc)'(Alt'a|bc'(Lit=a'a' "
         "Lit=bc'bc'))) Lit=d'd')"},
        {u"^(?=.*\\d)(?!\\s)[\\w.+-]++\\b$",
         "Seq'^(?=.*\\d)(?!\\s)[\\w.+-]++\\b$'(Anchor'^' Ahead'(?=.*\\d)'(Seq'.*\\d'("
         "Repeat{0,-1}'.*'(Any'.') Short'\\d')) Ahead!'(?!\\s)'(Short'\\s') "
         "Repeat{1,-1}+'[\\w.+-]++'(Class'[\\w.+-]') WordB'\\b' Anchor'$')"},
        {u"(?<=a)(?<!b)(?>c)x?",
         "Seq'(?<=a)(?<!b)(?>c)x?'(Behind'(?<=a)'(Lit=a'a') "
         "Behind!'(?<!b)'(Lit=b'b') Atomic'(?>c)'(Lit=c'c') "
         "Repeat{0,1}'x?'(Lit=x'x'))"},
        // A branch reset hands its numbers out again.
        {u"(?|(a)|(b))\\1",
         "Seq'(?|(a)|(b))\\1'(Reset'(?|(a)|(b))'(Alt'(a)|(b)'(Group1'(a)'("
         "Lit=a'a') Group1'(b)'(Lit=b'b'))) Ref1'\\1')"},
        {u"(a)?(?(1)b|c)(?(<n>)d)(?(R)e)(?<n>)",
         "Seq'(a)?(?(1)b|c)(?(<n>)d)(?(R)e)(?<n>)'(Repeat{0,1}'(a)?'(Group1'(a)'(Lit=a'a')) "
         "If'(?(1)b|c)'(Cond1'(?(1)' Lit=b'b' Lit=c'c') If'(?(<n>)d)'(Cond2<n>'(?(<n>)' "
         "Lit=d'd') If'(?(R)e)'(Cond0'(?(R)' Lit=e'e') Group2<n>'(?<n>)'(Empty''))"},
        {u"(?(?!x)y)", "If'(?(?!x)y)'(Ahead!'(?!x)'(Lit=x'x') Lit=y'y')"},
        {u"(?(DEFINE)(?<d>x))(?&d)(?R)",
         "Seq'(?(DEFINE)(?<d>x))(?&d)(?R)'(Define'(?(DEFINE)(?<d>x))'(Group1<d>'(?<d>x)'("
         "Lit=x'x')) Call1<d>'(?&d)' Call0'(?R)')"},
        // \K takes the rest of its group, alternatives included.
        {u"a\\Kb(*SKIP:n)|(*FAIL)",
         "Seq'a\\Kb(*SKIP:n)|(*FAIL)'(Lit=a'a' Keep'\\Kb(*SKIP:n)|(*FAIL)'(Alt'b(*SKIP:n)|(*FAIL)'("
         "Seq'b(*SKIP:n)'(Lit=b'b' VerbSKIP:n'(*SKIP:n)') VerbFAIL'(*FAIL)')))"},
        // Inline options wrap the rest of their group; a one-character class
        // is that character.
        {u"a(?i)b|c", "Seq'a(?i)b|c'(Lit=a'a' Opts'(?i)b|c'(Alt'b|c'(Lit=b'b' Lit=c'c')))"},
        {u"(?:(?:[x]))", "NonCap'(?:(?:[x]))'(NonCap'(?:[x])'(Lit=x'[x]'))"},
    };
    for (const Case& c : cases) {
        const TPatternTree tree = BuildPatternTree(c.Pattern, {});
        EXPECT_EQ(Print(tree, c.Pattern), c.Tree) << Utf16ToUtf8(c.Pattern);
    }
}

// A quantifier after a run of characters takes the run's last character
// alone, however it is reached: after a long run, through \E or a comment,
// at the end of a quote, between blanks under x, after a character of two
// units.
TEST(PatternTreeTest, LiteralRunsLeaveTheirQuantifiedLastCharacter) {
    struct Case {
        std::u16string Pattern;
        std::string Tree;
        TREOptions Options = {};
    };
    const Case cases[] = {
        {u"Sherlock Holmes+",
         "Seq'Sherlock Holmes+'(Lit=Sherlock Holme'Sherlock Holme' Repeat{1,-1}'s+'(Lit=s's'))"},
        {u"Sherlock Holmes{2}x",
         "Seq'Sherlock Holmes{2}x'(Lit=Sherlock Holme'Sherlock Holme' Repeat{2,2}'s{2}'(Lit=s's') "
         "Lit=x'x')"},
        {u"ab{c}d", "Lit=ab{c}d'ab{c}d'"},
        {u"abc\\E+", "Seq'abc\\E+'(Lit=ab'ab' Repeat{1,-1}'c\\E+'(Lit=c'c'))"},
        {u"abc(?#x)*d", "Seq'abc(?#x)*d'(Lit=ab'ab' Repeat{0,-1}'c(?#x)*'(Lit=c'c') Lit=d'd')"},
        {u"\\Qabc\\E?", "Seq'abc\\E?'(Lit=ab'ab' Repeat{0,1}'c\\E?'(Lit=c'c'))"},
        {u"ab c +", "Seq'ab c +'(Lit=ab'ab' Repeat{1,-1}'c +'(Lit=c'c'))", {roExtended}},
        {u"AB\\x43+",
         "Seq'AB\\x43+'(Lit=AB'AB' Repeat{1,-1}'\\x43+'(Lit=\\x43'\\x43'))",
         {roIgnoreCase}},
        {u"a\U0001F600b\U0001F600+", "Seq'a😀b😀+'(Lit=a😀b'a😀b' Repeat{1,-1}'😀+'(Lit=😀'😀'))"},
        {u"\uFF76\uFF9E\uFF77\uFF9E+",
         "Seq'ｶﾞｷﾞ+'(Lit=ｶﾞ'ｶﾞ' Repeat{1,-1}'ｷﾞ+'(Lit=ｷﾞ'ｷﾞ'))",
         {roIgnoreWidth}},
    };
    for (const Case& c : cases) {
        const TPatternTree tree = BuildPatternTree(c.Pattern, c.Options);
        EXPECT_EQ(Print(tree, c.Pattern), c.Tree) << Utf16ToUtf8(c.Pattern);
    }
}

TEST(PatternTreeTest, NodesCarryTheOptionsInForceWhereTheyBegin) {
    const std::u16string pattern = u"a(?i)b(?-i:c)(?s:.)";
    const TPatternTree tree = BuildPatternTree(pattern, TREOptions{roMultiLine});
    auto optionsAt = [&](int APos) {
        return tree.Nodes[static_cast<std::size_t>(tree.NodeAt(APos))].Options;
    };
    EXPECT_EQ(tree.Options, TREOptions{roMultiLine});
    EXPECT_FALSE(optionsAt(0).Contains(roIgnoreCase));
    EXPECT_TRUE(optionsAt(0).Contains(roMultiLine));
    EXPECT_TRUE(optionsAt(5).Contains(roIgnoreCase));    // b
    EXPECT_FALSE(optionsAt(11).Contains(roIgnoreCase));  // c
    EXPECT_TRUE(optionsAt(17).Contains(roSingleLine));   // .
    EXPECT_TRUE(optionsAt(17).Contains(roIgnoreCase));
    // Under case folding a literal shows as written, not folded.
    const TPatternTree folded = BuildPatternTree(u"Abc", TREOptions{roIgnoreCase});
    EXPECT_EQ(folded.Nodes[0].Text, u"Abc");
}

TEST(PatternTreeTest, NodeAtFindsTheInnermostConstructAtACaret) {
    const std::u16string pattern = u"(ab)|c+";
    const TPatternTree tree = BuildPatternTree(pattern, {});
    const struct {
        int Pos;
        std::string Text;
    } cases[] = {
        {0, "(ab)"},                        // before the group's bracket
        {1, "ab"},   {2, "ab"}, {3, "ab"},  // just after the literal still points at it
        {4, "(ab)"}, {5, "c"},  {6, "c"},  {7, "c+"},
    };
    for (const auto& c : cases) {
        const int index = tree.NodeAt(c.Pos);
        ASSERT_GE(index, 0) << c.Pos;
        const TPatternNode& node = tree.Nodes[static_cast<std::size_t>(index)];
        EXPECT_EQ(Utf16ToUtf8(pattern.substr(static_cast<std::size_t>(node.Start),
                                             static_cast<std::size_t>(node.End - node.Start))),
                  c.Text)
            << "caret at " << c.Pos;
    }
    EXPECT_EQ(BuildPatternTree(u"", {}).NodeAt(3), -1);
}

TEST(PatternTreeTest, ABadPatternRaisesWhatCompilingRaises) {
    for (const std::u16string& pattern :
         {std::u16string(u"(a"), std::u16string(u"a{2,1}"), std::u16string(u"\\k<nope>"),
          std::u16string(u"(?<=a+)"), std::u16string(u"[b-a]x)")}) {
        std::u16string compileMessage;
        try {
            TVelRegExp re;
            re.SetExpression(pattern);
            re.Compile();
        } catch (const EVelRegExp& e) {
            compileMessage = e.Message();
        }
        ASSERT_FALSE(compileMessage.empty()) << Utf16ToUtf8(pattern);
        try {
            (void)BuildPatternTree(pattern, {});
            ADD_FAILURE() << Utf16ToUtf8(pattern) << " built a tree";
        } catch (const EVelRegExpCompile& e) {
            EXPECT_EQ(e.Message(), compileMessage) << Utf16ToUtf8(pattern);
        }
    }
}

// Over every pattern of the shared table: each node's text lies inside its
// parent's, siblings follow one another without overlapping, and each
// parent comes before its children (which NodeAt relies on).
TEST(PatternTreeTest, SpansNestOverTheSharedTableOfCases) {
    for (const testing::TMatchCase& c : testing::MatchCases()) {
        TPatternTree tree;
        try {
            tree = BuildPatternTree(c.Pattern, c.Options);
        } catch (const EVelRegExp&) {
            continue;  // the table holds patterns that do not compile too
        }
        const int size = static_cast<int>(c.Pattern.size());
        for (int i = 0; i < static_cast<int>(tree.Nodes.size()); ++i) {
            const TPatternNode& n = tree.Nodes[static_cast<std::size_t>(i)];
            ASSERT_TRUE(0 <= n.Start && n.Start <= n.End && n.End <= size)
                << Utf16ToUtf8(c.Pattern) << " node " << i;
            int previousEnd = n.Start;
            for (int child : n.Children) {
                const TPatternNode& k = tree.Nodes[static_cast<std::size_t>(child)];
                EXPECT_GT(child, i) << Utf16ToUtf8(c.Pattern);
                EXPECT_EQ(k.Parent, i) << Utf16ToUtf8(c.Pattern);
                EXPECT_LE(previousEnd, k.Start) << Utf16ToUtf8(c.Pattern) << " node " << child;
                EXPECT_LE(k.End, n.End) << Utf16ToUtf8(c.Pattern) << " node " << child;
                previousEnd = k.End;
            }
        }
    }
}

TEST(PatternTreeTest, LongAndDeepPatternsNeedNoRecursion) {
    std::u16string alternation = u"x";
    for (int i = 0; i < 100000; ++i) alternation += u"|y";
    const TPatternTree wide = BuildPatternTree(alternation, {});
    ASSERT_EQ(wide.Nodes[0].Kind, pnkAlternation);
    EXPECT_EQ(wide.Nodes[0].Children.size(), 100001U);

    std::u16string sequence;
    for (int i = 0; i < 100000; ++i) sequence += u"a.";
    const TPatternTree long_ = BuildPatternTree(sequence, {});
    EXPECT_EQ(long_.Nodes[0].Children.size(), 200000U);

    const std::u16string deep = std::u16string(1000, u'(') + u"a" + std::u16string(1000, u')');
    const TPatternTree nested = BuildPatternTree(deep, {});
    EXPECT_EQ(nested.GroupCount, 1000);
    EXPECT_EQ(nested.NodeAt(1000), 1000);  // the literal, under 1000 groups
    EXPECT_THROW((void)BuildPatternTree(u"(" + deep + u")", {}), EVelRegExpCompile);
}

}  // namespace
}  // namespace matchwright::engine
