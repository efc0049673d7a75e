// The known reasons why another engine answers a pattern differently from
// this one, kept in ONE table (comparecauses.cpp), and the test that names
// the likely ones for a difference the Compare pane found. A cause is
// "likely" when the pattern and the text have the features it needs (the
// pattern uses \w and the text has letters outside ASCII, ...): the test is
// cheap and honest, not a proof.
#pragma once

#include <string>
#include <vector>

#include "compareengines.h"

namespace matchwright::app {

struct TCauseInput {
    const std::u16string& Pattern;
    engine::TREOptions Options;
    const std::u16string& Text;
    const TComparison& Comparison;
    TPeerEngine Engine;  // the engine that differs from this one
};

struct TCompareCause {
    const char* Id;           // stable, for tests and the session
    const char* Title;        // English; translated in TComparePane's context
    const char* Explanation;  // the same
    // The peer engines the cause applies to, a bit per TPeerEngine.
    unsigned Engines;
    // The pattern, options and text have what the cause needs.
    bool (*Holds)(const TCauseInput& AInput);
};

// Every known cause, in the order the pane names them.
const std::vector<TCompareCause>& CompareCauses();

// The causes that likely explain why AInput.Engine differs from this engine.
std::vector<const TCompareCause*> LikelyCauses(const TCauseInput& AInput);

}  // namespace matchwright::app
