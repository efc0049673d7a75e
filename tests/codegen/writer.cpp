// codegen_writer: writes the Code pane's output for every case of
// codegencases.cpp into one C++ file (the path is the only argument), each
// case in a namespace of its own, with the table GeneratedCases that the
// checker reads. Run by the build; the checker is compiled from its output.
#include <cstdio>
#include <fstream>
#include <string>

#include "codegen.h"
#include "codegencases.h"

int main(int argc, char** argv) {
    using namespace matchwright;
    if (argc != 2) {
        std::fprintf(stderr, "usage: codegen_writer <output.cpp>\n");
        return 2;
    }
    const auto& cases = codegentest::CodegenCases();
    std::string out =
        "// Written by codegen_writer from tests/codegen/codegencases.cpp; do not edit.\n";
    std::string table;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const codegentest::TCodegenCase& c = cases[i];
        const app::TGeneratedCode code =
            app::GenerateCode({c.Pattern, c.Options, c.Template, c.HasTemplate});
        if (i == 0) out += code.Includes + "\n#include \"codegencases.h\"\n";
        const std::string ns = "case" + std::to_string(i);
        out += "\n// " + std::string(c.Name) + "\nnamespace " + ns + " {\n\n" + code.Body +
               "\n}  // namespace " + ns + "\n";
        table += "        {&" + ns + "::FindAll, " +
                 (c.HasTemplate ? "&" + ns + "::ReplaceAll" : std::string("nullptr")) + "},\n";
    }
    out +=
        "\nconst std::vector<matchwright::codegentest::TGeneratedCase>&\n"
        "matchwright::codegentest::GeneratedCases() {\n"
        "    static const std::vector<TGeneratedCase> cases = {\n" +
        table + "    };\n    return cases;\n}\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out;
    return file ? 0 : 1;
}
