// Finds the dates of a text through the installed facade and checks the
// answer, so that a broken package fails the run rather than printing.
#include <velregularexpressions.h>

#include <cstdio>

using namespace matchwright;

int main() {
    facade::TRegEx re(u"(?<year>\\d{4})-(\\d\\d)");
    std::u16string found;
    for (const facade::TMatch& m : re.Matches(u"since 2019-04, until 2026-12"))
        found += m.Groups().Item(u"year").Value() + u";";
    try {
        facade::TRegEx bad(u"a(b");
        bad.IsMatch(u"ab");
        return 1;
    } catch (const engine::EVelRegExpCompile&) {
    }
    std::printf("%s\n", Utf16ToUtf8(found).c_str());
    return found == u"2019;2026;" ? 0 : 1;
}
