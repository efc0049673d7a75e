// Substitute, both forms of Replace, Split, RegReplace and RegSplit: tables
// of (pattern, text, template, count, offset) -> result, the template errors
// with their exact texts, and the handlers a Replace installs and removes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "groups.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

// Compares the texts and pieces that the replacing and splitting calls build from matches, mostly
// from tables with a fresh TVelRegExp for each row, so that no row inherits a match or a handler.
// Substitute expands a template against the match left by an earlier Exec or ExecPos, while
// Replace and Split search by themselves, from an offset counted from 1 and under a limiting
// count. Error rows catch the exception by hand because the exact message counts as well as the
// class. Show turns UTF-16 into UTF-8 for the failure output.
std::string Show(const std::u16string& s) {
    return Utf16ToUtf8(s);
}

// ---------------------------------------------------------------------------
// Substitute

struct SubstituteCase {
    std::u16string pattern;
    std::u16string subject;
    std::u16string templ;
    std::u16string expected;
};

TEST(SubstituteTest, ExpandsEveryFormAgainstTheCurrentMatch) {
    // With an index, $- gives a group's start, counted from 1, and $+ its length; @- and @+ list
    // these for every group, with 0 for one that took no part. Without an index, $+ is a text:
    // that of the highest group that took part. A plain $3 beyond the last group gives nothing,
    // whereas an index out of range in $-[n] or $+[n] is an error, tested further down.
    const SubstituteCase cases[] = {
        // (b)(x)? in abc: group 0 and 1 are b at 2, group 2 did not take part.
        {u"(b)(x)?", u"abc", u"@-", u"2 2 0"},
        {u"(b)(x)?", u"abc", u"@+", u"1 1 0"},
        {u"(b)(x)?", u"abc", u"$-[1]", u"2"},
        {u"(b)(x)?", u"abc", u"$+[1]", u"1"},
        {u"(b)(x)?", u"abc", u"$-[2]|$+[2]", u"0|0"},
        {u"(b)(x)?", u"abc", u"$-[]$+[]", u"21"},  // empty digits name group 0
        {u"(b)(x)?", u"abc", u"$-[1", u"2"},       // the number may run to the end
        {u"(b)(x)?", u"abc", u"$-[001]", u"2"},
        {u"(b)(x)?", u"abc", u"$+", u"b"},
        {u"(b)(x)?", u"abc", u"a@b", u"a@b"},
        {u"(b)(x)?", u"abc", u"@@-", u"@2 2 0"},
        {u"(b)(x)?", u"abc", u"x@", u"x@"},
        {u"(b)(x)?", u"abc", u"[$0|$1|$2|$3]", u"[b|b||]"},
        {u"(b)(x)?", u"abc", u"$12", u"b2"},  // one digit only
        {u"(b)(x)?", u"abc", u"$&$&", u"bb"},
        {u"(b)(x)?", u"abc", u"$$1", u"$1"},
        {u"(b)(x)?", u"abc", u"$`|$'|$_", u"a|c|abc"},
        {u"(b)(x)?", u"abc", u"$x$%", u"x%"},          // any other character: the $ is dropped
        {u"(b)(x)?", u"abc", u"cost 5$", u"cost 5$"},  // a final $ stands for itself
        {u"(b)(x)?", u"abc", u"$", u"$"},
        {u"(b)(x)?", u"abc", u"\\n", u"\\n"},  // Substitute itself decodes no escape
        {u"^", u"abc", u"[$`|$'|$&]", u"[|abc|]"},
        {u"c$", u"abc", u"[$`|$'|$&]", u"[ab||c]"},
        // $+ takes the highest-numbered group that took part.
        {u"(a)|(b)", u"b", u"$+", u"b"},
        {u"(a)(b)?", u"a", u"$+", u"a"},
        {u"(x)?b", u"b", u"[$+]", u"[]"},
        // Named groups.
        {u"(?<y>\\d+)-(?<m>\\d+)", u"2024-05", u"${m}/${y}", u"05/2024"},
        {u"(?<y>\\d+)", u"7", u"${nosuch}|${}|", u"||"},
        {u"(?<y>\\d+)", u"7", u"${y", u"7"},        // the name may run to the end
        {u"(?<n>a)|(?<n>b)", u"b", u"${n}", u"b"},  // the one of that name that took part
        // Surrogate pairs are copied whole.
        {u"b", u"\U0001F600b\U0001F601", u"$`$'", u"\U0001F600\U0001F601"},
    };
    for (const SubstituteCase& c : cases) {
        TVelRegExp re;
        re.SetExpression(c.pattern);
        ASSERT_TRUE(re.Exec(c.subject)) << Show(c.pattern);
        EXPECT_EQ(re.Substitute(c.templ), c.expected)
            << Show(c.pattern) << " on " << Show(c.subject) << " with " << Show(c.templ);
    }
}

