// Substitute, Replace and Split of TVelRegExp, and their class functions.
//
// They arrive with the matcher; until then every call raises.
#include "velregexp.h"

namespace matchwright::engine {

namespace {
[[noreturn]] void NotYet() { throw EVelRegExpRuntime(u"substitution is not built yet"); }
}  // namespace

std::u16string TVelRegExp::Substitute(const std::u16string&) { NotYet(); }
std::u16string TVelRegExp::Replace(const std::u16string&, const std::u16string&, int, int) {
    NotYet();
}
std::u16string TVelRegExp::Replace(const std::u16string&, TVelRegExpReplaceFunction, int, int) {
    NotYet();
}
void TVelRegExp::Split(const std::u16string&, std::vector<std::u16string>&, int, int) { NotYet(); }
std::u16string TVelRegExp::RegReplace(const std::u16string&, const std::u16string&,
                                      const std::u16string&, TREOptions) {
    NotYet();
}
std::u16string TVelRegExp::RegReplace(const std::u16string&, const std::u16string&,
                                      TVelRegExpReplaceFunction, TREOptions) {
    NotYet();
}
void TVelRegExp::RegSplit(const std::u16string&, const std::u16string&,
                          std::vector<std::u16string>&, TREOptions) {
    NotYet();
}

}  // namespace matchwright::engine
