// The wording of the pattern explained: one line of plain English for each
// node of the engine's syntax tree (patterntree.h), and the names of the
// options in force. The explanation pane and the diagram both take their
// words from here, so they never describe a construct differently.
#pragma once

#include <QString>

#include "patterntree.h"

namespace matchwright::app {

// What node AIndex of ATree does, e.g. "capturing group 1 'year': exactly 4
// digits", "look-ahead: not followed by a whitespace character",
// "possessive: one or more of [a-z], never gives back". A group or inline
// option that changes the options in force names the change.
QString ExplainNode(const engine::TPatternTree& ATree, int AIndex);

// The short label of a node in the diagram: the text of a leaf box ("digit",
// "'abc'", "[a-z]"), the title of a group box ("group 1 'year'",
// "not followed by"); empty for sequences and alternations.
QString DiagramLabel(const engine::TPatternTree& ATree, int AIndex);

// How often a repeat node takes its child and how: "1 or more", "0 to 3
// times", "exactly 4 times", "optional", with ", lazy" or ", possessive".
QString RepeatLabel(const engine::TPatternNode& ANode);

// The options of AOptions in words ("case-insensitive, multi-line ...");
// "none" when none is set.
QString OptionsText(engine::TREOptions AOptions);

}  // namespace matchwright::app
