// Fuzz target: substitution. The input chooses the options, a pattern, a
// subject, a template and the counts and offsets of Replace and Split; the
// target replaces with the template and with a function, splits, and expands
// the template after a match with Substitute. Only the engine's exceptions
// may leave a call.
#include <cstdint>
#include <vector>

#include "fuzzinput.h"
#include "velregexp.h"

using namespace matchwright;
using namespace matchwright::engine;

using fuzz::Try;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
    fuzz::TFuzzInput in(AData, ASize);
    const TREOptions options = in.Options();
    const int count = in.Byte() % 5;
    const int offset = in.Byte();
    const std::u16string pattern = in.Text();
    const std::u16string subject = in.Text();
    const std::u16string replacement = in.Text();
    const int start = offset % (static_cast<int>(subject.size()) + 3);

    TVelRegExp re;
    re.SetOptionsDirect(options);
    re.SetExpression(pattern);
    Try([&] { re.Replace(subject, replacement, count, start); });
    Try([&] {
        re.Replace(
            subject, [&](TVelRegExp* ARegExp) { return ARegExp->Substitute(replacement); }, count,
            start);
    });
    Try([&] {
        std::vector<std::u16string> pieces;
        re.Split(subject, pieces, count, start);
    });
    Try([&] {
        if (re.Exec(subject)) re.Substitute(replacement);
    });
    Try([&] { TVelRegExp::DecodeEscape(replacement); });
    (void)TVelRegExp::EncodeEscape(subject);
    (void)TVelRegExp::EscapeRegExChars(pattern);
    return 0;
}
