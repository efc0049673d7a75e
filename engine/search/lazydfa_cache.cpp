// The lazy DFA's states and transitions (TREDfaCache); see lazydfa_cache.h.
#include "lazydfa_cache.h"

#include <algorithm>

namespace matchwright::engine {

namespace {

using enum TREDfaNodeKind;

// Bytes a state costs besides its row: the list twice (the state and the
// key), the hash entry.
constexpr std::size_t kStateOverhead = 96;

}  // namespace

TREDfaCache::TREDfaCache(const TREDfaNfa& ANfa, const TREDfaAlphabet& AAlphabet, bool ALongest)
    : FNfa(ANfa), FAlphabet(AAlphabet), FLongest(ALongest), FVisited(ANfa.Nodes.size(), 0) {
    // Column 0 is for unclassed units, so a row needs more columns than there are classes: 7
    // classes fit in 8 columns, 8 classes take 16. A power of two lets Row and StateOf be plain
    // shifts.
    FShift = 3;
    while ((1 << FShift) <= AAlphabet.ClassCount()) ++FShift;
    FStride = std::size_t{1} << FShift;
}

// Raising the generation makes every stamp in FVisited stale at once, without a pass over the
// nodes for each closure.
void TREDfaCache::NewGeneration() {
    if (++FGeneration == 0) {  // the stamps wrapped: start them afresh
        std::fill(FVisited.begin(), FVisited.end(), 0);
        FGeneration = 1;
    }
}

int TREDfaCache::Start(int ANode, std::uint8_t ABefore) {
    const std::uint8_t before = FAlphabet.UsesInfo() ? ABefore : 0;
    for (const TStart& start : FStarts)
        if (start.Node == ANode && start.Before == before) return start.State;
    // A start state holds the closure of the node with its assertions undecided; ABefore is kept
    // with the state for Resolve to use later.
    FSeeds.assign(1, ANode);
    Closure(FSeeds);
    const int clears = FClears;
    const int state = Intern(before);
    if (clears != FClears) FStarts.clear();
    FStarts.push_back({ANode, before, state});
    // Intern may return a state that some transition made earlier. It counts as a start state from
    // here on, but transitions already stored into it stay untagged.
    if (state >= 0) FIsStart[static_cast<std::size_t>(state)] = 1;
    return state;
}

void TREDfaCache::Closure(const std::vector<int>& ASeeds) {
    FScratch.clear();
    NewGeneration();
    // The stack is filled in reverse so the first seed is popped first: with seeds 4 and 9, what 4
    // leads to is listed before 9. Splits push their alternatives the same way, which keeps the
    // list in priority order.
    FStack.assign(ASeeds.rbegin(), ASeeds.rend());
    while (!FStack.empty()) {
        const int n = FStack.back();
        FStack.pop_back();
        std::uint32_t& seen = FVisited[static_cast<std::size_t>(n)];
        // The first visit has the highest priority, so later ones are dropped; this also ends
        // loops of splits that read nothing.
        if (seen == FGeneration) continue;
        seen = FGeneration;
        const TREDfaNode& node = FNfa.Nodes[static_cast<std::size_t>(n)];
        switch (node.Kind) {
            case dnSplit: FStack.insert(FStack.end(), node.Alts.rbegin(), node.Alts.rend()); break;
            case dnUnit:
            case dnAssert: FScratch.push_back(n); break;
            case dnMatch:
                FScratch.push_back(n);
                // Leftmost-first: what comes after a finished match in
                // priority order can never be the match.
                if (!FLongest) FStack.clear();
                break;
        }
    }
    // Under longest the order carries no meaning, and sorting lets equal sets share one state.
    if (FLongest) std::sort(FScratch.begin(), FScratch.end());
}

// Walks the state's list again, now that the units on both sides are known. It makes no state, so
// it cannot clear the cache; the result stays in FResolved until the next call.
void TREDfaCache::Resolve(int AState, std::uint8_t AAfter) {
    FResolved.clear();
    const std::vector<int>& list = FLists[static_cast<std::size_t>(AState)];
    const std::uint8_t before = FBefore[static_cast<std::size_t>(AState)];
    NewGeneration();
    FStack.assign(list.rbegin(), list.rend());
    while (!FStack.empty()) {
        const int n = FStack.back();
        FStack.pop_back();
        std::uint32_t& seen = FVisited[static_cast<std::size_t>(n)];
        if (seen == FGeneration) continue;
        seen = FGeneration;
        const TREDfaNode& node = FNfa.Nodes[static_cast<std::size_t>(n)];
        switch (node.Kind) {
            case dnSplit: FStack.insert(FStack.end(), node.Alts.rbegin(), node.Alts.rend()); break;
            case dnUnit: FResolved.push_back(n); break;
            case dnAssert: {
                // A reversed walk has read the unit after the position.
                const auto kind = static_cast<TREDfaAssert>(node.Test);
                const bool holds = node.Mirrored ? DfaAssertHolds(kind, AAfter, before)
                                                 : DfaAssertHolds(kind, before, AAfter);
                // What lies behind a holding assertion is explored at once, ahead of the rest of
                // the list, so it takes the assertion's place in priority. A failing assertion
                // just drops its thread.
                if (holds) FStack.push_back(node.Out);
                break;
            }
            case dnMatch:
                FResolved.push_back(n);
                // A match may be reached only now, through an assertion that Closure left
                // undecided, so the threads behind it are cut here too.
                if (!FLongest) FStack.clear();
                break;
        }
    }
}

bool TREDfaCache::MatchBefore(int AState, std::uint8_t AAfter) {
    Resolve(AState, AAfter);
    for (int n : FResolved)
        if (FNfa.Nodes[static_cast<std::size_t>(n)].Kind == dnMatch) return true;
    return false;
}

int TREDfaCache::Intern(std::uint8_t ABefore) {
    // An empty list gets no state; callers must take the negative answer before using it as an
    // index.
    if (FScratch.empty()) return kDeadNoMatch;
    // Without assertions the unit before tells nothing: one state per list.
    const std::uint8_t before = FAlphabet.UsesInfo() ? ABefore : 0;
    // The key is the raw bytes of the node numbers plus one info byte, so the same nodes after a
    // different kind of unit make a separate state.
    std::string key(reinterpret_cast<const char*>(FScratch.data()), FScratch.size() * sizeof(int));
    key.push_back(static_cast<char>(before));
    auto it = FStateOf.find(key);
    if (it != FStateOf.end()) return it->second;
    // With 4-byte ints, 16 columns and a list of 5 nodes this is 64 + 40 + 96 = 200 bytes.
    const std::size_t cost =
        FStride * sizeof(int) + 2 * FScratch.size() * sizeof(int) + kStateOverhead;
    // Over budget: start afresh (the caller's state is gone with the rest;
    // the one being made survives). A cache must always hold a few states.
    if (FBytes + cost > FBudget && !FLists.empty()) Clear();
    const int state = static_cast<int>(FLists.size());
    FStateOf.emplace(std::move(key), state);
    FLists.push_back(FScratch);
    FBefore.push_back(before);
    FIsStart.push_back(0);
    // The new row starts as kUnknown throughout, so each transition is computed when first needed.
    // The resize can move the table, which voids pointers taken from Table().
    FTrans.resize(FTrans.size() + FStride, kUnknown);
    FBytes += cost;
    return state;
}

int TREDfaCache::Compute(int AState, int AClass) {
    const std::uint8_t after = FAlphabet.ClassInfo(AClass);
    // The unit's info decides the assertions at the position before it, so a match found here ends
    // before this unit, not after it.
    Resolve(AState, after);
    bool match = false;
    FSeeds.clear();
    for (int n : FResolved) {
        const TREDfaNode& node = FNfa.Nodes[static_cast<std::size_t>(n)];
        if (node.Kind == dnMatch) match = true;
        // Seeds are gathered in FResolved's order, which hands the threads' priorities on to the
        // next state.
        if (node.Kind == dnUnit && FAlphabet.Accepts(node.Test, AClass)) FSeeds.push_back(node.Out);
    }
    // Intern may clear the cache, and then AState no longer names a row; the count taken here
    // shows that below.
    const int clears = FClears;
    Closure(FSeeds);
    const int next = Intern(after);
    int value = next < 0 ? (match ? kDeadMatch : kDeadNoMatch) : Row(next);
    if (next >= 0) {
        if (match) value |= kMatchTag;
        if (FTagStarts && FIsStart[static_cast<std::size_t>(next)] != 0) value |= kStartTag;
        // The sign bit takes a tagged row out of the walks' fast path: row 64 with a match becomes
        // -1073741760, and RowOf still gives 64.
        if ((value & (kMatchTag | kStartTag)) != 0) value |= INT32_MIN;
    }
    // After a clear the source row is gone; the next step starts from the
    // new state anyway.
    if (clears == FClears)
        FTrans[static_cast<std::size_t>(Row(AState)) + static_cast<std::size_t>(AClass) + 1] =
            value;
    return value;
}

void TREDfaCache::TagStarts(bool AOn) {
    if (AOn == FTagStarts) return;
    FTagStarts = AOn;
    if (AOn) return;
    // Switching off must strip tags already stored. A value that also carries a match keeps its
    // sign and match tag; one with only the start tag becomes a plain row again.
    for (int& value : FTrans)
        if (ToStart(value)) {
            value &= ~kStartTag;
            if (!Matched(value)) value = RowOf(value);
        }
}

// Voids every state number and row, start states included. FScratch is left alone, so Intern can
// still add the list it was working on, and the row width stays as it was.
void TREDfaCache::Clear() {
    ++FClears;
    FLastStateCount = StateCount();
    FLists.clear();
    FBefore.clear();
    FIsStart.clear();
    FTrans.clear();
    FStateOf.clear();
    FStarts.clear();
    FBytes = 0;
}

void TREDfaCache::Widen(int AClassCount) {
    int shift = FShift + 1;
    while ((1 << shift) <= AClassCount) ++shift;
    const std::size_t stride = std::size_t{1} << shift;
    // The rows move, and so do the rows the transitions hold.
    const int grow = shift - FShift;
    // Columns beyond the old stride stay kUnknown, as no transition has been computed for the new
    // classes.
    std::vector<int> trans(FLists.size() * stride, kUnknown);
    for (std::size_t s = 0; s < FLists.size(); ++s)
        for (std::size_t c = 0; c < FStride; ++c) {
            // State 3 at shift 3 is row 24 and at shift 4 row 48. In a tagged value only the row
            // part is shifted, since shifting the whole would move the tags; the negative
            // constants are copied as they are.
            const int value = FTrans[s * FStride + c];
            // A tagged row keeps its tags.
            trans[s * stride + c] = value >= 0      ? value << grow
                                    : Tagged(value) ? (RowOf(value) << grow) | (value & ~kRowMask)
                                                    : value;
        }
    // The wider rows are charged to the budget, but nothing is cleared here; the budget is next
    // checked when Intern makes a state. State numbers survive widening, while rows held by a
    // caller do not.
    FBytes += FLists.size() * (stride - FStride) * sizeof(int);
    FTrans = std::move(trans);
    FShift = shift;
    FStride = stride;
}

}  // namespace matchwright::engine
