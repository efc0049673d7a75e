#include "toolpane.h"

#include <QToolButton>

namespace matchwright::app {

// A pane that follows neither the caret nor the session needs none of these.
void TToolPane::PatternCaretMoved(int /*APos*/) {}
void TToolPane::PatternSelected(int AStart, int ALength) {
    PatternCaretMoved(AStart + ALength);
}
void TToolPane::SaveSession(QSettings& /*ASettings*/) const {}
void TToolPane::RestoreSession(QSettings& /*ASettings*/) {}

QToolButton* NewToolButton(QWidget* AParent, const char* AName, const QString& AText,
                           const QString& ATip) {
    auto* button = new QToolButton(AParent);
    button->setObjectName(QString::fromLatin1(AName));
    button->setText(AText);
    button->setToolTip(ATip);
    return button;
}

}  // namespace matchwright::app
