// The words the explanation (explaintext.cpp) and the diagram's labels
// (diagramtext.cpp) share: quoting, group references, option changes and
// verb names, each in the interface's language. Internal to those two files.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "patterntree.h"

namespace matchwright::app::words {

QString Q(const std::u16string& AText);
// 'text', as the pattern wrote it.
QString Quoted(const std::u16string& AText);
// The separator between the parts of a list of options.
QString ListSeparator();
const engine::TPatternNode& At(const engine::TPatternTree& ATree, int AIndex);
// "group 1 'year'", "group 2", "group 'name'".
QString GroupRef(const engine::TPatternNode& ANode);
// What changes from AOuter to AInner, e.g. "case-insensitive"; empty when
// nothing does.
QString OptionChanges(engine::TREOptions AOuter, engine::TREOptions AInner);
// The options in force around ANode.
engine::TREOptions ParentOptions(const engine::TPatternTree& ATree,
                                 const engine::TPatternNode& ANode);
// The names of the options set in AOptions, in order.
QStringList OptionNames(engine::TREOptions AOptions);
// "(*PRUNE)", "(*SKIP)", ...: a verb as the pattern writes it.
QString VerbName(engine::TPatternDetail ADetail);

}  // namespace matchwright::app::words
