// codegen_tests: runs the generated code of every case (compiled from
// codegen_writer's output) and compares what it finds, group by group, and
// what it replaces with the engine run directly with the case's options, as
// the trainer's live search runs it. Prints each case's matches; the exit
// code counts the cases that differ.
#include <cstdio>
#include <string>
#include <vector>

#include "codegencases.h"

namespace {

using namespace matchwright;

// Every match as "index+length" per group ("-" for a group that did not
// take part), one line per match.
std::string Describe(const std::vector<std::vector<std::pair<int, int>>>& AMatches) {
    std::string out;
    for (const auto& groups : AMatches) {
        out += " ";
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (g > 0) out += "/";
            out += groups[g].first == 0
                       ? std::string("-")
                       : std::to_string(groups[g].first) + "+" + std::to_string(groups[g].second);
        }
    }
    return out;
}

std::vector<std::vector<std::pair<int, int>>> EngineMatches(const codegentest::TCodegenCase& c) {
    std::vector<std::vector<std::pair<int, int>>> out;
    engine::TVelRegExp re;
    re.SetOptionsDirect(c.Options);
    re.SetExpression(c.Pattern);
    for (bool found = re.Exec(c.Text); found; found = re.ExecNext()) {
        const facade::TGroupCollection groups(re, nullptr, nullptr);
        auto& match = out.emplace_back();
        for (const facade::TGroup& g : groups) match.emplace_back(g.Index(), g.Length());
    }
    return out;
}

std::vector<std::vector<std::pair<int, int>>> GeneratedMatches(
    const codegentest::TGeneratedCase& AGenerated, const std::u16string& AText) {
    std::vector<std::vector<std::pair<int, int>>> out;
    for (const facade::TMatch& m : AGenerated.FindAll(AText)) {
        auto& match = out.emplace_back();
        for (const facade::TGroup& g : m.Groups()) match.emplace_back(g.Index(), g.Length());
    }
    return out;
}

std::string EngineReplace(const codegentest::TCodegenCase& c) {
    engine::TVelRegExp re;
    re.SetOptionsDirect(c.Options);
    re.SetExpression(c.Pattern);
    return Utf16ToUtf8(re.Replace(c.Text, c.Template));
}

}  // namespace

int main() {
    const auto& cases = codegentest::CodegenCases();
    const auto& generated = codegentest::GeneratedCases();
    if (generated.size() != cases.size()) {
        std::printf("FAIL: %zu cases, %zu generated\n", cases.size(), generated.size());
        return 1;
    }
    int failures = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const codegentest::TCodegenCase& c = cases[i];
        const std::string expected = Describe(EngineMatches(c));
        const std::string found = Describe(GeneratedMatches(generated[i], c.Text));
        bool ok = expected == found && !expected.empty();
        std::printf("%s: %s\n  engine:   %s\n  generated:%s\n", ok ? "ok" : "FAIL", c.Name,
                    expected.c_str(), found.c_str());
        if (c.HasTemplate) {
            const std::string want = EngineReplace(c);
            const std::string got = Utf16ToUtf8(generated[i].ReplaceAll(c.Text));
            const bool same = want == got;
            std::printf("  replace %s: engine \"%s\", generated \"%s\"\n", same ? "ok" : "FAIL",
                        want.c_str(), got.c_str());
            ok = ok && same;
        }
        if (!ok) ++failures;
    }
    return failures;
}
