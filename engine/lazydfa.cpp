// The lazy DFA search (TRELazyDFA); see lazydfa.h.
#include "lazydfa.h"

#include <algorithm>
#include <atomic>

#include "utf16.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

// Units walked between two polls of the cancel flag.
constexpr std::ptrdiff_t kCancelChunk = 1 << 16;
// A cache that is cleared before the walk read this many units per state it
// held is thrashing: the backtracker is the better tool for that text.
constexpr std::ptrdiff_t kUnitsPerState = 10;

// Process-wide, so it applies to every engine object at once; atomic because threads may read it
// while another sets it.
std::atomic<bool> gServeEverything{false};

}  // namespace

void TRELazyDFA::SetServeEverything(bool AOn) {
    gServeEverything = AOn;
}

bool TRELazyDFA::ServeEverything() {
    return gServeEverything;
}

// Both caches are built over this object's own NFA and alphabet members, so those must be complete
// first. When the build fails, the reason becomes the status and the caches stay null.
TRELazyDFA::TRELazyDFA(TVelRegExp& ARegExp) : FRegExp(ARegExp) {
    std::string reason;
    if (!BuildDfaNfa(ARegExp, FAlphabet, FNfa, reason)) {
        FStatus = reason;
        return;
    }
    FReverseNfa = ReverseDfaNfa(FNfa);
    FForward = std::make_unique<TREDfaCache>(FNfa, FAlphabet, false);
    FBackward = std::make_unique<TREDfaCache>(FReverseNfa, FAlphabet, true);
    FUsable = true;
    FStatus = "used";
}

// The check also protects against null caches after a failed build.
void TRELazyDFA::SetCacheBudget(std::size_t ABytes) {
    if (!FUsable) return;
    FForward->SetBudget(ABytes);
    FBackward->SetBudget(ABytes);
}

void TRELazyDFA::PollCancel() const {
    const std::atomic<bool>* flag = FRegExp.FCancelFlag;
    // Relaxed order is enough: the flag carries no other data and only has to be noticed at some
    // later poll.
    if (flag != nullptr && flag->load(std::memory_order_relaxed))
        throw EVelRegExpRuntime(sSearchCancelled.Text);
}

// Counts over the object's lifetime, not per search. At the limit FUsable goes false, and from
// then on Find returns drGaveUp before walking.
TRELazyDFA::TResult TRELazyDFA::GiveUp() {
    if (++FGiveUps >= kMaxGiveUps) {
        FUsable = false;
        FStatus = "given up: the text defeats it too often";
    }
    return TResult::drGaveUp;
}

// The walks' slow path. The cache must have a column for the class before it is used as an index,
// so class 3 asks for 4 columns. A negative result makes the caller give up.
int TRELazyDFA::ClassOf(char16_t AUnit, TREDfaCache& ACache) {
    const int cls = FAlphabet.ClassOf(AUnit);
    if (cls == TREDfaAlphabet::kOverflow) {
        FUsable = false;
        FStatus = "given up: too many unit classes";
    }
    if (cls >= 0) ACache.CoverClasses(cls + 1);
    return cls;
}

// With 500 states held at the last clear, fewer than 5000 units read since the previous one counts
// as thrashing.
bool TRELazyDFA::Thrashing(const TREDfaCache& ACache, std::ptrdiff_t AUnits) const {
    return AUnits < kUnitsPerState * std::max(1, ACache.LastStateCount());
}

// The forward walk finds where the match ends, then the backward walk runs from that end to find
// its start. The output pointers are written only for drMatch; drGaveUp leaves open whether a
// match exists.
TRELazyDFA::TResult TRELazyDFA::Find(PWideChar AStr, PWideChar AEnd, PWideChar& AStart,
                                     PWideChar& AMatchEnd) {
    if (!FUsable || AStr > AEnd) return TResult::drGaveUp;
    PWideChar end = nullptr;
    if (!Forward(AStr, AEnd, end)) return GiveUp();
    if (end == nullptr) return TResult::drNoMatch;
    PWideChar start = nullptr;
    if (!Backward(AStr, end, start) || start == nullptr) return GiveUp();
    AStart = start;
    AMatchEnd = end;
    return TResult::drMatch;
}

bool TRELazyDFA::InfoAt(PWideChar P, std::uint8_t& AInfo) {
    const int cls = FAlphabet.ClassOf(*P);
    if (cls == TREDfaAlphabet::kOverflow) ClassOf(*P, *FForward);  // retires the DFA
    if (cls < 0) return false;
    AInfo = FAlphabet.ClassInfo(cls);
    return true;
}

