// The wording of the explanation and of the diagram's labels; declared in
// explaintext.h. Words are built from the node's fields only: the engine's
// tree already knows what each construct is.
#include "explaintext.h"

#include <QStringList>

namespace matchwright::app {

namespace {

using namespace engine;

QString Q(const std::u16string& AText) {
    return QString::fromStdU16String(AText);
}

QString Quoted(const std::u16string& AText) {
    return QLatin1Char('\'') + Q(AText) + QLatin1Char('\'');
}

const TPatternNode& At(const TPatternTree& ATree, int AIndex) {
    return ATree.Nodes[static_cast<std::size_t>(AIndex)];
}

// " 'name'" for a named group, reference or call.
QString NameSuffix(const TPatternNode& ANode) {
    return ANode.GroupName.empty() ? QString() : QStringLiteral(" ") + Quoted(ANode.GroupName);
}

QString GroupRef(const TPatternNode& ANode) {
    if (ANode.GroupIndex <= 0 && !ANode.GroupName.empty())
        return QStringLiteral("group ") + Quoted(ANode.GroupName);
    return QStringLiteral("group %1").arg(ANode.GroupIndex) + NameSuffix(ANode);
}

// One option set or cleared, in words.
struct TOptionWords {
    TREOption Option;
    const char* On;
    const char* Off;
};
// clang-format off
constexpr TOptionWords kOptionWords[] = {
    {roIgnoreCase, "case-insensitive", "case-sensitive"},
    {roMultiLine, "multi-line (^ and $ at every line)", "^ and $ only at the text's ends"},
    {roSingleLine, "dot matches line breaks", "dot stops at line breaks"},
    {roExtended, "free spacing", "blanks count"},
    {roNamedGroupOnly, "only named groups capture", "plain groups capture"},
    {roIgnoreWidth, "ignoring character width", "width counts"},
    {roIgnoreKana, "ignoring hiragana/katakana", "kana counts"},
    {roDefinedCharClassLegacy, "ASCII classes", "Unicode classes"},
    {roAutoCallout, "automatic callouts", "no automatic callouts"},
};
// clang-format on

// What changes from AOuter to AInner, e.g. "case-insensitive"; empty when
// nothing does.
QString OptionChanges(TREOptions AOuter, TREOptions AInner) {
    QStringList parts;
    for (const TOptionWords& w : kOptionWords)
        if (AOuter.Contains(w.Option) != AInner.Contains(w.Option))
            parts << QString::fromLatin1(AInner.Contains(w.Option) ? w.On : w.Off);
    return parts.join(QStringLiteral(", "));
}

TREOptions ParentOptions(const TPatternTree& ATree, const TPatternNode& ANode) {
    return ANode.Parent >= 0 ? At(ATree, ANode.Parent).Options : ATree.Options;
}

// Singular and plural nouns of a shorthand.
struct TNoun {
    QString One;
    QString Many;
};

TNoun ShorthandNoun(const TPatternNode& ANode) {
    const bool no = ANode.Negated;
    auto n = [&](const char* AOne, const char* AMany) {
        if (!no) return TNoun{QString::fromLatin1(AOne), QString::fromLatin1(AMany)};
        return TNoun{QStringLiteral("a character that is not ") + QString::fromLatin1(AOne),
                     QStringLiteral("characters that are not ") + QString::fromLatin1(AMany)};
    };
    switch (ANode.Detail) {
        case pdWord: return n("a word character", "word characters");
        case pdDigit: return n("a digit", "digits");
        case pdSpace: return n("a whitespace character", "whitespace characters");
        case pdHorizontalSpace: return n("a horizontal space", "horizontal spaces");
        case pdVerticalSpace: return n("a vertical space", "vertical spaces");
        case pdLineBreak: return n("a line break", "line breaks");
        case pdGrapheme: return n("a grapheme (a character with its combining marks)", "graphemes");
        case pdPosixClass:
            return TNoun{
                (no ? QStringLiteral("a character not in the POSIX class ")
                    : QStringLiteral("a character in the POSIX class ")) +
                    Q(ANode.Text),
                (no ? QStringLiteral("characters not in ") : QStringLiteral("characters in ")) +
                    Q(ANode.Text)};
        default:
            return TNoun{QStringLiteral("a character with the property ") + Q(ANode.Text),
                         QStringLiteral("characters with the property ") + Q(ANode.Text)};
    }
}

// A leaf that consumes one thing, described for itself (AOne) and as the
// object of a count ("exactly 4 digits", "one or more of [a-z]"); false for
// every other node.
bool Countable(const TPatternNode& ANode, QString& AOne, QString& ACounted) {
    switch (ANode.Kind) {
        case pnkLiteral:
            AOne = ANode.Text.size() == 1
                       ? QStringLiteral("the character ") + Quoted(ANode.Text)
                       : QStringLiteral("the literal text ") + Quoted(ANode.Text);
            ACounted = QStringLiteral(" of ") + Quoted(ANode.Text);
            return true;
        case pnkAnyChar:
            AOne = ANode.Options.Contains(roSingleLine)
                       ? QStringLiteral("any character")
                       : QStringLiteral("any character except line breaks");
            ACounted = ANode.Options.Contains(roSingleLine)
                           ? QStringLiteral(" characters of any kind")
                           : QStringLiteral(" characters other than line breaks");
            return true;
        case pnkClass:
            AOne = (ANode.Negated ? QStringLiteral("a character not in ")
                                  : QStringLiteral("a character in ")) +
                   Q(ANode.Text);
            ACounted = QStringLiteral(" of ") + Q(ANode.Text);
            return true;
        case pnkShorthand: {
            const TNoun noun = ShorthandNoun(ANode);
            AOne = noun.One;
            ACounted = QStringLiteral(" ") + noun.Many;
            return true;
        }
        case pnkBackReference:
            AOne = QStringLiteral("back-reference to ") + GroupRef(ANode);
            ACounted = QStringLiteral(" of the text ") + GroupRef(ANode) + QStringLiteral(" took");
            return true;
        default: return false;
    }
}

QString CountWords(const TPatternNode& ANode) {
    if (ANode.Max < 0) {
        if (ANode.Min == 0) return QStringLiteral("zero or more");
        if (ANode.Min == 1) return QStringLiteral("one or more");
        return QStringLiteral("%1 or more").arg(ANode.Min);
    }
    if (ANode.Min == ANode.Max) return QStringLiteral("exactly %1").arg(ANode.Min);
    return QStringLiteral("between %1 and %2").arg(ANode.Min).arg(ANode.Max);
}

QString ExplainRepeat(const TPatternTree& ATree, const TPatternNode& ANode) {
    QString one;
    QString counted;
    const bool countable =
        !ANode.Children.empty() && Countable(At(ATree, ANode.Children[0]), one, counted);
    QString text;
    if (ANode.Min == 0 && ANode.Max == 1)
        text = countable ? QStringLiteral("optional: ") + one
                         : QStringLiteral("optional: what follows, once or not at all");
    else
        text = CountWords(ANode) +
               (countable ? counted
                          : (ANode.Min == ANode.Max && ANode.Min == 1 ? QStringLiteral(" time of")
                                                                      : QStringLiteral(" times:")));
    switch (ANode.Greed) {
        case pgLazy:
            return QStringLiteral("lazy: ") + text + QStringLiteral(", as few as possible");
        case pgPossessive:
            return QStringLiteral("possessive: ") + text + QStringLiteral(", never gives back");
        default: return text;
    }
}

// The explanation of the only child when it fits on its parent's line.
QString SimpleChild(const TPatternTree& ATree, const TPatternNode& ANode) {
    if (ANode.Children.size() != 1) return {};
    const TPatternNode& child = At(ATree, ANode.Children[0]);
    QString one;
    QString counted;
    if (child.Kind == pnkRepeat && child.Children.size() == 1 &&
        Countable(At(ATree, child.Children[0]), one, counted))
        return ExplainRepeat(ATree, child);
    if (child.Children.empty() && child.Kind != pnkEmpty)
        return ExplainNode(ATree, ANode.Children[0]);
    return {};
}

// AHead, then the only child's explanation when it is short (after ": ",
// or after a space when AHead reads on into it), else AOtherwise.
QString WithChild(const QString& AHead, const TPatternTree& ATree, const TPatternNode& ANode,
                  const QString& AOtherwise = QString(), bool AReadsOn = false) {
    const QString separator = AReadsOn ? QStringLiteral(" ") : QStringLiteral(": ");
    const QString child = SimpleChild(ATree, ANode);
    if (!child.isEmpty()) return AHead + separator + child;
    return AOtherwise.isEmpty() ? AHead : AHead + separator + AOtherwise;
}

QString ExplainAnchor(const TPatternNode& ANode) {
    const bool multi = ANode.Options.Contains(roMultiLine);
    switch (ANode.Detail) {
        case pdLineStart:
            return multi ? QStringLiteral("start of a line") : QStringLiteral("start of the text");
        case pdLineEnd:
            return multi ? QStringLiteral("end of a line")
                         : QStringLiteral("end of the text (or before a line break that ends it)");
        case pdTextStart: return QStringLiteral("start of the text");
        case pdTextEndOrLineBreak:
            return QStringLiteral("end of the text (or before line breaks that end it)");
        case pdTextEnd: return QStringLiteral("the very end of the text");
        default: return QStringLiteral("where the previous match ended");
    }
}

QString VerbName(TPatternDetail ADetail) {
    switch (ADetail) {
        case pdPrune: return QStringLiteral("(*PRUNE)");
        case pdSkip: return QStringLiteral("(*SKIP)");
        case pdMark: return QStringLiteral("(*MARK)");
        case pdThen: return QStringLiteral("(*THEN)");
        case pdCommit: return QStringLiteral("(*COMMIT)");
        case pdAccept: return QStringLiteral("(*ACCEPT)");
        default: return QStringLiteral("(*FAIL)");
    }
}

QString ExplainVerb(const TPatternNode& ANode) {
    const QString name = ANode.Text.empty() ? QString() : QStringLiteral(" ") + Quoted(ANode.Text);
    switch (ANode.Detail) {
        case pdPrune: return QStringLiteral("(*PRUNE): on backtracking here, fail this start");
        case pdSkip:
            return QStringLiteral("(*SKIP): on backtracking here, go on searching from here") +
                   (name.isEmpty() ? QString() : QStringLiteral(" (or from mark") + name + ')');
        case pdMark: return QStringLiteral("mark") + name + QStringLiteral(": names this point");
        case pdThen:
            return QStringLiteral("(*THEN): on backtracking here, try the next alternative");
        case pdCommit:
            return QStringLiteral("(*COMMIT): on backtracking here, fail the whole search");
        case pdAccept: return QStringLiteral("(*ACCEPT): end the match here successfully");
        default: return QStringLiteral("(*FAIL): never matches, forces backtracking");
    }
}

QString ExplainAlternation(const TPatternTree& ATree, const TPatternNode& ANode) {
    QStringList parts;
    for (int child : ANode.Children) {
        QString one;
        QString counted;
        const TPatternNode& c = At(ATree, child);
        if (c.Kind == pnkEmpty)
            one = QStringLiteral("nothing");
        else if (!Countable(c, one, counted))
            return QStringLiteral("either of %1 alternatives").arg(ANode.Children.size());
        parts << one;
    }
    if (parts.size() > 4)
        return QStringLiteral("either of %1 alternatives").arg(ANode.Children.size());
    return QStringLiteral("either ") + parts.join(QStringLiteral(" or "));
}

}  // namespace

QString OptionsText(TREOptions AOptions) {
    QStringList parts;
    for (const TOptionWords& w : kOptionWords)
        if (AOptions.Contains(w.Option)) parts << QString::fromLatin1(w.On);
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

QString RepeatLabel(const TPatternNode& ANode) {
    QString text;
    if (ANode.Max < 0)
        text = QStringLiteral("%1 or more").arg(ANode.Min);
    else if (ANode.Min == ANode.Max)
        text = ANode.Min == 1 ? QStringLiteral("once")
                              : QStringLiteral("exactly %1 times").arg(ANode.Min);
    else if (ANode.Min == 0 && ANode.Max == 1)
        text = QStringLiteral("optional");
    else
        text = QStringLiteral("%1 to %2 times").arg(ANode.Min).arg(ANode.Max);
    if (ANode.Greed == pgLazy) text += QStringLiteral(", lazy");
    if (ANode.Greed == pgPossessive) text += QStringLiteral(", possessive");
    return text;
}

QString ExplainNode(const TPatternTree& ATree, int AIndex) {
    const TPatternNode& node = At(ATree, AIndex);
    const QString changes = OptionChanges(ParentOptions(ATree, node), node.Options);
    QString one;
    QString counted;
    if (Countable(node, one, counted)) return one;
    switch (node.Kind) {
        case pnkEmpty: return QStringLiteral("nothing (an empty alternative)");
        case pnkSequence: return QStringLiteral("in sequence:");
        case pnkAlternation: return ExplainAlternation(ATree, node);
        case pnkAnchor: return ExplainAnchor(node);
        case pnkWordBoundary:
            return node.Negated ? QStringLiteral("not a word boundary")
                                : QStringLiteral("word boundary");
        case pnkGroup:
            return WithChild(
                QStringLiteral("capturing group %1").arg(node.GroupIndex) + NameSuffix(node), ATree,
                node);
        case pnkNonCapturing:
            return WithChild(QStringLiteral("group (not capturing)") +
                                 (changes.isEmpty() ? QString() : QStringLiteral(", ") + changes),
                             ATree, node);
        case pnkBranchReset:
            return QStringLiteral("branch reset: each alternative numbers its groups alike");
        case pnkInlineOptions:
            return QStringLiteral("from here on: ") +
                   (changes.isEmpty() ? QStringLiteral("options unchanged") : changes);
        case pnkAtomic:
            return WithChild(QStringLiteral("atomic group (once matched, never gives back)"), ATree,
                             node);
        case pnkLookAhead:
            return WithChild(node.Negated ? QStringLiteral("look-ahead: not followed by")
                                          : QStringLiteral("look-ahead: followed by"),
                             ATree, node, QStringLiteral("\u2026"), true);
        case pnkLookBehind:
            return WithChild(node.Negated ? QStringLiteral("look-behind: not preceded by")
                                          : QStringLiteral("look-behind: preceded by"),
                             ATree, node, QStringLiteral("\u2026"), true);
        case pnkRepeat: return ExplainRepeat(ATree, node);
        case pnkKeep: return QStringLiteral("\\K: the match starts here; what follows:");
        case pnkSubroutineCall:
            return node.GroupIndex == 0 && node.GroupName.empty()
                       ? QStringLiteral("recursion: the whole pattern again")
                       : QStringLiteral("call ") + GroupRef(node) +
                             QStringLiteral(" as a subroutine");
        case pnkConditional:
            return node.Children.size() > 2
                       ? QStringLiteral("if the condition holds, the first branch, else the second")
                       : QStringLiteral("if the condition holds, the branch; else nothing");
        case pnkCondition:
            if (node.Detail == pdInRecursion)
                return node.GroupIndex == 0 && node.GroupName.empty()
                           ? QStringLiteral("condition: inside a recursion")
                           : QStringLiteral("condition: inside a call of ") + GroupRef(node);
            return QStringLiteral("condition: ") + GroupRef(node) + QStringLiteral(" has matched");
        case pnkDefine:
            return QStringLiteral("definitions only: groups to call, never matched here");
        case pnkVerb: return ExplainVerb(node);
        case pnkCallout: return QStringLiteral("callout %1").arg(node.Min);
        default: return {};
    }
}

QString DiagramLabel(const TPatternTree& ATree, int AIndex) {
    const TPatternNode& node = At(ATree, AIndex);
    switch (node.Kind) {
        case pnkLiteral: return Quoted(node.Text);
        case pnkAnyChar:
            return node.Options.Contains(roSingleLine) ? QStringLiteral("any character")
                                                       : QStringLiteral("any but line break");
        case pnkClass: return Q(node.Text);
        case pnkShorthand: {
            switch (node.Detail) {
                case pdWord:
                    return node.Negated ? QStringLiteral("non-word char")
                                        : QStringLiteral("word char");
                case pdDigit:
                    return node.Negated ? QStringLiteral("non-digit") : QStringLiteral("digit");
                case pdSpace:
                    return node.Negated ? QStringLiteral("non-space")
                                        : QStringLiteral("whitespace");
                case pdLineBreak: return QStringLiteral("line break");
                case pdGrapheme: return QStringLiteral("grapheme");
                default: return Q(node.Text);
            }
        }
        case pnkAnchor: {
            const bool multi = node.Options.Contains(roMultiLine);
            switch (node.Detail) {
                case pdLineStart:
                    return multi ? QStringLiteral("line start") : QStringLiteral("start");
                case pdLineEnd: return multi ? QStringLiteral("line end") : QStringLiteral("end");
                case pdTextStart: return QStringLiteral("text start");
                case pdTextEndOrLineBreak: return QStringLiteral("end (\\Z)");
                case pdTextEnd: return QStringLiteral("text end");
                default: return QStringLiteral("previous match end");
            }
        }
        case pnkWordBoundary:
            return node.Negated ? QStringLiteral("no word boundary")
                                : QStringLiteral("word boundary");
        case pnkBackReference: return QStringLiteral("same as ") + GroupRef(node);
        case pnkGroup: return QStringLiteral("group %1").arg(node.GroupIndex) + NameSuffix(node);
        case pnkNonCapturing: {
            const QString changes = OptionChanges(ParentOptions(ATree, node), node.Options);
            return changes.isEmpty() ? QStringLiteral("group") : changes;
        }
        case pnkBranchReset: return QStringLiteral("branch reset");
        case pnkInlineOptions: {
            const QString changes = OptionChanges(ParentOptions(ATree, node), node.Options);
            return changes.isEmpty() ? QStringLiteral("options") : changes;
        }
        case pnkAtomic: return QStringLiteral("atomic");
        case pnkLookAhead:
            return node.Negated ? QStringLiteral("not followed by") : QStringLiteral("followed by");
        case pnkLookBehind:
            return node.Negated ? QStringLiteral("not preceded by") : QStringLiteral("preceded by");
        case pnkKeep: return QStringLiteral("match starts here (\\K)");
        case pnkSubroutineCall:
            return node.GroupIndex == 0 && node.GroupName.empty()
                       ? QStringLiteral("whole pattern again")
                       : QStringLiteral("call ") + GroupRef(node);
        case pnkConditional: return QStringLiteral("if / then / else");
        case pnkCondition:
            return node.Detail == pdInRecursion ? QStringLiteral("in recursion?")
                                                : GroupRef(node) + QStringLiteral(" matched?");
        case pnkDefine: return QStringLiteral("definitions");
        case pnkVerb:
            return node.Text.empty() ? VerbName(node.Detail)
                                     : VerbName(node.Detail).chopped(1) + QLatin1Char(':') +
                                           Q(node.Text) + QLatin1Char(')');
        case pnkCallout: return QStringLiteral("callout %1").arg(node.Min);
        default: return {};
    }
}

}  // namespace matchwright::app
