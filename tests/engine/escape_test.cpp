// DecodeEscape, EncodeEscape and EscapeRegExChars.
#include <gtest/gtest.h>

#include "velregexp.h"

namespace matchwright::engine {
namespace {

// Shared by the decode, encode and quote tables below. The strings are std::u16string rather than
// pointers so that a row can hold U+0000: such rows pass an explicit length, since a bare literal
// would end at its first zero.
struct TextCase {
    std::u16string input;
    std::u16string expected;
};

TEST(DecodeEscapeTest, TurnsEscapesIntoCharacters) {
    const TextCase cases[] = {
        {u"", u""},
        {u"plain", u"plain"},
        {u"a\\tb", u"a\tb"},
        {u"\\a\\e\\f\\n\\r\\t", u"\x07\x1B\x0C\x0A\x0D\x09"},
        {u"\\101", u"A"},
        {u"\\0", std::u16string(1, u'\0')},
        {u"\\012", u"\n"},
        {u"\\377", u"\u00FF"},
        {u"\\400", u"400"},   // 4 is no octal lead: the digit itself
        {u"\\0123", u"\n3"},  // three digits at most
        {u"\\08", std::u16string(u"\0"
                                 "8",
                                 2)},
        {u"\\cA\\ca\\c[\\c@\\c_", std::u16string(u"\x01\x01\x1B\x00\x1F", 5)},
        {u"\\c\\\\", u"\x1C"},
        {u"\\x41\\x{3042}", u"A\u3042"},
        {u"\\x{}", std::u16string(1, u'\0')},
        {u"\\x{1F600}", u"\U0001F600"},  // above U+FFFF: the surrogate pair
        {u"\\x{10FFFF}", u"\U0010FFFF"},
        {u"\\\\ \\$ \\4 \\q", u"\\ $ 4 q"},
        {u"end\\", u"end\\"},                       // a trailing backslash stands for itself
        {std::u16string(u"a\\n\0\\n", 6), u"a\n"},  // stops at U+0000
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TVelRegExp::DecodeEscape(c.input), c.expected) << testing::PrintToString(c.input);
}

// Names the handler that must catch a row's error. The kind is checked apart from the text because
// \x4g and \x{4g} give the same reason but raise different types.
enum class Raised { Base, VelRegExp, Compile };

struct ErrorCase {
    std::u16string input;
    Raised kind;
    std::u16string message;
};

// The expected message is the input as far as it was read, then the arrow and the reason. \x{4g}
// stops at the g, so the closing brace is left out, while \x{110000} is rejected only after its
// brace, which therefore appears.
TEST(DecodeEscapeTest, RaisesWithTheTextUpToTheOffendingCharacter) {
    const ErrorCase cases[] = {
        {u"\\x4g", Raised::Compile, u"\\x4g <-- 16進数が必要です"},
        {u"a\\x4g", Raised::Compile, u"a\\x4g <-- 16進数が必要です"},
        {u"ab\\x4", Raised::Compile, u"ab\\x4 <-- 16進数が必要です"},
        {u"\\x{4g}", Raised::VelRegExp, u"\\x{4g <-- 16進数が必要です"},
        {u"\\x{1234567}", Raised::Base, u"\\x{1234567 <--  { がマッチしません"},
        {u"\\x{12", Raised::Base, u"\\x{12 <--  { がマッチしません"},
        {u"\\x{110000}", Raised::VelRegExp, u"\\x{110000} <-- コードポイントの範囲を超えています"},
        {u"\\c\\x", Raised::VelRegExp, u"\\c\\x <-- エスケープ文字の書式が間違っています"},
        {u"\\c\\", Raised::VelRegExp, u"\\c\\ <-- エスケープ文字の書式が間違っています"},
        {u"\\c1", Raised::VelRegExp, u"\\c1 <-- エスケープ文字の書式が間違っています"},
        {u"x\\c", Raised::VelRegExp, u"x\\c <-- エスケープ文字の書式が間違っています"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        // Handlers are tried in order, so the narrowest type comes first; a base class placed
        // earlier would also take the errors derived from it, and the kind check would fail.
        try {
            TVelRegExp::DecodeEscape(c.input);
            ADD_FAILURE() << "no exception";
        } catch (const EVelRegExpCompile& e) {
            EXPECT_EQ(c.kind, Raised::Compile);
            EXPECT_EQ(e.Message(), c.message);
        } catch (const EVelRegExp& e) {
            EXPECT_EQ(c.kind, Raised::VelRegExp);
            EXPECT_EQ(e.Message(), c.message);
        } catch (const Exception& e) {
            EXPECT_EQ(c.kind, Raised::Base);
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

// The space is written as \x20 but U+007F stays as it is, and U+000B, having no letter here, takes
// the hex form. Encoding ends at the first U+0000.
TEST(EncodeEscapeTest, WritesControlCharactersOnOneLine) {
    const TextCase cases[] = {
        {u"\ta\x01", u"\\ta\\x01"},
        {u"a b", u"a\\x20b"},
        {u"\x07\x09\x0A\x0B\x0C\x0D\x1B", u"\\a\\t\\n\\x0B\\f\\r\\e"},
        {u"\x1F\x7F\u3042", u"\\x1F\x7F\u3042"},
        {u"\\n", u"\\n"},  // a backslash gets no backslash of its own
        {std::u16string(u"ab\0cd", 5), u"ab"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TVelRegExp::EncodeEscape(c.input), c.expected) << testing::PrintToString(c.input);
    // Decoding the encoding of a backslash-n text gives a line feed.
    EXPECT_EQ(TVelRegExp::DecodeEscape(TVelRegExp::EncodeEscape(u"\\n")), u"\n");
}

// Unlike the encoder, quoting carries on past U+0000 and writes it as \0, so a\0b keeps its b.
TEST(EscapeRegExCharsTest, QuotesEveryMetacharacter) {
    const TextCase cases[] = {
        {u"1+1=2?", u"1\\+1=2\\?"},
        {u"C:\\dir", u"C:\\\\dir"},
        {u"$()*+.?[\\]^{|}", u"\\$\\(\\)\\*\\+\\.\\?\\[\\\\\\]\\^\\{\\|\\}"},
        {u"- # / ", u"- # / "},
        {std::u16string(u"a\0b", 3), u"a\\0b"},
        {std::u16string(u"\0\0", 2), u"\\0\\0"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TVelRegExp::EscapeRegExChars(c.input), c.expected)
            << testing::PrintToString(c.input);
}

}  // namespace
}  // namespace matchwright::engine
