// Every tool pane of the tools dock, in the order of its tabs. Each pane is
// its own component; this is the one place that lists them.
#include "debugpane.h"
#include "explainpane.h"
#include "nomatchpane.h"
#include "railroadpane.h"
#include "toolsdock.h"

namespace matchwright::app {

void AddToolPanes(TToolsDock& ADock) {
    ADock.AddPane(new TDebugPane);
    ADock.AddPane(new TNoMatchPane);
    ADock.AddPane(new TExplainPane);
    ADock.AddPane(new TRailroadPane);
}

}  // namespace matchwright::app
