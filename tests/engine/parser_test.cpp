// The parser: pattern -> syntax tree in a compact printed form, pattern ->
// exact compile error, and what parsing leaves in the engine object.
#include "parser.h"

#include <gtest/gtest.h>

#include <set>
#include <typeindex>
#include <typeinfo>

#include "groups.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

// Runs the parser on short patterns and compares the resulting tree, printed as text, or the error
// message with an expected string. Parse sets up an engine object, runs TREParser on it and keeps
// the engine together with the printed tree or the error; Dump walks the tree from FCode and hands
// leaves to Leaf. CheckTrees drives tables of such cases. Other tests read the engine afterwards,
// since group counts, names, options and verb names stay there once the parser is gone.
constexpr const char* kOpNames[] = {
    "Empty",   "Concat", "Union",    "Group", "LHead",   "LTail",  "Quest",
    "Plus",    "Star",   "Bound",    "Loop",  "Atomic",  "Keep",   "Ahead",
    "AheadNo", "Behind", "BehindNo", "GoSub", "IfMatch", "IfThen", "Define",
    "Fail",    "Prune",  "Skip",     "Mark",  "Then",    "Commit", "Accept",
};
// Dump indexes the table by operator value, so the names must follow the enum's order. This check
// catches a missing or surplus name but not two swapped ones.
static_assert(std::size(kOpNames) == static_cast<std::size_t>(opAccept) + 1);
// Indexed by FMatchKind and printed after the bounds: a*? gives "?", b++ gives "+", .* gives "any"
// and \X* gives "X". An ordinary greedy repeat prints nothing.
constexpr const char* kKindNames[] = {"", "?", "S?", "+", "any", "X"};

std::string Text(const std::u16string& s) {
    return Utf16ToUtf8(s);
}

std::string Dump(const TRECode* c);

// A class without a branch here prints as "?", which is why \G? is expected as Quest(?). Quotes
// tell the two text leaves apart: 'c' is a single character code, "ab" a literal run.
std::string Leaf(const TRECode* c) {
    if (auto* ch = As<TRECharCode>(c)) return "'" + Text(ch->FStrings) + "'";
    if (auto* lit = As<TRELiteralCode>(c)) return "\"" + Text(lit->FStrings) + "\"";
    if (As<TREAnyCharCode>(c)) return "Any";
    if (auto* cls = As<TRECharClassCode>(c)) return cls->FNegative ? "[^...]" : "[...]";
    if (auto* w = As<TREWordCharCode>(c)) return w->FNegative ? "\\W" : "\\w";
    if (auto* d = As<TREDigitCharCode>(c)) return d->FNegative ? "\\D" : "\\d";
    if (As<TRESpaceCharCode>(c)) return "\\s";
    if (As<TRELineHeadCode>(c)) return "^";
    if (As<TRELineTailCode>(c)) return "$";
    if (As<TREBoundaryCode>(c)) return "\\b";
    if (As<TRETextHeadCode>(c)) return "\\A";
    if (As<TRECombiningSequence>(c)) return "\\X";
    if (As<TREPosixCharClassCode>(c)) return "Posix";
    if (As<TREPropertyCode>(c)) return "Prop";
    if (auto* r = As<TREReferenceCode>(c)) return "\\" + std::to_string(r->FGroupIndex);
    if (auto* r = As<TRENamedReferenceCode>(c))
        return "\\k<" + Text(r->FGroupName) + ">" + std::to_string(r->FGroupIndex);
    if (auto* r = As<TREIfThenReferenceCode>(c)) return "Cond" + std::to_string(r->FGroupIndex);
    if (auto* r = As<TREIfThenNamedReferenceCode>(c)) return "Cond<" + Text(r->FGroupName) + ">";
    if (auto* r = As<TREInSubReferenceCode>(c)) return "InSub" + std::to_string(r->FGroupIndex);
    // Prints number, position and length, with positions counted from 1: the callout before the
    // run in "abc" reads C255@1:3.
    if (auto* co = As<TRECalloutCode>(c))
        return "C" + std::to_string(co->FData.CalloutNumber) + "@" +
               std::to_string(co->FData.PatternPosition) + ":" +
               std::to_string(co->FData.PatternLength);
    return "?";
}

