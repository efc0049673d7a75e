// The optimiser's possessive conversion (TREMatchEngine::OptimizePossessive,
// called by Optimize in prefilter.cpp): a greedy simple repetition, or a lazy
// loop over one leaf, that nothing after it could take characters from runs
// as a possessive simple repetition, marked FMadePossessive. When every
// repetition ends up possessive the memo is switched off.
#include <algorithm>
#include <vector>

#include "codes.h"
#include "matcher.h"
#include "nfa.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

constexpr int kUnbounded = 2147483647;  // FMax of a repetition without an upper count

// How far FollowersShun looks before it gives up: a repetition is left as it
// is rather than have the optimiser's cost grow with the pattern squared.
constexpr std::size_t kFollowerStates = 64;

// Whether every match of ACode is one character, and a text is accepted
// when its first character is accepted alone.
bool OneCharCode(const TRECode* ACode) {
    return ACode->CharLength() == 1 && !Is<TRELineBreakCharCode>(ACode) &&
           !Is<TRECombiningSequence>(ACode);
}

// The members of a class that holds nothing beyond U+00FF (no nested code,
// no negation, no member added above it); false when it is no such class.
bool Latin1Members(const TRECode* ACode, std::vector<UCS4Char>& AMembers) {
    const auto* c = As<TRECharClassCode>(ACode);
    if (c == nullptr || c->FNegative || !c->SimpleClass() || c->FMap.FLastChar > 0xFF) return false;
    AMembers.clear();
    for (UCS4Char ch = 0; ch <= 0xFF; ++ch)
        if (c->FMap.Contains(ch)) AMembers.push_back(ch);
    return true;
}

// Whether one of the codes is \s and the other \w or \d (none negated):
// spaces and controls are never letters, marks, digits or connectors, in
// the Unicode sets and in the legacy ones alike.
bool SpaceApart(const TRECode* ACode, const TRECode* AOther) {
    auto wordOrDigit = [](const TRECode* c) {
        if (const auto* w = As<TREWordCharCode>(c)) return !w->FNegative;
        if (const auto* d = As<TREDigitCharCode>(c)) return !d->FNegative;
        return false;
    };
    auto space = [](const TRECode* c) {
        const auto* s = As<TRESpaceCharCode>(c);
        return s != nullptr && !s->FNegative;
    };
    return (space(ACode) && wordOrDigit(AOther)) || (space(AOther) && wordOrDigit(ACode));
}

// Whether no text AFollower accepts can begin with a character ACode
// accepts. IsOverlap answers that for characters and literals; two
// one-character codes of which one is a small class are compared member by
// member.
bool Disjoint(const TRECode* ACode, const TRECode* AFollower) {
    if (!ACode->IsOverlap(AFollower)) return true;
    if (!OneCharCode(ACode)) return false;
    // A character or literal after it: its first character (and what folds
    // to it) tested alone, for codes whose IsOverlap does not look.
    if (!OverlapsFirstChar(*ACode, AFollower)) return true;
    if (!OneCharCode(AFollower)) return false;
    if (SpaceApart(ACode, AFollower)) return true;
    std::vector<UCS4Char> members;
    const TRECode* other = AFollower;
    if (!Latin1Members(ACode, members)) {
        if (!Latin1Members(AFollower, members)) return false;
        other = ACode;
    }
    for (UCS4Char ch : members)
        if (AcceptsAlone(*other, ch)) return false;
    return true;
}

// The lists of FollowersShun's walk, kept by its caller so that their
// memory serves every repetition of the pattern.
struct TWalkScratch {
    std::vector<int> Todo;
    std::vector<int> Seen;
};