TEST(SubstituteTest, NoMatchGivesTheEmptyText) {
    TVelRegExp re;
    re.SetExpression(u"(b)");
    EXPECT_EQ(re.Substitute(u"$&x"), u"");  // nothing was run
    EXPECT_FALSE(re.Exec(u"xyz"));
    // After a match $-x would raise an error, so the empty answer shows that the template is not
    // even read without one.
    EXPECT_EQ(re.Substitute(u"literal $-x"), u"");  // not even an error
    // A real match comes first, so that the empty answer after SetInputString can only come from
    // the match being forgotten.
    EXPECT_TRUE(re.Exec(u"b"));
    EXPECT_EQ(re.Substitute(u""), u"");
    re.SetInputString(u"b");  // a new text forgets the match
    EXPECT_EQ(re.Substitute(u"$&"), u"");
}

TEST(SubstituteTest, AfterExecPosPositionsCountFromTheTextStart) {
    TVelRegExp re;
    re.SetExpression(u"c");
    re.SetInputString(u"abcdc");
    // The search starts at d, so it passes over the c at 3 and finds the one at 5; the length 0
    // sets no end. The text before the match still begins at a, not at the offset, and nothing
    // follows the match, which leaves the final space.
    ASSERT_TRUE(re.ExecPos(4, 0));
    EXPECT_EQ(re.Substitute(u"$-[0] $` $'"), u"5 abcd ");
}

struct SubstituteErrorCase {
    std::u16string pattern;
    std::u16string subject;
    std::u16string templ;
    std::u16string message;
};

TEST(SubstituteTest, TemplateErrorsRaiseRuntimeErrorsWithExactTexts) {
    // A syntax error quotes the template up to and including the character that did not fit:
    // $+[1a] stops at a and gives $+[1a before the message. A number too large for an int is held
    // at 2147483647 and does not wrap round to a valid group. A name that exists but took no part
    // is an error, while an unknown name such as ${nosuch} gives an empty text.
    const SubstituteErrorCase cases[] = {
        {u"(b)", u"b", u"$-x", u"$-x数値が必要です"},
        {u"(b)", u"b", u"ab$-", u"ab$-数値が必要です"},  // nothing after the -
        {u"(b)", u"b", u"$-]", u"$-]数値が必要です"},
        {u"(b)", u"b", u"$+[1a]", u"$+[1a数値が必要です"},
        {u"(b)", u"b", u"x$-[ 1]", u"x$-[ 数値が必要です"},
        {u"(b)", u"b", u"$-[-1]", u"$-[-数値が必要です"},
        {u"(b)", u"b", u"$+[2]", u"グループ番号<2>は範囲を越えています"},
        {u"(b)", u"b", u"$-[10]", u"グループ番号<10>は範囲を越えています"},
        {u"(b)", u"b", u"$-[99999999999999]", u"グループ番号<2147483647>は範囲を越えています"},
        {u"(?<n>a)?b", u"b", u"${n}", u"グループ名<n>は存在しません"},
        {u"(?<n>a)?b", u"b", u"ok ${n", u"グループ名<n>は存在しません"},
    };
    for (const SubstituteErrorCase& c : cases) {
        TVelRegExp re;
        re.SetExpression(c.pattern);
        // Without a match Substitute returns an empty text and raises nothing, so a failed search
        // must stop here and not show up as a missing error.
        ASSERT_TRUE(re.Exec(c.subject));
        try {
            re.Substitute(c.templ);
            // ADD_FAILURE records the failure and goes on, so the remaining rows still run.
            ADD_FAILURE() << "no error for " << Show(c.templ);
        } catch (const EVelRegExpRuntime& e) {
            EXPECT_EQ(e.Message(), c.message) << Show(c.templ);
        }
    }
}

