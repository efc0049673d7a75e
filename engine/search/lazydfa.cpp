// The lazy DFA search (TRELazyDFA); see lazydfa.h.
#include "lazydfa.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#define MW_DFA_SKIP_X86 1
#endif

#include "scan.h"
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

std::atomic<bool> gServeEverything{false};

// The tests of the unit nodes a match can read first: those reached from
// ANfa's anchored start without reading a unit, every assertion taken as
// holding. False when a match may read none (the match node is reached) or
// any unit at all.
bool FirstTests(const TREDfaNfa& ANfa, std::vector<int>& ATests) {
    using enum TREDfaNodeKind;
    std::vector<bool> seen(ANfa.Nodes.size(), false);
    std::vector<int> stack{ANfa.Start};
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        if (seen[static_cast<std::size_t>(n)]) continue;
        seen[static_cast<std::size_t>(n)] = true;
        const TREDfaNode& node = ANfa.Nodes[static_cast<std::size_t>(n)];
        switch (node.Kind) {
            case dnSplit: stack.insert(stack.end(), node.Alts.begin(), node.Alts.end()); break;
            case dnAssert: stack.push_back(node.Out); break;
            case dnMatch: return false;
            case dnUnit:
                if (node.Test == TREDfaAlphabet::kAnyTest) return false;
                if (std::find(ATests.begin(), ATests.end(), node.Test) == ATests.end())
                    ATests.push_back(node.Test);
                break;
        }
    }
    return !ATests.empty();
}

#ifdef MW_DFA_SKIP_X86
// The units at P and on, 32 at a time, while all of them are Latin-1 and
// none is in the set ANibbles describes (see TRELazyDFA::FLatinNibbles):
// the first block that holds a wider unit or a member, or the last short
// block. Each unit's byte picks a row of eight bits by its low nibble and
// high bit, and a bit of the row by bits 4..6.
__attribute__((target("avx2"))) PWideChar SkipLatinAvx2(const std::uint8_t* ANibbles, PWideChar P,
                                                        PWideChar AEnd) {
    const __m256i rowsLow =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ANibbles)));
    const __m256i rowsHigh = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(ANibbles + 16)));
    const __m256i bits = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                          2, 4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i wide = _mm256_set1_epi16(static_cast<short>(0xFF00));
    const __m256i topBit = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i seven = _mm256_set1_epi8(7);
    for (; AEnd - P >= 32; P += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P + 16));
        if (_mm256_testz_si256(_mm256_or_si256(a, b), wide) == 0) break;
        // Every unit fits a byte, so the saturating pack keeps it (the
        // order of the bytes does not matter here).
        const __m256i x = _mm256_packus_epi16(a, b);
        // A byte with its high bit set picks nothing from the table it is
        // looked up in: each byte finds its row in exactly one of the two.
        const __m256i row =
            _mm256_or_si256(_mm256_shuffle_epi8(rowsLow, x),
                            _mm256_shuffle_epi8(rowsHigh, _mm256_xor_si256(x, topBit)));
        const __m256i bit =
            _mm256_shuffle_epi8(bits, _mm256_and_si256(_mm256_srli_epi16(x, 4), seven));
        if (_mm256_testz_si256(row, bit) == 0) break;
    }
    return P;
}
#endif

}  // namespace

void TRELazyDFA::SetServeEverything(bool AOn) {
    gServeEverything = AOn;
}

bool TRELazyDFA::ServeEverything() {
    return gServeEverything;
}

TRELazyDFA::TRELazyDFA(TVelRegExp& ARegExp, TKind AKind) : FRegExp(ARegExp) {
    std::string reason;
    const bool built = AKind == TKind::dkExact
                           ? BuildDfaNfa(ARegExp, FAlphabet, FNfa, reason)
                           : BuildRelaxedDfaNfa(ARegExp, FAlphabet, FNfa, reason);
    if (!built) {
        FStatus = reason;
        return;
    }
    FForward = std::make_unique<TREDfaCache>(FNfa, FAlphabet, false);
    // A relaxed DFA only rejects: it has no use for the way back.
    if (AKind == TKind::dkExact) {
        FReverseNfa = ReverseDfaNfa(FNfa);
        FBackward = std::make_unique<TREDfaCache>(FReverseNfa, FAlphabet, true);
    }
    FUsable = true;
    FStatus = "used";
    // $ without multi-line reads the region's last unit apart (see
    // Forward): the leaps, which may pass it, stay off.
    FSkipStarts = FirstTests(FNfa, FFirstTests) && !FAlphabet.UsesFinalBreak();
    FForward->TagStarts(FSkipStarts);
    // A unit not met yet (or a surrogate) stops the scan; the classes are
    // filled in as the alphabet makes them.
    FStops[0] = 1;
}