// Prints a node as its operator name, details such as group number or bounds, then its operands in
// brackets, left before right. It recurses once per tree level, so the depth of the tree is the
// depth of the stack.
std::string Dump(const TRECode* c) {
    if (c == nullptr) return "-";
    auto* n = As<TREBinCode>(c);
    if (n == nullptr) return Leaf(c);
    std::string s = kOpNames[static_cast<int>(n->FOp)];
    switch (n->FOp) {
        case opEmply:
        case opFail:
        case opAccept: return s;
        case opGroup:
            s += std::to_string(n->FGroupIndex);
            if (!n->FGroupName.empty()) s += "<" + Text(n->FGroupName) + ">";
            break;
        case opPlus:
        case opStar:
        case opBound:
        case opLoop:
            s += "{" + std::to_string(n->FMin) + "," +
                 (n->FMax == kUnboundedCount ? std::string("inf") : std::to_string(n->FMax)) + "}" +
                 kKindNames[static_cast<int>(n->FMatchKind)];
            break;
        // A call by number prints the group, as in GoSub2. A call by name keeps -1 as its index
        // and shows the name instead, so (?&x) prints GoSub-1<x>.
        case opGoSub:
            s += std::to_string(n->FGroupIndex);
            if (!n->FGroupName.empty()) s += "<" + Text(n->FGroupName) + ">";
            return s;
        // For verbs FGroupIndex is a position in the engine's FVerbNames, or -1 when the verb has
        // no name: (*SKIP:b) may print Skip1, while a bare (*PRUNE) prints Prune-1.
        case opPrune:
        case opSkip:
        case opMark:
        case opThen:
        case opCommint: return s + std::to_string(n->FGroupIndex);
        default: break;
    }
    s += "(" + Dump(n->FLeft);
    // A conditional without a "no" branch must stay visible, so IfThen prints its null right side
    // as "-", as in IfThen('b', -). Other nodes with a single operand leave it out.
    if (n->FRight != nullptr || n->FOp == opIfThen) s += ", " + Dump(n->FRight);
    return s + ")";
}

// The engine is held here because its lists own the codes that FCode points to; the tree can still
// be examined after Parse returns. Of tree and error at most one is filled.
struct Parsed {
    std::unique_ptr<TVelRegExp> re = std::make_unique<TVelRegExp>();
    std::string tree;
    std::u16string error;
};

// Catches the common base EVelRegExp, so compile and runtime errors both end up as text in error,
// with tree left empty. A test that must tell the two apart has to run the parser itself. With
// 10000 or more tree nodes, tree is also empty although parsing succeeded.
Parsed Parse(const std::u16string& pattern, TREOptions options = {},
             TOptimizeKind optimize = opBoth) {
    Parsed p;
    p.re->SetOptionsDirect(options);
    p.re->SetOptimizeKind(optimize);
    p.re->SetExpression(pattern);
    try {
        TREParser parser(p.re.get(), p.re->FExpression);
        parser.Parse();
        // The printer recurses; huge trees are only parsed.
        if (p.re->FBinCodeList.size() < 10000) p.tree = Dump(p.re->FCode);
    } catch (const EVelRegExp& e) {
        p.error = e.Message();
    }
    return p;
}

struct TreeCase {
    std::u16string pattern;
    std::string tree;
    TREOptions options = {};
};