// ---------------------------------------------------------------------------
// Replace, template form

struct ReplaceCase {
    std::u16string pattern;
    std::u16string text;
    std::u16string templ;
    // The largest number of replacements; 0 or less sets no limit.
    int count;
    // Where the search starts, counted from 1. The text before it is copied unchanged, and an
    // offset below 1 or past the end gives the text back as it was.
    int offset;
    std::u16string expected;
};

TEST(ReplaceTest, TemplateFormTable) {
    // On baabaa with count 1, a* first matches empty at 1, which uses up nothing, then aa at 2 is
    // replaced, giving b-baa. Because escapes are decoded first, \$1 becomes $1 and still names
    // the group; only $$ keeps a dollar sign literal. With offset 2, ^a finds nothing in aaa,
    // since ^ means the start of the text and not of the search.
    const ReplaceCase cases[] = {
        {u"\\d+", u"a1b22c", u"<$&>", 0, 1, u"a<1>b<22>c"},
        {u"\\d+", u"a1b22c", u"<$&>", 1, 1, u"a<1>b22c"},
        {u"\\d+", u"a1b22c", u"<$&>", 2, 1, u"a<1>b<22>c"},
        {u"\\d+", u"a1b22c", u"<$&>", -3, 1, u"a<1>b<22>c"},  // below 0: no limit
        {u"X", u"aXbXc", u"-", 0, 3, u"aXb-c"},
        {u"X", u"aXbXc", u"-", 0, 2, u"a-b-c"},
        {u"X", u"aXbXc", u"-", 0, 0, u"aXbXc"},  // offset below 1: no search
        {u"X", u"aXbXc", u"-", 0, 6, u"aXbXc"},
        {u"X", u"aXbXc", u"-", 0, 99, u"aXbXc"},
        // Empty matches are neither replaced nor counted.
        {u"a*", u"baa", u"-", 0, 1, u"b-"},
        {u"a*", u"baabaa", u"-", 1, 1, u"b-baa"},
        {u"x*", u"abc", u"-", 0, 1, u"abc"},
        {u"", u"abc", u"-", 0, 1, u"abc"},
        // Escapes are decoded before the $ forms are read.
        {u"(\\w+) (\\w+)", u"ab cd", u"$2 $1", 0, 1, u"cd ab"},
        {u"(\\w+) (\\w+)", u"ab cd", u"\\t$1", 0, 1, u"\tab"},
        {u"(\\w+) (\\w+)", u"ab cd", u"\\$1", 0, 1, u"ab"},
        {u"(\\w+) (\\w+)", u"ab cd", u"$$1", 0, 1, u"$1"},
        {u"(\\w+) (\\w+)", u"ab cd", u"\\x41\\x{3042}", 0, 1, u"A\u3042"},
        {u"b", u"abc", u"$`$'", 0, 1, u"aacc"},
        {u"b", u"abc", u"[$", 0, 1, u"a[$c"},
        // The whole text stays visible before the offset.
        {u"(?<=a)b", u"abab", u"-", 0, 2, u"a-a-"},
        {u"^a", u"aaa", u"-", 0, 2, u"aaa"},
        {u"\\d", u"abc", u"-", 0, 1, u"abc"},
        {u"\\S", u"\U0001F600a", u"<$&>", 0, 1, u"<\U0001F600><a>"},
        {u"b", u"", u"-", 0, 1, u""},
        {u"(?i)b", u"aBcb", u"-", 0, 1, u"a-c-"},
    };
    for (const ReplaceCase& c : cases) {
        TVelRegExp re;
        re.SetExpression(c.pattern);
        EXPECT_EQ(re.Replace(c.text, c.templ, c.count, c.offset), c.expected)
            << Show(c.pattern) << " on " << Show(c.text) << " by " << Show(c.templ) << " count "
            << c.count << " offset " << c.offset;
    }
}

