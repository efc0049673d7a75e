// Checks that the committed unicode/unicodetables.cpp is what gen_tables.py
// writes from the database files beside the repository, so that a hand edit
// of the tables, a changed generator or a changed member list cannot slip in
// unnoticed. Skips when ../shared/ucd-6.2.0 is absent; needs python3.
#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ucddata.h"

namespace matchwright::unicode {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(GenTablesTest, CommittedTablesMatchTheGenerator) {
    const fs::path ucd = testing::UcdDirectory();
    if (ucd.empty()) GTEST_SKIP() << "../shared/ucd-6.2.0 is not present";

    const fs::path source = MW_SOURCE_DIR;
    std::string pattern = (fs::temp_directory_path() / "mw_gen_tables_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path temp = pattern;
    const fs::path output = temp / "unicodetables.cpp";
    const std::string command = "python3 \"" + (source / "unicode" / "gen_tables.py").string() +
                                "\" --ucd \"" + ucd.string() + "\" --output \"" + output.string() +
                                "\" > \"" + (temp / "log.txt").string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    const std::string log = ReadFile(temp / "log.txt");
    const std::string generated = ReadFile(output);
    fs::remove_all(temp);

    ASSERT_EQ(status, 0) << command << "\n" << log;
    const std::string committed = ReadFile(source / "unicode" / "unicodetables.cpp");
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(generated == committed)
        << "unicode/unicodetables.cpp differs from the generator's output; run "
           "python3 unicode/gen_tables.py and commit the result";
}

}  // namespace
}  // namespace matchwright::unicode