// A pattern that fails to parse yields an empty tree, which matches no expected string; the
// parser's message is then shown in the failure output.
void CheckTrees(std::initializer_list<TreeCase> cases, TOptimizeKind optimize = opBoth) {
    for (const TreeCase& c : cases) {
        Parsed p = Parse(c.pattern, c.options, optimize);
        EXPECT_EQ(p.tree, c.tree) << Text(c.pattern) << " " << Text(p.error);
    }
}

TEST(ParserTest, GrammarLiteralRunsAndLeaves) {
    // A quantifier binds to the last character alone, so abc* splits the run into "ab" and a
    // repeated 'c'. An inline switch or \K takes everything up to the end of the enclosing
    // alternation as its operand: a(?i)B|C becomes 'a' followed by Union('b', 'c'), not a union of
    // two sequences.
    CheckTrees({
        {u"", "Empty"},
        {u"a|", "Union('a', Empty)"},
        {u"|a", "Union(Empty, 'a')"},
        {u"()", "Group1(Empty)"},
        {u"a|b|c", "Union(Union('a', 'b'), 'c')"},
        {u"abc*", "Concat(\"ab\", Star{0,inf}('c'))"},
        {u"ab?c", "Concat(Concat('a', Quest('b')), 'c')"},
        {u"ab|c", "Union(\"ab\", 'c')"},
        {u".^$\\b\\A\\w\\D",
         "Concat(Concat(Concat(Concat(Concat(Concat(Any, ^), $), \\b), \\A), "
         "\\w), \\D)"},
        {u"[a][^a][ab][\\d]", "Concat(Concat(Concat('a', [^...]), [...]), [...])"},
        {u"[a-a]", "'a'"},
        {u"(?i)AB", "\"ab\""},
        {u"a(?i)B|C", "Concat('a', Union('b', 'c'))"},
        {u"a\\Kb|c", "Concat('a', Keep(Union('b', 'c')))"},
        {u"(?)(?!)(*FAIL)(*ACCEPT)", "Concat(Concat(Concat(Empty, Fail), Fail), Accept)"},
        {u"\\p{IsAlpha}\\pL", "Concat(Posix, Prop)"},
    });
}

// As<T> reads the kind each constructor stores: for a code of every class
// (class members and tree nodes included) it must answer what dynamic_cast
// answers, for every class asked about, or the optimiser would treat one
// code as another.
template <typename T>
void CheckKind(const TRECode* c) {
    // Comparing pointers rather than truth values also proves that As returns the same object
    // address as dynamic_cast.
    EXPECT_EQ(As<T>(c), dynamic_cast<const T*>(c))
        << typeid(*c).name() << " as " << typeid(T).name();
    EXPECT_EQ(Is<T>(c), dynamic_cast<const T*>(c) != nullptr) << typeid(*c).name();
}

template <typename... T>
void CheckKinds(const TRECode* c) {
    (CheckKind<T>(c), ...);
}

