// Every tool pane of the tools dock, in the order of its tabs. Each pane is
// its own component; this is the one place that lists them.
#include "codepane.h"
#include "comparepane.h"
#include "debugpane.h"
#include "explainpane.h"
#include "nomatchpane.h"
#include "quickrefpane.h"
#include "railroadpane.h"
#include "replacepane.h"
#include "samplespane.h"
#include "splitpane.h"
#include "toolsdock.h"

namespace matchwright::app {

void AddToolPanes(TToolsDock& ADock) {
    auto* replace = new TReplacePane;
    auto* code = new TCodePane;
    // The code's replace function uses the Replace pane's template.
    QObject::connect(replace, &TReplacePane::templateChanged, code, &TCodePane::SetTemplate);
    ADock.AddPane(new TExplainPane);
    ADock.AddPane(new TRailroadPane);
    ADock.AddPane(replace);
    ADock.AddPane(new TSplitPane);
    ADock.AddPane(new TDebugPane);
    ADock.AddPane(new TNoMatchPane);
    ADock.AddPane(new TSamplesPane);
    ADock.AddPane(new TComparePane);
    ADock.AddPane(code);
    ADock.AddPane(new TQuickRefPane);
}

}  // namespace matchwright::app
