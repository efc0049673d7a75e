// How a repetition iterates: chosen by the parser for each repeat node and
// carried by the automaton's repeat transitions, so both sides include it.
#pragma once

#include <cstdint>

namespace matchwright::engine {

// How a repeat transition iterates; the parser picks one per repeat.
enum class TRELoopKind : std::uint8_t {
    lkGreedy,             // as many iterations as possible, given back one at a time
    lkReluctant,          // as few as possible; the rest of the pattern is tried first
    lkSimpleReluctant,    // never produced by the parser
    lkPossessive,         // as many as possible, never given back
    lkAny,                // star over the any-character code: consume all, then back off
    lkCombiningSequence,  // as lkAny, backing off one combining sequence at a time
};
using enum TRELoopKind;

}  // namespace matchwright::engine
