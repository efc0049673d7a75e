// What the shape of the engine's automaton tells about the backtracker's
// cost (AnalyseDfaShape); the strategies weigh it when they decide whether
// the lazy DFA serves a pattern. Declared in lazydfa_nfa.h.
#include <vector>

#include "codes.h"
#include "lazydfa_nfa.h"
#include "nfa.h"
#include "tokenizer.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

bool GivesBack(const TRENFAState* T) {
    switch (T->FKind) {
        case nkStar:
        case nkPlus:
        case nkBound: return T->FMatchKind != lkPossessive && T->FMax != T->FMin;
        case nkLoop: return true;
        default: return false;
    }
}

// Whether T is a repetition the optimiser made possessive for the \b that
// follows it (`[a-z]+\b`, possessive.cpp): the backtracker still tries one
// position after another there (each \b test fails at once), and the DFA
// still pays for such a pattern as it did before the repetition was made
// possessive.
bool PossessiveBeforeBoundary(const TREStateList& AStates, const TRENFAState* T) {
    if ((T->FKind != nkStar && T->FKind != nkPlus && T->FKind != nkBound) || !T->FMadePossessive)
        return false;
    const TRENFAState* next = AStates.Get(T->FTransitTo);
    for (int steps = 0; next != nullptr && next->FKind == nkGroupEnd && steps < 8; ++steps)
        next = AStates.Get(next->FTransitTo);
    return next != nullptr && (next->FKind == nkNormal || next->FKind == nkChar) &&
           Is<TREBoundaryCode>(next->FCode);
}

// Whether the body of the general loop T holds an unbounded repetition that
// gives back.
bool BodyHoldsUnbounded(const TREStateList& AStates, const TRENFAState* T) {
    std::vector<bool> seen(static_cast<std::size_t>(AStates.Count()), false);
    std::vector<int> stack{T->FTransitTo};
    while (!stack.empty()) {
        const int s = stack.back();
        stack.pop_back();
        if (s < 0 || s >= AStates.Count() || s == T->FExtendTo || seen[static_cast<std::size_t>(s)])
            continue;
        seen[static_cast<std::size_t>(s)] = true;
        for (const TRENFAState* t = AStates.Get(s); t != nullptr; t = t->FNext) {
            // The loop's own exit leads out of the body.
            if (t->FKind == nkLoopExit && s == T->FTransitTo) continue;
            if (GivesBack(t) && t->FMax == kUnboundedCount) return true;
            stack.push_back(t->FTransitTo);
            if (t->FKind == nkLoop) stack.push_back(t->FExtendTo);
        }
    }
    return false;
}

}  // namespace

TREDfaShape AnalyseDfaShape(const TVelRegExp& ARegExp) {
    TREDfaShape shape;
    const TREStateList& states = *ARegExp.FStateList;
    // Only the states a match can reach count: the optimiser may leave a
    // loop behind that it replaced with a simple repetition.
    std::vector<bool> seen(static_cast<std::size_t>(states.Count()), false);
    std::vector<int> stack{ARegExp.FEntryState};
    while (!stack.empty()) {
        const int s = stack.back();
        stack.pop_back();
        if (s < 0 || s >= states.Count() || seen[static_cast<std::size_t>(s)]) continue;
        seen[static_cast<std::size_t>(s)] = true;
        const TRENFAState* first = states.Get(s);
        if (first == nullptr) continue;
        if (first->FNext != nullptr) shape.Straight = false;
        for (const TRENFAState* t = first; t != nullptr; t = t->FNext) {
            if (GivesBack(t) || PossessiveBeforeBoundary(states, t)) shape.Straight = false;
            if (t->FKind == nkLoop && t->FMax == kUnboundedCount && !shape.NestedUnbounded)
                shape.NestedUnbounded = BodyHoldsUnbounded(states, t);
            stack.push_back(t->FTransitTo);
            stack.push_back(t->FExtendTo);
        }
    }
    return shape;
}

}  // namespace matchwright::engine