void TRELazyDFA::SyncStops() {
    for (; FStopClasses < FAlphabet.ClassCount(); ++FStopClasses) {
        bool stop = false;
        for (int test : FFirstTests) stop = stop || FAlphabet.Accepts(test, FStopClasses);
        FStops[static_cast<std::size_t>(FStopClasses) + 1] = stop ? 1 : 0;
    }
    if (FLatinMarked != FAlphabet.LatinMarked()) {
        FLatinMarked = FAlphabet.LatinMarked();
        const std::uint8_t* marks = FAlphabet.UnitMarks();
        FLatinNibbles.fill(0);
        for (std::size_t u = 0; u < FLatinStops.size(); ++u) {
            FLatinStops[u] = FStops[marks[u]];
            if (FLatinStops[u] != 0)
                FLatinNibbles[(u & 15) + (u >= 128 ? 16 : 0)] |=
                    static_cast<std::uint8_t>(1u << ((u >> 4) & 7));
        }
    }
}

PWideChar TRELazyDFA::FirstCandidate(PWideChar P, PWideChar AEnd) {
    const std::uint8_t* marks = FAlphabet.UnitMarks();
    const std::uint8_t* stops = FStops.data();
    const std::uint8_t* latin = FLatinStops.data();
    while (true) {
        SyncStops();
        const PWideChar chunkEnd = AEnd - P > kCancelChunk ? P + kCancelChunk : AEnd;
#ifdef MW_DFA_SKIP_X86
        static const bool avx2 = BestScanPath() == spAvx2;
        if (avx2) P = SkipLatinAvx2(FLatinNibbles.data(), P, chunkEnd);
#endif
        // Eight units a round: the rounds that find nothing are the common
        // case, and the lookups of one round do not wait on each other.
        // Latin-1 text takes one lookup a unit.
        while (chunkEnd - P >= 8) {
            // Two loads of four units each; their low bytes index the
            // Latin-1 table when every high byte is zero.
            std::uint64_t a;
            std::uint64_t b;
            std::memcpy(&a, P, sizeof a);
            std::memcpy(&b, P + 4, sizeof b);
            unsigned stop = 0;
            if (((a | b) & 0xFF00FF00FF00FF00u) == 0) {
                for (int i = 0; i < 4; ++i)
                    stop |= latin[(a >> (16 * i)) & 0xFF] | latin[(b >> (16 * i)) & 0xFF];
            } else {
                for (int i = 0; i < 8; ++i) stop |= stops[marks[P[i]]];
            }
            if (stop != 0) break;
            P += 8;
        }
        while (P < chunkEnd && stops[marks[*P]] == 0) ++P;
        if (P == AEnd) return P;
        if (P == chunkEnd) {
            PollCancel();
            continue;
        }
        if (marks[*P] != 0) return P;  // a candidate
        // A unit met for the first time (or a surrogate): its class decides.
        const int cls = ClassOf(*P, *FForward);
        if (cls < 0) return P;
        SyncStops();
        if (stops[cls + 1] != 0) return P;
        ++P;
    }
}

void TRELazyDFA::SetCacheBudget(std::size_t ABytes) {
    if (!FUsable) return;
    FForward->SetBudget(ABytes);
    if (FBackward != nullptr) FBackward->SetBudget(ABytes);
}

void TRELazyDFA::PollCancel() const {
    const std::atomic<bool>* flag = FRegExp.FCancelFlag;
    if (flag != nullptr && flag->load(std::memory_order_relaxed))
        throw EVelRegExpRuntime(sSearchCancelled, {});
}

TRELazyDFA::TResult TRELazyDFA::GiveUp() {
    if (++FGiveUps >= kMaxGiveUps) {
        FUsable = false;
        FStatus = "given up: the text defeats it too often";
    }
    return TResult::drGaveUp;
}

int TRELazyDFA::ClassOf(char16_t AUnit, TREDfaCache& ACache) {
    const int cls = FAlphabet.ClassOf(AUnit);
    if (cls == TREDfaAlphabet::kOverflow) {
        FUsable = false;
        FStatus = "given up: too many unit classes";
    }
    if (cls >= 0) ACache.CoverClasses(cls + 1);
    return cls;
}

bool TRELazyDFA::Thrashing(const TREDfaCache& ACache, std::ptrdiff_t AUnits) const {
    return AUnits < kUnitsPerState * std::max(1, ACache.LastStateCount());
}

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

