// Reads the Unicode Character Database 6.2.0 export beside the repository
// (../shared/ucd-6.2.0) for the tests that check the committed tables against
// the data itself. Tests call UcdDirectory() and skip when it is empty.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace matchwright::unicode::testing {

// The data folder, or an empty path when this checkout has none beside it.
inline std::filesystem::path UcdDirectory() {
    const std::filesystem::path dir =
        std::filesystem::path(MW_SOURCE_DIR).parent_path() / "shared" / "ucd-6.2.0";
    return std::filesystem::exists(dir / "GeneralCategory.txt") ? dir : std::filesystem::path();
}

// One data line: "first..last ; field ; field ...", '#' starting a comment.
struct TUcdLine {
    char32_t First;
    char32_t Last;
    std::vector<std::string> Fields;  // trimmed, after the range
};

inline std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

inline std::vector<TUcdLine> ReadUcdFile(const std::filesystem::path& path) {
    std::vector<TUcdLine> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, ';')) fields.push_back(Trim(field));
        if (line.back() == ';') fields.emplace_back();
        const std::string range = fields.front();
        const auto dots = range.find("..");
        TUcdLine entry;
        entry.First = static_cast<char32_t>(std::stoul(range.substr(0, dots), nullptr, 16));
        entry.Last = dots == std::string::npos
                         ? entry.First
                         : static_cast<char32_t>(std::stoul(range.substr(dots + 2), nullptr, 16));
        entry.Fields.assign(fields.begin() + 1, fields.end());
        lines.push_back(std::move(entry));
    }
    return lines;
}

// "Latin 1 Supplement", "Canadian_Aboriginal" -> "Latin1Supplement",
// "CanadianAboriginal": the form the property names use.
inline std::string SquashName(const std::string& name) {
    std::string result;
    for (char c : name)
        if (c != ' ' && c != '_' && c != '-') result.push_back(c);
    return result;
}

}  // namespace matchwright::unicode::testing