TEST(ParserTest, CodeKindsAnswerAsDynamicCastDoes) {
    Parsed p = Parse(
        u"a(?i)bc(?-i).\\w\\W\\d\\s\\h\\v\\R[a-z\\d\\h\\v\\s\\W[:alpha:]\\pL\\p{IsAlpha}]"
        u"\\p{IsAlpha}\\pL\\X\\b^$\\A\\Z\\z\\G(x)\\1(?<n>y)\\k<n>(?(1)a|b)(?(<n>)a)(?(R)a)"
        u"(?(R&n)a)(?C1)(?=z)");
    ASSERT_TRUE(p.error.empty()) << Text(p.error);
    std::vector<const TRECode*> codes;
    for (const auto& c : p.re->FCodeList) {
        codes.push_back(c.get());
        // Members of a bracketed class live in the class's own list, not in the engine's, so they
        // have to be collected separately.
        if (auto* cls = dynamic_cast<const TRECharClassCode*>(c.get()))
            for (const auto& member : cls->FCodeList) codes.push_back(member.get());
    }
    for (const auto& node : p.re->FBinCodeList) codes.push_back(node.get());
    // Collects the exact type of each code found. Without it, a class the pattern no longer
    // produces would silently go unchecked; with it, the count at the end drops.
    std::set<std::type_index> classes;
    for (const TRECode* c : codes) {
        classes.insert(typeid(*c));
        CheckKinds<TRECode, TREBinCode, TRETextCode, TRECharCode, TRELiteralCode, TREAnyCharCode,
                   TREWordCharCode, TREDigitCharCode, TRESpaceCharCode, TREHorizontalSpaceCharCode,
                   TREVerticalSpaceCharCode, TRELineBreakCharCode, TRECharClassCode,
                   TREPosixCharClassCode, TREPropertyCode, TRECombiningSequence, TREBoundaryCode,
                   TRELineHeadCode, TRELineTailCode, TRETextHeadCode, TRETextTailCode,
                   TRETextEndCode, TREGlobalPosCode, TREReferenceCode, TRENamedReferenceCode,
                   TREIfThenReferenceCode, TREIfThenNamedReferenceCode, TREInSubReferenceCode,
                   TREInSubNameReferenceCode, TRECalloutCode>(c);
    }
    // Every concrete class: the tree node and the 27 leaf classes.
    EXPECT_EQ(classes.size(), 28u);
    EXPECT_EQ(As<TRECharCode>(static_cast<const TRECode*>(nullptr)), nullptr);
    EXPECT_FALSE(Is<TRECode>(nullptr));
}

TEST(ParserTest, RepeatNodesDependOnOptimisationAndKind) {
    // Under the default opBoth a greedy repeat of a leaf gets its own operator: Quest, Plus, Star
    // or Bound. Lazy and possessive repeats, and repeats of a group such as (ab)*, become the
    // general Loop with explicit bounds.
    CheckTrees({
        {u"a??a?+a?", "Concat(Concat(Loop{0,1}?('a'), Loop{0,1}+('a')), Quest('a'))"},
        {u".*", "Star{0,inf}any(Any)"},
        {u"\\X*", "Star{0,inf}X(\\X)"},
        {u"(ab)*", "Loop{0,inf}(Group1(\"ab\"))"},
        {u"a{2,}", "Bound{2,inf}('a')"},
        {u"a+", "Plus{1,inf}('a')"},
        {u"a*?b++c{2,3}+",
         "Concat(Concat(Loop{0,inf}?('a'), Loop{1,inf}+('b')), "
         "Loop{2,3}+('c'))"},
        {u"(?:ab)+", "Plus{1,inf}(\"ab\")"},  // a literal run is a leaf
        {u"(?<=a)*^*\\G?", "Concat(Concat(Loop{0,inf}(Behind('a')), Star{0,inf}(^)), Quest(?))"},
    });
    // With opNone even simple greedy repeats stay Loop, and opRuntimeOnly does the same for a{3},
    // whose two bounds are both 3.
    CheckTrees({{u".*", "Loop{0,inf}(Any)"}, {u"a+", "Loop{1,inf}('a')"}}, opNone);
    CheckTrees({{u"a{3}", "Loop{3,3}('a')"}}, opRuntimeOnly);
}

