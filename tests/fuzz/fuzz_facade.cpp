// Fuzz target: the facade. The input chooses the TRegEx options, a pattern,
// a subject, a template and the counts and positions; the target runs Match
// (whole text, a region, and a region of the text where it lies, walked with
// NextMatch), Matches, Replace with a template and with an
// evaluator, Split, and TMatch::Result on every match. Only the engine's
// exceptions may leave a call.
#include <cstdint>
#include <string_view>

#include "fuzzinput.h"
#include "velregularexpressions.h"

using namespace matchwright;
using namespace matchwright::facade;

using fuzz::Try;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
    fuzz::TFuzzInput in(AData, ASize);
    const int bits = in.Byte();
    const int count = in.Byte() % 5;
    const int position = in.Byte();
    const int length = in.Byte();
    const std::u16string pattern = in.Text();
    const std::u16string subject = in.Text();
    const std::u16string replacement = in.Text();
    const int span = static_cast<int>(subject.size()) + 3;

    TRegExOptions options;
    for (int i = 0; i <= static_cast<int>(roIgnorePatternSpace); ++i)
        if (bits & (1 << i)) options.Include(static_cast<TRegExOption>(i));
    try {
        TRegEx regex(pattern, options);
        Try([&] {
            for (TMatch m = regex.Match(subject); m.Success(); m = m.NextMatch()) {
                (void)m.Result(replacement);
                for (const TGroup& g : m.Groups()) (void)g.Value();
            }
        });
        Try([&] { (void)regex.Match(subject, position % span, length % span).Value(); });
        // The same walk over the text where it lies, in a region: NextMatch
        // resumes it on whichever engine object the pool hands out.
        Try([&] {
            const std::u16string_view view(subject);
            for (TMatch m = regex.Match(view, position % span, length % span); m.Success();
                 m = m.NextMatch())
                (void)m.Result(replacement);
        });
        Try([&] {
            for (const TMatch& m : regex.Matches(subject, position % span + 1)) (void)m.Value();
        });
        Try([&] { (void)regex.Replace(subject, replacement, count, position % span + 1); });
        Try([&] {
            (void)regex.Replace(
                subject, [&](const TMatch& m) { return m.Result(replacement); }, count);
        });
        Try([&] { (void)regex.Split(subject, count, position % span + 1); });
        (void)TRegEx::Escape(pattern, (bits & 0x80) != 0);
    } catch (const Exception&) {
        // A pattern that does not compile.
    }
    return 0;
}