bool TRELazyDFA::Rejects(PWideChar AStr, PWideChar AEnd) {
    if (!FUsable || AStr > AEnd) return false;
    PWideChar end = nullptr;
    if (!Forward(AStr, AEnd, end)) {
        GiveUp();
        return false;
    }
    return end == nullptr;
}

bool TRELazyDFA::InfoAt(PWideChar P, std::uint8_t& AInfo) {
    const int cls =
        P + 1 == FRegExp.FMatchEndP ? FAlphabet.FinalClassOf(*P) : FAlphabet.ClassOf(*P);
    if (cls == TREDfaAlphabet::kOverflow) ClassOf(*P, *FForward);  // retires the DFA
    if (cls < 0) return false;
    AInfo = FAlphabet.ClassInfo(cls);
    return true;
}

bool TRELazyDFA::FinalBreak(PWideChar AFrom, PWideChar AEnd) const {
    return FAlphabet.UsesFinalBreak() && AEnd == FRegExp.FMatchEndP && AEnd > AFrom &&
           TVelRegExp::IsLineBreak(AEnd - 1);
}

int TRELazyDFA::FinalClassOf(char16_t AUnit) {
    const int cls = FAlphabet.FinalClassOf(AUnit);
    if (cls == TREDfaAlphabet::kOverflow) {
        FUsable = false;
        FStatus = "given up: too many unit classes";
    }
    return cls;
}

bool TRELazyDFA::StepClass(TREDfaCache& ACache, int& AState, int AClass, PWideChar P,
                           PWideChar& AMatch) {
    ACache.CoverClasses(FAlphabet.ClassCount());
    int next = ACache.Peek(AState, AClass);
    if (next == TREDfaCache::kUnknown) next = ACache.Compute(AState, AClass);
    if (next == TREDfaCache::kDeadMatch) AMatch = P;
    if (next == TREDfaCache::kDeadMatch || next == TREDfaCache::kDeadNoMatch) return false;
    if (TREDfaCache::Matched(next)) AMatch = P;
    if (TREDfaCache::Tagged(next)) next = TREDfaCache::RowOf(next);
    AState = ACache.StateOf(next);
    return true;
}

TRELazyDFA::TLeap TRELazyDFA::LeapFromStart(PWideChar& P, PWideChar AEnd, int& ARow) {
    PWideChar q = FirstCandidate(P + 1, AEnd);
    if (!FUsable) return TLeap::lpGaveUp;
    ++FLeaps;
    FLeapt += q - (P + 1);
    if (FLeaps == kLeapTrial && FLeapt < kLeapWorth * FLeaps) {
        // The candidates stand too close for the scan to pay for itself:
        // walk through the start state like any other from now on.
        FForward->TagStarts(false);
    }
    if (q == AEnd) return TLeap::lpNoCandidate;
    if (q == P + 1) return TLeap::lpStay;
    std::uint8_t before = 0;
    if (FAlphabet.UsesInfo() && !InfoAt(q - 1, before)) return TLeap::lpGaveUp;
    const int state = FForward->Start(FNfa.Unanchored, before);
    FForward->CoverClasses(FAlphabet.ClassCount());
    ARow = FForward->Row(state);
    P = q;
    return TLeap::lpLeapt;
}

bool TRELazyDFA::Forward(PWideChar AStr, PWideChar AEnd, PWideChar& AMatchEnd) {
    TREDfaCache& cache = *FForward;
    AMatchEnd = nullptr;
    // No match starts before the first unit that a match's first unit
    // could be: the walk from there, with the unit before it as context,
    // finds what the walk from AStr would (every thread begun earlier dies
    // on its first unit). Without a candidate there is no match (a match
    // reads at least one unit).
    PWideChar p = AStr;
    if (FSkipStarts) {
        p = FirstCandidate(AStr, AEnd);
        if (!FUsable) return false;
        if (p == AEnd) return true;
    }
    std::uint8_t before = TREDfaAlphabet::kEdge;
    if (FAlphabet.UsesInfo() && p > FRegExp.FMatchTopP && !InfoAt(p - 1, before)) return false;
    int state = cache.Start(FNfa.Unanchored, before);
    if (state < 0) return true;
    // The match that ends last so far: leftmost-first keeps extending it
    // until no thread is left.
    PWideChar last = nullptr;
    // A line break that is the region's last unit is read by its twin class
    // (for $ without multi-line), outside the walk's table.
    const bool finalBreak = FinalBreak(p, AEnd);
    switch (Walk<false>(cache, state, p, finalBreak ? AEnd - 1 : AEnd, last)) {
        case TWalk::wkGaveUp: return false;
        case TWalk::wkDead: AMatchEnd = last; return true;
        case TWalk::wkEnd: break;
    }
    if (finalBreak) {
        const int cls = FinalClassOf(*p);
        if (cls < 0) return false;
        if (!StepClass(cache, state, cls, p, last)) {
            AMatchEnd = last;
            return true;
        }
        ++p;
    }
    if (cache.MatchBefore(state, TREDfaAlphabet::kEdge)) last = p;
    AMatchEnd = last;
    return true;
}

