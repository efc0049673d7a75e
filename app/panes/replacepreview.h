// The replace preview's computation, as a plain function of its inputs run
// on the Replace pane's worker: the whole text after Replace with a template,
// and where each replacement landed in it.
//
// The engine's Replace answers only the finished text, so the preview walks
// the matches itself the way Replace does (escapes decoded once, empty
// matches skipped, each non-empty match replaced by Substitute of the decoded
// template) and records the span of each substituted text. The codegen and
// window tests hold it to the engine's Replace.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "enginemessages.h"
#include "livesearch.h"

namespace matchwright::app {

// The preview stops here and says so: a text of tens of megabytes replaced
// whole would not fit a text view, and neither would a million highlights.
inline constexpr std::size_t kReplaceOutputCap = std::size_t{2} << 20;  // code units (4 MB)
inline constexpr int kReplaceCountCap = 100000;

struct TReplaceRequest {
    std::u16string Pattern;
    engine::TREOptions Options;
    facade::TSharedText Text;  // never null
    std::u16string Template;
};

// A reference in a template that the engine accepts but that writes
// nothing, since the pattern has no such group: most likely a slip, which
// the pane points out while the preview shows what the engine does.
struct TTemplateWarning {
    enum class TKind {
        NoGroupNumber,   // $9 with fewer groups
        NoGroupName,     // ${nope}
        NumberInBraces,  // ${2}: braces take a name; $2 is group 2
        Unclosed         // ${2 ... to the end: all of it read as one name
    };
    TKind Kind = TKind::NoGroupNumber;
    int Index = 0;             // the reference's $ in the template as typed
    std::u16string Reference;  // as written after escapes are decoded: "$9", "${nope}"
    std::u16string Group;      // the number or name it asks for
};

// The references of ADecoded (ATemplate with its escapes decoded) to groups
// that ARegExp, compiled, does not have, in order; indexes into ATemplate.
std::vector<TTemplateWarning> TemplateWarnings(const std::u16string& ATemplate,
                                               const std::u16string& ADecoded,
                                               const engine::TVelRegExp& ARegExp);

struct TReplaceResult {
    enum class TOutcome { Done, CompileError, TemplateError, RuntimeError, Stopped };
    TOutcome Outcome = TOutcome::Done;
    // The text after Replace, cut at kReplaceOutputCap; what was made before
    // an error or a stop.
    std::u16string Output;
    // Where each replacement landed in Output, 0-based, in order; an empty
    // replacement has Length 0.
    std::vector<TSpan> Spans;
    bool Capped = false;   // stopped at kReplaceOutputCap or kReplaceCountCap
    TEngineMessage Error;  // what went wrong, for every outcome but Done and Stopped
    std::vector<TTemplateWarning> Warnings;
    // CompileError: the offending character of the pattern; TemplateError:
    // that of the template, as typed (before escapes are decoded); -1 when
    // unknown.
    int ErrorIndex = -1;
    double Milliseconds = 0;
};

// Never raises: errors, a stop and the caps become the outcome.
std::shared_ptr<const TReplaceResult> RunReplacePreview(const TReplaceRequest& ARequest,
                                                        const std::atomic<bool>& ACancel);

// The index in ATemplate of the character the escape decoder's message
// AMessage points at (its " <-- " follows the template up to that
// character); -1 when the message does not show the template.
int DecodeErrorIndex(const std::u16string& ATemplate, const std::u16string& AMessage);

// The index in ATemplate (as typed) of the unit that decodes to unit
// ADecoded of the decoded template: where a $ form found wrong in the
// decoded template was written.
int TypedIndexOfDecoded(const std::u16string& ATemplate, int ADecoded);

}  // namespace matchwright::app
