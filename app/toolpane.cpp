#include "toolpane.h"

namespace matchwright::app {

// A pane that follows neither the caret nor the session needs none of these.
void TToolPane::PatternCaretMoved(int /*APos*/) {}
void TToolPane::PatternSelected(int AStart, int ALength) {
    PatternCaretMoved(AStart + ALength);
}
void TToolPane::SaveSession(QSettings& /*ASettings*/) const {}
void TToolPane::RestoreSession(QSettings& /*ASettings*/) {}

}  // namespace matchwright::app
