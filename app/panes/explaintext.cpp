// The wording of the explanation; declared in explaintext.h (the diagram's
// labels are in diagramtext.cpp, the words both share in explainwords.cpp).
// Words are built from the node's fields only: the engine's tree already
// knows what each construct is. Every text goes through the
// translation context "Explain" as a whole phrase with its arguments (%1),
// so that a language with another word order can place them; the pattern's
// own syntax ((*PRUNE), \K) and quoted pattern text stay as they are.
#include "explaintext.h"

#include <QCoreApplication>
#include <QStringList>

#include "explainwords.h"

namespace matchwright::app {

namespace {

using namespace engine;
using QCA = QCoreApplication;
using namespace words;

// Singular and plural nouns of a shorthand.
struct TNoun {
    QString One;
    QString Many;
};

// Gives both forms at once, because Countable uses One where the shorthand stands alone and Many
// where a repeat counts it.
TNoun ShorthandNoun(const TPatternNode& ANode) {
    const bool no = ANode.Negated;
    // The names arrive as variables, which the translation tools cannot collect from the translate
    // calls; that is why each caller marks its literals with QT_TRANSLATE_NOOP.
    auto n = [&](const char* AOne, const char* AMany) {
        const QString one = QCA::translate("Explain", AOne);
        const QString many = QCA::translate("Explain", AMany);
        if (!no) return TNoun{one, many};
        // Negation wraps the finished noun: "a digit" becomes "a character that is not a digit",
        // and "digits" becomes "characters that are not digits".
        return TNoun{QCA::translate("Explain", "a character that is not %1").arg(one),
                     QCA::translate("Explain", "characters that are not %1").arg(many)};
    };
    switch (ANode.Detail) {
        case pdWord:
            return n(QT_TRANSLATE_NOOP("Explain", "a word character"),
                     QT_TRANSLATE_NOOP("Explain", "word characters"));
        case pdDigit:
            return n(QT_TRANSLATE_NOOP("Explain", "a digit"),
                     QT_TRANSLATE_NOOP("Explain", "digits"));
        case pdSpace:
            return n(QT_TRANSLATE_NOOP("Explain", "a whitespace character"),
                     QT_TRANSLATE_NOOP("Explain", "whitespace characters"));
        case pdHorizontalSpace:
            return n(QT_TRANSLATE_NOOP("Explain", "a horizontal space"),
                     QT_TRANSLATE_NOOP("Explain", "horizontal spaces"));
        case pdVerticalSpace:
            return n(QT_TRANSLATE_NOOP("Explain", "a vertical space"),
                     QT_TRANSLATE_NOOP("Explain", "vertical spaces"));
        case pdLineBreak:
            return n(QT_TRANSLATE_NOOP("Explain", "a line break"),
                     QT_TRANSLATE_NOOP("Explain", "line breaks"));
        case pdGrapheme:
            return n(
                QT_TRANSLATE_NOOP("Explain", "a grapheme (a character with its combining marks)"),
                QT_TRANSLATE_NOOP("Explain", "graphemes"));
        // Negation has phrases of its own here, since the class name has to stand inside the
        // sentence and the wrapping done by n would not fit.
        case pdPosixClass:
            return no ? TNoun{QCA::translate("Explain", "a character not in the POSIX class %1")
                                  .arg(Q(ANode.Text)),
                              QCA::translate("Explain", "characters not in %1").arg(Q(ANode.Text))}
                      : TNoun{QCA::translate("Explain", "a character in the POSIX class %1")
                                  .arg(Q(ANode.Text)),
                              QCA::translate("Explain", "characters in %1").arg(Q(ANode.Text))};
        // Any Detail without a case above is worded as a property, with the node's text as its
        // name; a new shorthand needs its case before this one.
        default:
            return TNoun{
                QCA::translate("Explain", "a character with the property %1").arg(Q(ANode.Text)),
                QCA::translate("Explain", "characters with the property %1").arg(Q(ANode.Text))};
    }
}

// A leaf that consumes one thing, described for itself (AOne) and as the
// object of a count (AObject: "of 'ab'", "digits", "of [a-z]", which the
// count phrases of CountPhrase take as their %1); false for every other
// node.
bool Countable(const TPatternNode& ANode, QString& AOne, QString& AObject) {
    // On false both strings are left untouched, so callers pass in empty ones and may read them as
    // "nothing to say". A kind added here is also taken up by repeats, one-line groups and
    // alternations, and bypasses the switch in ExplainNode.
    switch (ANode.Kind) {
        case pnkLiteral:
            // Only the standalone wording depends on the length: 'a' is "the character", 'ab' is
            // "the literal text". Under a count both read alike, as in "one or more of 'ab'".
            AOne = ANode.Text.size() == 1
                       ? QCA::translate("Explain", "the character %1").arg(Quoted(ANode.Text))
                       : QCA::translate("Explain", "the literal text %1").arg(Quoted(ANode.Text));
            AObject = QCA::translate("Explain", "of %1").arg(Quoted(ANode.Text));
            return true;
        case pnkAnyChar:
            // The node's own Options decide, not those of the whole pattern, so two dots in one
            // pattern can be worded differently when an option changes between them.
            AOne = ANode.Options.Contains(roSingleLine)
                       ? QCA::translate("Explain", "any character")
                       : QCA::translate("Explain", "any character except line breaks");
            AObject = ANode.Options.Contains(roSingleLine)
                          ? QCA::translate("Explain", "characters of any kind")
                          : QCA::translate("Explain", "characters other than line breaks");
            return true;
        case pnkClass:
            AOne = (ANode.Negated ? QCA::translate("Explain", "a character not in %1")
                                  : QCA::translate("Explain", "a character in %1"))
                       .arg(Q(ANode.Text));
            AObject = QCA::translate("Explain", "of %1").arg(Q(ANode.Text));
            return true;
        case pnkShorthand: {
            const TNoun noun = ShorthandNoun(ANode);
            AOne = noun.One;
            AObject = noun.Many;
            return true;
        }
        case pnkBackReference:
            AOne = QCA::translate("Explain", "back-reference to %1").arg(GroupRef(ANode));
            AObject = QCA::translate("Explain", "of the text %1 took").arg(GroupRef(ANode));
            return true;
        default: return false;
    }
}

// "exactly 4 digits", "one or more of [a-z]": how often ANode takes
// AObject; without an object (a group, say) how often it takes what
// follows ("exactly 2 times:").
QString CountPhrase(const TPatternNode& ANode, const QString& AObject) {
    // Each branch below has two phrases: one with a place for the object, and one that ends the
    // line so that the child's own row reads as its continuation.
    const bool object = !AObject.isEmpty();
    QString text;
    // A negative Max means no upper limit. Min 0 and Min 1 have words of their own; Min 3 with the
    // object "digits" gives "3 or more digits".
    if (ANode.Max < 0) {
        if (ANode.Min == 0)
            text = object ? QCA::translate("Explain", "zero or more %1")
                          : QCA::translate("Explain", "zero or more times:");
        else if (ANode.Min == 1)
            text = object ? QCA::translate("Explain", "one or more %1")
                          : QCA::translate("Explain", "one or more times:");
        else
            text = object ? QCA::translate("Explain", "%n or more %1", nullptr, ANode.Min)
                          : QCA::translate("Explain", "%n or more times:", nullptr, ANode.Min);
    } else if (ANode.Min == ANode.Max) {
        // translate puts Min in for %n and leaves %1 for the object, which the last line fills in:
        // Min 4 and "digits" give "exactly 4 digits". Without an object, a count of one needs its
        // own phrase, as "times" would be wrong.
        text = object ? QCA::translate("Explain", "exactly %n %1", nullptr, ANode.Min)
               : ANode.Min == 1
                   ? QCA::translate("Explain", "exactly 1 time of")
                   : QCA::translate("Explain", "exactly %n times:", nullptr, ANode.Min);
    } else {
        // All places are filled here, so this branch returns early; the arg at the end would find
        // no marker left. The object goes in last, so that a percent sign in quoted pattern text
        // is not taken for a place still to fill. Min 2, Max 5 and "digits" give "between 2 and 5
        // digits".
        text = object ? QCA::translate("Explain", "between %1 and %2 %3")
                            .arg(ANode.Min)
                            .arg(ANode.Max)
                            .arg(AObject)
                      : QCA::translate("Explain", "between %1 and %2 times:")
                            .arg(ANode.Min)
                            .arg(ANode.Max);
        return text;
    }
    // The phrases without an object hold no %1, and QString::arg warns when it finds no marker.
    return object ? text.arg(AObject) : text;
}

QString ExplainRepeat(const TPatternTree& ATree, const TPatternNode& ANode) {
    QString one;
    QString object;
    // The test for children must come first, as it guards Children[0]. If the child is not
    // countable, as with a group, the phrase speaks of what follows, and the child is explained on
    // its own row.
    const bool countable =
        !ANode.Children.empty() && Countable(At(ATree, ANode.Children[0]), one, object);
    QString text;
    // Taken before CountPhrase, which would word the same limits as "between 0 and 1".
    if (ANode.Min == 0 && ANode.Max == 1)
        text = countable ? QCA::translate("Explain", "optional: %1").arg(one)
                         : QCA::translate("Explain", "optional: what follows, once or not at all");
    else
        text = CountPhrase(ANode, countable ? object : QString());
    // The manner is wrapped around the finished count: "one or more digits" becomes "lazy: one or
    // more digits, as few as possible". Greedy repeats come out of the default unchanged, so a
    // line without a remark means greedy.
    switch (ANode.Greed) {
        case pgLazy: return QCA::translate("Explain", "lazy: %1, as few as possible").arg(text);
        case pgPossessive:
            return QCA::translate("Explain", "possessive: %1, never gives back").arg(text);
        default: return text;
    }
}

// The explanation of the only child when it fits on its parent's line.
QString SimpleChild(const TPatternTree& ATree, const TPatternNode& ANode) {
    // An empty result tells WithChild that the child does not fit; with several children, or none,
    // there is no single text to borrow.
    if (ANode.Children.size() != 1) return {};
    const TPatternNode& child = At(ATree, ANode.Children[0]);
    QString one;
    QString object;
    // A repeat has a child and would fail the test below, yet over a countable leaf it is still
    // one short phrase, such as "exactly 4 digits". A repeat over a group falls through and gives
    // nothing.
    if (child.Kind == pnkRepeat && child.Children.size() == 1 &&
        Countable(At(ATree, child.Children[0]), one, object))
        return ExplainRepeat(ATree, child);
    // ExplainNode calls back into here through WithChild, but the child has no children, so the
    // recursion stops after one step. An empty child is left out, so that a group around nothing
    // shows just its head.
    if (child.Children.empty() && child.Kind != pnkEmpty)
        return ExplainNode(ATree, ANode.Children[0]);
    return {};
}

// AHead, then the only child's explanation when it is short, else
// AOtherwise, as "%1: %2"; a head that reads on into the child gives its
// own phrase AReadOn with the child as %1 instead ("followed by %1").
QString WithChild(const QString& AHead, const TPatternTree& ATree, const TPatternNode& ANode,
                  const QString& AOtherwise = QString(), const QString& AReadOn = QString()) {
    // The child's own words win over AOtherwise, and the head stands alone when both are empty.
    // The head "capturing group 1" over a repeat of digits gives "capturing group 1: exactly 4
    // digits".
    QString child = SimpleChild(ATree, ANode);
    if (child.isEmpty()) child = AOtherwise;
    if (child.isEmpty()) return AHead;
    // Both strings go into one arg call, which fills the places in a single pass; chained calls
    // could mistake a %2 within a quoted group name for a place.
    return AReadOn.isEmpty() ? QCA::translate("Explain", "%1: %2").arg(AHead, child)
                             : AReadOn.arg(child);
}

QString ExplainAnchor(const TPatternNode& ANode) {
    // Matters to the line anchors alone; the other anchors read the same with or without the
    // option.
    const bool multi = ANode.Options.Contains(roMultiLine);
    switch (ANode.Detail) {
        case pdLineStart:
            return multi ? QCA::translate("Explain", "start of a line")
                         : QCA::translate("Explain", "start of the text");
        case pdLineEnd:
            return multi ? QCA::translate("Explain", "end of a line")
                         : QCA::translate("Explain",
                                          "end of the text (or before a line break that ends it)");
        case pdTextStart: return QCA::translate("Explain", "start of the text");
        case pdTextEndOrLineBreak:
            return QCA::translate("Explain", "end of the text (or before line breaks that end it)");
        case pdTextEnd: return QCA::translate("Explain", "the very end of the text");
        // Reached by every anchor detail not named above, so a new one would be worded as the end
        // of the previous match until it has a case.
        default: return QCA::translate("Explain", "where the previous match ended");
    }
}

QString ExplainVerb(const TPatternNode& ANode) {
    // Just the skip and mark cases use the name; the other verbs are worded without it even when
    // the node has a text.
    const QString name = ANode.Text.empty() ? QString() : Quoted(ANode.Text);
    switch (ANode.Detail) {
        case pdPrune:
            return QCA::translate("Explain", "%1: on backtracking here, fail this start")
                .arg(VerbName(ANode.Detail));
        case pdSkip:
            return name.isEmpty()
                       ? QCA::translate("Explain",
                                        "%1: on backtracking here, go on searching from here")
                             .arg(VerbName(ANode.Detail))
                       : QCA::translate("Explain",
                                        "%1: on backtracking here, go on searching from here "
                                        "(or from mark %2)")
                             .arg(VerbName(ANode.Detail), name);
        // The mark is the one verb worded without VerbName, because its phrase already begins with
        // the word.
        case pdMark:
            return name.isEmpty()
                       ? QCA::translate("Explain", "mark: names this point")
                       : QCA::translate("Explain", "mark %1: names this point").arg(name);
        case pdThen:
            return QCA::translate("Explain", "%1: on backtracking here, try the next alternative")
                .arg(VerbName(ANode.Detail));
        case pdCommit:
            return QCA::translate("Explain", "%1: on backtracking here, fail the whole search")
                .arg(VerbName(ANode.Detail));
        case pdAccept:
            return QCA::translate("Explain", "%1: end the match here successfully")
                .arg(VerbName(ANode.Detail));
        // A verb detail without its own case is described as one that fails.
        default:
            return QCA::translate("Explain", "%1: never matches, forces backtracking")
                .arg(VerbName(ANode.Detail));
    }
}

// Lists the alternatives if each is a countable leaf or empty and there are at most four: a
// literal 'a', a digit and an empty one give "either the character 'a' or a digit or nothing". A
// single alternative that does not fit turns the whole line into a count, so a partial list is not
// shown.
QString ExplainAlternation(const TPatternTree& ATree, const TPatternNode& ANode) {
    const int count = static_cast<int>(ANode.Children.size());
    QStringList parts;
    for (int child : ANode.Children) {
        QString one;
        QString object;
        const TPatternNode& c = At(ATree, child);
        // Must be tested before Countable, which refuses an empty node and would send the whole
        // line to the count.
        if (c.Kind == pnkEmpty)
            one = QCA::translate("Explain", "nothing");
        else if (!Countable(c, one, object))
            return QCA::translate("Explain", "either of %n alternatives", nullptr, count);
        parts << one;
    }
    // Five or more would make the row too long to read; the alternatives still have rows of their
    // own below it.
    if (parts.size() > 4)
        return QCA::translate("Explain", "either of %n alternatives", nullptr, count);
    return QCA::translate("Explain", "either %1")
        .arg(parts.join(QCA::translate("Explain", " or ")));
}
}  // namespace

QString OptionsText(TREOptions AOptions) {
    const QStringList parts = OptionNames(AOptions);
    return parts.isEmpty() ? QCA::translate("Explain", "none") : parts.join(ListSeparator());
}

QString ExplainNode(const TPatternTree& ATree, int AIndex) {
    const TPatternNode& node = At(ATree, AIndex);
    // The difference between the options around the node and its own; the non-capturing group and
    // the inline options use it.
    const QString changes = OptionChanges(ParentOptions(ATree, node), node.Options);
    QString one;
    QString object;
    // Answers for literals, any-character, classes, shorthands and back-references, which
    // therefore have no case in the switch below.
    if (Countable(node, one, object)) return one;
    switch (node.Kind) {
        case pnkEmpty: return QCA::translate("Explain", "nothing (an empty alternative)");
        // The colon leads on to the rows of the children, which carry the content.
        case pnkSequence: return QCA::translate("Explain", "in sequence:");
        case pnkAlternation: return ExplainAlternation(ATree, node);
        case pnkAnchor: return ExplainAnchor(node);
        case pnkWordBoundary:
            return node.Negated ? QCA::translate("Explain", "not a word boundary")
                                : QCA::translate("Explain", "word boundary");
        // The number is shown even for a named group, since both can be used to refer to it:
        // "capturing group 1 'year'".
        case pnkGroup:
            return WithChild(
                node.GroupName.empty()
                    ? QCA::translate("Explain", "capturing group %1").arg(node.GroupIndex)
                    : QCA::translate("Explain", "capturing group %1 %2")
                          .arg(node.GroupIndex)
                          .arg(Quoted(node.GroupName)),
                ATree, node);
        case pnkNonCapturing:
            return WithChild(
                changes.isEmpty()
                    ? QCA::translate("Explain", "group (not capturing)")
                    : QCA::translate("Explain", "group (not capturing), %1").arg(changes),
                ATree, node);
        case pnkBranchReset:
            return QCA::translate("Explain",
                                  "branch reset: each alternative numbers its groups alike");
        // An inline option that sets what is already in force makes no difference to the parent's
        // options, and the line says so instead of ending at the colon.
        case pnkInlineOptions:
            return QCA::translate("Explain", "from here on: %1")
                .arg(changes.isEmpty() ? QCA::translate("Explain", "options unchanged") : changes);
        case pnkAtomic:
            return WithChild(
                QCA::translate("Explain", "atomic group (once matched, never gives back)"), ATree,
                node);
        // The ellipsis stands in for a child too long for this line, so that the phrase does not
        // break off after "by". A short child completes it: "look-ahead: not followed by a
        // whitespace character".
        case pnkLookAhead:
            return WithChild(node.Negated ? QCA::translate("Explain", "look-ahead: not followed by")
                                          : QCA::translate("Explain", "look-ahead: followed by"),
                             ATree, node, QStringLiteral("\u2026"),
                             node.Negated
                                 ? QCA::translate("Explain", "look-ahead: not followed by %1")
                                 : QCA::translate("Explain", "look-ahead: followed by %1"));
        case pnkLookBehind:
            return WithChild(
                node.Negated ? QCA::translate("Explain", "look-behind: not preceded by")
                             : QCA::translate("Explain", "look-behind: preceded by"),
                ATree, node, QStringLiteral("\u2026"),
                node.Negated ? QCA::translate("Explain", "look-behind: not preceded by %1")
                             : QCA::translate("Explain", "look-behind: preceded by %1"));
        case pnkRepeat: return ExplainRepeat(ATree, node);
        case pnkKeep:
            return QCA::translate("Explain", "%1: the match starts here; what follows:")
                .arg(QStringLiteral("\\K"));
        case pnkSubroutineCall:
            // Index 0 means the whole pattern only when there is no name as well; a call by name
            // may carry index 0 and must still name its group. The recursion condition below
            // follows the same rule.
            return node.GroupIndex == 0 && node.GroupName.empty()
                       ? QCA::translate("Explain", "recursion: the whole pattern again")
                       : QCA::translate("Explain", "call %1 as a subroutine").arg(GroupRef(node));
        case pnkConditional:
            // The condition counts as a child itself, so a second branch exists from three
            // children on.
            return node.Children.size() > 2
                       ? QCA::translate("Explain",
                                        "if the condition holds, the first branch, else the second")
                       : QCA::translate("Explain",
                                        "if the condition holds, the branch; else nothing");
        case pnkCondition:
            if (node.Detail == pdInRecursion)
                return node.GroupIndex == 0 && node.GroupName.empty()
                           ? QCA::translate("Explain", "condition: inside a recursion")
                           : QCA::translate("Explain", "condition: inside a call of %1")
                                 .arg(GroupRef(node));
            return QCA::translate("Explain", "condition: %1 has matched").arg(GroupRef(node));
        case pnkDefine:
            return QCA::translate("Explain",
                                  "definitions only: groups to call, never matched here");
        case pnkVerb: return ExplainVerb(node);
        // A callout has no repeat count; its Min field carries the callout's number.
        case pnkCallout: return QCA::translate("Explain", "callout %1").arg(node.Min);
        // A node kind without a case gets an empty line in the tree, so a new kind needs its
        // wording here.
        default: return {};
    }
}
}  // namespace matchwright::app
