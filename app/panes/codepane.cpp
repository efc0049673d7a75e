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

namespace matchwright::app {

TCodePane::TCodePane(QWidget* AParent) : TToolPane(AParent) {
    setObjectName(QStringLiteral("CodePane"));
    meCode = new QPlainTextEdit(this);
    meCode->setObjectName(QStringLiteral("meCode"));
    meCode->setReadOnly(true);
    meCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    meCode->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    btnCopy = new QPushButton(QStringLiteral("Copy"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopyCode"));
    btnCopy->setToolTip(QStringLiteral("Copy the code to the clipboard"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCopy);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(meCode, 1);
    layout->addLayout(buttons);

    connect(btnCopy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(Code()); });
    Render();
}

QString TCodePane::Title() const {
    return QStringLiteral("Code");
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

void TCodePane::Render() {
    const TGeneratedCode code = GenerateCode(
        {FInput.Pattern, FInput.Options, FTemplate.toStdU16String(), !FTemplate.isEmpty()});
    QString text = QString::fromStdString(code.Text());
    if (FInput.Result && FInput.Result->Outcome == TLiveResult::TOutcome::CompileError) {
        QString message = QString::fromStdU16String(FInput.Result->Message);
        message.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text = QStringLiteral(
                   "// Careful: the pattern does not compile yet; TRegEx raises\n"
                   "// EVelRegExpCompile: %1\n\n")
                   .arg(message) +
               text;
    }
    // Keep the reader's place when only a character changed.
    const int scroll = meCode->verticalScrollBar()->value();
    meCode->setPlainText(text);
    meCode->verticalScrollBar()->setValue(scroll);
}

}  // namespace matchwright::app
