// The engine's messages in the interface's language. The engine writes its
// errors in Japanese, from its own catalogue (velregexpconst.h), and says
// which entry and which arguments made each one; here every entry has an
// English text, so that the window can show the same message in English
// and keep the engine's own text at hand (a tooltip, Copy error).
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace matchwright {
class Exception;
}

namespace matchwright::app {

// What the window keeps of an engine error to show it in either language.
struct TEngineMessage {
    int Id = 0;                        // catalogue number; 0 outside the catalogue
    std::vector<std::u16string> Args;  // what the engine formatted into it
    std::u16string Original;           // the engine's own text, whole
    std::u16string Context;            // a compile error's marked pattern, else empty

    bool Empty() const { return Original.empty(); }
};

TEngineMessage EngineMessageOf(const Exception& AError);
// A message of the window's own (out of memory, say), the same in both.
TEngineMessage PlainMessage(const QString& AText);

// The English text of catalogue entry AId with %1 where the engine puts its
// argument; empty for a number the catalogue does not have.
QString EnglishCatalogueText(int AId);

// AMessage in the interface's language, without the marked pattern a
// compile error ends with: the engine's own text when the interface speaks
// Japanese, the English text otherwise (the engine's own when the entry is
// unknown).
QString LocalisedMessage(const TEngineMessage& AMessage);

// The interface's language is Japanese.
bool InterfaceIsJapanese();

}  // namespace matchwright::app
