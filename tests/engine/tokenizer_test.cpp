// The tokenizer: pattern -> token sequence with payload, and pattern ->
// exact compile error text.
#include "tokenizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "groups.h"
#include "platform.h"
#include "utf16.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

// Indexed directly by the numeric value of Token(), so the entries must stand in the order of the
// token enumeration. A token inserted in the middle of the enumeration needs its name at the same
// place here, or the names after it shift.
constexpr const char* kTokenNames[] = {
    "End",         "Char",          "Union",     "Quest",      "Dot",     "Range",      "LHead",
    "LTail",       "Empty",         "LPar",      "RPar",       "Star",    "Plus",       "Bound",
    "ClassFirst",  "NegClassFirst", "ClassEnd",  "GroupBegin", "Ref",     "RefRel",     "NamedRef",
    "LParOpt",     "Word",          "NEWord",    "Digit",      "NEDigit", "Space",      "NESpace",
    "THead",       "TTail",         "TTailEnd",  "WordB",      "NEWordB", "Option",     "HSpace",
    "NEHSpace",    "VSpace",        "NEVSpace",  "LineBreak",  "Posix",   "NEPosix",    "Prop",
    "NEProp",      "NoBackTrack",   "Keep",      "Ahead",      "AheadNo", "Behind",     "BehindNo",
    "Combining",   "GoSub",         "GoSubName", "GoSubRel",   "IfMatch", "IfMatchRef", "GlobalPos",
    "BranchReset", "Fail",          "Callout",   "InSubRef",   "Define",  "Prune",      "Skip",
    "Mark",        "Then",          "Commit",    "Accept",
};
// Checks the number of names against the last enumerator, tkbcAccept. It catches a missing or
// surplus name, but two swapped names still compile.
static_assert(std::size(kTokenNames) == static_cast<std::size_t>(tkbcAccept) + 1);

