// The interface's language: every engine message has an English text, and
// View › Language turns the window's texts (a compile error, the status
// count) into Japanese and back.
#include "language.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "apptest.h"
#include "enginemessages.h"
#include "errorline.h"
#include "velregexpconst.h"

using matchwright::apptest::kPatience;
namespace app = matchwright::app;

// Qt Test runs init() before and cleanup() after each test slot, so each test types into a newly
// opened window. Even the catalogue test, which touches no widget, pays for one.
class TLanguageTest : public matchwright::apptest::TWindowTest {
    Q_OBJECT

    QString Stats() const { return Find<QLabel>("lblMatchStats")->text(); }
    app::TErrorLine* ErrorLine() const { return Find<app::TErrorLine>("lblError"); }
    // Goes through the menu action, found by object name, so "ja" triggers actLanguage_ja. The
    // joined QByteArray is a temporary that lives until the end of the full expression, which
    // keeps constData() valid during the lookup.
    void Choose(const char* ACode) {
        Find<QAction>((QByteArray("actLanguage_") + ACode).constData())->trigger();
    }

private slots:
    void init() { OpenWindow(); }
    void cleanup() {
        // The language outlives a single test, and a failed check returns from its slot early, so
        // the reset belongs here: cleanup() runs after a failure too.
        app::SetLanguage(app::TLanguage::English);
        CloseWindow();
    }

    void everyCatalogueEntryHasAnEnglishText() {
        for (const matchwright::engine::TResString& entry :
             matchwright::engine::MessageCatalogue()) {
            const QString english = app::EnglishCatalogueText(entry.Id);
            QVERIFY2(!english.isEmpty(), qPrintable(QString::number(entry.Id)));
            // An entry that names a group, a class or a property keeps that
            // argument in English too.
            const std::u16string_view text = entry.Text;
            // True when the first %s comes after some other text. A text that opens with %s, the
            // marked pattern, is not held to having %1 in English, unless it also contains %d.
            const bool inner =
                text.find(u"%s") != std::u16string_view::npos && !text.starts_with(u"%s");
            const bool number = text.find(u"%d") != std::u16string_view::npos;
            if (inner || number)
                QVERIFY2(english.contains(QLatin1String("%1")),
                         qPrintable(QString::number(entry.Id)));
        }
    }

    void englishMessagesKeepTheirArguments() {
        const struct {
            const char16_t* pattern;
            const char* english;
        } cases[] = {
            {u"(ab", "Unmatched ("},
            {u"abc(?<n>x))def", "Unmatched ( in \u201c)d...\u201d"},
            {u"[[:nope:]]", "[:nope:] is not a POSIX class"},
            {u"\\p{Nope}", "{Nope} is not a property"},
            {u"x{3,2}", "The minimum is greater than the maximum in \u201c{3,2...\u201d"},
        };
        for (const auto& c : cases) {
            matchwright::engine::TVelRegExp re;
            re.SetExpression(c.pattern);
            try {
                // Compile() has to throw for each row. If one compiles, QFAIL leaves the slot and
                // the remaining rows are not tried.
                re.Compile();
                QFAIL("compiled");
            } catch (const matchwright::Exception& e) {
                // QVERIFY2 rather than QCOMPARE, so that a failure prints the localised text
                // beside the engine's own message.
                QVERIFY2(
                    app::LocalisedMessage(app::EngineMessageOf(e)) == QString::fromUtf8(c.english),
                    qPrintable(app::LocalisedMessage(app::EngineMessageOf(e)) +
                               QStringLiteral(" / ") + QString::fromStdU16String(e.Message())));
            }
        }
    }

    void theMenuSwitchesErrorsAndCountsAndBack() {
        PasteText(QStringLiteral("one two three"));
        // Matches "two" and "three" but not "one", hence the count of 2 in both languages.
        TypePattern(QStringLiteral("t\\w+"));
        QVERIFY(WaitForLiveSearch());
        QVERIFY2(Stats().startsWith(QStringLiteral("2 matches")), qPrintable(Stats()));

        Choose("ja");
        QCOMPARE(app::CurrentLanguage(), app::TLanguage::Japanese);
        // The translators announce themselves with a posted event.
        QTRY_VERIFY2(Stats().startsWith(QStringLiteral("2 件")), qPrintable(Stats()));
        QCOMPARE(Find<QPushButton>("btnMatch")->text(), QStringLiteral("マッチ"));
        // The group is left open, so the search ends in a compile error instead of a count.
        TypePattern(QStringLiteral("t(\\w+"));
        QVERIFY(WaitForLiveSearch());
        // Under Japanese the engine's own text, marked pattern left out.
        QVERIFY2(ErrorLine()->Message().endsWith(QStringLiteral("( がマッチしません")),
                 qPrintable(ErrorLine()->Message()));

        Choose("en");
        QCOMPARE(app::CurrentLanguage(), app::TLanguage::English);
        // Nothing is typed after the switch: the error already on show has to change its language
        // by itself.
        QTRY_VERIFY2(ErrorLine()->Message().startsWith(QStringLiteral("Unmatched (")),
                     qPrintable(ErrorLine()->Message()));
        QCOMPARE(Find<QPushButton>("btnMatch")->text(), QStringLiteral("Match"));
        // Copy error gives both texts.
        QVERIFY(ErrorLine()->CopyText().contains(QStringLiteral("( がマッチしません")));
        QVERIFY(ErrorLine()->CopyText().contains(QStringLiteral("Unmatched (")));

        // The choice is kept for the next start.
        Choose("ja");
        // Checked after each of two opposite choices, so a fixed default could not pass both.
        QCOMPARE(app::StartLanguage(), app::TLanguage::Japanese);
        Choose("en");
        QCOMPARE(app::StartLanguage(), app::TLanguage::English);
    }

    void pluralsFollowTheCount() {
        PasteText(QStringLiteral("a b"));
        TypePattern(QStringLiteral("a"));
        QVERIFY(WaitForLiveSearch());
        // The trailing space matters: "1 matches" would also start with "1 match".
        QVERIFY2(Stats().startsWith(QStringLiteral("1 match ")), qPrintable(Stats()));
        // Now both "a" and "b" match, which takes the count from 1 to 2 over the same text.
        TypePattern(QStringLiteral("\\w"));
        QVERIFY(WaitForLiveSearch());
        QVERIFY2(Stats().startsWith(QStringLiteral("2 matches ")), qPrintable(Stats()));
    }
};

MW_APP_TEST(TLanguageTest);

#include "language_test.moc"
