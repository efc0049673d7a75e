// The platform basics: sets, Format, text conversions, the base exception.
#include "platform.h"

#include <gtest/gtest.h>

namespace matchwright {
namespace {

// Last is 63, far above Blue's 2, so that a test can reach the top bit of the 64-bit value Bits()
// is compared with.
enum class TColour { Red, Green, Blue, Last = 63 };

TEST(TSetTest, MembersAndSetAlgebra) {
    TSet<TColour> rg{TColour::Red, TColour::Green};
    TSet<TColour> gb{TColour::Green, TColour::Blue};
    EXPECT_TRUE(rg.Contains(TColour::Red));
    EXPECT_FALSE(rg.Contains(TColour::Blue));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(rg + gb, (TSet<TColour>{TColour::Red, TColour::Green, TColour::Blue}));
    EXPECT_EQ(rg - gb, TSet<TColour>{TColour::Red});
    EXPECT_EQ(rg * gb, TSet<TColour>{TColour::Green});
    EXPECT_TRUE(TSet<TColour>{}.Empty());

    TSet<TColour> s;
    s.Include(TColour::Last);  // the 64th member still has its own bit
    EXPECT_TRUE(s.Contains(TColour::Last));
    // The one must be 64 bits wide before the shift, since shifting a plain int by 63 is
    // undefined.
    EXPECT_EQ(s.Bits(), std::uint64_t{1} << 63);
    s.Exclude(TColour::Last);
    EXPECT_TRUE(s.Empty());
}

TEST(FormatTest, FillsPlaceholdersInOrder) {
    EXPECT_EQ(Format(u"<%s>", {u"ab"}), u"<ab>");
    EXPECT_EQ(Format(u"グループ番号<%d>", {-5}), u"グループ番号<-5>");
    // The precision pads to two digits, and the digits come out upper case although the
    // placeholder has a small x.
    EXPECT_EQ(Format(u"\\x%.2x", {0x0B}), u"\\x0B");
    EXPECT_EQ(Format(u"\\x%.2x", {0x1F}), u"\\x1F");
    EXPECT_EQ(Format(u"100%%", {}), u"100%");
    // A placeholder without a fitting argument stays as written.
    EXPECT_EQ(Format(u"%s and %s", {u"one"}), u"one and %s");
    EXPECT_EQ(Format(u"%d", {u"text"}), u"%d");
}

TEST(TextConversionTest, RoundTripsAndReplacesMalformedInput) {
    // One character for each UTF-8 length, one to four bytes; the last is a surrogate pair in
    // UTF-16.
    std::u16string text = u"a\u00E9\u3042\U0001F600";
    EXPECT_EQ(Utf16ToUtf8(text), "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);

    // Built unit by unit because a string literal cannot name a lone surrogate. Each becomes one
    // U+FFFD, and the y between them survives.
    std::u16string lone{u'x', char16_t(0xD800), u'y', char16_t(0xDC00)};
    EXPECT_EQ(Utf16ToUtf8(lone), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
    // Truncated, overlong and stray continuation bytes.
    EXPECT_EQ(Utf8ToUtf16("\xE3\x81"), u"\uFFFD\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xC0\x80z"), u"\uFFFD\uFFFDz");
    EXPECT_EQ(Utf8ToUtf16("\x80"), u"\uFFFD");
    // These bytes would encode U+D800, which UTF-8 forbids; each of the three is replaced
    // separately.
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
}

TEST(ExceptionTest, KeepsUtf16MessageAndAnswersUtf8) {
    Exception e(u"( がマッチしません");
    EXPECT_EQ(e.Message(), u"( がマッチしません");
    EXPECT_STREQ(e.what(),
                 "( "
                 "\xE3\x81\x8C\xE3\x83\x9E\xE3\x83\x83\xE3\x83\x81\xE3\x81\x97\xE3\x81\xBE\xE3\x81"
                 "\x9B\xE3\x82\x93");
}

}  // namespace
}  // namespace matchwright
