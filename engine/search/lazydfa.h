// The lazy DFA search: where the leftmost-first match of a plainly regular
// pattern lies, found without backtracking.
//
// Why: the backtracker tries start after start, and a start may cost much
// before it fails (nested repetitions over a text without a match). A DFA
// reads every unit once. So for the patterns it can take, the strategy
// (strategy.h) asks the DFA first: "no match" ends the search at DFA speed;
// a match gives its bounds, and the backtracker then runs one attempt at its
// start, only to fill the captures (or none, when there are no groups).
//
// How: a forward DFA, unanchored and leftmost-first, walks from the search's
// start to the end E of the leftmost-first match (the backtracker's match:
// the DFA keeps the NFA's priorities and drops every thread behind a
// finished match); a reverse DFA of the reversed NFA then walks back from E,
// never before the search's start, to the smallest start S from which a
// match reaches E. No match starts before the leftmost one, so S is its
// start.
//
// Both DFAs are built lazily, states on demand, in caches of bounded size
// (lazydfa_cache.h). The search gives up, and leaves the search to the
// backtracker, when it meets a surrogate unit (the DFA's alphabet is one
// unit per character), when the alphabet runs out of classes, or when a
// cache is cleared too often for the text it walked. Nothing is built
// before the first search asks.
//
// This file's interface is TRELazyDFA; the implementation is lazydfa.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "lazydfa_alphabet.h"
#include "lazydfa_cache.h"
#include "lazydfa_nfa.h"
#include "platform.h"

namespace matchwright::engine {

class TVelRegExp;

class TRELazyDFA {
public:
    enum class TResult : std::uint8_t {
        drNoMatch,  // no match starts in the range
        drMatch,    // the leftmost-first match's bounds are known
        drGaveUp,   // the DFA cannot tell: search with the backtracker
    };

    // Translates ARegExp's compiled automaton (the engine object outlives
    // this); Usable tells whether the DFA takes the pattern. A relaxed DFA
    // (BuildRelaxedDfaNfa) serves Rejects only.
    enum class TKind : std::uint8_t { dkExact, dkRelaxed };
    explicit TRELazyDFA(TVelRegExp& ARegExp, TKind AKind = TKind::dkExact);

    bool Usable() const { return FUsable; }
    // "used", or why the DFA does not take the pattern (static text or the
    // translation's reason).
    const std::string& Status() const { return FStatus; }

    // The leftmost-first match starting in AStr..AEnd and ending at or
    // before AEnd: its bounds in AStart and AMatchEnd. Raises the cancel
    // error when the engine object's cancel flag is set.
    TResult Find(PWideChar AStr, PWideChar AEnd, PWideChar& AStart, PWideChar& AMatchEnd);
    // Whether no match starts in AStr..AEnd and ends at or before AEnd, as
    // far as the forward walk tells (false when it gives up). A relaxed
    // DFA's answer holds for the pattern too: it accepts more.
    bool Rejects(PWideChar AStr, PWideChar AEnd);

    // For tests: the strategies use the DFA for every pattern it takes,
    // not only where it pays (process-wide; off by default).
    static void SetServeEverything(bool AOn);
    static bool ServeEverything();