TEST(ParserTest, GroupsAreNumberedAndRegistered) {
    // (?:c) takes no number and leaves no node, so the named group after it is 3.
    Parsed p = Parse(u"(a)(b)(?:c)(?<x>d)");
    EXPECT_EQ(p.tree, "Concat(Concat(Concat(Group1('a'), Group2('b')), 'c'), Group3<x>('d'))");
    EXPECT_EQ(p.re->GroupCount(), 3);
    EXPECT_EQ(p.re->Groups()->IndexOfName(u"x"), 3);

    // Relative numbers count from the groups opened so far. In (a)(b\k-1) group 2 is already open,
    // so -1 means 2 itself. After (a)(b), (?-1) is 2, (?-2) is 1 and (?+1) is 3, which opens
    // later. A reference to a name used twice prints the first group that has it.
    CheckTrees({
        {u"(?<x>a)(?<x>b)\\k<x>", "Concat(Concat(Group1<x>('a'), Group2<x>('b')), \\k<x>1)"},
        {u"\\k<x>(?<x>a)", "Concat(\\k<x>1, Group1<x>('a'))"},
        {u"(a)(b\\k-1)", "Concat(Group1('a'), Group2(Concat('b', \\2)))"},
        {u"(a)(b)(?-1)(?-2)(?+1)(c)",
         "Concat(Concat(Concat(Concat(Concat(Group1('a'), Group2('b')), GoSub2), GoSub1), "
         "GoSub3), Group3('c'))"},
        {u"(?&x)(?<x>a)", "Concat(GoSub-1<x>, Group1<x>('a'))"},
        {u"(a)", "'a'", {roNamedGroupOnly}},
        {u"(?|(a)(b)|(c))(d)",
         "Concat(Union(Concat(Group1('a'), Group2('b')), Group1('c')), Group3('d'))"},
    });
    // Four groups are written but three are counted: each alternative of (?| starts again at 1,
    // and (d) continues after the highest number used, 2.
    Parsed reset = Parse(u"(?|(a)(b)|(c))(d)");
    EXPECT_EQ(reset.re->GroupCount(), 3);
}

TEST(ParserTest, TopLevelInlineOptionsReachTheEngineObject) {
    // A switch inside (?:...) still reaches the engine's own option, whereas one inside a
    // capturing group or written as (?i:...) stays local to it.
    EXPECT_TRUE(Parse(u"(?i)abc").re->IgnoreCase());
    EXPECT_TRUE(Parse(u"(?:(?i)abc)").re->IgnoreCase());
    EXPECT_FALSE(Parse(u"((?i)abc)").re->IgnoreCase());
    EXPECT_FALSE(Parse(u"(?i:abc)").re->IgnoreCase());
}

TEST(ParserTest, ConditionalsCallsAndVerbs) {
    // The condition is the left operand of IfMatch and the branches sit in IfThen on the right;
    // DEFINE has no condition and holds its IfThen directly. Verb names are matched without regard
    // to case, so A and a share index 0 and b gets 1.
    CheckTrees({
        {u"(a)(?(1)b|c)", "Concat(Group1('a'), IfMatch(Cond1, IfThen('b', 'c')))"},
        {u"(?(<n>)b)", "IfMatch(Cond<n>, IfThen('b', -))"},
        {u"(?(R1)b)", "IfMatch(InSub1, IfThen('b', -))"},
        {u"(?(?=a)ab|c)", "IfMatch(Ahead('a'), IfThen(\"ab\", 'c'))"},
        {u"(?(DEFINE)(?<d>a))", "Define(IfThen(Group1<d>('a'), -))"},
        {u"(?R)", "GoSub0"},
        {u"(*MARK:A)(*:a)(*PRUNE)(*SKIP:b)(*THEN)(*COMMIT)",
         "Concat(Concat(Concat(Concat(Concat(Mark0, Mark0), Prune-1), Skip1), Then-1), Commit-1)"},
    });
}

TEST(ParserTest, AutomaticCalloutsPrecedeEveryItem) {
    // In ab* the callout for the star, at position 3, stands before the loop, while the one for b,
    // at position 2, is inside the body and so is met on every round. That makes the body a
    // sequence, hence Loop instead of Star. An unsplit run such as abc gets one callout of length
    // 3.
    CheckTrees({
        {u"ab*",
         "Concat(Concat(C255@1:1, 'a'), Concat(C255@3:1, Loop{0,inf}(Concat(C255@2:1, "
         "'b'))))",
         {roAutoCallout}},
        {u"abc", "Concat(C255@1:3, \"abc\")", {roAutoCallout}},
    });
}

