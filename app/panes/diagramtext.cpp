// The diagram's labels; declared in explaintext.h. Short words for boxes
// and badges, from the same node fields and in the same translation context
// ("Explain") as the explanation.
#include <QCoreApplication>

#include "explaintext.h"
#include "explainwords.h"

namespace matchwright::app {

using namespace engine;
using namespace words;
using QCA = QCoreApplication;

// Turns the bounds into words, then adds the greed. A negative Max means no upper bound, so 3 and
// -1 read "3 or more", while 2 and 5 read "2 to 5 times".
QString RepeatLabel(const TPatternNode& ANode) {
    QString text;
    // The unbounded case is tested first, and equal bounds before the optional case, so 0 and 0
    // read "exactly 0 times" and 0 and 1 read "optional".
    if (ANode.Max < 0)
        text = QCA::translate("Explain", "%1 or more").arg(ANode.Min);
    else if (ANode.Min == ANode.Max)
        text = ANode.Min == 1 ? QCA::translate("Explain", "once")
                              : QCA::translate("Explain", "exactly %n times", nullptr, ANode.Min);
    else if (ANode.Min == 0 && ANode.Max == 1)
        text = QCA::translate("Explain", "optional");
    else
        text = QCA::translate("Explain", "%1 to %2 times").arg(ANode.Min).arg(ANode.Max);
    // The finished phrase goes into a second translated one, so a translation can place the
    // qualifier where its grammar wants it: "2 to 5 times, lazy". Other greed values add nothing.
    if (ANode.Greed == pgLazy) text = QCA::translate("Explain", "%1, lazy").arg(text);
    if (ANode.Greed == pgPossessive) text = QCA::translate("Explain", "%1, possessive").arg(text);
    return text;
}

// Picks the label from the node's kind, then from Detail, Negated or Options where one kind covers
// several constructs. It labels the node alone and does not descend into its children.
QString DiagramLabel(const TPatternTree& ATree, int AIndex) {
    const TPatternNode& node = At(ATree, AIndex);
    switch (node.Kind) {
        case pnkLiteral: return Quoted(node.Text);
        case pnkAnyChar:
            // The label follows the options stored on this node, so the same dot can read
            // differently in two parts of one pattern.
            return node.Options.Contains(roSingleLine)
                       ? QCA::translate("Explain", "any character")
                       : QCA::translate("Explain", "any but line break");
        case pnkClass: return Q(node.Text);
        case pnkShorthand: {
            switch (node.Detail) {
                case pdWord:
                    return node.Negated ? QCA::translate("Explain", "non-word char")
                                        : QCA::translate("Explain", "word char");
                case pdDigit:
                    return node.Negated ? QCA::translate("Explain", "non-digit")
                                        : QCA::translate("Explain", "digit");
                case pdSpace:
                    return node.Negated ? QCA::translate("Explain", "non-space")
                                        : QCA::translate("Explain", "whitespace");
                case pdLineBreak: return QCA::translate("Explain", "line break");
                case pdGrapheme: return QCA::translate("Explain", "grapheme");
                // A shorthand with no words of its own here is shown as it is written in the
                // pattern.
                default: return Q(node.Text);
            }
        }
        case pnkAnchor: {
            // Multi-line mode changes the wording of the line start and line end anchors alone;
            // the remaining anchors ignore it.
            const bool multi = node.Options.Contains(roMultiLine);
            switch (node.Detail) {
                case pdLineStart:
                    return multi ? QCA::translate("Explain", "line start")
                                 : QCA::translate("Explain", "start");
                case pdLineEnd:
                    return multi ? QCA::translate("Explain", "line end")
                                 : QCA::translate("Explain", "end");
                case pdTextStart: return QCA::translate("Explain", "text start");
                case pdTextEndOrLineBreak:
                    // The escape is passed in as an argument, which keeps the backslash out of the
                    // strings to be translated; the \K label does the same.
                    return QCA::translate("Explain", "end (%1)").arg(QStringLiteral("\\Z"));
                case pdTextEnd: return QCA::translate("Explain", "text end");
                // Any other anchor detail lands here, so a newly added one needs its own case or
                // it will be mislabelled.
                default: return QCA::translate("Explain", "previous match end");
            }
        }
        case pnkWordBoundary:
            return node.Negated ? QCA::translate("Explain", "no word boundary")
                                : QCA::translate("Explain", "word boundary");
        case pnkBackReference: return QCA::translate("Explain", "same as %1").arg(GroupRef(node));
        case pnkGroup: return GroupRef(node);
        case pnkNonCapturing: {
            // Compares the options around the group with those inside it. A group that changes
            // some is labelled with the change, and one that changes none reads just "group".
            const QString changes = OptionChanges(ParentOptions(ATree, node), node.Options);
            return changes.isEmpty() ? QCA::translate("Explain", "group") : changes;
        }
        case pnkBranchReset: return QCA::translate("Explain", "branch reset");
        case pnkInlineOptions: {
            // The same comparison as for a non-capturing group, with "options" as the fallback,
            // for instance when the pattern sets an option already in force.
            const QString changes = OptionChanges(ParentOptions(ATree, node), node.Options);
            return changes.isEmpty() ? QCA::translate("Explain", "options") : changes;
        }
        case pnkAtomic: return QCA::translate("Explain", "atomic");
        case pnkLookAhead:
            return node.Negated ? QCA::translate("Explain", "not followed by")
                                : QCA::translate("Explain", "followed by");
        case pnkLookBehind:
            return node.Negated ? QCA::translate("Explain", "not preceded by")
                                : QCA::translate("Explain", "preceded by");
        case pnkKeep:
            return QCA::translate("Explain", "match starts here (%1)").arg(QStringLiteral("\\K"));
        case pnkSubroutineCall:
            // Index 0 means the whole pattern only when there is no name as well; a call by name
            // may carry index 0 and must still be labelled with its group.
            return node.GroupIndex == 0 && node.GroupName.empty()
                       ? QCA::translate("Explain", "whole pattern again")
                       : QCA::translate("Explain", "call %1").arg(GroupRef(node));
        case pnkConditional: return QCA::translate("Explain", "if / then / else");
        case pnkCondition:
            // The recursion test has a fixed label; other conditions are worded as a question
            // about the group they refer to.
            return node.Detail == pdInRecursion
                       ? QCA::translate("Explain", "in recursion?")
                       : QCA::translate("Explain", "%1 matched?").arg(GroupRef(node));
        case pnkDefine: return QCA::translate("Explain", "definitions");
        case pnkVerb:
            // VerbName must end in its closing bracket: for a verb with an argument that last
            // character is cut off, then a colon, the argument and a new bracket are added.
            // "(*SKIP)" with argument A is built from "(*SKIP", ":", the quoted A and ")".
            return node.Text.empty() ? VerbName(node.Detail)
                                     : VerbName(node.Detail).chopped(1) + QLatin1Char(':') +
                                           Q(node.Text) + QLatin1Char(')');
        // For a callout, Min holds its number, not a repeat's lower bound.
        case pnkCallout: return QCA::translate("Explain", "callout %1").arg(node.Min);
        // Remaining kinds give an empty string, so a new node kind has no label until it gets a
        // case above.
        default: return {};
    }
}
}  // namespace matchwright::app
