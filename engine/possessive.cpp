// The optimiser's possessive conversion (TREMatchEngine::OptimizePossessive,
// called by Optimize in prefilter.cpp): a greedy simple repetition, or a lazy
// loop over one leaf, that nothing after it could take characters from runs
// as a possessive simple repetition, marked FMadePossessive; a greedy general
// loop with only one way through its body is marked one-way (OneWayLoop).
// When every repetition ends up possessive or one-way the memo is switched
// off: nothing then gives back, and an attempt backtracks no further than
// the pattern's alternations outside repetitions allow.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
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
    return ACode->CharLength() == 1 && ReadsSingleChars(ACode->FKind);
}

// A class's members up to U+00FF in ascending order, filled in place: the
// checks run for every repetition of the pattern, and a list on the heap
// per check was much of their cost.
struct TLatin1Members {
    std::array<UCS4Char, 256> Items;
    int Count = 0;
    const UCS4Char* begin() const { return Items.data(); }
    const UCS4Char* end() const { return Items.data() + Count; }
};

// The members of a class that holds nothing beyond U+00FF (no nested code,
// no negation, no member added above it); false when it is no such class.
bool Latin1Members(const TRECode* ACode, TLatin1Members& AMembers) {
    const auto* c = As<TRECharClassCode>(ACode);
    if (c == nullptr || c->FNegative || !c->SimpleClass() || c->FMap.FLastChar > 0xFF) return false;
    AMembers.Count = 0;
    for (std::size_t word = 0; word < c->FMap.FASCIIMap.size(); ++word)
        for (std::uint64_t bits = c->FMap.FASCIIMap[word]; bits != 0; bits &= bits - 1)
            AMembers.Items[static_cast<std::size_t>(AMembers.Count++)] =
                static_cast<UCS4Char>(word * 64 + std::countr_zero(bits));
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
    TLatin1Members members;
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
    TREPoolVector<int> Todo;
    TREPoolVector<int> Seen;
};
// Whether every character ACode accepts is a word character to the word
// boundary ABoundary: ASCII letters, digits and '_' of a plain class, which
// every definition of \w holds, and whose case and width variants (under
// folding) are letters, digits or connectors, word characters unless the
// boundary keeps to ASCII.
bool WordOnly(const TRECode* ACode, const TREBoundaryCode& ABoundary) {
    TLatin1Members members;
    if (!Latin1Members(ACode, members) || members.Count == 0) return false;
    for (UCS4Char ch : members)
        if (!((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
              (ch >= u'0' && ch <= u'9') || ch == u'_'))
            return false;
    const TREOptions& options = static_cast<const TRECharClassCode*>(ACode)->FOptions;
    const bool folds = options.Contains(roIgnoreCase) || options.Contains(roIgnoreWidth) ||
                       options.Contains(roIgnoreKana);
    return !folds || !ABoundary.FOptions.Contains(roDefinedCharClassLegacy);
}

// Whether every way on from state AState meets, before it consumes
// anything, a transition that must consume a first character ACode cannot
// take, or (with AEndAllowed) the pattern's end. With AAfterOwn (every stop
// the repetition could give back to follows a character of its own), a \b
// also blocks a way when ACode takes word characters only: between two of
// them it fails (`[a-z]+\b`, `[0-9]+\b`). Group brackets, skips, loop
// entries, exits and ends are passed (every way through them counts, whatever
// the loop's counts allow); a simple repetition counts as its code, and one
// that may match nothing also lets through what follows it. A positive
// look-ahead counts as its body (`[a-z]+(?=[,;])`): where every way through
// the body is blocked, the look-ahead fails and the way on with it.
// Anything else (zero-width tests, back-references, negative look-ahead,
// look-behind, the end of a look-around's body, atomic or written
// possessive constructs, verbs) answers false.
//
// Then a repetition of ACode ending at AState stops only where its run
// ends: a stop before it leaves a character of ACode next, which no way on
// can take. A greedy repetition finds every match there it could find
// anywhere (a way that reaches the end without consuming from a shorter stop
// reaches it from the run's end too), so it means the same as the possessive
// one; a lazy one, when the end is not among the ways on, as well.
// APossessiveHeads: the head states of the possessive general loops. Leaving
// one closes a run of its own: what follows the loop cannot take back what
// the body left, so the walk treats the way out as the end; the way into
// another iteration is walked as any other.
bool FollowersShun(const TREStateList& AStates, int AState, const TRECode* ACode, bool AEndAllowed,
                   const std::vector<int>& APossessiveHeads, TWalkScratch& AScratch,
                   bool AAfterOwn = false) {
    TREPoolVector<int>& todo = AScratch.Todo;
    TREPoolVector<int>& seen = AScratch.Seen;
    // Room for a whole walk at once: the walk stops at kFollowerStates.
    if (seen.capacity() == 0) {
        seen.reserve(kFollowerStates);
        todo.reserve(kFollowerStates);
    }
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
                // Leaving a possessive loop ends a run of its own; another
                // iteration of its body may still take what the body left.
                case nkLoopExit:
                    if (std::find(APossessiveHeads.begin(), APossessiveHeads.end(), s) !=
                        APossessiveHeads.end()) {
                        if (!AEndAllowed) return false;
                        break;
                    }
                    todo.push_back(f->FTransitTo);
                    break;
                case nkGroupBegin:
                case nkGroupEnd:
                case nkEmpty:
                case nkLoopEnd: todo.push_back(f->FTransitTo); break;
                case nkLoop:
                    if (f->FMatchKind == lkPossessive) return false;
                    todo.push_back(f->FTransitTo);
                    break;
                case nkChar:
                case nkNormal: {
                    const auto* b = As<TREBoundaryCode>(f->FCode);
                    if (AAfterOwn && b != nullptr && !b->FNegative && WordOnly(ACode, *b)) break;
                    if (f->FCode->CharLength() <= 0 || !Disjoint(ACode, f->FCode)) return false;
                    break;
                }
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
                // A positive look-ahead fails wherever every way through its
                // body must begin with a character ACode cannot take, and so
                // does the way on through it: its body is walked in its
                // place. A body that may match nothing reaches its end
                // (nkMatchEnd, which answers false), and a negative
                // look-ahead is not walked at all.
                case nkAheadMatch: todo.push_back(f->FTransitTo); break;
                default: return false;
            }
        }
    }
    return true;
}