// Each value stands for one catch clause in the test below, so a row fails when its error arrives
// as another class.
enum class Kind { Base, VelRegExp, Compile, Runtime };

struct ReplaceErrorCase {
    std::u16string pattern;
    std::u16string templ;
    Kind kind;
    std::u16string message;  // empty: not compared
};

TEST(ReplaceTest, ErrorsAbortTheWholeCall) {
    // The first four rows are all escape errors in the template, yet three kinds carry them:
    // Compile for \x4g, VelRegExp for \x{4g} and \c\x, Base for \x{1234567}. The first row pairs
    // its bad escape with a pattern that cannot compile; the message quoting \x4g proves that the
    // template was decoded first.
    const ReplaceErrorCase cases[] = {
        // Escape errors come before any matching, even before a compile error.
        {u"(", u"\\x4g", Kind::Compile, u"\\x4g <-- 16進数が必要です"},
        {u"b", u"\\x{4g}", Kind::VelRegExp, u"\\x{4g <-- 16進数が必要です"},
        {u"b", u"\\c\\x", Kind::VelRegExp, u"\\c\\x <-- エスケープ文字の書式が間違っています"},
        {u"b", u"\\x{1234567}", Kind::Base, u"\\x{1234567 <--  { がマッチしません"},
        {u"(", u"-", Kind::Compile, u""},
        // Template errors, raised at the first replacement.
        {u"b", u"$-x", Kind::Runtime, u"$-x数値が必要です"},
        {u"(b)", u"$+[3]", Kind::Runtime, u"グループ番号<3>は範囲を越えています"},
        {u"(?<n>x)?b", u"${n}", Kind::Runtime, u"グループ名<n>は存在しません"},
    };
    for (const ReplaceErrorCase& c : cases) {
        TVelRegExp re;
        // The number of matches tells at which stage the error came: 0 when decoding the template
        // failed, 1 when expanding it for the first match did.
        int matches = 0;
        re.SetOnMatch([&](TVelRegExp*) { ++matches; });
        re.SetExpression(c.pattern);
        std::u16string result = u"untouched";
        // C++ takes the first handler that fits, so the one for Exception stands last and gets
        // only what the others leave.
        try {
            result = re.Replace(u"abcb", c.templ, 0, 1);
            ADD_FAILURE() << "no error for " << Show(c.pattern) << " by " << Show(c.templ);
        } catch (const EVelRegExpCompile& e) {
            EXPECT_EQ(c.kind, Kind::Compile) << Show(c.templ);
            // The row with an unclosed pattern and a sound template leaves its message empty, so
            // only its class is checked.
            if (!c.message.empty()) {
                EXPECT_EQ(e.Message(), c.message);
            }
        } catch (const EVelRegExpRuntime& e) {
            EXPECT_EQ(c.kind, Kind::Runtime) << Show(c.templ);
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(matches, 1);  // the first match raised
        } catch (const EVelRegExp& e) {
            EXPECT_EQ(c.kind, Kind::VelRegExp) << Show(c.templ);
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(matches, 0);
        } catch (const Exception& e) {
            EXPECT_EQ(c.kind, Kind::Base) << Show(c.templ);
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(matches, 0);
        }
        // The throw comes before the assignment, so the caller's variable keeps its old value and
        // no half-replaced text gets out.
        EXPECT_EQ(result, u"untouched");
    }
}