// Gives ASCII characters from 0x21 to 0x7E as themselves and the rest as U+ and at least four hex
// digits, so 0x0A becomes U+000A and 0x10400 becomes U+10400. The blank counts among the rest
// because Tokens separates its entries with blanks.
std::string CodePointText(UCS4Char c) {
    if (c >= 0x21 && c < 0x7F) return std::string(1, static_cast<char>(c));
    // Sixteen bytes hold the longest result: two characters of prefix, at most eight hex digits of
    // a 32-bit value and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// One token as "Name" or "Name(payload)".
std::string Describe(const TRELex& lex) {
    std::string s = kTokenNames[static_cast<int>(lex.Token())];
    std::string payload;
    // Chooses the accessors that mean something for the current token. Tokens without a payload
    // leave through the default branch as a bare name, while a listed token with an empty name
    // keeps its parentheses: (a) gives GroupBegin(), and (*PRUNE) gives Prune().
    switch (lex.Token()) {
        case tkChar: payload = CodePointText(lex.WChar()); break;
        case tkRangeChar:
            payload = CodePointText(lex.StartWChar()) + "-" + CodePointText(lex.LastWChar());
            break;
        case tkBound:
        case tkStar:
        // Star prints as 0,0 and Plus as 1,0, so a maximum of 0 there does not mean zero repeats.
        // An open bound such as {3,} carries 2147483647 as its maximum instead.
        case tkPlus: payload = std::to_string(lex.Min()) + "," + std::to_string(lex.Max()); break;
        case tkReference:
        case tkReferenceRelative:
        case tkGoSub:
        case tkGoSubRelative:
        case tkCallout: payload = std::to_string(lex.Min()); break;
        case tkIfMatchRef:
        case tkInSubRef:
            // These conditions hold either a number or a name. The angle brackets keep the two
            // apart in the output: (?(1)a) gives IfMatchRef(1), (?(<n>)a) gives IfMatchRef(<n>).
            payload = lex.GroupName().empty() ? std::to_string(lex.Min())
                                              : "<" + Utf16ToUtf8(lex.GroupName()) + ">";
            break;
        case tkGroupBegin:
        case tkNamedReference:
        case tkGoSubName:
        case tkbcPrune:
        case tkbcSkip:
        case tkbcMark:
        case tkbcThen:
        case tkbcCommit: payload = Utf16ToUtf8(lex.GroupName()); break;
        case tkProperty:
        case tkNEProperty: payload = std::to_string(static_cast<int>(lex.UnicodeProperty())); break;
        case tkPosixBracket:
        case tkNEPosixBracket: payload = std::to_string(static_cast<int>(lex.PosixClass())); break;
        case tkOption:
        // The option set is printed as a decimal bit mask: (?i) alone gives 2 and (?x: gives 32.
        // NewOptions holds what the token asks for, which is not yet in force when the token is
        // described.
        case tkLParWithOption: payload = std::to_string(lex.NewOptions().Bits()); break;
        default: return s;
    }
    return s + "(" + payload + ")";
}

// Reads the whole pattern with a fresh lexer and joins the described tokens with single blanks.
// End is not listed, so an empty pattern gives an empty string. A compile error is not caught here
// and fails the calling test.
std::string Tokens(const std::u16string& pattern, TREOptions options = {}) {
    TVelRegExp re;
    // The lexer has no option argument of its own and gets at the options through re, so they are
    // set before it is built. It also holds a pointer to re, which therefore has to outlive it.
    re.SetOptionsDirect(options);
    re.SetExpression(pattern);
    TRELex lex(&re, re.FExpression);
    std::string out;
    // Bounds the loop so that a lexer which stops advancing produces a failed comparison instead
    // of a hanging test.
    for (int i = 0; i < 200; ++i) {
        lex.GetToken();
        if (lex.Token() == tkEnd) return out;
        if (!out.empty()) out += ' ';
        out += Describe(lex);
        // Inline options take effect as the parser would make them.
        if (lex.Token() == tkOption || lex.Token() == tkLParWithOption) lex.UpdateOptions();
    }
    // Reached after 200 tokens without End. No expected list ends in this suffix, so the
    // comparison fails and shows what was read.
    return out + " ...";
}

// Reads tokens until End or the first compile error and returns the error's text. Unlike Tokens it
// never calls UpdateOptions, so an inline (?x) does not change how the following text is read;
// options have to come in through the argument.
std::u16string ErrorOf(const std::u16string& pattern, TREOptions options = {}) {
    TVelRegExp re;
    re.SetOptionsDirect(options);
    re.SetExpression(pattern);
    TRELex lex(&re, re.FExpression);
    try {
        for (int i = 0; i < 200; ++i) {
            lex.GetToken();
            if (lex.Token() == tkEnd) return u"(no error)";
        }
    } catch (const EVelRegExpCompile& e) {
        // Only EVelRegExpCompile counts as an expected result. Another kind of exception passes
        // through and fails the test.
        return e.Message();
    }
    // Stands for 200 tokens with neither End nor an error, kept distinct from a pattern that ended
    // normally.
    return u"(runaway)";
}

// The options member has a default so that cases without options can leave it out of their braces.
struct TokenCase {
    std::u16string pattern;
    std::string tokens;
    TREOptions options = {};
};

// Uses EXPECT rather than ASSERT, so one wrong case does not hide the ones after it. The pattern
// is added to the failure text because the cases share one source line.
void CheckTokens(std::initializer_list<TokenCase> cases) {
    for (const TokenCase& c : cases)
        EXPECT_EQ(Tokens(c.pattern, c.options), c.tokens) << Utf16ToUtf8(c.pattern);
}

TEST(TokenizerTest, CoreTokensQuotingAndWhiteSpace) {
    const TREOptions x{roExtended};
    // Further rules held here: a NUL ends the pattern even when the string is longer, a ] directly
    // after [ or [^ is a member, and {,3} is plain text. Folding can merge characters: under
    // roIgnoreWidth, U+FF76 and the mark U+FF9E become the single U+30AC.
    CheckTokens({
        {u"", ""},
        {u"a|b", "Char(a) Union Char(b)"},
        {u"^a.?*+$", "LHead Char(a) Dot Quest Star(0,0) Plus(1,0) LTail"},
        {u"a b", "Char(a) Char(b)", x},
        {u"\\ d", "Digit", x},
        {u"[a b]", "ClassFirst Char(a) Char(b) ClassEnd", x},
        {u"\\Qa b\\E", "Char(a) Char(b)", x},
        {u"a#b", "Char(a) Char(#) Char(b)", x},
        {u"\\Q.*\\Ex", "Char(.) Char(*) Char(x)"},
        {u"\\Qab", "Char(a) Char(b)"},  // a quote may run to the end
        {u"a\\Eb", "Char(a) Char(b)"},  // \E outside a quote stands for nothing
        {u"[]]", "ClassFirst Char(]) ClassEnd"},
        {u"[a]]", "ClassFirst Char(a) Char(]) ClassEnd"},
        {u"[^]a]", "NegClassFirst Char(]) Char(a) ClassEnd"},
        {u"a{,3}", "Char(a) Char({) Char(,) Char(3) Char(})"},
        {std::u16string(u"ab\0cd", 5), "Char(a) Char(b)"},
        {u"\U00010400", "Char(U+10400)"},
        {u"AB", "Char(U+FF41) Char(U+FF42)", {roIgnoreCase, roIgnoreWidth}},
        {u"\uFF76\uFF9E", "Char(U+30AC)", {roIgnoreWidth}},
        {u"\u3042", "Char(U+30A2)", {roIgnoreKana}},
        {u"(?i)A", "Option(2) Char(a)"},  // folded to the simple case fold
        {u"(?i)\u03A3\u03C2\u212A", "Option(2) Char(U+03C3) Char(U+03C3) Char(k)"},
    });
}

TEST(TokenizerTest, EscapesNumbersAndProperties) {
    // An octal escape takes at most three digits, a leading zero included: \0123 is octal 012, or
    // U+000A, and then the character 3. \777 is 7*64 + 7*8 + 7 = 511, or U+01FF. Inside a class
    // there are no references, so \8 is the digit 8 there, and \b and \N are plain letters. With
    // roIgnoreCase, Lu and Ll both give the number that L& has.
    CheckTokens({
        {u"\\x41\\x{41}\\x{10FFFF}", "Char(A) Char(A) Char(U+10FFFF)"},
        {u"\\012\\0123", "Char(U+000A) Char(U+000A) Char(3)"},
        {u"\\777", "Char(U+01FF)"},
        {u"\\8", "Ref(8)"},
        {u"[\\8\\12]", "ClassFirst Char(8) Char(U+000A) ClassEnd"},
        {u"\\12", "Char(U+000A)"},  // no groups: octal
        {u"\\cA\\ca\\c@\\c[\\c\\\\\\c_",
         "Char(U+0001) Char(U+0001) Char(U+0000) Char(U+001B) Char(U+001C) Char(U+001F)"},
        {u"[\\b]", "ClassFirst Char(b) ClassEnd"},
        {u"\\b\\B\\A\\Z\\z\\G\\K\\R\\X",
         "WordB NEWordB THead TTail TTailEnd GlobalPos Keep LineBreak Combining"},
        {u"\\w\\W\\d\\D\\s\\S\\h\\H\\v\\V",
         "Word NEWord Digit NEDigit Space NESpace HSpace NEHSpace VSpace NEVSpace"},
        {u"\\N[\\N]", "NEVSpace ClassFirst Char(N) ClassEnd"},
        {u"\\pL\\p{L}\\PL\\p{^L}", "Prop(1) Prop(1) NEProp(1) NEProp(1)"},
        {u"\\p{Lu}\\p{lu}\\p{L&}", "Prop(17) Prop(17) Prop(12)"},
        {u"\\p{Is Alpha}\\p{is_alpha}\\P{IsDigit}", "Posix(2) Posix(2) NEPosix(6)"},
        {u"\\p{IsArrows}\\p{In_Greek_and_Coptic}", "Prop(215) Prop(149)"},
        {u"\\.\\%\\q", "Char(.) Char(%) Char(q)"},
        {u"\\q", "Char(q)", {roIgnoreCase}},
        // \o{...}, \N{U+...}, \pC, \p{Any} and the keyed property names.
        {u"\\o{101}\\o{0}[\\o{12}]", "Char(A) Char(U+0000) ClassFirst Char(U+000A) ClassEnd"},
        {u"\\o\\N{U+41}[\\N{U+10400}]", "Char(o) Char(A) ClassFirst Char(U+10400) ClassEnd"},
        {u"\\N{2}", "NEVSpace Bound(2,2)"},
        {u"\\pC\\PC\\p{Any}\\P{any}", "Prop(0) NEProp(0) Posix(16) NEPosix(16)"},
        {u"\\p{sc=Greek}\\p{Script:greek}\\p{gc=Lu}", "Prop(67) Prop(67) Prop(17)"},
        {u"\\p{Lu}\\p{gc=Ll}", "Prop(12) Prop(12)", {roIgnoreCase}},
    });
}

TEST(TokenizerTest, ClassMembersRangesAndPosix) {
    // A hyphen makes a range only between two single characters. Before the closing bracket, next
    // to \d or a POSIX class, or inside \Q...\E it is a member itself. An escape can end a range:
    // \x7A is z. [[:abc] lacks the closing :] and so falls back to single characters. In a bound,
    // a blank after the comma is accepted without options, but one before it needs roExtended.
    CheckTokens({
        {u"[a-z]", "ClassFirst Range(a-z) ClassEnd"},
        {u"[a-]", "ClassFirst Char(a) Char(-) ClassEnd"},
        {u"[a-\\d]", "ClassFirst Char(a) Char(-) Digit ClassEnd"},
        {u"[\\d-z]", "ClassFirst Digit Char(-) Char(z) ClassEnd"},
        {u"[a-\\x7A]", "ClassFirst Range(a-z) ClassEnd"},
        {u"[a-[:digit:]]", "ClassFirst Char(a) Char(-) Posix(6) ClassEnd"},
        {u"[[:alpha:][:^digit:]]", "ClassFirst Posix(2) NEPosix(6) ClassEnd"},
        {u"[[:abc]", "ClassFirst Char([) Char(:) Char(a) Char(b) Char(c) ClassEnd"},
        {u"[:;]", "ClassFirst Char(:) Char(;) ClassEnd"},  // no POSIX name: a class
        {u"[\\Q]-\\\\E]", "ClassFirst Char(]) Char(-) Char(\\) ClassEnd"},
        {u"[a\\Q\\E\\Eb]", "ClassFirst Char(a) Char(b) ClassEnd"},
        {u"[A]", "ClassFirst Char(A) ClassEnd", {roIgnoreCase}},  // members are not folded
        {u"[\U00010400-\U00010428]", "ClassFirst Range(U+10400-U+10428) ClassEnd"},
        {u"a{2,5}a{2, 5}a{3}a{3,}",
         "Char(a) Bound(2,5) Char(a) Bound(2,5) Char(a) Bound(3,3) "
         "Char(a) Bound(3,2147483647)"},
        {u"a{2 ,5}", "Char(a) Bound(2,5)", {roExtended}},
    });
}

// Different spellings of one construct must give the same tokens, since the parser sees nothing
// but these. (?R) is a call of group 0, and a (?#...) comment yields no token at all.
TEST(TokenizerTest, GroupConstructsOptionsAndVerbs) {
    // Signs differ by token: GoSubRel keeps the sign, so (?-2) gives -2, while RefRel holds the
    // distance back, so \k<-1> gives 1. A condition such as (?(1) includes its own closing
    // parenthesis, leaving one RPar for the group, whereas the lookahead in (?(?=b)a) has an RPar
    // of its own. Describe prints no name for Accept and Fail, so (*ACCEPT:a) shows only Accept.
    CheckTokens({
        {u"(?<name>a)(?'name'a)(?P<name>a)",
         "GroupBegin(name) Char(a) RPar GroupBegin(name) Char(a) RPar GroupBegin(name) Char(a) "
         "RPar"},
        {u"(?<名前>a)(?<x\U00010400>)",
         "GroupBegin(名前) Char(a) RPar GroupBegin(x\U00010400) RPar"},
        {u"(a)(?:b)", "GroupBegin() Char(a) RPar LPar Char(b) RPar"},
        {u"(a)", "LPar Char(a) RPar", {roNamedGroupOnly}},
        {u"(?=a)(?!a)(?<=a)(?<!a)(?>a)",
         "Ahead Char(a) RPar AheadNo Char(a) RPar Behind Char(a) RPar BehindNo Char(a) RPar "
         "NoBackTrack Char(a) RPar"},
        {u"(?!)(?)(?|a)", "Fail Empty BranchReset Char(a) RPar"},
        {u"(?i)(?-i)(?i-s:a)", "Option(2) Option(0) LParOpt(2) Char(a) RPar"},
        {u"(?-im)", "Option(4)"},
        {u"(?^)(?^i:a)", "Option(0) LParOpt(2) Char(a) RPar", {roMultiLine, roExtended}},
        {u"(*pla:a)(*nla:a)(*plb:a)(*nlb:a)(*atomic:a)",
         "Ahead Char(a) RPar AheadNo Char(a) RPar Behind Char(a) RPar BehindNo Char(a) RPar "
         "NoBackTrack Char(a) RPar"},
        {u"(*positive_lookahead:a)(*negative_lookbehind:a)",
         "Ahead Char(a) RPar BehindNo Char(a) RPar"},
        {u"(?x:a b)", "LParOpt(32) Char(a) Char(b) RPar"},
        {u"(?12)x(?+12)x(?-2)x(?R)x",
         "GoSub(12) Char(x) GoSubRel(12) Char(x) GoSubRel(-2) "
         "Char(x) GoSub(0) Char(x)"},
        {u"(?&n)(?P>n)\\g<n>\\g'n'", "GoSubName(n) GoSubName(n) GoSubName(n) GoSubName(n)"},
        {u"\\g<1>\\g<+1>\\g'-1'", "GoSub(1) GoSubRel(1) GoSubRel(-1)"},
        {u"\\k<12>x", "Ref(12) Char(x)"},
        {u"\\k<n>\\k'n'\\k{n}\\g{n}(?P=n)",
         "NamedRef(n) NamedRef(n) NamedRef(n) NamedRef(n) NamedRef(n)"},
        {u"\\k<-1>\\g-1\\g{-2}\\k2", "RefRel(1) RefRel(1) RefRel(2) Ref(2)"},
        {u"(?C255)(?C)(?C7)", "Callout(255) Callout(0) Callout(7)"},
        {u"(?#comment)a", "Char(a)"},
        {u"(?(1)a)(?(<n>)a)(?('n')a)",
         "IfMatchRef(1) Char(a) RPar IfMatchRef(<n>) Char(a) RPar IfMatchRef(<n>) Char(a) RPar"},
        {u"(?(R)a)(?(R2)a)(?(R&n)a)(?(define)a)",
         "InSubRef(0) Char(a) RPar InSubRef(2) Char(a) RPar InSubRef(<n>) Char(a) RPar Define "
         "Char(a) RPar"},
        {u"(?(?=b)a)", "IfMatch Ahead Char(b) RPar Char(a) RPar"},
        {u"(*PRUNE)(*skip)(*MARK:m1)(*:m1)(*F)(*FAIL)",
         "Prune() Skip() Mark(m1) Mark(m1) Fail Fail"},
        {u"(*THEN:t)(*COMMIT)(*ACCEPT)(*ACCEPT:a)(*F:f)", "Then(t) Commit() Accept Accept Fail"},
    });
}

TEST(TokenizerTest, ErrorsNameTheTokenAndMarkThePattern) {
    // Separate from TokenCase because the expected text is UTF-16, as EVelRegExpCompile returns
    // it.
    struct Case {
        std::u16string pattern;
        std::u16string message;
        TREOptions options = {};
    };
    // A message ends with the pattern, in which " <-- " stands where scanning stopped: a{5,2}
    // fails before its closing brace is read, giving "a{5,2 <-- }". Moving a check earlier or
    // later in the scan therefore changes the text. Limits have cases of their own: \x{110000} is
    // out of range, but \x{1234567} misses its brace after too many digits, and a 20-digit repeat
    // count is reported as too large rather than wrapping round.
    const Case cases[] = {
        {u"[abc", u" [ がマッチしません; [abc <-- "},
        {u"ab\\x4g", u"\\x4g...16進数が必要です; ab\\x4g <-- "},
        {u"a\\", u"\\正規表現が正しく終了していません; a\\ <-- "},
        {u"\\x4", u"\\x4...16進数が必要です; \\x4 <-- "},
        {u"\\x{}", u"\\x{}...16進数が必要です; \\x{} <-- "},
        {u"\\x{110000}", u"\\x{110000}...コードポイントの範囲を超えています; \\x{110000} <-- "},
        {u"\\x{1234567}", u"\\x{1234567... } がありません; \\x{1234567 <-- }"},
        {u"\\c!", u"\\c!エスケープ文字の書式が間違っています; \\c! <-- "},
        {u"\\c\\a", u"\\c\\エスケープ文字の書式が間違っています; \\c\\ <-- a"},
        {u"\\pQ", u"\\pQ...プロパティが不正です; \\pQ <-- "},
        {u"\\P{^L}", u"\\P{^...プロパティが不正です; \\P{^ <-- L}"},
        {u"\\p{Foo}", u"{Foo} はプロパティではありません; \\p{Foo} <-- "},
        {u"\\p{L", u"\\p{L... ] がありません; \\p{L <-- "},
        {u"\\p{Greek_and_Coptic}",
         u"{GreekandCoptic} はプロパティではありません; \\p{Greek_and_Coptic} <-- "},
        {u"[z-a]", u"文字クラスの範囲指定が違います [z-a]; [z-a <-- ]"},
        {u"[:alpha:]",
         u"[:alpha:]...POSIX文字クラスが使えるのは文字クラスの中だけです; [:alpha:] <-- "},
        {u"[[:foo:]]", u"[:foo:] はPOSIXクラスではありません; [[:foo:] <-- ]"},
        {u"[[:alpha:x]", u"[:alpha:x... [ がマッチしません; [[:alpha:x <-- ]"},
        {u"a{2 ,5}", u"{2 ... { がマッチしません; a{2  <-- ,5}"},
        {u"a{5,2}", u"{5,2...最大値より最小値のほうが大きいです; a{5,2 <-- }"},
        {u"a{32768}", u"{32768...繰り返しの数が大きすぎます; a{32768 <-- }"},
        {u"a{99999999999999999999}",
         u"{99999999999999999999...繰り返しの数が大きすぎます; "
         u"a{99999999999999999999 <-- }"},
        {u"(?<1a>x)", u"グループ名の中に不正な文字があります; (?<1 <-- a>x)"},
        {u"(?<a-b>x)", u"グループ名の中に不正な文字があります; (?<a- <-- b>x)"},
        {u"(?<name", u"(?<name...グループが終了していません; (?<name <-- "},
        {u"(?q)", u"(?q...認識できない正規表現です; (?q <-- )"},
        {u"(?a)", u"(?a...認識できない正規表現です; (?a <-- )"},
        {u"(?i", u"(?i...オプションの指定が終了していません; (?i <-- "},
        {u"(?C256)", u"(?C256...コールアウト番号は 0 から 255 までです; (?C256 <-- )"},
        {u"(?(1x)a)", u"(?(1x...)条件式が認識できません; (?(1x <-- )a)"},
        {u"(*prune)", u"(*p不明なバックトラック制御記号です; (*p <-- rune)"},
        {u"(*)", u"(*)不明なバックトラック制御記号です; (*) <-- "},
        {u"(*foo)", u"(*f不明なバックトラック制御記号です; (*f <-- oo)"},
        {u"(*:)", u"(*:)バックトラック制御記号の名前がありません; (*:) <-- "},
        {u"\\80", u"グループ番号<80>は範囲を越えています; \\80 <-- "},
        {u"\\g0", u"グループ番号<0>は範囲を越えています; \\g0 <-- "},
        {u"\\k<0>", u"グループ番号<0>は範囲を越えています; \\k<0 <-- >"},
        {u"(?<>a)", u"(?<>グループ名がありません; (?<> <-- a)"},
        {u"\\o{8}", u"\\o{8...数値が必要です; \\o{8 <-- }"},
        {u"\\o{1", u"\\o{1... } がありません; \\o{1 <-- "},
        {u"\\o{}", u"\\o{}...数値が必要です; \\o{} <-- "},
        {u"\\N{U+}", u"\\N{U+}...16進数が必要です; \\N{U+} <-- "},
        {u"\\N{U+110000}",
         u"\\N{U+110000}...コードポイントの範囲を超えています; \\N{U+110000} <-- "},
        {u"\\p{sc=Lu}", u"{sc=Lu} はプロパティではありません; \\p{sc=Lu} <-- "},
        {u"\\p{xx=Greek}", u"{xx=Greek} はプロパティではありません; \\p{xx=Greek} <-- "},
        {u"\\k+1", u"\\k+...グループ番号がありません; \\k+ <-- 1"},
        {u"\\g+1", u"\\g+...グループ番号がありません; \\g+ <-- 1"},
        {u"(?Px)", u"(?Px...)グループ名がありません; (?Px <-- )"},
        {u"(?#abc", u"(?#abc... ( がマッチしません; (?#abc <-- "},
        {u"(?R", u"(?R... ( がマッチしません; (?R <-- "},
        {u"\\k<1", u"\\k<1...正規表現が終了していません; \\k<1 <-- "},
    };
    // Both sides are converted to UTF-8 so that a failure prints readable text.
    for (const Case& c : cases)
        EXPECT_EQ(Utf16ToUtf8(ErrorOf(c.pattern, c.options)), Utf16ToUtf8(c.message))
            << Utf16ToUtf8(c.pattern);
}

// The meaning of \10 depends on how many groups the expression object holds when the token is
// read, so the same pattern is read three times with a growing group list.
TEST(TokenizerTest, LongDecimalEscapesBecomeReferencesOnceTheGroupsExist) {
    TVelRegExp re;
    re.SetExpression(u"\\10\\100");
    // Builds a new lexer on each call, so that reading starts at the beginning again and meets the
    // groups added since the last call. Each token is followed by a blank, the last one too.
    auto tokens = [&] {
        TRELex lex(&re, re.FExpression);
        std::string out;
        for (lex.GetToken(); lex.Token() != tkEnd; lex.GetToken()) out += Describe(lex) + " ";
        return out;
    };
    // With no groups both are octal: 10 is 8, and 100 is 64, the character @.
    EXPECT_EQ(tokens(), "Char(U+0008) Char(@) ");
    for (int i = 1; i <= 9; ++i) re.Groups()->Add(u"", nullptr, nullptr);
    EXPECT_EQ(tokens(), "Char(U+0008) Char(@) ");  // nine groups: \10 is still octal
    re.Groups()->Add(u"", nullptr, nullptr);
    // The tenth group makes \10 a reference, while \100 stays octal because 100 still exceeds the
    // number of groups.
    EXPECT_EQ(tokens(), "Ref(10) Char(@) ");
}

TEST(TokenizerTest, HostileInputNeverReadsPastThePattern) {
    // Every prefix of every pattern is read to its end or to a compile error;
    // the sanitizer build catches any read outside the text.
    const std::u16string patterns[] = {
        uR"((?<n\x{41}>a)(?(<n>)b|c)\k<n>\g<-1>(*MARK:x)(?C12)[[:^alpha:]\p{^Lu}a-z]{2,})",
        uR"((?x: a \ d [ ^ a - z ] { 2 , 3 } )(?#c)\Q a \E\c\\\0123)",
        u"(?P<a>x)(?P=a)(?P>a)(?&a)(?R)(?+1)(?-1)(?(R&a)x)(?(DEFINE)y)(?|a)",
        std::u16string{u'a', char16_t(0xD800)},
        std::u16string{u'[', char16_t(0xDBFF)},
        std::u16string{u'\\', u'x', u'{', char16_t(0xD800)},
        std::u16string{u'(', u'?', u'<', char16_t(0xDC00)},
    };
    // n runs from 0, the empty pattern, to the full length. The second option set sends the same
    // text through blank skipping and folding, which look ahead in their own ways. The text
    // ErrorOf returns is not compared, since the reading itself is the test.
    for (const std::u16string& pattern : patterns)
        for (std::size_t n = 0; n <= pattern.size(); ++n)
            for (TREOptions options :
                 {TREOptions{}, TREOptions{roExtended, roIgnoreCase, roIgnoreWidth}})
                ErrorOf(pattern.substr(0, n), options);
}

TEST(TokenizerTest, PushTokenStepsBackThroughTheRing) {
    TVelRegExp re;
    re.SetExpression(u"ab{2,3}c");
    TRELex lex(&re, re.FExpression);
    lex.PushToken();  // nothing saved yet: no effect
    lex.GetToken();
    EXPECT_EQ(Describe(lex), "Char(a)");
    // Two reads in a row pass over b to reach the bound, leaving three saved states: the one
    // before the first token, a and b.
    lex.GetToken();
    lex.GetToken();
    EXPECT_EQ(Describe(lex), "Bound(2,3)");
    // The position counts from 1, so the { at index 2 is at 3; the length covers all of {2,3},
    // braces included.
    EXPECT_EQ(lex.TokenStartPosition(), 3);
    EXPECT_EQ(lex.TokenLength(), 5);
    lex.PushToken();
    EXPECT_EQ(Describe(lex), "Char(b)");
    // Reading after a step back scans the same text again and must arrive at the same token.
    lex.GetToken();
    EXPECT_EQ(Describe(lex), "Bound(2,3)");
    // Three steps go from the bound to b, to a and to the initial state, which uses up what was
    // saved.
    lex.PushToken();
    lex.PushToken();
    lex.PushToken();
    EXPECT_EQ(Describe(lex), "End");  // the state before the first token
    lex.PushToken();                  // a fourth step back does nothing
    lex.GetToken();
    EXPECT_EQ(Describe(lex), "Char(a)");
}

// What the parser reads a token by: the token, its spans and the scan
// position.
std::string StateOf(const TRELex& lex) {
    // Start and end are zero-based and half-open, while CurrentPosition counts from 1 and names
    // the next character to read. A token at [14,15) therefore reports position 16.
    return Describe(lex) + " [" + std::to_string(lex.TokenStart()) + "," +
           std::to_string(lex.TokenEnd()) + ") after " + std::to_string(lex.PrevTokenEnd()) +
           " at " + std::to_string(lex.CurrentPosition());
}

// ReadPlainChars and NextToken are shortcuts through GetToken: from every
// character token of a pattern, reading a plain run and then the rest leaves
// each token as GetToken alone would, and the run's text is the characters
// it passed over.
TEST(TokenizerTest, PlainRunsReadAsSingleTokensDo) {
    // The tokens member stays empty because the expected states come from a second lexer that uses
    // GetToken alone. The patterns put things that may break a run next to plain characters:
    // escapes, quotes, comments, skipped blanks, folding, surrogate pairs and quantifiers.
    const TokenCase cases[] = {
        {u"Sherlock Holmes+", ""},
        {u"ab\\nc{2}d{e", ""},
        {u"a\\Eb*", ""},
        {u"ab(?#c)d+", ""},
        {u"\\Qab\\E+c", ""},
        {u"ab c d|e", "", {roExtended}},
        {u"AbC\\x41D", "", {roIgnoreCase}},
        {u"a\U0001F600b\U0001F600?", ""},
        {u"\uFF76\uFF9E\uFF77\uFF9E+", "", {roIgnoreWidth}},
        {std::u16string{u'a', u'b', char16_t(0xD800), u'*', u'c'}, ""},
        {u"[ab]cd)e", ""},
    };
    for (const TokenCase& c : cases) {
        TVelRegExp re;
        re.SetOptionsDirect(c.options);
        re.SetExpression(c.pattern);
        TRELex single(&re, re.FExpression);
        std::vector<std::string> expected;
        std::vector<UCS4Char> chars;
        for (single.GetToken(); single.Token() != tkEnd; single.GetToken()) {
            expected.push_back(StateOf(single));
            // Stored for every token, also those that are not characters, so that chars and
            // expected share one index.
            chars.push_back(single.WChar());
        }
        // The end is recorded by name only, without spans. It also makes expected one longer than
        // chars.
        expected.push_back("End");
        // Tries each token except End as a starting point, with a new lexer each time so that no
        // state carries over from the previous run.
        for (std::size_t from = 0; from + 1 < expected.size(); ++from) {
            TRELex lex(&re, re.FExpression);
            lex.GetToken();
            for (std::size_t i = 0; i < from; ++i) lex.NextToken();
            // ReadPlainChars is called only while the current token is a character, so other
            // starting points are passed over.
            if (lex.Token() != tkChar) continue;
            std::u16string text;
            const auto count = static_cast<std::size_t>(lex.ReadPlainChars(text));
            // The count is the number of tokens moved forward. ASSERT stops the test here because
            // a count that is too large would index past the end of expected and chars below.
            ASSERT_LT(from + count, expected.size()) << Utf16ToUtf8(c.pattern);
            EXPECT_EQ(StateOf(lex), expected[from + count])
                << Utf16ToUtf8(c.pattern) << " " << from;
            std::u16string passed;
            // The run's text leaves out the token the lexer now stands on: it covers indexes from
            // up to, but not including, from + count. With a count of 0 both strings are empty.
            for (std::size_t i = from; i < from + count; ++i) AppendCodePoint(passed, chars[i]);
            EXPECT_EQ(Utf16ToUtf8(text), Utf16ToUtf8(passed))
                << Utf16ToUtf8(c.pattern) << " " << from;
            // Continues with NextToken to the end, since a wrong scan position after the run might
            // show only in a later token.
            for (std::size_t i = from + count + 1; i < expected.size(); ++i) {
                lex.NextToken();
                EXPECT_EQ(lex.Token() == tkEnd ? "End" : StateOf(lex), expected[i])
                    << Utf16ToUtf8(c.pattern) << " " << from;
            }
        }
    }
}

// The parser's one step back: from the token after a long run of plain
// characters to the run's last character, and on again.
TEST(TokenizerTest, StepBackAfterAPlainRun) {
    TVelRegExp re;
    re.SetExpression(u"Sherlock Holmes{2}x");
    TRELex lex(&re, re.FExpression);
    lex.GetToken();
    // The current token is S and an h comes next, so no quantifier can apply to it.
    EXPECT_FALSE(lex.QuantifierMayFollow());
    std::u16string text;
    EXPECT_EQ(lex.ReadPlainChars(text), 14);  // up to the s, which a { follows
    EXPECT_EQ(text, u"Sherlock Holme");
    // The s is left as the current token and not added to the text, because the {2} after it
    // repeats that character alone. It has index 14: eight letters, a blank and then the sixth
    // letter of Holmes.
    EXPECT_EQ(StateOf(lex), "Char(s) [14,15) after 14 at 16");
    EXPECT_TRUE(lex.QuantifierMayFollow());
    lex.GetToken();
    EXPECT_EQ(StateOf(lex), "Bound(2,2) [15,18) after 15 at 19");
    lex.PushToken();
    EXPECT_EQ(StateOf(lex), "Char(s) [14,15) after 14 at 16");
    lex.PushToken();  // the run saved nothing to go back to
    EXPECT_EQ(StateOf(lex), "Char(s) [14,15) after 14 at 16");
    // The first read returns to the bound {2}, the second reaches x.
    lex.GetToken();
    lex.GetToken();
    EXPECT_EQ(StateOf(lex), "Char(x) [18,19) after 18 at 20");
}

TEST(TokenizerTest, OptionStackRestoresTheEnclosingOptions) {
    TVelRegExp re;
    re.SetExpression(u"(?i)");
    TRELex lex(&re, re.FExpression);
    lex.PopOptions();  // empty stack: unchanged
    EXPECT_TRUE(lex.Options().Empty());
    // Saves the empty set, which the later PopOptions has to bring back.
    lex.PushOptions();
    lex.GetToken();
    // GetToken only announces the options of (?i); they come into force with this call.
    lex.UpdateOptions();
    EXPECT_TRUE(lex.Options().Contains(roIgnoreCase));
    lex.PopOptions();
    EXPECT_TRUE(lex.Options().Empty());
    // A step back never crosses a change of the stack.
    lex.PushToken();
    EXPECT_TRUE(lex.Options().Empty());
    // GetToken had saved a state, so without the stop at the stack change this step would have
    // gone back to the initial End token. The option token staying current shows that the step was
    // refused.
    EXPECT_EQ(lex.Token(), tkOption);
}

}  // namespace
}  // namespace matchwright::engine
