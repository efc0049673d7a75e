// The words the explanation and the diagram share; declared in
// explainwords.h.
#include "explainwords.h"

#include <QCoreApplication>
#include <QStringList>

namespace matchwright::app::words {

using namespace engine;
using QCA = QCoreApplication;

namespace {

// One option set or cleared, in words.
struct TOptionWords {
    // The key looked up in an option set. On and Off hold untranslated source text:
    // QT_TRANSLATE_NOOP only marks a string for extraction, so every use has to pass it through
    // QCA::translate with the same "Explain" context. The order of the table's rows is the order
    // in which phrases appear in the results of OptionChanges and OptionNames.
    TREOption Option;
    const char* On;
    const char* Off;
};
// clang-format off
constexpr TOptionWords kOptionWords[] = {
    {roIgnoreCase, QT_TRANSLATE_NOOP("Explain", "case-insensitive"), QT_TRANSLATE_NOOP("Explain", "case-sensitive")},
    {roMultiLine, QT_TRANSLATE_NOOP("Explain", "multi-line (^ and $ at every line)"), QT_TRANSLATE_NOOP("Explain", "^ and $ only at the text's ends")},
    {roSingleLine, QT_TRANSLATE_NOOP("Explain", "dot matches line breaks"), QT_TRANSLATE_NOOP("Explain", "dot stops at line breaks")},
    {roExtended, QT_TRANSLATE_NOOP("Explain", "free spacing"), QT_TRANSLATE_NOOP("Explain", "blanks count")},
    {roNamedGroupOnly, QT_TRANSLATE_NOOP("Explain", "only named groups capture"), QT_TRANSLATE_NOOP("Explain", "plain groups capture")},
    {roIgnoreWidth, QT_TRANSLATE_NOOP("Explain", "ignoring character width"), QT_TRANSLATE_NOOP("Explain", "width counts")},
    {roIgnoreKana, QT_TRANSLATE_NOOP("Explain", "ignoring hiragana/katakana"), QT_TRANSLATE_NOOP("Explain", "kana counts")},
    {roDefinedCharClassLegacy, QT_TRANSLATE_NOOP("Explain", "ASCII classes"), QT_TRANSLATE_NOOP("Explain", "Unicode classes")},
    {roAutoCallout, QT_TRANSLATE_NOOP("Explain", "automatic callouts"), QT_TRANSLATE_NOOP("Explain", "no automatic callouts")},
};
// clang-format on

}  // namespace

// The result is a copy, so it may outlive the tree the text came from.
QString Q(const std::u16string& AText) {
    return QString::fromStdU16String(AText);
}

// Only the quote marks are added; the text goes in unescaped, so a caller that renders HTML has to
// escape the result itself.
QString Quoted(const std::u16string& AText) {
    return QLatin1Char('\'') + Q(AText) + QLatin1Char('\'');
}

// Translated as well, because languages differ in how they separate the items of a list.
QString ListSeparator() {
    return QCA::translate("Explain", ", ");
}

// The index is not checked: it must lie within Nodes, and a negative one would turn into a huge
// value in the cast. Callers test the sign first, as ParentOptions does. The reference points into
// ATree and must not outlive it.
const TPatternNode& At(const TPatternTree& ATree, int AIndex) {
    return ATree.Nodes[static_cast<std::size_t>(AIndex)];
}

// Picks one of three forms. A name stands alone only when the node has no positive index; with
// neither a name nor a positive index, the index is still printed, so 0 gives "group 0".
QString GroupRef(const TPatternNode& ANode) {
    if (ANode.GroupIndex <= 0 && !ANode.GroupName.empty())
        return QCA::translate("Explain", "group %1").arg(Quoted(ANode.GroupName));
    if (ANode.GroupName.empty()) return QCA::translate("Explain", "group %1").arg(ANode.GroupIndex);
    // The number goes in first: arg replaces the lowest marker left, so the number takes %1 and
    // the name %2. With the name inserted last, a "%1" inside it can't be mistaken for a marker.
    return QCA::translate("Explain", "group %1 %2")
        .arg(ANode.GroupIndex)
        .arg(Quoted(ANode.GroupName));
}

// Compares the two sets row by row and words each difference from the inner set's side. With only
// roIgnoreCase outside and only roSingleLine inside, the result is "case-sensitive, dot matches
// line breaks". An option that has no row in kOptionWords changes without being reported.
QString OptionChanges(TREOptions AOuter, TREOptions AInner) {
    QStringList parts;
    for (const TOptionWords& w : kOptionWords)
        if (AOuter.Contains(w.Option) != AInner.Contains(w.Option))
            parts << QCA::translate("Explain", AInner.Contains(w.Option) ? w.On : w.Off);
    return parts.join(ListSeparator());
}

// A negative Parent marks a node without a parent; the options of the whole tree surround it.
// Passed to OptionChanges as the outer set, the result shows what the node itself changes.
TREOptions ParentOptions(const TPatternTree& ATree, const TPatternNode& ANode) {
    return ANode.Parent >= 0 ? At(ATree, ANode.Parent).Options : ATree.Options;
}

// Names only what is set: the Off phrases are not used here, so an empty set gives an empty list.
// The parts stay separate and the caller joins them, unlike in OptionChanges.
QStringList OptionNames(TREOptions AOptions) {
    QStringList parts;
    for (const TOptionWords& w : kOptionWords)
        if (AOptions.Contains(w.Option)) parts << QCA::translate("Explain", w.On);
    return parts;
}

// The names are pattern syntax, the same in every language, so they bypass translation.
QString VerbName(TPatternDetail ADetail) {
    switch (ADetail) {
        case pdPrune: return QStringLiteral("(*PRUNE)");
        case pdSkip: return QStringLiteral("(*SKIP)");
        case pdMark: return QStringLiteral("(*MARK)");
        case pdThen: return QStringLiteral("(*THEN)");
        case pdCommit: return QStringLiteral("(*COMMIT)");
        case pdAccept: return QStringLiteral("(*ACCEPT)");
        // Any detail without a case of its own ends here, so a new verb needs its case above or it
        // reads as (*FAIL).
        default: return QStringLiteral("(*FAIL)");
    }
}

}  // namespace matchwright::app::words
