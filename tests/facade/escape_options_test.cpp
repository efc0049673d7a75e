// TRegEx::Escape, the option set and ApplyRegExOptions, and when a TRegEx
// compiles its pattern.
#include <gtest/gtest.h>

#include "velregularexpressions.h"

namespace matchwright::facade {
namespace {

struct EscapeCase {
    std::u16string text;
    bool wildcards;
    std::u16string expected;
};

TEST(EscapeTest, MakesTextMatchItselfLiterally) {
    // Only the pair CR LF is rewritten, into the four characters \r\n, so the text LF CR LF CR
    // keeps its first and last character and changes in the middle. With wildcards on, a lone star
    // becomes the group (.*) and a lone question mark the group (.), while a doubled one stands
    // for the character itself: a***b gives an escaped star, then a group.
    const EscapeCase cases[] = {
        {u"", false, u""},
        {u"plain text", false, u"plain text"},
        {u"a.b*c", false, u"a\\.b\\*c"},
        {u"\\", false, u"\\\\"},
        {u"\\[]^$.|?*+(){}", false, u"\\\\\\[\\]\\^\\$\\.\\|\\?\\*\\+\\(\\)\\{\\}"},
        {u"-#/ &", false, u"-#/ &"},  // not metacharacters of this list
        {u"a\r\nb", false, u"a\\r\\nb"},
        {u"a\nb\rc", false, u"a\nb\rc"},  // a lone LF or CR stays
        {u"\n\r\n\r", false, u"\n\\r\\n\r"},
        {u"a.b*c", true, u"a\\.b(.*)c"},
        {u"a?c", true, u"a(.)c"},
        {u"a**b", true, u"a\\*b"},
        {u"a??b", true, u"a\\?b"},
        {u"a***b", true, u"a\\*(.*)b"},  // pairs are taken left to right
        {u"*.txt", true, u"(.*)\\.txt"},
        {u"a**b", false, u"a\\*\\*b"},
        {u"\U0001F600.", false, u"\U0001F600\\."},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(TRegEx::Escape(c.text, c.wildcards), c.expected)
            << testing::PrintToString(c.text) << " wildcards " << c.wildcards;
    }
}

// The second parameter defaults to false, so both characters are escaped rather than turned into
// groups.
TEST(EscapeTest, WildcardsAreOffByDefault) {
    EXPECT_EQ(TRegEx::Escape(u"a*?"), u"a\\*\\?");
}

TEST(RegExOptionsTest, EachMemberHasItsBitAndSetsItsEngineOption) {
    using engine::TVelRegExp;
    struct Case {
        TRegExOption member;
        std::uint64_t bit;
        bool (TVelRegExp::*getter)() const;  // null: no engine option
    };
    const Case cases[] = {
        {roIgnoreCase, 0x01, &TVelRegExp::IgnoreCase},
        {roMultiLine, 0x02, &TVelRegExp::MultiLine},
        {roExplicitCapture, 0x04, &TVelRegExp::NamedGroupOnly},
        {roCompiled, 0x08, nullptr},
        {roSingleLine, 0x10, &TVelRegExp::SingleLine},
        {roIgnorePatternSpace, 0x20, &TVelRegExp::Extended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.member));
        EXPECT_EQ(TRegExOptions{c.member}.Bits(), c.bit);
        TVelRegExp regexp;
        ApplyRegExOptions(regexp, {c.member});
        // Each option is applied alone to a fresh engine object and every getter in the table is
        // read back, so a member wired to the wrong option fails twice: its own getter stays false
        // and another turns true. roCompiled has no getter, so after it all five must read false.
        for (const Case& other : cases) {
            if (other.getter != nullptr) {
                EXPECT_EQ((regexp.*other.getter)(), other.member == c.member);
            }
        }
        // No member of the table stands for these two, so nothing in the loop may turn them on.
        EXPECT_FALSE(regexp.IgnoreWidth());
        EXPECT_FALSE(regexp.IgnoreKana());
    }
}

// ApplyRegExOptions adds to what the engine object already has: options set beforehand stay on,
// and the empty set at the end is no reset.
TEST(RegExOptionsTest, AbsentMembersSwitchNothingOff) {
    engine::TVelRegExp regexp;
    regexp.SetIgnoreCase(true);
    regexp.SetIgnoreWidth(true);
    ApplyRegExOptions(regexp, {roMultiLine});
    EXPECT_TRUE(regexp.IgnoreCase());
    EXPECT_TRUE(regexp.IgnoreWidth());
    EXPECT_TRUE(regexp.MultiLine());
    ApplyRegExOptions(regexp, {});
    EXPECT_TRUE(regexp.IgnoreCase() && regexp.MultiLine());
}

// With roCompiled a bad pattern fails in the constructor; without it, at the
// first operation that runs the pattern, whichever that is.
TEST(RegExCreateTest, CompileErrorsComeFromCreateOnlyWithCompiled) {
    EXPECT_THROW(TRegEx(u"a(", {roCompiled}), engine::EVelRegExpCompile);
    EXPECT_NO_THROW(TRegEx(u"a("));

    const std::function<void(TRegEx&)> operations[] = {
        [](TRegEx& r) { r.IsMatch(u"a"); },
        [](TRegEx& r) { r.IsMatch(u"a", 1); },
        [](TRegEx& r) { r.Match(u"a"); },
        [](TRegEx& r) { r.Match(u"a", 1, 1); },
        [](TRegEx& r) { r.Matches(u"a"); },
        [](TRegEx& r) { r.Replace(u"a", u"b"); },
        [](TRegEx& r) { r.Replace(u"a", [](const TMatch&) { return u"b"; }); },
        [](TRegEx& r) { r.Split(u"a"); },
    };
    // Each operation gets its own TRegEx, so the first error must come from that operation's
    // compile and not from an earlier one in the table.
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        TRegEx regex(u"a(");
        EXPECT_THROW(operations[i](regex), engine::EVelRegExpCompile) << "operation " << i;
        // The TRegEx stays usable: the same error again, not a crash.
        EXPECT_THROW(operations[i](regex), engine::EVelRegExpCompile) << "operation " << i;
    }
}

// Combines the early compile with another option: B+ finds bb in abbc only when roIgnoreCase is in
// force, so compiling in the constructor must not lose it.
TEST(RegExCreateTest, CompiledPatternMatches) {
    TRegEx regex(u"B+", {roCompiled, roIgnoreCase});
    EXPECT_TRUE(regex.IsMatch(u"abbc"));
    EXPECT_EQ(regex.Match(u"abbc").Value(), u"bb");
}

}  // namespace
}  // namespace matchwright::facade
