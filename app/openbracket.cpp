// The bracket a pattern left open; declared in openbracket.h.
#include "openbracket.h"

#include "patterntokens.h"
#include "velregexpconst.h"

namespace matchwright::app {

using namespace engine;

int OpenBracketIndex(const std::u16string& APattern, TREOptions AOptions, int AMessageId) {
    const bool paren = AMessageId == sUnmatchedParen.Id;
    const bool square = AMessageId == sUnmatchedBracket.Id || AMessageId == sMissingRightBracket.Id;
    const bool brace = AMessageId == sUnmatchedBrace.Id || AMessageId == sMissingRightBrace.Id;
    if (!paren && !square && !brace) return -1;
    // The engine's own tokens know escapes, classes and quoted text: the
    // open bracket is the last one without a partner. Where the tokenizer
    // gave up, its error span begins at the bracket or runs over it.
    int found = -1;
    for (const TPatternSpan& span : PatternTokens(APattern, AOptions)) {
        const char16_t first = APattern[static_cast<std::size_t>(span.Start)];
        if (paren && span.Kind == pskGroupOpen && span.Partner < 0) found = span.Start;
        if (square && span.Kind == pskClassOpen && span.Partner < 0) found = span.Start;
        if (span.Kind == pskError) {
            const char16_t wanted = paren ? u'(' : square ? u'[' : u'{';
            if (first == wanted) return span.Start;
            // An escape such as \x{41 or \p{L: its brace.
            if (brace) {
                const std::size_t at = APattern.find(u'{', static_cast<std::size_t>(span.Start));
                if (at != std::u16string::npos) return static_cast<int>(at);
            }
        }
    }
    return found;
}

}  // namespace matchwright::app
