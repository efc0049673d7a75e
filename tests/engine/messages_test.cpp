// The message catalogue and the exception family.
#include <gtest/gtest.h>

#include <set>

#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {
namespace {

TEST(MessageCatalogueTest, NumbersAreUniqueAndTextsLoadByNumber) {
    std::set<int> ids;
    for (const TResString& r : MessageCatalogue()) {
        EXPECT_TRUE(ids.insert(r.Id).second) << "duplicate resource " << r.Id;
        EXPECT_GE(r.Id, 65200);
        EXPECT_LE(r.Id, 65268);
        EXPECT_EQ(LoadResString(r.Id), r.Text);
    }
    EXPECT_EQ(LoadResString(65239), u"%s ( がマッチしません");
    EXPECT_EQ(LoadResString(65231), u"Execメソッドが実行されていません");
    EXPECT_EQ(LoadResString(65219), u"%s終了しないかもしない再帰があります");
    EXPECT_EQ(LoadResString(65248), u"");  // a gap in the numbering
}

TEST(ExceptionFamilyTest, CatchingEVelRegExpLeavesBaseClassErrorsAlone) {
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
        re.Error(u"bug: StateList not initialized.");
        FAIL() << "Error returned";
    } catch (const EVelRegExpRuntime& e) {
        EXPECT_EQ(e.Message(), u"bug: StateList not initialized.");
    }
}

}  // namespace
}  // namespace matchwright::engine