TEST(ParserTest, VerbNamesAreKeptAcrossCompilations) {
    TVelRegExp re;
    re.SetExpression(u"(*MARK:one)(*MARK:two)");
    {
        TREParser parser(&re, re.FExpression);
        parser.Parse();
    }
    re.SetExpression(u"(*MARK:TWO)(*MARK:three)");
    // The first pattern's nodes are dropped while FVerbNames is left alone. The second pass
    // therefore finds "TWO" as the existing "two", index 1, and appends "three" as index 2.
    re.FBinCodeList.clear();
    re.FCodeList.clear();
    TREParser parser(&re, re.FExpression);
    parser.Parse();
    EXPECT_EQ(Dump(re.FCode), "Concat(Mark1, Mark2)");
    EXPECT_EQ(re.FVerbNames, (std::vector<std::u16string>{u"one", u"two", u"three"}));
}

TEST(ParserTest, ErrorsCarryTheirExactText) {
    struct Case {
        std::u16string pattern;
        std::u16string message;
        TREOptions options = {};
    };
    // Several rows are the counterpart of a pattern accepted further down. \3 fails because there
    // are two groups, while \2 before both is allowed. A lookbehind may contain a? but not a* or
    // even the fixed a{2}. In (a|(?1)) the call can be reached again without consuming a
    // character, whereas (a(?1)?b) reads an a first.
    const Case cases[] = {
        {u"a(b", u" ( がマッチしません; a(b <-- "},
        {u"a)", u")... ( がマッチしません; a) <-- "},
        {u"a**", u"*...繰り返す対象がありません; a** <-- "},
        {u"a{2}{3}", u"{3}...繰り返す対象がありません; a{2}{3} <-- "},
        {u"*", u"*...繰り返す対象がありません; * <-- "},
        {u"[]", u"]...不正な文字クラスです; [] <-- "},
        {u"[]a]", u"]a...不正な文字クラスです; []a <-- ]"},
        {u"\\k-3(a)(b)", u"グループ番号<-3>はこの位置からは参照できません; \\k-3 <-- (a)(b)"},
        {u"(a)(b\\k-3)", u"グループ番号<-3>はこの位置からは参照できません; (a)(b\\k-3 <-- )"},
        {u"(?(1)a|b|c)", u"|c... ( がマッチしません; (?(1)a|b| <-- c)"},
        {u"(?(?=a)a|b|c)", u"条件構文の分岐が多すぎます; (?(?=a)a|b| <-- c)"},
        {u"(?(DEFINE)a|b)", u"条件構文の分岐が多すぎます; (?(DEFINE)a| <-- b)"},
        {u"(?(a)b)", u"(a...条件式が不正です; (?(a <-- )b)"},
        {u"\\1",
         u"\\1グループ番号では参照できません。グループ名を使ってください; \\1 <-- ",
         {roNamedGroupOnly}},
        {u"(?=a)*", u"先読みでの繰り返しは指定できません; (?=a)* <-- "},
        {u"\\b+", u"+...長さゼロの繰り返しはできません; \\b+ <-- "},
        {u"\\A*", u"*...長さゼロの繰り返しはできません; \\A* <-- "},
        {u"\\z{2}", u"{2}...長さゼロの繰り返しはできません; \\z{2} <-- "},
        {u"\\b*", u"*...長さゼロの繰り返しはできません; \\b* <-- ", {roAutoCallout}},
        {u"(?=a)*", u"先読みでの繰り返しは指定できません; (?=a)* <-- ", {roAutoCallout}},
        {u"(?<=a*)", u")...戻り読み内で可変長文字列は使えません; (?<=a*) <-- "},
        {u"(?<=a{2})x", u")x...戻り読み内で可変長文字列は使えません; (?<=a{2}) <-- x"},
        {u"(?<=(?:a+)b)", u")...戻り読み内で可変長文字列は使えません; (?<=(?:a+)b) <-- "},
        {u"\\3(a)(b)", u"グループ番号<3>はこの位置からは参照できません; \\3 <-- (a)(b)"},
        {u"\\k<y>(?<x>a)", u"グループ名<y>の書式が間違っています; \\k<y> <-- (?<x>a)"},
        {u"(?&x)(?<x>a)(?<x>b)",
         u"多重定義されたグループ名<x>の部分式は呼び出せません; (?&x) <-- (?<x>a)(?<x>b)"},
        {u"(?<x>a)(?<x>b)(?&x)",
         u"多重定義されたグループ名<x>の部分式は呼び出せません; (?<x>a)(?<x>b)(?&x) <-- "},
        {u"(?2)(a)", u"グループ番号<2>はこの位置からは参照できません; (?2) <-- (a)"},
        {u"(a)(?+2)(b)", u"グループ番号<2>はこの位置からは参照できません; (a)(?+2) <-- (b)"},
        {u"(a|(?1))", u")...終了しないかもしない再帰があります; (a|(?1)) <-- "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(Parse(c.pattern, c.options).error), Text(c.message)) << Text(c.pattern);
}

TEST(ParserTest, RelativeCallBeforeTheFirstGroupIsARuntimeError) {
    TVelRegExp re;
    re.SetExpression(u"(?-1)(a)");
    TREParser parser(&re, re.FExpression);
    try {
        parser.Parse();
        FAIL() << "no error";
    } catch (const EVelRegExpCompile&) {
        FAIL() << "raised as a compile error";
    } catch (const EVelRegExpRuntime& e) {
        EXPECT_EQ(Text(e.Message()), "グループ番号<-1>は範囲を越えています");
    }
}

TEST(ParserTest, AcceptedStructures) {
    // Only the absence of an error is checked; the shape of these trees is not.
    for (const char16_t* pattern :
         {u"(?<=a)*", u"^*", u"\\G?", u"(?<=ab|c)", u"(?<=a?b)", u"(?<=(a)\\1)", u"\\2(a)(b)",
          u"(?1)(a)", u"(?<x>a)(?<x>b)\\k<x>", u"(a(?1)?b)"})
        EXPECT_EQ(Text(Parse(pattern).error), "") << Text(pattern);
}

TEST(ParserTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    const int depth = 100000;
    struct Case {
        std::u16string open, close;
    };
    // The last entry has no closing text: each (?i) takes the rest of the pattern as its operand,
    // so a row of switches nests as deeply as a row of brackets and has to meet the same limit.
    for (const Case& c : {Case{u"(", u")"}, Case{u"(?:", u")"}, Case{u"(?=", u")"},
                          Case{u"(?:a|", u")"}, Case{u"(?i)", u""}}) {
        std::u16string pattern;
        for (int i = 0; i < depth; ++i) pattern += c.open;
        pattern += u"x";
        for (int i = 0; i < depth; ++i) pattern += c.close;
        Parsed p = Parse(pattern);
        EXPECT_NE(Text(p.error).find("括弧の入れ子が深すぎます"), std::string::npos)
            << Text(c.open);
    }
    // A long flat alternation or concatenation nests only in the tree.
    std::u16string flat;
    // The result has 100000 alternatives plus an empty last one, far above the node count at which
    // Parse stops printing, so the error is the only thing to compare.
    for (int i = 0; i < depth; ++i) flat += u"a?|";
    EXPECT_EQ(Text(Parse(flat).error), "");
    std::u16string nested;
    // Exactly kMaxNestingDepth open brackets must still parse, which makes the limit inclusive.
    for (int i = 0; i < TREParser::kMaxNestingDepth; ++i) nested += u"(";
    for (int i = 0; i < TREParser::kMaxNestingDepth; ++i) nested += u")";
    EXPECT_EQ(Text(Parse(nested).error), "");
}

}  // namespace
}  // namespace matchwright::engine
