/*
 * Gives panes default reactions to window events, plus shared helpers for engine messages and tool
 * buttons. A pane overrides just the hooks it needs.
 */
#include "toolpane.h"

#include <QEvent>
#include <QToolButton>

namespace matchwright::app {

// A pane that follows neither the caret nor the session needs none of these.
void TToolPane::PatternCaretMoved(int /*APos*/) {}
// Selecting 4 units from 3 is heard as a caret at 7, so a pane overriding just PatternCaretMoved
// still follows selections.
void TToolPane::PatternSelected(int AStart, int ALength) {
    PatternCaretMoved(AStart + ALength);
}
void TToolPane::SaveSession(QSettings& /*ASettings*/) const {}
void TToolPane::RestoreSession(QSettings& /*ASettings*/) {}

// An override must call this one, or the pane keeps its old language.
void TToolPane::changeEvent(QEvent* AEvent) {
    QWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::LanguageChange) RetranslateUi();
}

// The context is appended untranslated, as it quotes the pattern.
QString EngineMessageText(const TEngineMessage& AMessage) {
    const QString text = LocalisedMessage(AMessage);
    return AMessage.Context.empty()
               ? text
               : text + QStringLiteral("; ") + QString::fromStdU16String(AMessage.Context);
}

QString EngineMessageTip(const TEngineMessage& AMessage) {
    return QString::fromStdU16String(AMessage.Original);
}

QToolButton* NewToolButton(QWidget* AParent, const char* AName, const QString& AText,
                           const QString& ATip) {
    auto* button = new QToolButton(AParent);
    button->setObjectName(QString::fromLatin1(AName));
    button->setText(AText);
    button->setToolTip(ATip);
    return button;
}

}  // namespace matchwright::app
