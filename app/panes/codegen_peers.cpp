// The Code pane's snippets for the other engines: the pattern as
// QRegularExpression (PCRE2), ICU's RegexPattern and std::wregex, written so
// that it means there what it means here where that can be done, with a
// note where it cannot (a construct or an option the engine lacks); declared
// in codegen.h. What can differ is told by the Compare pane's table of
// causes (comparecauses.h), read here for the pattern alone.
#include "codegen.h"
#include "comparecauses.h"

namespace matchwright::app {

namespace {

// The pattern for PCRE2's and ICU's x mode: # is an ordinary character here
// and starts a comment there, and blanks in a class are ignored here and
// kept there. Escapes are copied as they are.
std::u16string ForExtendedMode(const std::u16string& APattern) {
    std::u16string out;
    bool inClass = false;
    for (std::size_t i = 0; i < APattern.size(); ++i) {
        const char16_t c = APattern[i];
        if (c == u'\\' && i + 1 < APattern.size()) {
            out += c;
            out += APattern[++i];
        } else if (inClass && (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')) {
            continue;
        } else {
            if (c == u'[')
                inClass = true;
            else if (c == u']')
                inClass = false;
            if (c == u'#' && !inClass) out += u'\\';
            out += c;
        }
    }
    return out;
}

// The causes that follow from the pattern and options alone (no text), for
// AEngine: what the snippet for that engine cannot carry over.
std::vector<const TCompareCause*> PatternCauses(const std::u16string& APattern,
                                                engine::TREOptions AOptions, TPeerEngine AEngine) {
    static const std::u16string noText;
    static const TComparison noComparison;
    std::vector<const TCompareCause*> causes;
    for (const TCompareCause* cause :
         LikelyCauses({APattern, AOptions, noText, noComparison, AEngine})) {
        const std::string id = cause->Id;
        // The snippets below write \# and drop class blanks under x mode.
        if (id == "x-mode-hash" || id == "x-mode-class-space") continue;
        causes.push_back(cause);
    }
    return causes;
}

std::string Notes(const std::vector<const TCompareCause*>& ACauses) {
    std::string notes;
    for (const TCompareCause* cause : ACauses)
        notes += "// Not the same there: " + std::string(cause->Title) + ". " +
                 std::string(cause->Explanation) + "\n";
    return notes;
}

std::string Join(const std::vector<std::string>& AParts, const std::string& ASeparator,
                 const std::string& AEmpty) {
    if (AParts.empty()) return AEmpty;
    std::string joined;
    for (const std::string& part : AParts) joined += (joined.empty() ? "" : ASeparator) + part;
    return joined;
}

}  // namespace

std::string GeneratePeerCode(const std::u16string& APattern, engine::TREOptions AOptions) {
    const bool x = AOptions.Contains(engine::roExtended);
    const std::u16string xPattern = x ? ForExtendedMode(APattern) : APattern;
    std::string b =
        "\n// ---- The same pattern for other engines ----\n"
        "// Dot, line breaks, case folding outside ASCII and the step after an empty\n"
        "// match can still differ on some texts: the Compare pane shows where.\n";

    // QRegularExpression: Unicode \w \d \s \b as here, by
    // UseUnicodePropertiesOption.
    std::vector<std::string> qt;
    if (!AOptions.Contains(engine::roDefinedCharClassLegacy))
        qt.emplace_back("QRegularExpression::UseUnicodePropertiesOption");
    if (AOptions.Contains(engine::roIgnoreCase))
        qt.emplace_back("QRegularExpression::CaseInsensitiveOption");
    if (AOptions.Contains(engine::roMultiLine))
        qt.emplace_back("QRegularExpression::MultilineOption");
    if (AOptions.Contains(engine::roSingleLine))
        qt.emplace_back("QRegularExpression::DotMatchesEverythingOption");
    if (x) qt.emplace_back("QRegularExpression::ExtendedPatternSyntaxOption");
    if (AOptions.Contains(engine::roNamedGroupOnly))
        qt.emplace_back("QRegularExpression::DontCaptureOption");
    b += "\n// Qt: QRegularExpression (PCRE2). #include <QRegularExpression>\n";
    b += Notes(PatternCauses(APattern, AOptions, pePcre2));
    b += "inline QRegularExpression MakeQRegularExpression() {\n"
         "    return QRegularExpression(QString::fromUtf16(" +
         CppU16Literal(xPattern) + "),\n        " +
         Join(qt, "\n            | ", "QRegularExpression::NoPatternOption") + ");\n}\n";

    // ICU: \w \d \s are Unicode already; explicit capture has no flag.
    std::vector<std::string> icu;
    if (AOptions.Contains(engine::roIgnoreCase)) icu.emplace_back("UREGEX_CASE_INSENSITIVE");
    if (AOptions.Contains(engine::roMultiLine)) icu.emplace_back("UREGEX_MULTILINE");
    if (AOptions.Contains(engine::roSingleLine)) icu.emplace_back("UREGEX_DOTALL");
    if (x) icu.emplace_back("UREGEX_COMMENTS");
    b += "\n// ICU: RegexPattern / RegexMatcher. #include <unicode/regex.h>\n";
    b += Notes(PatternCauses(APattern, AOptions, peIcu));
    b += "// RegexPattern::compile(icu::UnicodeString(" + CppU16Literal(xPattern) + "),\n//     " +
         Join(icu, " | ", "0") + ", parseError, status)\n";

    // std::wregex: ECMAScript, ASCII classes and case folding.
    std::vector<std::string> ecma{"std::regex_constants::ECMAScript"};
    if (AOptions.Contains(engine::roIgnoreCase)) ecma.emplace_back("std::regex_constants::icase");
    if (AOptions.Contains(engine::roMultiLine))
        ecma.emplace_back("std::regex_constants::multiline");
    b += "\n// std::regex (ECMAScript) on std::wstring. #include <regex>\n";
    b += Notes(PatternCauses(APattern, AOptions, peStd));
    b += "// \\w, \\d, \\s and \\b are ASCII there, and ignoring case folds A-Z only.\n";
    b += "// std::wregex(QString::fromUtf16(" + CppU16Literal(APattern) +
         ").toStdWString(),\n//     " + Join(ecma, " | ", "") + ")\n";
    return b;
}

}  // namespace matchwright::app
