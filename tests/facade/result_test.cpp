// TMatch::Result: the $ and backslash forms of a result template and the
// errors of malformed \c and \x forms.
#include <gtest/gtest.h>

#include "velregularexpressions.h"

namespace matchwright::facade {
namespace {

// One row: the match of `pattern` in `subject` supplies the groups and surrounding text that
// `templ` is expanded with.
struct ResultCase {
    std::u16string pattern;
    std::u16string subject;
    std::u16string templ;
    std::u16string expected;
};

// googletest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ResultCase. It leaves out `expected`, which a failing EXPECT_EQ prints itself.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << "pattern " << testing::PrintToString(c.pattern) << " subject "
        << testing::PrintToString(c.subject) << " template " << testing::PrintToString(c.templ);
}

TEST(ResultTest, DollarForms) {
    // Rows that combine several rules: in `$2$-$%$ $b` group 2 does not exist and gives nothing,
    // and each other `$` drops out before a character that starts no form, leaving `-% b`. With
    // `(?<n>a)|(?<n>b)` on `b`, the first group named n takes no part, so `${n}` has to come from
    // the second.
    const ResultCase cases[] = {
        {u"(b)", u"abc", u"[$1]", u"[b]"},
        {u"(b)", u"abc", u"$0", u"b"},
        {u"(b)", u"abc", u"$`|$'", u"a|c"},
        {u"(b)", u"abc", u"$_", u"abc"},
        {u"(b)", u"abc", u"$&$&", u"bb"},
        {u"(b)", u"abc", u"$$1", u"$1"},
        {u"(b)", u"abc", u"<$9>", u"<>"},  // fewer than ten groups
        {u"(b)", u"abc", u"$12", u"b2"},   // one digit only
        {u"(b)", u"abc", u"$2$-$%$ $b", u"-% b"},
        {u"b", u"abc", u"[$+]", u"[]"},  // no group took part
        {u"(a)|(b)", u"b", u"$+", u"b"},
        {u"(a)(x)?", u"a", u"$+", u"a"},  // the highest group that took part
        {u"(?<y>b)", u"abc", u"${y}!", u"b!"},
        {u"(?<y>b)", u"abc", u"${nosuch}!", u"!"},
        {u"(?<y>b)", u"abc", u"${}!", u"!"},
        {u"(b)", u"abc", u"${}!", u"!"},       // unnamed groups have no name
        {u"(?<y>b)", u"abc", u"x${y", u"xb"},  // the name runs to the end
        {u"(?<y>b)", u"abc", u"x${", u"x"},
        {u"(?<n>a)|(?<n>b)", u"b", u"${n}", u"b"},
        {u"b", u"abc", u"end$", u"end$"},  // a trailing $ is copied
        {u"b", u"abc", u"$", u"$"},
        {u"b", u"a\U0001F600bc", u"$`", u"a\U0001F600"},
        {u"b", u"abc", u"$\U0001F600", u"\U0001F600"},
    };
    for (const ResultCase& c : cases) {
        TMatch m = TRegEx::Match(c.subject, c.pattern);
        // A failed match here ends the whole test, since the expansion below is meaningful only
        // for a successful one.
        ASSERT_TRUE(m.Success()) << testing::PrintToString(c);
        EXPECT_EQ(m.Result(c.templ), c.expected) << testing::PrintToString(c);
    }
}

TEST(ResultTest, BackslashForms) {
    const TMatch m = TRegEx::Match(u"abc", u"(b)");
    // Expected values containing a NUL are built with an explicit length, because construction
    // from a bare pointer would stop at it. `\0101` reads 010 octal, which is 8, and leaves the 1
    // as text; its expected literal is split so that `\x08` does not absorb that 1. `\c` takes `@`
    // to `_` and letters of either case, and a backslash after it must be doubled: 0x5C becomes
    // 0x1C.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"\\x41B", u"AB"},
        {u"\\x4a\\x4A", u"JJ"},
        {u"\\012X", u"\nX"},
        {u"\\0101",
         u"\x08"
         "1"},  // three digits at most, the 0 included
        {u"\\0X", std::u16string(u"\0X", 2)},
        {u"\\0", std::u16string(1, u'\0')},
        {u"\\08", std::u16string(u"\0"
                                 "8",
                                 2)},
        {u"\\077", u"?"},
        {u"\\a\\e\\f\\n\\r\\t", u"\x07\x1B\x0C\x0A\x0D\x09"},
        {u"\\cA\\ca\\c@\\c_\\c[", std::u16string(u"\x01\x01\x00\x1F\x1B", 5)},
        {u"\\c\\\\x",
         u"\x1C"
         "x"},
        {u"\\x{1F600}", u"\uF600"},  // cut to one code unit
        {u"\\x{}", std::u16string(1, u'\0')},
        {u"\\x{41}\\x{000042}", u"AB"},
        {u"\\1\\$\\\\\\q", u"1$\\q"},  // any other character stands for itself
        {u"a\\", u"a\\"},              // a trailing backslash is copied
        {u"\\", u"\\"},
        {u"\\\\$1", u"\\b"},
    };
    for (const auto& [templ, expected] : cases)
        EXPECT_EQ(m.Result(templ), expected) << testing::PrintToString(templ);
}

TEST(ResultTest, MalformedEscapesRaise) {
    const TMatch m = TRegEx::Match(u"abc", u"(b)");
    enum class Kind { Base, VelRegExp };
    struct ErrorCase {
        std::u16string templ;
        Kind kind;
        std::u16string message;
    };
    // After `\x{`, up to six hex digits are read. Input that ends or goes wrong before the sixth
    // reports a missing digit, as `\x{41` does; after six only `}` will do, so a seventh digit
    // reports the missing brace.
    const ErrorCase cases[] = {
        {u"\\c1", Kind::VelRegExp, u""},
        {u"\\c", Kind::VelRegExp, u""},
        {u"\\c\\", Kind::VelRegExp, u""},
        {u"\\c\\x", Kind::VelRegExp, u""},
        {u"\\c{", Kind::VelRegExp, u""},
        {u"\\c`", Kind::VelRegExp, u""},
        {u"\\xg1", Kind::Base, u"16進数が必要"},
        {u"\\x4", Kind::Base, u"16進数が必要"},
        {u"\\x", Kind::Base, u"16進数が必要"},
        {u"\\x{41", Kind::Base, u"16進数が必要"},
        {u"\\x{4g}", Kind::Base, u"16進数が必要"},
        {u"\\x{", Kind::Base, u"16進数が必要"},
        {u"\\x{1234567}", Kind::Base, u"} が必要"},
        {u"\\x{123456", Kind::Base, u"} が必要"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.templ));
        try {
            m.Result(c.templ);
            // Non-fatal, so the remaining rows still run.
            ADD_FAILURE() << "no exception";
        } catch (const engine::EVelRegExp& e) {
            // This handler has to precede the one for Exception, which would otherwise take the
            // derived type too and hide which kind was thrown.
            EXPECT_EQ(c.kind, Kind::VelRegExp);
            EXPECT_EQ(e.Message(), c.message);
        } catch (const Exception& e) {
            EXPECT_EQ(c.kind, Kind::Base);
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

}  // namespace
}  // namespace matchwright::facade
