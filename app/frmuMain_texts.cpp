// TfrmMain's texts, menus and session: every text the window sets itself,
// in the interface's language and again on a change of language; the File,
// Tools, View and Help menus; the session kept from one run to the next and
// the example of the first start. Declared in frmuMain.h.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QToolButton>

#include "application.h"
#include "errorline.h"
#include "frmuMain.h"
#include "language.h"
#include "patterndecorator.h"
#include "patternhistory.h"
#include "textfile.h"
#include "toolpane.h"
#include "toolsdock.h"

namespace matchwright::app {

// Creates the File, View and Help menus with empty titles; RetranslateUi fills them in, so it must
// run afterwards. The language entries are the exception: each carries its name in its own
// language and needs no translation.
void TfrmMain::BuildMenus() {
    mnuFile = menuBar()->addMenu(QString());
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    actOpenText = mnuFile->addAction(QString(), QKeySequence::Open, this, [this] {
        // Qt does not support exceptions that leave a slot, so the work runs inside Guarded, here
        // and in the other slots of this function.
        Guarded([this] {
            const QString path = QFileDialog::getOpenFileName(this, tr("Open text"));
            // The path is empty when the user cancels the dialog.
            if (!path.isEmpty()) OpenTextFile(path);
        });
    });
    actOpenText->setObjectName(QStringLiteral("actOpenText"));
    mnuFile->addSeparator();
    actQuit = mnuFile->addAction(QString(), QKeySequence::Quit, this, &QWidget::close);
    actQuit->setObjectName(QStringLiteral("actQuit"));

    mnuView = menuBar()->addMenu(QString());
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuLanguage = mnuView->addMenu(QString());
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    // A QActionGroup is exclusive by default: checking one language unchecks the other.
    FLanguages = new QActionGroup(this);
    for (TLanguage language : {TLanguage::English, TLanguage::Japanese}) {
        QAction* action = mnuLanguage->addAction(LanguageName(language));
        // RetranslateUi finds the current language's entry by this name, for example
        // "actLanguage_ja", so the two places must build it alike.
        action->setObjectName(QStringLiteral("actLanguage_") + LanguageCode(language));
        action->setCheckable(true);
        action->setChecked(CurrentLanguage() == language);
        FLanguages->addAction(action);
        connect(action, &QAction::triggered, this,
                [language] { Guarded([&] { ChooseLanguage(language); }); });
    }

    mnuHelp = menuBar()->addMenu(QString());
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    actAbout = mnuHelp->addAction(QString(), this, [this] {
        Guarded([this] {
            QMessageBox::about(
                this, tr("About Matchwright"),
                tr("<b>Matchwright %1</b><p>Try out regular expressions on the engine "
                   "underneath it.</p>")
                    .arg(QStringLiteral(MATCHWRIGHT_VERSION)));
        });
    });
    actAbout->setObjectName(QStringLiteral("actAbout"));
}

// Sets every fixed text again and then redoes those that depend on the state. It uses the menus,
// the language group and FHistory without checking them, so all of these must exist before the
// first call.
void TfrmMain::RetranslateUi() {
    lblExpression->setText(tr("Expression:"));
    btnEscape->setText(tr("Escape"));
    btnMatch->setText(tr("Match"));
    btnNextMatch->setText(tr("NextMatch"));
    btnStop->setText(tr("Stop"));
    chbIgnoreCase->setToolTip(tr("Letters match regardless of case (i)"));
    chbMultiLine->setToolTip(tr("^ and $ also match at the start and end of every line (m)"));
    chbExplicitCapture->setToolTip(tr("Plain ( ) groups do not capture; only named groups do (n)"));
    chbSingleLine->setToolTip(tr(". also matches a line break (s)"));
    chbCompiled->setToolTip(tr("Compile the pattern before searching; the result is the same"));
    chbIgnorePatternSpace->setToolTip(
        tr("Blanks and line breaks in the pattern are ignored (x); # stays a character"));
    chbIgnoreWidth->setToolTip(
        tr("Full-width and half-width forms match each other, e.g. \uFF21 and A (w)"));
    chbIgnoreKana->setToolTip(
        tr("Hiragana and katakana match each other, e.g. \u3042 and \u30A2 (k)"));
    btnEscape->setToolTip(tr("Turn the pattern into one that matches its own text literally"));
    btnMatch->setToolTip(
        tr("Find the first match and show it and its groups in the grid (Return)"));
    btnNextMatch->setToolTip(tr("Find the match after the one shown (F3)"));
    edExpression->setToolTip(tr("The pattern; every match is highlighted as you type"));
    lvMatches->setToolTip(
        tr("Every match of the text; select one to see it in the text and the grid"));
    lblSteps->setToolTip(
        tr("What the engine did for the live search: the steps of the automaton "
           "it tried, how often it went back to an earlier choice, and how many "
           "paths the runaway memo cut because they had failed before"));
    btnStop->setToolTip(tr("Stop the search that is running (Esc)"));
    FHistory->Retranslate();

    mnuFile->setTitle(tr("&File"));
    actOpenText->setText(tr("&Open text\u2026"));
    actOpenText->setToolTip(tr("Read a UTF-8 or UTF-16 text file into the text field"));
    actQuit->setText(tr("&Quit"));
    mnuTools->setTitle(tr("&Tools"));
    mnuView->setTitle(tr("&View"));
    mnuLanguage->setTitle(tr("&Language"));
    mnuHelp->setTitle(tr("&Help"));
    actAbout->setText(tr("&About Matchwright"));
    // The language can also change through SetLanguage without a click in the menu, so the check
    // marks are set from CurrentLanguage(). setChecked does not emit triggered, so this does not
    // call ChooseLanguage again.
    for (QAction* action : FLanguages->actions())
        action->setChecked(action->objectName() ==
                           QStringLiteral("actLanguage_") + LanguageCode(CurrentLanguage()));

    // The label and the live status are rebuilt from the saved state; the search itself is not
    // repeated.
    SetSimpleText(FSimpleText);
    ShowLiveStatus();
}

void TfrmMain::changeEvent(QEvent* AEvent) {
    QMainWindow::changeEvent(AEvent);
    // A change of language can arrive while the window is still being built. Until BuildMenus has
    // made mnuFile there is nothing to translate, and RetranslateUi would use null pointers.
    if (AEvent->type() == QEvent::LanguageChange && mnuFile != nullptr)
        Guarded([this] { RetranslateUi(); });
}

// Remembers which text is shown and not its words, so that RetranslateUi can set it again in the
// new language. For File, FFileLabel must be filled in first.
void TfrmMain::SetSimpleText(TSimpleText AWhat) {
    FSimpleText = AWhat;
    switch (AWhat) {
        case TSimpleText::None: lblSimpleText->clear(); break;
        case TSimpleText::Match: lblSimpleText->setText(tr("Match")); break;
        case TSimpleText::NoMatch: lblSimpleText->setText(tr("No match")); break;
        case TSimpleText::File: lblSimpleText->setText(FFileLabel); break;
    }
}

// Adds to the error line but does not clear it, so ShowLiveStatus calls ClearMessage before it. It
// reads the pattern and options of the last live search, and does nothing without the extended
// option or with an empty pattern.
void TfrmMain::ShowPatternHint() {
    // Other testers read "#" under x as the start of a comment; this engine
    // reads it as the character itself.
    if (!FLiveOptions.Contains(engine::roExtended) || FLivePattern.empty()) return;
    bool escaped = false, inClass = false;
    // Looks for the first # that is neither escaped nor inside brackets. In \#[#]# the first
    // follows a backslash, the second lies in a class, and the third brings the hint. A backslash
    // hides the character after it inside a class too, so \] does not end one.
    for (char16_t c : FLivePattern) {
        if (escaped) {
            escaped = false;
        } else if (c == u'\\') {
            escaped = true;
        } else if (c == u'[') {
            inClass = true;
        } else if (c == u']') {
            inClass = false;
        } else if (c == u'#' && !inClass) {
            lblError->ShowHint(
                tr("Hint: # is an ordinary character here, not the start of a comment; "
                   "write (?#\u2026) for a comment"));
            return;
        }
    }
}

void TfrmMain::ShowExample() {
    // The text goes in before the pattern because setting the pattern starts the live search.
    meInputString->setPlainText(QString::fromStdU16String(kExampleText));
    edExpression->setText(QString::fromStdU16String(kExamplePattern));
    FPatternDecorator->SetOptions(EngineOptions());
    // front() is undefined on an empty list, hence the test.
    if (!FTools->Panes().empty()) FTools->ShowPane(FTools->Panes().front());
}

void TfrmMain::RestoreSession() {
    QSettings settings;
    // SaveSession writes this key on each run, even for an empty pattern, so its absence means
    // that no session has been saved yet.
    if (!settings.contains(QStringLiteral("session/pattern"))) {
        ShowExample();  // a first run
        return;
    }
    const QByteArray geometry = settings.value(QStringLiteral("session/geometry")).toByteArray();
    if (!geometry.isEmpty()) restoreGeometry(geometry);
    restoreState(settings.value(QStringLiteral("session/state")).toByteArray());
    FTools->RestoreSession(settings);
    // Each box is stored under its object name, so these names must be unique and stay the same
    // from one release to the next. A box without a saved value keeps its present state. The
    // options are restored before the pattern, so the search it starts already uses them.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        box->setChecked(
            settings.value(QStringLiteral("options/") + box->objectName(), box->isChecked())
                .toBool());
    FHistory->SetEntries(settings.value(QStringLiteral("session/history")).toStringList());
    meInputString->setPlainText(settings.value(QStringLiteral("session/text")).toString());
    // Last: setting the pattern enables Match and starts the live search.
    edExpression->setText(settings.value(QStringLiteral("session/pattern")).toString());
    FPatternDecorator->SetOptions(EngineOptions());
}