TEST(ReplaceTest, OnReplaceMayRewriteEachReplacementAndOnMatchSeesEveryMatch) {
    TVelRegExp re;
    re.SetExpression(u"a*");
    std::vector<int> matchIndexes;
    re.SetOnMatch([&](TVelRegExp* r) { matchIndexes.push_back(r->Groups()->Items(0).Index()); });
    std::vector<std::u16string> seen;
    // The handler gets the replacement with the template already expanded, <aa> and not <$&>, and
    // whatever it leaves in the string is inserted. The text is noted before the ! is added, so
    // seen holds the expansions alone.
    re.SetOnReplace([&](TVelRegExp* r, std::u16string& with) {
        EXPECT_EQ(r, &re);
        seen.push_back(with);
        with += u"!";
    });
    EXPECT_EQ(re.Replace(u"baaba", u"<$&>", 0, 1), u"b<aa>!b<a>!");
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"<aa>", u"<a>"}));  // empty matches: no call
    // In baaba the pattern matches empty at 1, aa at 2, empty at 4, a at 5 and empty at the end,
    // 6. OnMatch hears of all five, OnReplace only of the two that are not empty.
    EXPECT_EQ(matchIndexes, (std::vector<int>{1, 2, 4, 5, 6}));
    EXPECT_TRUE(static_cast<bool>(re.OnReplace()));  // the template form leaves it in place
}

TEST(ReplaceTest, InputMayBeTheEnginesOwnText) {
    TVelRegExp re;
    re.SetExpression(u"b");
    ASSERT_TRUE(re.Exec(u"abcb"));
    // The argument is the text the object already holds, so Replace must cope with its input and
    // its own text being the same; both b's are still found.
    EXPECT_EQ(re.Replace(re.InputString(), u"-", 0, 1), u"a-c-");
}

// ---------------------------------------------------------------------------
// Replace, function form

TEST(ReplaceTest, FunctionFormInsertsTheFunctionsAnswers) {
    struct Case {
        int count;
        int offset;
        std::u16string expected;
    };
    // Offset 4 starts at 22, and the index reported there is still 4, because positions count from
    // the start of the text. Count 2 leaves 333 as it was, and offset 0 means no search, so the
    // function is not called.
    const Case cases[] = {
        {0, 1, u"a[1@2]b[22@4]c[333@7]"},
        {2, 1, u"a[1@2]b[22@4]c333"},
        {0, 4, u"a1b[22@4]c[333@7]"},
        {0, 0, u"a1b22c333"},
    };
    for (const Case& c : cases) {
        TVelRegExp re;
        re.SetExpression(u"\\d+");
        // During the call the object stands on the current match, so the function can read its
        // groups and positions.
        auto func = [](TVelRegExp* r) {
            const TGroup& whole = r->Groups()->Items(0);
            return u"[" + whole.Strings() + u"@" + Utf8ToUtf16(std::to_string(whole.Index())) +
                   u"]";
        };
        EXPECT_EQ(re.Replace(u"a1b22c333", func, c.count, c.offset), c.expected)
            << "count " << c.count << " offset " << c.offset;
    }
}

