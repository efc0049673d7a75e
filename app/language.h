// The interface's language: English, the language the window is written in,
// or Japanese, from the translations built with the program (Qt's own
// translation system: tr() in the code, .ts sources in translations/, .qm
// files built beside the program). The language at first start follows the
// system locale; the user switches under View › Language and the choice is
// kept in the settings.
#pragma once

#include <QString>

namespace matchwright::app {

enum class TLanguage { English, Japanese };

TLanguage CurrentLanguage();
// Installs the translators of ALanguage (the window's own and Qt's, for the
// standard buttons and dialogs) or removes them for English. Every widget
// then receives a LanguageChange event and puts its texts into the new
// language. Nothing is saved.
void SetLanguage(TLanguage ALanguage);
// The language saved in the settings, else the system locale's.
TLanguage StartLanguage();
// Switches to ALanguage and keeps the choice for the next start.
void ChooseLanguage(TLanguage ALanguage);

// The language's settings key value and its name in its own language.
QString LanguageCode(TLanguage ALanguage);
QString LanguageName(TLanguage ALanguage);

}  // namespace matchwright::app