void TfrmMain::SaveSession() {
    QSettings settings;
    settings.setValue(QStringLiteral("session/pattern"), edExpression->text());
    // Added before the entries are read, so that the history on disk includes the last pattern
    // even if Match was never pressed.
    FHistory->Add(edExpression->text());
    settings.setValue(QStringLiteral("session/history"), FHistory->Entries());
    const QString text = meInputString->toPlainText();
    // A text over the limit is not saved, and the older one is removed. Otherwise the next start
    // would show a text from an earlier session beside this one's pattern. A text of exactly
    // kMaxSavedText is still saved.
    if (text.size() <= kMaxSavedText)
        settings.setValue(QStringLiteral("session/text"), text);
    else
        settings.remove(QStringLiteral("session/text"));
    for (QCheckBox* box : findChildren<QCheckBox*>())
        settings.setValue(QStringLiteral("options/") + box->objectName(), box->isChecked());
    settings.setValue(QStringLiteral("session/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("session/state"), saveState());
    FTools->SaveSession(settings);
}

// Replaces the memo's text with the file's. If reading fails, a message box shows the path and the
// reason, and the text and the label stay as they were.
void TfrmMain::OpenTextFile(const QString& APath) {
    const TTextFile file = ReadTextFile(APath);
    if (!file.Ok) {
        QMessageBox box(QMessageBox::Warning, tr("Open text"),
                        QStringLiteral("%1\n\n%2").arg(APath, file.Error), QMessageBox::Ok, this);
        box.setObjectName(kOpenErrorBoxName);
        box.exec();
        return;
    }
    meInputString->setPlainText(file.Text);
    // Gives, for example, "notes.txt (UTF-8)". Passing both values to one arg() call fills them in
    // together, so a "%2" in a file name is not taken for a placeholder. The label must be set
    // before SetSimpleText, which reads it.
    FFileLabel = QStringLiteral("%1 (%2)").arg(QFileInfo(APath).fileName(), file.Encoding);
    SetSimpleText(TSimpleText::File);
}

}  // namespace matchwright::app