TEST(ReplaceTest, FunctionFormLeavesBothHandlersUnassignedOnEveryWayOut) {
    TVelRegExp re;
    re.SetExpression(u"b");
    bool userHandlerCalled = false;
    // The function form does not put this handler back afterwards; a caller who wants it for a
    // later Replace has to set it again.
    re.SetOnReplace([&](TVelRegExp*, std::u16string&) { userHandlerCalled = true; });
    EXPECT_EQ(re.Replace(
                  u"abc", [](TVelRegExp*) { return std::u16string(u"B"); }, 0, 1),
              u"aBc");
    EXPECT_FALSE(userHandlerCalled);                  // displaced during the call ...
    EXPECT_FALSE(static_cast<bool>(re.OnReplace()));  // ... and gone after it
    // A function left here would outlive the call, together with any references its lambda
    // captured.
    EXPECT_FALSE(static_cast<bool>(re.FReplaceFunc));

    // An exception from the function.
    re.SetOnReplace([&](TVelRegExp*, std::u16string&) { userHandlerCalled = true; });
    // The first call removed the handler, so it was set again above; now the slots have to be
    // emptied while the exception passes through Replace.
    EXPECT_THROW(re.Replace(u"abc",
                            [](TVelRegExp*) -> std::u16string {
                                throw std::runtime_error("from the function");
                            }),
                 std::runtime_error);
    EXPECT_FALSE(static_cast<bool>(re.OnReplace()));
    EXPECT_FALSE(static_cast<bool>(re.FReplaceFunc));

    // A compile error before any replacement.
    re.SetExpression(u"(");
    // The pattern fails to compile, so the function never runs, yet both slots must be empty just
    // as after a finished call.
    EXPECT_THROW(re.Replace(u"abc", [](TVelRegExp*) { return std::u16string(); }),
                 EVelRegExpCompile);
    EXPECT_FALSE(static_cast<bool>(re.OnReplace()));
    EXPECT_FALSE(static_cast<bool>(re.FReplaceFunc));
    // The flag is shared by all three calls, so this last check also covers the two that ended in
    // an exception.
    EXPECT_FALSE(userHandlerCalled);
}

TEST(ReplaceTest, AnEmptyFunctionReplacesByNothing) {
    TVelRegExp re;
    re.SetExpression(u"b");
    // An empty function is accepted and acts like one that returns an empty text: both b's vanish
    // from abcb.
    EXPECT_EQ(re.Replace(u"abcb", TVelRegExpReplaceFunction(), 0, 1), u"ac");
}

// ---------------------------------------------------------------------------
// Split

struct SplitCase {
    std::u16string pattern;
    std::u16string text;
    // The largest number of pieces; the last one keeps the rest unsplit, so 2 on a1b2c3 gives a
    // and b2c3. With 0 or less there is no limit.
    int count;
    // Where the search for separators starts, counted from 1. Out of range it gives no pieces at
    // all, unlike Replace, which hands the text back.
    int offset;
    std::vector<std::u16string> pieces;
};

TEST(SplitTest, Table) {
    // An empty list means that nothing matched, one piece that the pattern matched without
    // splitting. So a comma on abc gives no pieces, while x* on ab, which matches only empty,
    // gives ab whole. On axb the empty match at 1 is passed over and the x at 2 splits.
    const SplitCase cases[] = {
        {u",", u"a,b,,c", 0, 1, {u"a", u"b", u"", u"c"}},
        {u",", u"abc", 0, 1, {}},  // no match: no pieces, not the whole text
        {u",", u",a,", 0, 1, {u"", u"a", u""}},
        {u"\\d", u"a1b2c3", 0, 1, {u"a", u"b", u"c", u""}},
        {u"\\d", u"a1b2c3", 2, 1, {u"a", u"b2c3"}},
        {u"\\d", u"a1b2c3", 3, 1, {u"a", u"b", u"c3"}},
        {u"\\d", u"a1b2c3", 9, 1, {u"a", u"b", u"c", u""}},
        {u"\\d", u"a1b2c3", -1, 1, {u"a", u"b", u"c", u""}},
        // Count 1 leaves the text whole (when the pattern matches at all).
        {u"\\d", u"a1b2c3", 1, 1, {u"a1b2c3"}},
        {u"\\d", u"abc", 1, 1, {}},
        // Empty matches never split.
        {u"x*", u"axb", 0, 1, {u"a", u"b"}},
        {u"x*", u"ab", 0, 1, {u"ab"}},
        {u"", u"ab", 0, 1, {u"ab"}},
        // The text before the offset belongs to the first piece.
        {u",", u"a,b,c", 0, 3, {u"a,b", u"c"}},
        {u",", u"a,b,c", 0, 0, {}},
        {u",", u"a,b,c", 0, 7, {}},
        {u"\\s*;\\s*", u"x ; y;z", 0, 1, {u"x", u"y", u"z"}},
    };
    for (const SplitCase& c : cases) {
        TVelRegExp re;
        re.SetExpression(c.pattern);
        // The old entry must be gone afterwards, even in the rows where nothing matches and no
        // piece is added.
        std::vector<std::u16string> pieces{u"stale"};
        re.Split(c.text, pieces, c.count, c.offset);
        EXPECT_EQ(pieces, c.pieces) << Show(c.pattern) << " on " << Show(c.text) << " count "
                                    << c.count << " offset " << c.offset;
    }
}

