// Where a pattern left a bracket open: for the engine's errors of an
// unclosed group, class or brace, the index of the bracket that was opened
// and never closed, so that the window can mark it beside the engine's own
// error position (which lies where the engine noticed, at the end).
#pragma once

#include <string>

#include "velregexpbase.h"

namespace matchwright::app {

// The 0-based index of the bracket APattern left open, when the error with
// catalogue number AMessageId is one of an unclosed bracket; -1 otherwise or
// when none can be found. AOptions are the pattern's options (blanks and
// comments under IgnorePatternSpace).
int OpenBracketIndex(const std::u16string& APattern, engine::TREOptions AOptions, int AMessageId);

}  // namespace matchwright::app
