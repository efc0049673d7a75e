// Watching the engine work: the counts of what a search did (always kept)
// and, for tools that replay an attempt, a tracer the match engine calls at
// every step. With no tracer set, the engine pays one predictable branch per
// step for it.
#pragma once

#include <cstdint>

namespace matchwright::engine {

// What the engine did, counted over the searches since the counts were last
// reset (TVelRegExp::ResetStepCounts).
struct TREStepCounts {
    std::int64_t Steps = 0;       // transitions of the automaton tried
    std::int64_t Backtracks = 0;  // returns to a choice saved earlier
    std::int64_t MemoHits = 0;    // paths the runaway memo knew had failed, not tried again
};

enum class TRETraceEvent : std::uint8_t {
    teStart,      // an attempt begins at TextPos
    teStep,       // the construct at the pattern span is tried at TextPos
    teBacktrack,  // back to a saved choice: the construct resumed and its position
    teMemoCut,    // the memo knows the construct at TextPos failed before: cut
    teMatch,      // the attempt matched; TextPos is where the match ends
    teFail,       // the attempt failed; the next start, if any, follows
};

struct TRETraceStep {
    TRETraceEvent Event = TRETraceEvent::teStep;
    // The construct's span in the pattern (0-based, half-open); -1 when the
    // step belongs to no written construct (an attempt's start or end).
    int PatternStart = -1;
    int PatternEnd = -1;
    int TextPos = 0;     // 0-based position in the subject text
    int StackDepth = 0;  // saved choices of the running (sub-)run
    int RunDepth = 0;    // 0 for the main run; deeper inside look-around and atomic groups
};

// Receives every step of the searches of the engine object it is set on.
class TRETracer {
public:
    virtual ~TRETracer() = default;
    // Return false to stop the search: it then ends with EVelRegExpRuntime
    // (sSearchCancelled), as a cancelled one does.
    virtual bool Step(const TRETraceStep& AStep) = 0;
};

}  // namespace matchwright::engine
