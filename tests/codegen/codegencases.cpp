// The cases of the generated-code test; declared in codegencases.h. Each one
// stresses a part of the literal writer or of the option mapping.
#include "codegencases.h"

namespace matchwright::codegentest {

using namespace std::string_literals;
using engine::TREOptions;

// The list is built on the first call and shared by reference afterwards. Its order matters:
// check.cpp pairs case i with generated case i and compares only the sizes first. A new case must
// match its text at least once, since an empty engine result counts as a failure; the false flag
// skips the replace check. Literals holding U+0000 need the s suffix, or the string would end
// there. Splits such as u"\x01" u"A" keep the A out of the hex escape, and ?\? avoids a trigraph.
// In the first case 10-20 and 30-40 match but 5- lacks its second number, so replacing gives
// "20-10 40-30 5-".
const std::vector<TCodegenCase>& CodegenCases() {
    // clang-format off
    static const std::vector<TCodegenCase> cases = {
        {"groups and a template", u"(\\d+)-(\\d+)", {}, u"$2-$1", true, u"10-20 30-40 5-"},
        {"backslash and quote", u"\"([^\"\\\\]|\\\\.)*\"", {}, u"<$&>", true,
         u"say \"a\\\"b\" and \"c\""},
        {"control characters in pattern and text", u"\t|\x01|\x7F|\x85\\n", {}, u"[\\t]", true,
         u"a\tb\x01" u"c\x7F" u"d\x85" u"\ne"},
        {"hex escape followed by a hex digit", u"\x01" u"A|\x7F" u"f", {}, u"", false,
         u"\x01" u"A \x7F" u"f"},
        {"U+0000 inside pattern, template and text", u"b\0c"s, {}, u"x\0y"s, true,
         u"abc b\0c"s},
        {"non-ASCII and a supplementary character", u"\u00E9+|\u65E5\u672C|\U0001F600",
         {engine::roIgnoreCase}, u"\u00AB$&\u00BB", true, u"\u00C9\u00E9 \u65E5\u672C \U0001F600!"},
        {"lone surrogates before hex digits", u"\xD800" u"A|\xDC00" u"7|y", {}, u"\xDBFF" u"B", true,
         u"x\xD800" u"A y\xDC00" u"7"},
        {"trigraph-like question marks", u"x?\?/|a?\?=", {}, u"?\?/", true, u"x/ a= x?/"},
        {"width folding and alternation", u"\uFF41|\uFF42", {engine::roIgnoreWidth}, u"-", true,
         u"a b \uFF41"},
        {"kana folding", u"\u30AB\u30CA", {engine::roIgnoreKana, engine::roIgnoreWidth}, u"kana",
         true, u"\u304B\u306A \u30AB\u30CA"},
        {"multi-line and extended, white space in the pattern", u"^ (\\w+) \t\n",
         {engine::roMultiLine, engine::roExtended}, u"$1.", true, u"ab\ncd ef"},
        {"named groups and escapes in the template", u"(?<y>\\d{4})-(?<m>\\d\\d)", {},
         u"${m}/${y}\\t$$", true, u"2024-05 1999-12"},
        {"explicit capture and single line", u"(a).(?<n>b)",
         {engine::roNamedGroupOnly, engine::roSingleLine}, u"[$1|${n}]", true, u"a\nb axb"},
        {"empty pattern", u"", {}, u"", false, u"ab"},
    };
    // clang-format on
    return cases;
}

}  // namespace matchwright::codegentest
