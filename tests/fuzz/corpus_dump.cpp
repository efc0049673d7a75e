// One-off writer of the fuzz targets' seed corpora from the shared table of
// match cases: one file per case and target under corpus/<target>/, in the
// input format of fuzzinput.h. Not part of the build; run by hand after the
// table grows:
//   g++ -std=c++20 -fsanitize=address,undefined -I engine -I unicode -I tests/support \
//       tests/fuzz/corpus_dump.cpp tests/support/matchcases.cpp build/engine/libmw_engine.a \
//       build/unicode/libmw_unicode.a -o /tmp/corpus_dump     (build/: the test build)
//   /tmp/corpus_dump tests/fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "matchcases.h"

using namespace matchwright::engine;

namespace {

void PutText(std::string& AOut, const std::u16string& AText) {
    for (char16_t c : AText) {
        if (c > 0 && c < 0x80) {
            AOut += static_cast<char>(c);
        } else {
            AOut += static_cast<char>(0xC0);
            AOut += static_cast<char>(c & 0xFF);
            AOut += static_cast<char>(c >> 8);
        }
    }
    AOut += '\0';
}

void PutWord(std::string& AOut, int AValue) {
    AOut += static_cast<char>(AValue & 0xFF);
    AOut += static_cast<char>((AValue >> 8) & 0xFF);
}

void Write(const std::filesystem::path& ADir, std::size_t AIndex, const std::string& AData) {
    std::filesystem::create_directories(ADir);
    std::ofstream(ADir / ("case" + std::to_string(AIndex)), std::ios::binary) << AData;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corpus_dump <corpus folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const auto& cases = testing::MatchCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        if (c.Subject.size() > 200) continue;  // seeds stay small; the fuzzer grows them
        int bits = 0;
        for (int o = 1; o <= static_cast<int>(roAutoCallout); ++o)
            if (c.Options.Contains(static_cast<TREOption>(o))) bits |= 1 << (o - 1);
        std::string search;
        PutWord(search, bits);
        search += static_cast<char>(3);  // every optimisation
        PutWord(search, 2);              // ExecPos from 2
        PutWord(search, 0);
        PutText(search, c.Pattern);
        PutText(search, c.Subject);
        Write(root / "search", i, search);

        std::string substitution;
        PutWord(substitution, bits);
        substitution += static_cast<char>(0);  // every match
        substitution += static_cast<char>(1);  // from the start
        PutText(substitution, c.Pattern);
        PutText(substitution, c.Subject);
        PutText(substitution, i % 2 ? u"<$&|$1>" : u"${x}$+[1]@-\\n");
        Write(root / "substitution", i, substitution);

        // The facade's bits: i m n (c) s x.
        int facade = 0;
        if (c.Options.Contains(roIgnoreCase)) facade |= 1;
        if (c.Options.Contains(roMultiLine)) facade |= 2;
        if (c.Options.Contains(roSingleLine)) facade |= 16;
        std::string front;
        front += static_cast<char>(facade);
        front += static_cast<char>(0);
        front += static_cast<char>(1);
        front += static_cast<char>(0);
        PutText(front, c.Pattern);
        PutText(front, c.Subject);
        PutText(front, u"[$0]");
        Write(root / "facade", i, front);
    }
    std::printf("%zu cases written\n", cases.size());
    return 0;
}