    // The byte budget of each of the two caches (tests set tiny ones).
    void SetCacheBudget(std::size_t ABytes);
    // Searches given up so far; after kMaxGiveUps the DFA stops being used.
    int GiveUps() const { return FGiveUps; }
    static constexpr int kMaxGiveUps = 16;

private:
    // The first position in P..AEnd where a match can start, by the first
    // unit a match reads (AEnd when there is none); a surrogate or a unit
    // whose class cannot be made counts as a candidate, for the walk to
    // give up on. Only when FSkipStarts.
    PWideChar FirstCandidate(PWideChar P, PWideChar AEnd);
    // Brings FStops up to the alphabet's classes.
    void SyncStops();
    // The walks; false when they give up.
    bool Forward(PWideChar AStr, PWideChar AEnd, PWideChar& AMatchEnd);
    bool Backward(PWideChar AStr, PWideChar AMatchEnd, PWideChar& AStart);
    // How a walk ended: at AEnd (AState is the state there), because no
    // thread was left, or given up.
    enum class TWalk : std::uint8_t { wkEnd, wkDead, wkGaveUp };
    // The loop both walks share: ACache from state AState over the units
    // from P on towards AEnd (backwards when Reverse, reading the unit
    // before each position). AMatch is set to each position where a match
    // ends (forward) or starts (backward); P is left where the walk ended.
    template <bool Reverse>
    TWalk Walk(TREDfaCache& ACache, int& AState, PWideChar& P, PWideChar AEnd, PWideChar& AMatch);
    // The forward walk reads the unit at P into a start state (with no
    // match found): nothing has begun, so, as at the walk's beginning, it
    // may go on from the next unit a match can begin with. lpLeapt: P and
    // ARow moved there (the start state for the unit before it); lpStay:
    // that unit is P + 1; lpNoCandidate: none before AEnd.
    enum class TLeap : std::uint8_t { lpLeapt, lpStay, lpNoCandidate, lpGaveUp };
    TLeap LeapFromStart(PWideChar& P, PWideChar AEnd, int& ARow);
    // The class of unit AUnit with every cache wide enough for it; negative
    // when the DFA must give up.
    int ClassOf(char16_t AUnit, TREDfaCache& ACache);
    // Whether AFrom..AEnd ends with the region's last unit and that is a
    // line break, which $ without multi-line tells apart (the pattern
    // holds one): the walks read it by its twin class, FinalClassOf.
    bool FinalBreak(PWideChar AFrom, PWideChar AEnd) const;
    int FinalClassOf(char16_t AUnit);
    // Reads one unit of class AClass outside a walk's loop: AState moves on
    // and AMatch is set to P where a match ends (forward) or starts
    // (backward) before the unit; false when no thread is left.
    bool StepClass(TREDfaCache& ACache, int& AState, int AClass, PWideChar P, PWideChar& AMatch);
    // The info bits of the unit at P (for the assertions); false when the
    // DFA must give up there (a surrogate).
    bool InfoAt(PWideChar P, std::uint8_t& AInfo);
    // A cache was cleared after AUnits units since the last clear: whether
    // that is too often to go on.
    bool Thrashing(const TREDfaCache& ACache, std::ptrdiff_t AUnits) const;
    TResult GiveUp();
    void PollCancel() const;

    TVelRegExp& FRegExp;
    bool FUsable = false;
    std::string FStatus;
    TREDfaAlphabet FAlphabet;
    TREDfaNfa FNfa;
    TREDfaNfa FReverseNfa;
    std::unique_ptr<TREDfaCache> FForward;   // null unless FUsable
    std::unique_ptr<TREDfaCache> FBackward;  // null unless FUsable
    int FGiveUps = 0;
    // The tests a match's first unit must pass (the anchored start's unit
    // nodes, every assertion taken as holding). FSkipStarts: they are
    // known and some unit fails them all (no empty match, no "any unit"),
    // so the forward walk can begin at the first unit that passes one.
    std::vector<int> FFirstTests;
    bool FSkipStarts = false;
    // Indexed by the alphabet's unit marks: whether the scan for a start
    // stops at the unit (a class some first test accepts, a unit not met
    // yet or a surrogate). FStopClasses: the classes filled in so far.
    std::array<std::uint8_t, 256> FStops{};
    int FStopClasses = 0;
    // The same per Latin-1 unit, one lookup instead of two; it holds for
    // the unit table as of FLatinMarked Latin-1 units marked (a unit
    // marked since still stops, which only ends the scan early).
    std::array<std::uint8_t, 256> FLatinStops{};
    // The Latin-1 units that stop, as rows for a vectorised test: the unit
    // u is in row (u & 15), of the second half when u >= 128, as the bit
    // (u >> 4) & 7.
    std::array<std::uint8_t, 32> FLatinNibbles{};
    int FLatinMarked = -1;
    // Leaps from a start state so far, and the units they passed over.
    // After kLeapTrial leaps that passed fewer than kLeapWorth units each
    // on average the leaps stop (the scan costs more than the steps).
    static constexpr int kLeapTrial = 256;
    static constexpr std::ptrdiff_t kLeapWorth = 16;
    int FLeaps = 0;
    std::ptrdiff_t FLeapt = 0;
};

}  // namespace matchwright::engine