template <bool Reverse>
TRELazyDFA::TWalk TRELazyDFA::Walk(TREDfaCache& ACache, int& AState, PWideChar& P, PWideChar AEnd,
                                   PWideChar& AMatch) {
    const std::uint8_t* marks = FAlphabet.UnitMarks();
    // Classes made outside a walk (the start scan, the info of the unit
    // before) must have their columns before the fast loop reads them.
    ACache.CoverClasses(FAlphabet.ClassCount());
    const int* table = ACache.Table();
    int row = ACache.Row(AState);
    PWideChar p = P;
    PWideChar lastClear = p;
    int clears = ACache.Clears();
    while (true) {
        const std::ptrdiff_t left = Reverse ? p - AEnd : AEnd - p;
        const PWideChar chunkEnd =
            left <= kCancelChunk ? AEnd : (Reverse ? p - kCancelChunk : p + kCancelChunk);
        // A leap from a start state may pass the chunk's end, never AEnd.
        while (Reverse ? p > chunkEnd : p < chunkEnd) {
            const char16_t unit = Reverse ? p[-1] : *p;
            int next = table[row + marks[unit]];
            if (next < 0) {
                // A unit without a class, a transition not computed yet, a
                // match or the end of every thread.
                const int state = ACache.StateOf(row);
                int cls = marks[unit] - 1;
                if (cls < 0) {
                    cls = ClassOf(unit, ACache);
                    if (cls < 0) return TWalk::wkGaveUp;
                }
                next = ACache.Peek(state, cls);
                if (next == TREDfaCache::kUnknown) {
                    next = ACache.Compute(state, cls);
                    if (ACache.Clears() != clears) {
                        if (Thrashing(ACache, Reverse ? lastClear - p : p - lastClear))
                            return TWalk::wkGaveUp;
                        clears = ACache.Clears();
                        lastClear = p;
                    }
                }
                if constexpr (!Reverse) {
                    if (TREDfaCache::ToStart(next) && AMatch == nullptr) {
                        // The scan may widen the table: the state is kept
                        // by number.
                        const int nextState = ACache.StateOf(TREDfaCache::RowOf(next));
                        switch (LeapFromStart(p, AEnd, row)) {
                            case TLeap::lpGaveUp: return TWalk::wkGaveUp;
                            case TLeap::lpNoCandidate: P = AEnd; return TWalk::wkDead;
                            case TLeap::lpLeapt: table = ACache.Table(); continue;
                            case TLeap::lpStay:
                                next = ACache.Row(nextState) | (next & ~TREDfaCache::kRowMask);
                                break;
                        }
                    }
                }
                table = ACache.Table();
                if (next == TREDfaCache::kDeadMatch) AMatch = p;
                if (next == TREDfaCache::kDeadMatch || next == TREDfaCache::kDeadNoMatch) {
                    P = p;
                    return TWalk::wkDead;
                }
                if (TREDfaCache::Matched(next)) AMatch = p;
                if (TREDfaCache::Tagged(next)) next = TREDfaCache::RowOf(next);
            }
            row = next;
            if constexpr (Reverse)
                --p;
            else
                ++p;
        }
        if (p == AEnd) break;
        PollCancel();
    }
    P = p;
    AState = ACache.StateOf(row);
    return TWalk::wkEnd;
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
    if (state < 0) return false;
    // The smallest start found so far: the longest match wins backwards.
    PWideChar first = nullptr;
    PWideChar p = AMatchEnd;
    // The region's last unit, a line break, by its twin class (see Forward).
    if (FinalBreak(AStr, AMatchEnd)) {
        const int cls = FinalClassOf(p[-1]);
        if (cls < 0) return false;
        if (!StepClass(cache, state, cls, p, first)) {
            AStart = first;
            return true;
        }
        --p;
    }
    switch (Walk<true>(cache, state, p, AStr, first)) {
        case TWalk::wkGaveUp: return false;
        case TWalk::wkDead: AStart = first; return true;
        case TWalk::wkEnd: break;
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