// False means giving up; true with a null AMatchEnd means no match.
bool TRELazyDFA::Forward(PWideChar AStr, PWideChar AEnd, PWideChar& AMatchEnd) {
    TREDfaCache& cache = *FForward;
    AMatchEnd = nullptr;
    std::uint8_t before = TREDfaAlphabet::kEdge;
    // A search may begin inside the region, and then the unit before AStr decides the assertions
    // there.
    if (FAlphabet.UsesInfo() && AStr > FRegExp.FMatchTopP && !InfoAt(AStr - 1, before))
        return false;
    int state = cache.Start(FNfa.Unanchored, before);
    if (state < 0) return true;
    PWideChar last = nullptr;
    PWideChar p = AStr;
    PWideChar lastClear = AStr;
    int clears = cache.Clears();
    while (true) {
        const PWideChar chunkEnd = AEnd - p > kCancelChunk ? p + kCancelChunk : AEnd;
        for (; p < chunkEnd; ++p) {
            int cls = FAlphabet.ClassOf(*p);
            // A class at or beyond the stride would read another row's entry in Peek.
            if (cls >= static_cast<int>(cache.Stride()) || cls < 0) {
                cls = ClassOf(*p, cache);
                if (cls < 0) return false;
            }
            int next = cache.Peek(state, cls);
            if (next < 0) {
                if (next == TREDfaCache::kUnknown) next = cache.Compute(state, cls);
                // Compute may have cleared the cache. Its answer is still valid, but earlier state
                // numbers are not.
                if (cache.Clears() != clears) {
                    if (Thrashing(cache, p - lastClear)) return false;
                    clears = cache.Clears();
                    lastClear = p;
                }
                if (next < 0) {
                    AMatchEnd = next == TREDfaCache::kDeadMatch ? p : last;
                    return true;
                }
            }
            // The low bit reports a match ending before the unit just read; the rest is the state.
            // For example, 7 is state 3 with a match ending at p.
            if ((next & 1) != 0) last = p;
            state = next >> 1;
        }
        if (p == AEnd) break;
        PollCancel();
    }
    // No unit follows to deliver the delayed match bit, so a match ending at AEnd is found only
    // here. For empty text this is the whole test.
    if (cache.MatchBefore(state, TREDfaAlphabet::kEdge)) last = p;
    AMatchEnd = last;
    return true;
}

bool TRELazyDFA::Backward(PWideChar AStr, PWideChar AMatchEnd, PWideChar& AStart) {
    TREDfaCache& cache = *FBackward;
    AStart = nullptr;
    // The walk reads backwards: the unit "before" it is the one after the
    // match's end.
    std::uint8_t before = TREDfaAlphabet::kEdge;
    if (FAlphabet.UsesInfo() && AMatchEnd < FRegExp.FMatchEndP && !InfoAt(AMatchEnd, before))
        return false;
    int state = cache.Start(FReverseNfa.Start, before);
    // Unlike in Forward, this is a failure: an end was already found, so a start must exist.
    if (state < 0) return false;
    PWideChar first = nullptr;
    PWideChar p = AMatchEnd;
    PWideChar lastClear = AMatchEnd;
    int clears = cache.Clears();
    while (true) {
        const PWideChar chunkEnd = p - AStr > kCancelChunk ? p - kCancelChunk : AStr;
        for (; p > chunkEnd; --p) {
            int cls = FAlphabet.ClassOf(p[-1]);
            if (cls >= static_cast<int>(cache.Stride()) || cls < 0) {
                cls = ClassOf(p[-1], cache);
                if (cls < 0) return false;
            }
            int next = cache.Peek(state, cls);
            if (next < 0) {
                if (next == TREDfaCache::kUnknown) next = cache.Compute(state, cls);
                if (cache.Clears() != clears) {
                    if (Thrashing(cache, lastClear - p)) return false;
                    clears = cache.Clears();
                    lastClear = p;
                }
                if (next < 0) {
                    AStart = next == TREDfaCache::kDeadMatch ? p : first;
                    return true;
                }
            }
            // Later hits lie further left and overwrite earlier ones, so the longest match back
            // from the end wins.
            if ((next & 1) != 0) first = p;
            state = next >> 1;
        }
        if (p == AStr) break;
        PollCancel();
    }
    // At the search's start the text before it still counts for the
    // assertions; only the region's start is an edge.
    std::uint8_t after = TREDfaAlphabet::kEdge;
    if (FAlphabet.UsesInfo() && AStr > FRegExp.FMatchTopP && !InfoAt(AStr - 1, after)) return false;
    if (cache.MatchBefore(state, after)) first = p;
    AStart = first;
    return true;
}

}  // namespace matchwright::engine
