// The message catalogue and the exception family.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "groups.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {
namespace {

// Checks that catalogue numbers are unique, stay within 65200 to 65270 and load the text stored
// with them. It then checks which exception types a handler for EVelRegExp catches. The last test
// provokes real failures and compares the entry number, the arguments and the finished text each
// exception carries, so a change to a catalogue entry or to the formatting shows up here.
TEST(MessageCatalogueTest, NumbersAreUniqueAndTextsLoadByNumber) {
    std::set<int> ids;
    for (const TResString& r : MessageCatalogue()) {
        EXPECT_TRUE(ids.insert(r.Id).second) << "duplicate resource " << r.Id;
        EXPECT_GE(r.Id, 65200);
        EXPECT_LE(r.Id, 65270);
        EXPECT_EQ(LoadResString(r.Id), r.Text);
    }
    EXPECT_EQ(LoadResString(65239), u"%s ( がマッチしません");
    EXPECT_EQ(LoadResString(65231), u"Execメソッドが実行されていません");
    EXPECT_EQ(LoadResString(65219), u"%s終了しないかもしない再帰があります");
    EXPECT_EQ(LoadResString(65248), u"");  // a gap in the numbering
}

TEST(ExceptionFamilyTest, CatchingEVelRegExpLeavesBaseClassErrorsAlone) {
    // The inner handler sees EVelRegExp and whatever derives from it; a plain Exception passes it
    // by, lands in the outer handler and falls through to false.
    auto caughtAsVelRegExp = [](auto raise) {
        try {
            try {
                raise();
            } catch (const EVelRegExp&) {
                return true;
            }
        } catch (const Exception&) {
        }
        return false;
    };
    EXPECT_TRUE(caughtAsVelRegExp([] { throw EVelRegExpCompile(u"c"); }));
    EXPECT_TRUE(caughtAsVelRegExp([] { throw EVelRegExpRuntime(u"r"); }));
    EXPECT_TRUE(caughtAsVelRegExp([] { throw EVelRegExp(u"v"); }));
    EXPECT_FALSE(caughtAsVelRegExp([] { throw Exception(u"b"); }));

    EVelRegExpCompile e(u"x");
    EXPECT_EQ(e.ErrorPos, 0);
}

TEST(ExceptionFamilyTest, ErrorRaisesRuntimeWithTheTextAlone) {
    TVelRegExp re;
    try {
        // Unlike a compile error, this one gets no "; ... <-- ..." context appended, so the
        // message equals the argument exactly.
        re.Error(u"bug: StateList not initialized.");
        FAIL() << "Error returned";
    } catch (const EVelRegExpRuntime& e) {
        EXPECT_EQ(e.Message(), u"bug: StateList not initialized.");
    }
}

// Every error raised from the catalogue says which entry it is and what was
// formatted into it, while its text stays the catalogue's, byte for byte.
TEST(ExceptionFamilyTest, ErrorsNameTheirCatalogueEntryAndArguments) {
    struct Case {
        const char16_t* Pattern;
        int Id;
        std::vector<std::u16string> Args;
        const char16_t* Message;
    };
    // Traced for "ab)c": the argument ")c..." fills the %s of entry 65239, then "; " and the
    // context follow, where " <-- " separates the text already read, "ab)", from the rest, "c".
    // For "(ab" the pattern has run out, so the argument is empty.
    const Case cases[] = {
        {u"(ab", 65239, {u""}, u" ( がマッチしません; (ab <-- "},
        {u"ab)c", 65239, {u")c..."}, u")c... ( がマッチしません; ab) <-- c"},
        {u"a**", 65227, {u"*..."}, u"*...繰り返す対象がありません; a** <-- "},
        {u"[[:nope:]]", 65234, {u"nope"}, u"[:nope:] はPOSIXクラスではありません; [[:nope:] <-- ]"},
        {u"\\k<x>(a)", 65217, {u"x"}, u"グループ名<x>の書式が間違っています; \\k<x> <-- (a)"},
        {u"(?<=a+)b", 65220, {u""}, nullptr},
    };
    for (const Case& c : cases) {
        TVelRegExp re;
        re.SetExpression(c.Pattern);
        try {
            re.Compile();
            ADD_FAILURE() << "compiled: " << Utf16ToUtf8(c.Pattern);
        } catch (const EVelRegExpCompile& e) {
            EXPECT_EQ(e.MessageId, c.Id) << Utf16ToUtf8(c.Pattern);
            // A null Message limits the row to the number; its Args are not compared.
            if (c.Message == nullptr) continue;
            EXPECT_EQ(e.MessageArgs, c.Args) << Utf16ToUtf8(c.Pattern);
            EXPECT_EQ(e.Message(), c.Message) << Utf16ToUtf8(c.Pattern);
            EXPECT_TRUE(e.Message().ends_with(u"; " + e.ErrorContext)) << Utf16ToUtf8(c.Pattern);
        }
    }

    // Runtime errors and the escape decoders carry theirs too.
    try {
        TVelRegExp re;
        re.SetExpression(u"a");
        re.Exec(u"a");
        (void)re.Groups()->GetNames(u"missing");
        ADD_FAILURE() << "no error for a missing group name";
    } catch (const EVelRegExpRuntime& e) {
        EXPECT_EQ(e.MessageId, 65202);
        EXPECT_EQ(e.MessageArgs, std::vector<std::u16string>{u"missing"});
    }
    // 0x110000 is one past the last Unicode code point. The number and the count of arguments are
    // checked, not the argument's wording.
    try {
        (void)TVelRegExp::DecodeEscape(u"\\x{110000}");
        ADD_FAILURE() << "no error for an escape beyond U+10FFFF";
    } catch (const Exception& e) {
        EXPECT_EQ(e.MessageId, 65260);
        ASSERT_EQ(e.MessageArgs.size(), 1u);
    }
}

}  // namespace
}  // namespace matchwright::engine
