// The C++ generator of the Code pane; declared in codegen.h.
#include "codegen.h"

#include <cstdio>
#include <vector>

namespace matchwright::app {

using engine::TREOption;
using engine::TREOptions;

namespace {

bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// ADigits is a minimum, filled with leading zeros. The callers pass at most a code point in 8
// digits, which the buffer holds with room to spare.
std::string Hex(unsigned long AValue, int ADigits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*lX", ADigits, AValue);
    return buffer;
}

// The facade option a window option maps to, or nullptr for the two that the
// facade lacks.
const char* FacadeOption(TREOption AOption) {
    // GenerateCode passes only the five options named here, and must keep to that: it builds a
    // std::string from the answer, which a null pointer does not allow.
    switch (AOption) {
        case engine::roIgnoreCase: return "roIgnoreCase";
        case engine::roMultiLine: return "roMultiLine";
        case engine::roNamedGroupOnly: return "roExplicitCapture";
        case engine::roSingleLine: return "roSingleLine";
        case engine::roExtended: return "roIgnorePatternSpace";
        default: return nullptr;
    }
}

}  // namespace

std::string CppU16Literal(std::u16string_view AText) {
    std::string body;
    // The last escape was \x: a following hex digit would extend it, so the
    // literal is closed and a new one opened (adjacent literals concatenate).
    bool openHex = false;
    // A string built from a bare literal ends at its first NUL, so such a text needs its length
    // spelled out at the end.
    bool hasNul = false;
    for (std::size_t i = 0; i < AText.size(); ++i) {
        const char16_t c = AText[i];
        // U+0001 followed by A becomes "\x01" u"A"; written together, the compiler would read
        // \x01A as one character.
        if (openHex && IsHexDigit(c)) body += "\" u\"";
        openHex = false;
        if (IsHighSurrogate(c) && i + 1 < AText.size() && IsLowSurrogate(AText[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600,
            // written \U0001F600. The low half is then skipped by the extra ++i.
            const unsigned long cp = 0x10000 + ((c - 0xD800UL) << 10) + (AText[i + 1] - 0xDC00UL);
            body += "\\U" + Hex(cp, 8);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            body += "\\x" + Hex(c, 4);
            openHex = true;
        } else if (c == u'\\') {
            body += "\\\\";
        } else if (c == u'"') {
            body += "\\\"";
        } else if (c == u'\n') {
            body += "\\n";
        } else if (c == u'\r') {
            body += "\\r";
        } else if (c == u'\t') {
            body += "\\t";
        } else if (c == u'?' && body.ends_with('?')) {
            body += "\\?";  // ?? would start a trigraph, which g++ warns about
        } else if (c >= 0x20 && c < 0x7F) {
            body += static_cast<char>(c);
        } else if (c < 0xA0) {  // C0 and C1 controls and DEL: no \u for these
            hasNul = hasNul || c == 0;
            body += "\\x" + Hex(c, 2);
            openHex = true;
        } else {
            body += "\\u" + Hex(c, 4);
        }
    }
    std::string literal = "u\"" + body + "\"";
    // The length is counted in units of AText, not in characters of the escaped body: a, NUL, b
    // gives 3.
    if (hasNul) literal = "std::u16string(" + literal + ", " + std::to_string(AText.size()) + ")";
    return literal;
}

// Builds the source text piece by piece: MakeRegEx first, because FindAll and ReplaceAll call it.
// The functions are emitted as inline, so the body can stand in a header included from several
// places.
TGeneratedCode GenerateCode(const TCodeRequest& ARequest) {
    TGeneratedCode code;
    code.Includes =
        "#include <string>\n"
        "#include <vector>\n"
        "\n"
        "#include <velregularexpressions.h>\n";

    const TREOptions options = ARequest.Options;
    std::vector<std::string> members;
    // The order of this list is the order of the options in the generated code, whatever order the
    // user set them in.
    for (TREOption option : {engine::roIgnoreCase, engine::roMultiLine, engine::roNamedGroupOnly,
                             engine::roSingleLine, engine::roExtended})
        if (options.Contains(option)) members.emplace_back(FacadeOption(option));
    // The two options FacadeOption has no name for travel inside the pattern instead: with both
    // set, abc becomes (?wk)abc.
    std::string inlineOptions;
    if (options.Contains(engine::roIgnoreWidth)) inlineOptions += 'w';
    if (options.Contains(engine::roIgnoreKana)) inlineOptions += 'k';
    const std::u16string pattern =
        inlineOptions.empty() ? ARequest.Pattern
                              : u"(?" + std::u16string(inlineOptions.begin(), inlineOptions.end()) +
                                    u")" + ARequest.Pattern;

    std::string optionList;
    for (const std::string& member : members)
        optionList += (optionList.empty() ? "" : ", ") + member;

    std::string& b = code.Body;
    b += "// The pattern and options from Matchwright.";
    // The note is added only when the prefix is, so a reader can tell why the pattern differs from
    // the one in the window.
    if (!inlineOptions.empty())
        b += " The facade has no option for width\n"
             "// and kana folding: the leading (?" +
             inlineOptions + ") in the pattern switches it on.";
    b += "\ninline matchwright::facade::TRegEx MakeRegEx() {\n"
         "    using namespace matchwright::facade;\n";
    // The literal is made from the prefixed pattern, not from ARequest.Pattern. With no options
    // set the second argument is left out altogether.
    b += "    return TRegEx(" + CppU16Literal(pattern);
    if (!optionList.empty()) b += ", TRegExOptions{" + optionList + "}";
    b += ");\n}\n\n";

    b += "// Every match of AText in order, empty ones included. Index() is 1-based;\n"
         "// Groups()[n] is group n, Groups()[u\"name\"] a named group.\n"
         "inline std::vector<matchwright::facade::TMatch> FindAll(const std::u16string& AText) "
         "{\n"
         "    std::vector<matchwright::facade::TMatch> found;\n"
         "    for (const matchwright::facade::TMatch& match : MakeRegEx().Matches(AText))\n"
         "        found.push_back(match);\n"
         "    return found;\n"
         "}\n";

    // The flag, not the template's text, decides: an empty template still yields ReplaceAll, with
    // u"" as the replacement.
    if (ARequest.HasTemplate) {
        b += "\n// AText with every non-empty match replaced by the template ($1, ${name}, $&,\n"
             "// escapes such as \\t are read by the engine).\n"
             "inline std::u16string ReplaceAll(const std::u16string& AText) {\n"
             "    return MakeRegEx().Replace(AText, " +
             CppU16Literal(ARequest.Template) +
             ");\n"
             "}\n";
    }
    return code;
}

}  // namespace matchwright::app
