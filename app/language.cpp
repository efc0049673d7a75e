// The interface's language; declared in language.h.
#include "language.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <QWidget>
#include <memory>
#include <vector>

namespace matchwright::app {

namespace {

constexpr const char* kLanguageKey = "language";

TLanguage gLanguage = TLanguage::English;
std::vector<std::unique_ptr<QTranslator>> gTranslators;

// Loads AName (e.g. "matchwright_ja") from the folders a translation may
// be in: embedded in the program, beside it, or Qt's own.
std::unique_ptr<QTranslator> Load(const QString& AName, const QStringList& AFolders) {
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : AFolders)
        if (translator->load(AName, folder)) return translator;
    return nullptr;
}

}  // namespace

TLanguage CurrentLanguage() {
    return gLanguage;
}

void SetLanguage(TLanguage ALanguage) {
    for (auto& translator : gTranslators) QCoreApplication::removeTranslator(translator.get());
    gTranslators.clear();
    gLanguage = ALanguage;
    const QString programDir = QCoreApplication::applicationDirPath();
    const QStringList own = {programDir + QStringLiteral("/translations"),
                             programDir + QStringLiteral("/../share/matchwright/translations")};
    if (ALanguage == TLanguage::Japanese) {
        const QStringList qt = {QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
        if (auto t = Load(QStringLiteral("matchwright_ja"), own))
            gTranslators.push_back(std::move(t));
        if (auto t = Load(QStringLiteral("qtbase_ja"), qt)) gTranslators.push_back(std::move(t));
    } else {
        // English needs its plural forms only ("1 match", "2 matches").
        if (auto t = Load(QStringLiteral("matchwright_en"), own))
            gTranslators.push_back(std::move(t));
    }
    for (auto& translator : gTranslators) QCoreApplication::installTranslator(translator.get());
    if (gTranslators.empty()) {
        // Removing translators sends no event when none were installed, yet
        // the texts the window builds itself (counts, engine messages)
        // depend on the language all the same.
        QEvent event(QEvent::LanguageChange);
        for (QWidget* w : QApplication::allWidgets()) QCoreApplication::sendEvent(w, &event);
    }
}

TLanguage StartLanguage() {
    const QString saved = QSettings().value(QString::fromLatin1(kLanguageKey)).toString();
    if (saved == LanguageCode(TLanguage::Japanese)) return TLanguage::Japanese;
    if (saved == LanguageCode(TLanguage::English)) return TLanguage::English;
    return QLocale::system().language() == QLocale::Japanese ? TLanguage::Japanese
                                                             : TLanguage::English;
}

void ChooseLanguage(TLanguage ALanguage) {
    SetLanguage(ALanguage);
    QSettings().setValue(QString::fromLatin1(kLanguageKey), LanguageCode(ALanguage));
}

QString LanguageCode(TLanguage ALanguage) {
    return ALanguage == TLanguage::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}

QString LanguageName(TLanguage ALanguage) {
    return ALanguage == TLanguage::Japanese ? QStringLiteral("日本語") : QStringLiteral("English");
}

}  // namespace matchwright::app
