// Every tool pane of the tools dock, in the order of its tabs. Each pane is
// its own component; this is the one place that lists them.
#include "toolsdock.h"

namespace matchwright::app {

void AddToolPanes(TToolsDock& /*ADock*/) {}

}  // namespace matchwright::app