TEST(SplitTest, InputMayBeOneOfThePieces) {
    TVelRegExp re;
    re.SetExpression(u",");
    std::vector<std::u16string> pieces{u"a,b"};
    // The text lives in the very list that receives the pieces, so it must be read before the list
    // is emptied; clearing first would destroy it.
    re.Split(pieces[0], pieces, 0, 1);
    EXPECT_EQ(pieces, (std::vector<std::u16string>{u"a", u"b"}));
}

// ---------------------------------------------------------------------------
// The class functions

TEST(ClassFunctionTest, RegReplaceInBothForms) {
    // A named group is numbered along with the others: y is also group 1, so $2 is the month.
    EXPECT_EQ(TVelRegExp::RegReplace(u"(?<y>\\d{4})-(\\d\\d)", u"on 2024-05", u"$2/${y}"),
              u"on 05/2024");
    EXPECT_EQ(TVelRegExp::RegReplace(u"a", u"AaA", u"-", {roIgnoreCase}), u"---");
    EXPECT_EQ(TVelRegExp::RegReplace(u"a", u"AaA", u"-"), u"A-A");
    // Group 2 is b for ab and de for cde; the space between the matches is copied, which gives "b.
    // de.".
    EXPECT_EQ(TVelRegExp::RegReplace(
                  u"(\\w)(\\w*)", u"ab cde",
                  [](TVelRegExp* r) { return r->Groups()->Items(2).Strings() + u"."; }),
              u"b. de.");
    EXPECT_THROW(TVelRegExp::RegReplace(u"(", u"x", u"-"), EVelRegExpCompile);
    // The text has to match here, since a template error is raised only at the first replacement.
    EXPECT_THROW(TVelRegExp::RegReplace(u"x", u"x", u"$-q"), EVelRegExpRuntime);
}

TEST(ClassFunctionTest, RegSplitEmptiesThePiecesFirst) {
    std::vector<std::u16string> pieces{u"stale"};
    TVelRegExp::RegSplit(u"(?i)X", u"axbXc", pieces);
    EXPECT_EQ(pieces, (std::vector<std::u16string>{u"a", u"b", u"c"}));
    // The list still holds a, b and c from the call before, so a call that only appended would
    // fail here.
    TVelRegExp::RegSplit(u"x", u"AXB", pieces, {roIgnoreCase});
    EXPECT_EQ(pieces, (std::vector<std::u16string>{u"A", u"B"}));

    pieces = {u"stale"};
    // The list is emptied before the compile error leaves the function, so a caller who catches it
    // finds no old pieces.
    EXPECT_THROW(TVelRegExp::RegSplit(u"a(", u"abc", pieces), EVelRegExpCompile);
    EXPECT_TRUE(pieces.empty());

    pieces = {u",", u"p,q"};  // the arguments may live in the list
    // Pattern and text are both elements of the list, so both must be taken over before it is
    // emptied, although the emptying itself comes ahead of any compile error.
    TVelRegExp::RegSplit(pieces[0], pieces[1], pieces);
    EXPECT_EQ(pieces, (std::vector<std::u16string>{u"p", u"q"}));
}

}  // namespace
}  // namespace matchwright::engine
