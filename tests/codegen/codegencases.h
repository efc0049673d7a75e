// The (pattern, options, template, text) cases of the generated-code test,
// shared by the program that writes the generated code and the program that
// compiles and checks it. The texts here are written by hand, so a fault of
// the generator's literals cannot hide in both sides at once.
#pragma once

#include <string>
#include <vector>

#include "velregularexpressions.h"

namespace matchwright::codegentest {

struct TCodegenCase {
    const char* Name;
    std::u16string Pattern;
    engine::TREOptions Options;
    std::u16string Template;
    bool HasTemplate;
    std::u16string Text;
};

const std::vector<TCodegenCase>& CodegenCases();

// What the generated code of one case offers, in the order of CodegenCases.
struct TGeneratedCase {
    std::vector<facade::TMatch> (*FindAll)(const std::u16string& AText);
    std::u16string (*ReplaceAll)(const std::u16string& AText);  // null without a template
};

// Defined in the generated file.
const std::vector<TGeneratedCase>& GeneratedCases();

}  // namespace matchwright::codegentest