// Whether the body of a loop (its branches the transitions after the head's
// exit AExit, each leading to the loop end's state ALoopEnd) goes through
// one way only: every branch a one-character code (reading only the text)
// and then one transition per state, each a code (a code matches or not,
// one way) or a group bracket; the branches' first codes pairwise disjoint.
// AFirsts receives those first codes.
bool OneWayBranches(const TREStateList& AStates, const TRENFAState* AExit, int ALoopEnd,
                    std::vector<const TRECode*>& AFirsts) {
    AFirsts.clear();
    for (const TRENFAState* b = AExit->FNext; b != nullptr; b = b->FNext) {
        if ((b->FKind != nkChar && b->FKind != nkNormal) || !OneCharCode(b->FCode) ||
            b->FCode->MemoUse() != muPlain)
            return false;
        int s = b->FTransitTo;
        for (std::size_t steps = 0; s != ALoopEnd; ++steps) {
            const TRENFAState* t = AStates.Get(s);
            if (t == nullptr || t->FNext != nullptr || steps >= kFollowerStates) return false;
            const bool code = (t->FKind == nkChar || t->FKind == nkNormal) &&
                              t->FCode->CharLength() > 0 && t->FCode->MemoUse() == muPlain;
            if (!code && t->FKind != nkGroupBegin && t->FKind != nkGroupEnd) return false;
            s = t->FTransitTo;
        }
        for (const TRECode* other : AFirsts)
            if (!Disjoint(b->FCode, other) || !Disjoint(other, b->FCode)) return false;
        AFirsts.push_back(b->FCode);
    }
    return !AFirsts.empty();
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
        // A stop given back lies after at least one repetition (the
        // minimum), so after a character of the code's own.
        const bool afterOwn = t->FKind == nkPlus || (t->FKind == nkBound && t->FMin >= 1);
        if (FollowersShun(states, t->FTransitTo, t->FCode, true, possessiveHeads, scratch,
                          afterOwn)) {
            t->FMatchKind = lkPossessive;
            t->FMadePossessive = true;
        }
    }
    // The loops' run tables name the loop just turned into a repetition.
    if (rebuilt) PrepareRun();
    for (TLoopInfo& loop : FLoops)
        if (OneWayLoop(loop, possessiveHeads)) {
            loop.OneWay = true;
            // As for a possessive repetition: the tail's narrowing is left alone.
            FTailNarrowSafe = false;
        }
    // A possessive simple repetition or a one-way loop gives nothing back:
    // when every repetition is one, a search backtracks no more than without
    // repetition, and the memo would only cost (it is consulted for nothing
    // else).
    auto givesNothingBack = [this](const TRENFAState* t) {
        if (t->FKind != nkLoop) return t->FMatchKind == lkPossessive;
        const int id = FLoopOfHead[static_cast<std::size_t>(t->FTransitTo)];
        return id >= 0 && FLoops[static_cast<std::size_t>(id)].OneWay;
    };
    if (FGuardOn &&
        std::all_of(FRegExp->FLooptList->begin(), FRegExp->FLooptList->end(), givesNothingBack)) {
        FGuardOn = false;
        FMemoReason = "off: no repetition gives anything back, nothing to memoise";
    }
}

bool TREMatchEngine::OneWayLoop(const TLoopInfo& ALoop,
                                const std::vector<int>& APossessiveHeads) const {
    if (ALoop.Loop->FMatchKind != lkGreedy) return false;
    const TREStateList& states = *FRegExp->FStateList;
    std::vector<const TRECode*> firsts;
    if (!OneWayBranches(states, ALoop.Exit, ALoop.Loop->FExtendTo, firsts)) return false;
    // A stop before the run's end leaves next the first character of one
    // more iteration, which no way on can take: as for a simple repetition,
    // the greedy loop then finds what its possessive form finds. The run may
    // also end where a branch began and failed half-way: the way out from
    // there must fail too, so the pattern's end may follow only when every
    // branch is one code.
    bool single = true;
    for (const TRENFAState* b = ALoop.Exit->FNext; b != nullptr; b = b->FNext)
        single = single && b->FTransitTo == ALoop.Loop->FExtendTo;
    TWalkScratch scratch;
    for (const TRECode* first : firsts)
        if (!FollowersShun(states, ALoop.Exit->FTransitTo, first, single, APossessiveHeads,
                           scratch))
            return false;
    return true;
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
