// The Code tool pane; declared in codepane.h.
#include "codepane.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "codegen.h"
#include "explaintree.h"

namespace matchwright::app {

TCodePane::TCodePane(QWidget* AParent) : TToolPane(AParent) {
    setObjectName(QStringLiteral("CodePane"));
    meCode = new QPlainTextEdit(this);
    meCode->setObjectName(QStringLiteral("meCode"));
    meCode->setReadOnly(true);
    meCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    meCode->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    btnCopy = new QPushButton(this);
    btnCopy->setObjectName(QStringLiteral("btnCopyCode"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCopy);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(meCode, 1);
    layout->addLayout(buttons);

    connect(btnCopy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(Code()); });
    // Has to come after meCode and btnCopy exist, since it sets the button's texts and then
    // renders into the view. Called from the constructor, it runs this class's own version.
    RetranslateUi();
}

QString TCodePane::Title() const {
    return tr("Code");
}

void TCodePane::RetranslateUi() {
    btnCopy->setText(tr("Copy"));
    btnCopy->setToolTip(tr("Copy the code to the clipboard"));
    // The warning above the code is translated text, so a change of language has to rebuild the
    // view too.
    Render();
}

QString TCodePane::Code() const {
    return meCode->toPlainText();
}

void TCodePane::SetInput(const TToolInput& AInput) {
    FInput = AInput;
    Render();
}

void TCodePane::SetTemplate(const QString& ATemplate) {
    FTemplate = ATemplate;
    Render();
}

// Builds the whole text anew from FInput and FTemplate, so the two setters can be called in any
// order. The warning, if there is one, is put in front after the code and the peer snippets are
// written.
void TCodePane::Render() {
    const TGeneratedCode code = GenerateCode(
        {FInput.Pattern, FInput.Options, FTemplate.toStdU16String(), !FTemplate.isEmpty()});
    QString text = QString::fromStdString(code.Text());
    if (!FInput.Pattern.empty())
        text += QString::fromStdString(GeneratePeerCode(FInput.Pattern, FInput.Options));
    // Result is tested first because the input may carry none; then no warning is written.
    if (FInput.Result && FInput.Result->Outcome == TLiveResult::TOutcome::CompileError) {
        // The explanation's tree holds the same error with its catalogue
        // entry, so the message can be put into the interface's language.
        const TEngineMessage error = ExplainTreeFor(FInput.Pattern, FInput.Options)->Error;
        QString message = error.Empty() ? QString::fromStdU16String(FInput.Result->Message)
                                        : LocalisedMessage(error);
        // A line break in the message would end the // comment and leave the rest of it standing
        // as code in the pasted text.
        message.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text = QStringLiteral("// %1\n// EVelRegExpCompile: %2\n\n")
                   .arg(tr("Careful: the pattern does not compile yet; TRegEx raises"), message) +
               text;
    }
    // Keep the reader's place when only a character changed.
    const int scroll = meCode->verticalScrollBar()->value();
    // setPlainText puts the view back to its top, so the scroll value is read before it and set
    // again after it; the scroll bar clamps the value if the new text is shorter.
    meCode->setPlainText(text);
    meCode->verticalScrollBar()->setValue(scroll);
}

}  // namespace matchwright::app
