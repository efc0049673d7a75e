// The automaton's transition type: TRENFAState with its kinds (TRENFAKind);
// each repeat transition carries the TRELoopKind its parser node chose.
//
// This header holds data types only. The NFA builder creates transitions and
// links them into the engine object's state list; the matcher walks them; the
// group collection reads the group-opening transitions to chain same-named
// groups. A state of the automaton is a slot of TVelRegExp::FStateList that
// holds the first transition of a chain linked through FNext, in the order the
// matcher tries them.
#pragma once

#include <cstdint>

#include "loopkind.h"

namespace matchwright::engine {

class TRECode;  // a matching primitive; owned by the engine object's code list

// What a transition does. The comment names the fields the kind uses besides
// FKind and FNext ("to" = FTransitTo, "ext" = FExtendTo, "code" = FCode).
enum class TRENFAKind : std::uint8_t {
    nkNormal,         // a leaf other than a character, literal or callout; code, to
    nkChar,           // a character or literal leaf; code, to
    nkEmpty,          // the skip path of ?, or a missing conditional branch; to
    nkStar,           // * over a single leaf; code, to, ext, FMin, FMax, FMatchKind
    nkPlus,           // + over a single leaf; as nkStar
    nkBound,          // {n,m} over a single leaf; as nkStar
    nkLoop,           // any other repetition; to = loop head, ext = loop end
    nkLoopExit,       // from the loop head to what follows the loop; to
    nkLoopEnd,        // from the loop end back to the loop head; to (counts are on nkLoop)
    nkGroupBegin,     // opens capture group FGroupIndex; to
    nkGroupEnd,       // closes capture group FGroupIndex; to
    nkKeepPattern,    // \K; to
    nkNoBackTrack,    // atomic group; to = body start, ext = body end
    nkMatchEnd,       // end of an inner automaton; to = the construct's exit
    nkEnd,            // end of the whole pattern; to = -1
    nkGoSub,          // subroutine call; FGroupIndex (0 = whole pattern)
    nkAheadMatch,     // positive look-ahead; to, ext
    nkAheadNoMatch,   // negative look-ahead; to, ext
    nkBehindMatch,    // positive look-behind; to, ext, FMin/FMax = body lengths
    nkBehindNoMatch,  // negative look-behind; as nkBehindMatch
    nkIfMatch,        // conditional; to = condition start, ext = condition end
    nkIfThen,         // one branch of a conditional; to
    nkCallout,        // a callout leaf; code, to
    nkDefine,         // (?(DEFINE)...); to = body start, ext = exit
    nkFail,           // (*FAIL)
    nkPrune,          // (*PRUNE); FGroupIndex = verb name index or -1
    nkSkip,           // (*SKIP); FGroupIndex
    nkMark,           // (*MARK); FGroupIndex
    nkThen,           // (*THEN); FGroupIndex, ext = alternation entry or -1
    nkCommit,         // (*COMMIT); FGroupIndex
    nkAccept,         // (*ACCEPT); to = the pattern's exit, FGroupIndex = enclosing group
};
using enum TRENFAKind;

// One transition of the automaton. A new transition has every field zero,
// null or false; the builder sets the fields its kind uses. The fields are
// public because the builder, the matcher and the group collection all read
// them directly.
class TRENFAState {
public:
    TRENFAKind FKind = nkNormal;
    // The primitive tested by the transition; null for structural kinds. Not
    // owned: the codes live in the engine object's code list, as long as the
    // automaton that points at them.
    TRECode* FCode = nullptr;
    int FTransitTo = 0;  // target state number; -1 only on nkEnd
    // The next alternative leaving the same state, in priority order; null at
    // the end of the chain. Not owned here: the state list frees whole chains.
    TRENFAState* FNext = nullptr;
    // Group transitions and calls: the group number. Verbs: the verb name
    // index. Everything else: the innermost enclosing group (0 outside any).
    int FGroupIndex = 0;
    // Lower repeat count; the minimum body length for look-behind. The
    // automaton is read-only while it runs: iteration counters live in the
    // match engine's loop variables (TREMatchEngine::FLoopVars).
    int FMin = 0;
    int FMax = 0;  // upper repeat count (2147483647 unbounded); look-behind: maximum body length
    TRELoopKind FMatchKind = lkGreedy;
    // Second target state: exit of a simple repeat, loop-end state of nkLoop,
    // inner end of an atomic group, look-around or conditional, exit of
    // DEFINE, alternation entry of (*THEN); -1 when there is none.
    int FExtendTo = 0;
    bool FInBranch = false;  // lies inside an alternative of an alternation
    // The optimiser made this repetition possessive (lkPossessive in
    // FMatchKind) because nothing after it could take back its characters:
    // it then means the same as the kind it was written with.
    bool FMadePossessive = false;
    // The span of the pattern text the transition was built from (0-based,
    // half-open), for tools that show where the engine is; -1 for none.
    int FPatternStart = -1;
    int FPatternEnd = -1;
};

}  // namespace matchwright::engine
