// The syntax tree that the explanation and the diagram show, built once per
// pattern and option set: both panes ask for it after every live search, and
// the second asks for what the first just built.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "enginemessages.h"
#include "patterntree.h"

namespace matchwright::app {

struct TExplainTree {
    std::u16string Pattern;
    engine::TREOptions Options;
    engine::TPatternTree Tree;  // empty when the pattern does not compile
    TEngineMessage Error;       // the engine's message, empty when it compiles
};

// The tree of APattern under AOptions: the last one built when it is for the
// same pattern and options (the window's thread only). Never raises: a bad
// pattern's message lands in Error.
std::shared_ptr<const TExplainTree> ExplainTreeFor(const std::u16string& APattern,
                                                   engine::TREOptions AOptions);

// The index of the node whose span is exactly [AStart, AStart + ALength) (the
// outermost of several); else the node a caret at the selection's end
// stands in; -1 for none.
int NodeForSelection(const engine::TPatternTree& ATree, int AStart, int ALength);

}  // namespace matchwright::app