// Whether every way on from state AState meets, before it consumes
// anything, a transition that must consume a first character ACode cannot
// take, or (with AEndAllowed) the pattern's end. Group brackets, skips, loop
// entries, exits and ends are passed (every way through them counts, whatever
// the loop's counts allow); a simple repetition counts as its code, and one
// that may match nothing also lets through what follows it. Anything else
// (zero-width tests, back-references, look-around, atomic or written
// possessive constructs, verbs) answers false.
//
// Then a repetition of ACode ending at AState stops only where its run
// ends: a stop before it leaves a character of ACode next, which no way on
// can take. A greedy repetition finds every match there it could find
// anywhere (a way that reaches the end without consuming from a shorter stop
// reaches it from the run's end too), so it means the same as the possessive
// one; a lazy one, when the end is not among the ways on, as well.
// APossessiveHeads: the head states of the possessive general loops. Their
// body's end closes a run of its own: what follows the loop cannot take back
// what the body left, so the walk treats it as the end.
bool FollowersShun(const TREStateList& AStates, int AState, const TRECode* ACode, bool AEndAllowed,
                   const std::vector<int>& APossessiveHeads, TWalkScratch& AScratch) {
    std::vector<int>& todo = AScratch.Todo;
    std::vector<int>& seen = AScratch.Seen;
    todo.assign(1, AState);
    seen.clear();
    while (!todo.empty()) {
        const int s = todo.back();
        todo.pop_back();
        if (s < 0 || s >= AStates.Count()) return false;
        if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
        if (seen.size() >= kFollowerStates) return false;
        seen.push_back(s);
        for (const TRENFAState* f = AStates.Get(s); f != nullptr; f = f->FNext) {
            switch (f->FKind) {
                case nkLoopEnd:
                    if (std::find(APossessiveHeads.begin(), APossessiveHeads.end(),
                                  f->FTransitTo) != APossessiveHeads.end()) {
                        if (!AEndAllowed) return false;
                        break;
                    }
                    todo.push_back(f->FTransitTo);
                    break;
                case nkGroupBegin:
                case nkGroupEnd:
                case nkEmpty:
                case nkLoopExit: todo.push_back(f->FTransitTo); break;
                case nkLoop:
                    if (f->FMatchKind == lkPossessive) return false;
                    todo.push_back(f->FTransitTo);
                    break;
                case nkChar:
                case nkNormal:
                    if (f->FCode->CharLength() <= 0 || !Disjoint(ACode, f->FCode)) return false;
                    break;
                case nkStar:
                case nkPlus:
                case nkBound:
                    if (f->FMatchKind == lkPossessive && !f->FMadePossessive) return false;
                    if (f->FCode->CharLength() <= 0 || !Disjoint(ACode, f->FCode)) return false;
                    if (f->FKind == nkStar || (f->FKind == nkBound && f->FMin <= 0))
                        todo.push_back(f->FTransitTo);
                    break;
                case nkEnd:
                    if (!AEndAllowed) return false;
                    break;
                default: return false;
            }
        }
    }
    return true;
}

}  // namespace

void TREMatchEngine::OptimizePossessive() {
    // A call returns from a group's end or the pattern's end to wherever it
    // was made, so nothing can be told about what follows a repetition there.
    if (FHasGoSub) return;
    const TREStateList& states = *FRegExp->FStateList;
    std::vector<int> possessiveHeads;
    for (const TRENFAState* t : *FRegExp->FLooptList)
        if (t->FKind == nkLoop && t->FMatchKind == lkPossessive)
            possessiveHeads.push_back(t->FTransitTo);
    bool rebuilt = false;
    TWalkScratch scratch;
    for (TRENFAState* t : *FRegExp->FLooptList) {
        if (t->FKind == nkLoop && t->FMatchKind == lkReluctant) {
            rebuilt |= LazyToPossessive(t, possessiveHeads);
            continue;
        }
        if (t->FKind != nkStar && t->FKind != nkPlus && t->FKind != nkBound) continue;
        if (t->FMatchKind == lkReluctant || t->FMatchKind == lkPossessive) continue;
        if (FollowersShun(states, t->FTransitTo, t->FCode, true, possessiveHeads, scratch)) {
            t->FMatchKind = lkPossessive;
            t->FMadePossessive = true;
        }
    }
    // The loops' run tables name the loop just turned into a repetition.
    if (rebuilt) PrepareRun();
    // A possessive simple repetition gives nothing back: when every one is,
    // a search backtracks no more than without repetition, and the memo
    // would only cost (it is consulted for nothing else).
    if (FGuardOn && std::all_of(FRegExp->FLooptList->begin(), FRegExp->FLooptList->end(),
                                [](const TRENFAState* t) {
                                    return t->FKind != nkLoop && t->FMatchKind == lkPossessive;
                                })) {
        FGuardOn = false;
        FMemoReason = "off: no repetition gives anything back, nothing to memoise";
    }
}

bool TREMatchEngine::LazyToPossessive(TRENFAState* T, const std::vector<int>& APossessiveHeads) {
    // The loop must repeat one leaf that always consumes: head = [exit,
    // leaf], the leaf leading straight to the loop end.
    const TREStateList& states = *FRegExp->FStateList;
    const TRENFAState* exit = states.Get(T->FTransitTo);
    if (exit == nullptr || exit->FKind != nkLoopExit) return false;
    const TRENFAState* body = exit->FNext;
    if (body == nullptr || body->FNext != nullptr ||
        (body->FKind != nkChar && body->FKind != nkNormal) || body->FCode->CharLength() <= 0 ||
        body->FTransitTo != T->FExtendTo)
        return false;
    const TRENFAState* end = states.Get(T->FExtendTo);
    if (end == nullptr || end->FKind != nkLoopEnd || end->FNext != nullptr) return false;
    // The pattern's end may not follow: there the lazy loop stops at its
    // minimum.
    TWalkScratch scratch;
    if (!FollowersShun(states, exit->FTransitTo, body->FCode, false, APossessiveHeads, scratch))
        return false;
    const int min = std::max(T->FMin, 0);
    const int max = T->FMax;
    T->FKind = max != kUnbounded ? nkBound : min == 0 ? nkStar : min == 1 ? nkPlus : nkBound;
    T->FCode = body->FCode;
    T->FMin = min;
    T->FTransitTo = exit->FTransitTo;
    T->FExtendTo = exit->FTransitTo;
    T->FMatchKind = lkPossessive;
    T->FMadePossessive = true;
    return true;
}

}  // namespace matchwright::engine
