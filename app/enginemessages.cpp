// The engine's catalogue in English; declared in enginemessages.h.
#include "enginemessages.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>

#include "language.h"
#include "platform.h"
#include "velregexpbase.h"

namespace matchwright::app {

namespace {

// Turns engine errors into text for the interface's language. EngineMessageOf and PlainMessage
// pack an error or a plain text into a TEngineMessage, and LocalisedMessage later turns that into
// a string, so one stored message can be shown again after the language changes. The link between
// the two is the catalogue number: it finds the English row here and the engine's own template in
// LoadResString. A number without a row, such as the 0 of a plain message, falls back to the
// original text.
struct TEnglishEntry {
    int Id;
    // Also the key for the translation lookup: QT_TRANSLATE_NOOP only marks the literal, so the
    // later translate call must name the same context, "EngineMessage".
    const char* Text;
};

// One English text per catalogue entry. Where the engine's text begins with
// the pattern text the error was found in, the English text leaves it out
// and LocalisedMessage appends it; %1 stands for any other argument.
constexpr TEnglishEntry kEnglish[] = {
    {65200, QT_TRANSLATE_NOOP("EngineMessage", "Unmatched {")},
    {65201, QT_TRANSLATE_NOOP("EngineMessage", "Group number <%1> is out of range")},
    {65202, QT_TRANSLATE_NOOP("EngineMessage", "There is no group named <%1>")},
    {65216,
     QT_TRANSLATE_NOOP("EngineMessage", "Group number <%1> cannot be referred to from here")},
    {65217, QT_TRANSLATE_NOOP("EngineMessage", "The group name <%1> is malformed")},
    {65218, QT_TRANSLATE_NOOP("EngineMessage", "The group name contains an invalid character")},
    {65219, QT_TRANSLATE_NOOP("EngineMessage", "This recursion may never end")},
    {65220, QT_TRANSLATE_NOOP("EngineMessage", "A look-behind cannot hold text of varying length")},
    {65221, QT_TRANSLATE_NOOP("EngineMessage", "Invalid condition")},
    {65222, QT_TRANSLATE_NOOP("EngineMessage", "A conditional has too many branches")},
    {65223, QT_TRANSLATE_NOOP("EngineMessage", "The expression is not terminated")},
    {65224, QT_TRANSLATE_NOOP("EngineMessage", "Malformed escape")},
    {65225,
     QT_TRANSLATE_NOOP("EngineMessage", "A POSIX class can only be used inside a character class")},
    {65226, QT_TRANSLATE_NOOP("EngineMessage", "Callout numbers run from 0 to 255")},
    {65227, QT_TRANSLATE_NOOP("EngineMessage", "Nothing to repeat")},
    {65228, QT_TRANSLATE_NOOP("EngineMessage", "Unrecognised condition")},
    {65229,
     QT_TRANSLATE_NOOP("EngineMessage", "A backtracking control verb is not terminated properly")},
    {65230, QT_TRANSLATE_NOOP("EngineMessage",
                              "This group cannot be referred to by number; use its name")},
    {65231, QT_TRANSLATE_NOOP("EngineMessage", "Exec has not been called")},
    {65232, QT_TRANSLATE_NOOP("EngineMessage", "Repeat count too large")},
    {65233, QT_TRANSLATE_NOOP("EngineMessage", "The minimum is greater than the maximum")},
    {65234, QT_TRANSLATE_NOOP("EngineMessage", "[:%1:] is not a POSIX class")},
    {65235, QT_TRANSLATE_NOOP("EngineMessage", "Invalid range in a character class [%1]")},
    {65236, QT_TRANSLATE_NOOP("EngineMessage", "Missing group name")},
    {65237, QT_TRANSLATE_NOOP("EngineMessage", "Missing group number")},
    {65238, QT_TRANSLATE_NOOP("EngineMessage", "The group is not terminated")},
    {65239, QT_TRANSLATE_NOOP("EngineMessage", "Unmatched (")},
    {65240, QT_TRANSLATE_NOOP("EngineMessage", "The option setting is not terminated")},
    {65241, QT_TRANSLATE_NOOP("EngineMessage", "{%1} is not a property")},
    {65242, QT_TRANSLATE_NOOP("EngineMessage", "Invalid property")},
    {65243, QT_TRANSLATE_NOOP("EngineMessage", "Missing ]")},
    {65244, QT_TRANSLATE_NOOP("EngineMessage", "Something of zero length cannot be repeated")},
    {65245, QT_TRANSLATE_NOOP("EngineMessage", "The expression does not end properly")},
    {65246, QT_TRANSLATE_NOOP("EngineMessage", "Invalid character class")},
    {65247,
     QT_TRANSLATE_NOOP(
         "EngineMessage",
         "The group name <%1> is defined more than once; its subexpression cannot be called")},
    {65257, QT_TRANSLATE_NOOP("EngineMessage", "Unrecognised expression")},
    {65258, QT_TRANSLATE_NOOP("EngineMessage", "Number expected")},
    {65259, QT_TRANSLATE_NOOP("EngineMessage", "Hexadecimal digit expected")},
    {65260, QT_TRANSLATE_NOOP("EngineMessage", "Beyond the range of code points")},
    {65261, QT_TRANSLATE_NOOP("EngineMessage", "A look-ahead cannot be repeated")},
    {65262, QT_TRANSLATE_NOOP("EngineMessage", "Unmatched [")},
    {65263, QT_TRANSLATE_NOOP("EngineMessage", "Missing }")},
    {65264, QT_TRANSLATE_NOOP("EngineMessage", "Brackets nested too deep")},
    {65265, QT_TRANSLATE_NOOP("EngineMessage", "The match nested too deep")},
    {65266,
     QT_TRANSLATE_NOOP("EngineMessage", "The search backtracked more often than its limit allows")},
    {65267, QT_TRANSLATE_NOOP("EngineMessage", "The search was stopped")},
    {65268, QT_TRANSLATE_NOOP("EngineMessage", "The recursion repeats at the same position")},
    {65269, QT_TRANSLATE_NOOP("EngineMessage", "Unknown backtracking control verb")},
    {65270, QT_TRANSLATE_NOOP("EngineMessage", "The backtracking control verb has no name")},
};

// Scans the table from the start, so the rows need no sorting; if a number appeared twice, the
// first row would win. The result points into the constant table and stays valid, and is null for
// an unknown number.
const TEnglishEntry* FindEntry(int AId) {
    auto it = std::find_if(std::begin(kEnglish), std::end(kEnglish),
                           [AId](const TEnglishEntry& e) { return e.Id == AId; });
    return it == std::end(kEnglish) ? nullptr : it;
}

// The engine's text without the "; " and marked pattern a compile error
// ends with.
std::u16string WithoutContext(const TEngineMessage& AMessage) {
    std::u16string text = AMessage.Original;
    const std::u16string tail = u"; " + AMessage.Context;
    // With the context "a( <-- b", an original of "X; a( <-- b" becomes "X". A text that does not
    // end this way is left whole.
    if (text.ends_with(tail)) text.resize(text.size() - tail.size());
    return text;
}

}  // namespace

TEngineMessage EngineMessageOf(const Exception& AError) {
    // The values follow the field order of TEngineMessage: number, arguments, original text,
    // context.
    TEngineMessage message{AError.MessageId, AError.MessageArgs, AError.Message(), {}};
    // Only a compile error carries a marked pattern; for other exceptions the cast gives null and
    // Context stays empty.
    if (const auto* compile = dynamic_cast<const engine::EVelRegExpCompile*>(&AError))
        message.Context = compile->ErrorContext;
    return message;
}

TEngineMessage PlainMessage(const QString& AText) {
    // The 0 matches no table row, which is what makes LocalisedMessage return AText in either
    // language.
    return {0, {}, AText.toStdU16String(), {}};
}

QString EnglishCatalogueText(int AId) {
    const TEnglishEntry* entry = FindEntry(AId);
    return entry == nullptr ? QString() : QString::fromLatin1(entry->Text);
}

QString LocalisedMessage(const TEngineMessage& AMessage) {
    const TEnglishEntry* entry = FindEntry(AMessage.Id);
    // The null check has to come before entry->Text is read below.
    if (InterfaceIsJapanese() || entry == nullptr)
        return QString::fromStdU16String(WithoutContext(AMessage));
    QString text = QCoreApplication::translate("EngineMessage", entry->Text);
    // The engine's template is loaded only to see whether it opens with %s, meaning that its
    // argument is the pattern text where the error was found.
    const std::u16string japanese = engine::LoadResString(AMessage.Id);
    // Only the first argument is used; without one, %1 is replaced by nothing.
    const QString arg =
        AMessage.Args.empty() ? QString() : QString::fromStdU16String(AMessage.Args.front());
    // An English text with %1 takes the argument in place: 65234 with "foo" gives "[:foo:] is not
    // a POSIX class". Otherwise a leading pattern text is added behind the message, so "Missing ]"
    // with "[ab" would read: Missing ] in “[ab”. The two-argument arg call fills both places in
    // one pass, so a %2 inside the message is not replaced in turn.
    if (text.contains(QLatin1String("%1")))
        text = text.arg(arg);
    else if (japanese.starts_with(u"%s") && !arg.isEmpty())
        text = QCoreApplication::translate("EngineMessage", "%1 in \u201c%2\u201d").arg(text, arg);
    return text;
}

bool InterfaceIsJapanese() {
    return CurrentLanguage() == TLanguage::Japanese;
}

}  // namespace matchwright::app
