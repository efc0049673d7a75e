// TRENFA: turns the syntax tree (TREBinCode nodes over TRECode leaves) into
// the automaton of the engine object, works out the pattern's and every
// group's match lengths and records the optimisation facts. Types in nfa.h;
// facts in optimizedata.h.
//
// Each subtree is compiled between two existing states, entry E and exit X;
// a construct makes the states it needs inside. GenerateStateList threads the
// running quantities through the tree (TRunning, nfa.h). A construct whose
// inside is measured apart (an alternative, a group or loop body, ...)
// compiles it as a TPiece of its own and then appends the piece to what
// surrounds it.
//
// (*ACCEPT) ends the match wherever it stands, so the shortest match is the
// shorter of the shortest way through the pattern and the shortest way to an
// ACCEPT. Every piece therefore also carries its AcceptMin; the ACCEPT itself
// counts as zero-width on the way through. Inside a subroutine call an ACCEPT
// only ends the call, which the group's length for calls takes into account.
//
// Trees are deep along FLeft: alternations and concatenations nest to the
// left, one level per item. Both chains are flattened and walked in a loop,
// in the order a recursive descent would visit them, so the numbering of the
// states does not depend on the walk. Other constructs recurse once per
// bracket, which the parser limits.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <type_traits>

#include "codes.h"
#include "groups.h"
#include "nfa.h"
#include "parser.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

// ---------------------------------------------------------------------------
// The automaton container

namespace {

constexpr std::size_t kFirstTransitionBlock = 16;
// The first room of the builder's scratch stacks: most patterns never need
// more, and growing one entry at a time would take a block per doubling.
constexpr std::size_t kFirstScratch = 16;

}  // namespace

void TREStateList::Clear() {
    FHeads.clear();
    FMore.clear();
    FFirst.reset();
    FLast = nullptr;
    FUsed = FCapacity = FNextCapacity = 0;
}

void TREStateList::Reserve(int AStates, int ATransitions) {
    FHeads.reserve(static_cast<std::size_t>(AStates));
    if (FLast == nullptr)
        FNextCapacity = std::max(static_cast<std::size_t>(ATransitions), kFirstTransitionBlock);
}

int TREStateList::NewState() {
    FHeads.push_back(nullptr);
    return Count() - 1;
}

TRENFAState* TREStateList::Prepend(int AFrom) {
    if (FUsed == FCapacity) {
        // Each block doubles the room, so that a large pattern takes few.
        FCapacity = FNextCapacity != 0 ? FNextCapacity : kFirstTransitionBlock;
        FNextCapacity = 2 * FCapacity;
        static_assert(std::is_trivially_destructible_v<TRENFAState>);
        TBlock block(static_cast<TRENFAState*>(::operator new(FCapacity * sizeof(TRENFAState))));
        FLast = block.get();
        if (FFirst == nullptr)
            FFirst = std::move(block);
        else
            FMore.push_back(std::move(block));
        FUsed = 0;
    }
    TRENFAState& state = *new (FLast + FUsed++) TRENFAState();
    state.FNext = FHeads[AFrom];
    FHeads[AFrom] = &state;
    return &state;
}

namespace {

// Length arithmetic. A minimum of -1 is undetermined and stays so; a sum
// that does not fit stops at INT_MAX, which is still a lower bound. A
// maximum or offset of -1 is unbounded or not fixed; one that would not fit
// becomes -1 too.
int SumMin(int AMin, std::int64_t AAdd) {
    if (AMin < 0 || AAdd < 0) return -1;
    return static_cast<int>(std::min<std::int64_t>(AMin + AAdd, INT_MAX));
}

int SumOrUnbounded(int AValue, std::int64_t AAdd) {
    if (AValue < 0 || AAdd < 0) return -1;
    const std::int64_t sum = AValue + AAdd;
    return sum > INT_MAX ? -1 : static_cast<int>(sum);
}

// AValue * ATimes under the same rules (ATimes >= 0): -1 stays -1, and a
// product too large for an int comes back as INT_MAX + 1, which the sums
// above clamp or turn into -1.
std::int64_t Times(int AValue, int ATimes) {
    if (AValue < 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(AValue) * ATimes;
    return std::min<std::int64_t>(product, static_cast<std::int64_t>(INT_MAX) + 1);
}

void AddLength(TREMatchLenStateRec& ALen, const TREMatchLenStateRec& AAdd) {
    ALen.Min = SumMin(ALen.Min, AAdd.Min);
    ALen.Max = SumOrUnbounded(ALen.Max, AAdd.Max);
}

int SmallerMin(int A, int B) {
    return A < 0 || B < 0 ? -1 : std::min(A, B);
}

int LargerMax(int A, int B) {
    return A < 0 || B < 0 ? -1 : std::max(A, B);
}

// The characters one match of a leaf covers. GetCharLength answers 1 for \R
// and \X, but \R also matches CR LF and \X a base character with every
// mark after it: counted as one character they would make the minimum,
// maximum and offsets that the prefilter trusts wrong.
bool WidthFolded(const TRECode* ACode) {
    if (auto c = As<TRECharCode>(ACode)) return c->FCompareOptions.Contains(coIgnoreWidth);
    if (auto l = As<TRELiteralCode>(ACode)) return l->FCompareOptions.Contains(coIgnoreWidth);
    return false;
}

TREMatchLenStateRec LeafChars(const TRECode* ACode) {
    if (Is<TRELineBreakCharCode>(ACode)) return {1, 2};
    if (Is<TRECombiningSequence>(ACode)) return {1, -1};
    const int length = ACode->GetCharLength();
    // Under width folding a character may stand for two units of text (a
    // half-width katakana with its sound mark): the length in units is no
    // longer fixed, so no offset after it is either.
    if (WidthFolded(ACode)) return {length, length > 0 ? 2 * length : length};
    return {length, length};
}

bool IsCharOrLiteral(const TRECode* ACode) {
    return Is<TRECharCode>(ACode) || Is<TRELiteralCode>(ACode);
}

TREBinCode* AsNode(TRECode* ACode) {
    return As<TREBinCode>(ACode);
}

TREBinCode* AsNode(TRECode* ACode, TREOperator AOp) {
    TREBinCode* node = As<TREBinCode>(ACode);
    return node != nullptr && node->FOp == AOp ? node : nullptr;
}

// Appends the alternatives of the alternation chain at ANode, last first: the
// order in which a recursive descent compiles them. An alternative that is an
// alternation itself (a|(?:b|c)) is spliced in, since it means a|b|c; the
// splicing recurses per bracket only.
void CollectAlternatives(TREBinCode* ANode, TREPoolVector<TRECode*>& AList) {
    TRECode* first = ANode;
    while (TREBinCode* node = AsNode(first, opUnion)) {
        if (TREBinCode* nested = AsNode(node->FRight, opUnion))
            CollectAlternatives(nested, AList);
        else
            AList.push_back(node->FRight);
        first = node->FLeft;
    }
    AList.push_back(first);
}

}  // namespace

// ---------------------------------------------------------------------------
// Building blocks

TRENFA::TRENFA(TVelRegExp* ARegExp)
    : FRegExp(ARegExp),
      FStateList(ARegExp->FStateList.get()),
      FOptimizeData(ARegExp->FOptimizeData.get()),
      FLoopList(ARegExp->FLooptList.get()) {}

TRENFAState* TRENFA::AddTransition(TRENFAKind AKind, int AFrom, int ATo, TRECode* ACode,
                                   int AGroupIndex, bool AInBranch, int AMin, int AMax) {
    TRENFAState* state;
    if (FDryRun) {
        FDryTransition = TRENFAState();
        state = &FDryTransition;
    } else {
        state = FStateList->Prepend(AFrom);
    }
    state->FKind = AKind;
    state->FCode = ACode;
    state->FTransitTo = ATo;
    state->FGroupIndex = AGroupIndex;
    state->FInBranch = AInBranch;
    state->FMin = AMin;
    state->FMax = AMax;
    // A transition that tests a leaf points at the leaf; a repeat, a group
    // or a look-around at the construct being built.
    const bool leaf = AKind == nkChar || AKind == nkNormal || AKind == nkCallout;
    const TRECode* source =
        leaf && ACode != nullptr && ACode->FPatternStart >= 0 ? ACode : FSpanCode;
    if (source != nullptr) {
        state->FPatternStart = source->FPatternStart;
        state->FPatternEnd = source->FPatternEnd;
    }
    return state;
}

int TRENFA::NewState() {
    return FDryRun ? FDryStateCount++ : FStateList->NewState();
}

// Both block ends are saved on every push, changed or not, so that each pop
// restores exactly what its own push replaced.
void TRENFA::PushEntryExit(int AEntry, int AExit, int ANewExit, int ANewEntry) {
    if (FBlockStack.capacity() == 0) FBlockStack.reserve(kFirstScratch);
    FBlockStack.push_back({FBEntryState, FBExitState});
    if (AEntry == FBEntryState) FBEntryState = ANewEntry;
    if (AExit == FBExitState) FBExitState = ANewExit;
}

void TRENFA::PopEntryExit() {
    FBEntryState = FBlockStack.back().Entry;
    FBExitState = FBlockStack.back().Exit;
    FBlockStack.pop_back();
}

void TRENFA::ResetRunningState() {
    FBEntryState = FRegExp->FEntryState;
    FBExitState = FRegExp->FExitState;
    FBlockStack.clear();
    FBranchStack.clear();
    FHasAccept = false;
    FLevelCount = 0;
}

TRENFA::TRunning TRENFA::Inside(const TRunning& R, TPiece& APiece) {
    return {R.BranchLevel, APiece.Len, APiece.Offset, APiece.AcceptMin,
            R.GroupIndex,  R.Optional, R.Collect,     R.InBranch};
}

void TRENFA::Append(const TRunning& R, const TREMatchLenStateRec& ALen, int AAcceptMin) {
    if (AAcceptMin != kNoAccept)
        R.AcceptMin = SmallerMin(R.AcceptMin, SumMin(R.Len.Min, AAcceptMin));
    AddLength(R.Len, ALen);
}

// ---------------------------------------------------------------------------
// Facts

TREOptimizeDataKind TRENFA::GetOptimizeDataKind(int AEntry, int AExit) const {
    if (AEntry == FBEntryState) return odkLead;
    if (AExit == FBExitState) return odkTail;
    return odkNormal;
}

void TRENFA::RecordFact(TRECode* ACode, TREOptimizeDataKind AKind, const TRunning& R) {
    if (FDryRun || FHasAccept) return;
    FOptimizeData->Add(ACode, AKind, R.BranchLevel, R.Offset);
}

void TRENFA::RecordLeafFact(TRECode* ACode, int AEntry, int AExit, const TRunning& R) {
    const bool atEntry = AEntry == FBEntryState;
    const bool atExit = AExit == FBExitState;
    if (IsCharOrLiteral(ACode)) {
        if (!R.Optional) RecordFact(ACode, GetOptimizeDataKind(AEntry, AExit), R);
    } else if (Is<TRELineHeadCode>(ACode) || Is<TRETextHeadCode>(ACode)) {
        if (atEntry && R.Collect && !R.Optional) RecordFact(ACode, odkLead, R);
    } else if (Is<TRELineTailCode>(ACode)) {
        if (atExit && R.Collect) RecordFact(ACode, odkLineTail, R);
    } else if (Is<TRETextTailCode>(ACode) || Is<TRETextEndCode>(ACode)) {
        if (atEntry && R.Collect) RecordFact(ACode, odkTextTail, R);
    } else if (!Is<TRECalloutCode>(ACode)) {
        if (ACode->IsAnchored() && atEntry && R.Collect && !R.Optional)
            RecordFact(ACode, odkLead, R);
    }
}

// ---------------------------------------------------------------------------
// Compile

void TRENFA::Compile(bool AHasGoSub) {
    FDryRun = false;
    FStateList->Clear();
    // About two states per node and leaf, and a fact per leaf at most. A
    // transition per leaf, up to three per node but none for a sequence or
    // an alternation (the bulk of the nodes of a long word list), and the end.
    const std::size_t items = FRegExp->FBinCodeList.size() + FRegExp->FCodeList.size();
    std::size_t transitions = FRegExp->FCodeList.size() + 1;
    for (const auto& node : FRegExp->FBinCodeList)
        if (node->FOp != opConcat && node->FOp != opUnion) transitions += 3;
    FStateList->Reserve(static_cast<int>(std::min<std::size_t>(2 * items + 2, 1 << 16)),
                        static_cast<int>(std::min<std::size_t>(transitions, 1 << 16)));
    FRegExp->FEntryState = NewState();
    FRegExp->FExitState = NewState();
    ResetRunningState();
    FOptimizeData->Clear();
    FOptimizeData->FList.reserve(std::min<std::size_t>(FRegExp->FCodeList.size(), 1 << 16));
    FLoopList->Clear();
    FRegExp->FBranchCount = 0;

    TGroupCollection& groups = *FRegExp->FGroups;
    for (auto& group : groups.FItems) {
        group->FGroupBegin = nullptr;
        group->FGroupEnd = nullptr;
    }
    // (?R) calls the whole pattern, whose length is only known at the end.
    FGroupMatchLen.assign(groups.Count(), TREMatchLenStateRec());
    FGroupMatchLen[0] = {0, -1};

    if (AHasGoSub) {
        CalculateGroupMatchLength();
        ResetRunningState();
    }

    AddTransition(nkEnd, FRegExp->FExitState, -1, nullptr, 0, false, 0, 0);
    TPiece pattern;
    GenerateStateList(FRegExp->FCode, FRegExp->FEntryState, FRegExp->FExitState,
                      {0, pattern.Len, pattern.Offset, pattern.AcceptMin, 0, false, true, false});

    FRegExp->FMinMatchLength = SmallerMin(pattern.Len.Min, pattern.AcceptMin);
    FRegExp->FMaxMatchLength = pattern.Len.Max;
    FRegExp->FBranchCount = FLevelCount;
    groups.LinkSameGroups();
}

// Runs the construction in dry mode, so that one set of length rules serves
// both passes. A call met here adds the length of its group only when that
// group has been completed earlier in this walk; otherwise (a call before its
// group, recursion, (?R)) the length is unknown: nothing is added to the
// minimum and the maximum becomes unbounded.
void TRENFA::CalculateGroupMatchLength() {
    FDryRun = true;
    FDryStateCount = 2;
    FGroupLengthKnown.assign(FGroupMatchLen.size(), false);
    TPiece pattern;
    GenerateStateList(FRegExp->FCode, FRegExp->FEntryState, FRegExp->FExitState,
                      {0, pattern.Len, pattern.Offset, pattern.AcceptMin, 0, false, true, false});
    FDryRun = false;
}

void TRENFA::GenerateStateList(TRECode* ACode, int AEntry, int AExit, const TRunning& R) {
    // A sequence or alternation has no transition of its own to point at;
    // its parts keep the span of what they belong to.
    struct TSpanScope {
        const TRECode*& Slot;
        const TRECode* Saved;
        ~TSpanScope() { Slot = Saved; }
    } scope{FSpanCode, FSpanCode};
    if (ACode != nullptr && ACode->FPatternStart >= 0) FSpanCode = ACode;
    const bool inBranch = R.InBranch;
    TREBinCode* node = AsNode(ACode);
    if (ACode == nullptr) {
        AddTransition(nkEmpty, AEntry, AExit, nullptr, R.GroupIndex, inBranch, 0, 0);
        return;
    }
    if (node == nullptr) {
        GenerateLeaf(ACode, AEntry, AExit, R);
        return;
    }
    switch (node->FOp) {
        case opConcat: GenerateConcat(node, AEntry, AExit, R); break;
        case opUnion: GenerateUnion(node, AEntry, AExit, R); break;
        case opGroup: GenerateGroup(node, AEntry, AExit, R); break;
        case opQuest: {
            // The skip is added first so that the body is tried before it.
            TRENFAState* skip =
                AddTransition(nkEmpty, AEntry, AExit, nullptr, R.GroupIndex, inBranch, 0, 0);
            skip->FMatchKind = node->FMatchKind;
            TPiece body;
            TRunning inner = Inside(R, body);
            inner.Optional = true;
            GenerateStateList(node->FLeft, AEntry, AExit, inner);
            Append(R, {0, body.Len.Max}, body.AcceptMin);
            R.Offset = -1;
            break;
        }
        case opStar:
        case opPlus:
        case opBound: GenerateSimpleRepeat(node, AEntry, AExit, R); break;
        case opLoop: GenerateLoop(node, AEntry, AExit, R); break;
        case opNoBackTrack: {
            const int inner = NewState();
            const int outer = NewState();
            TRENFAState* t =
                AddTransition(nkNoBackTrack, AEntry, inner, nullptr, R.GroupIndex, inBranch, 0, 0);
            t->FExtendTo = outer;
            PushEntryExit(AEntry, AExit, outer, inner);
            GenerateStateList(node->FLeft, inner, outer, R);
            PopEntryExit();
            AddTransition(nkMatchEnd, outer, AExit, nullptr, R.GroupIndex, inBranch, 0, 0);
            break;
        }
        case opKeepPattern: {
            const int rest = NewState();
            AddTransition(nkKeepPattern, AEntry, rest, nullptr, R.GroupIndex, inBranch, 0, 0);
            GenerateStateList(node->FLeft, rest, AExit, R);
            break;
        }
        case opAheadMatch:
        case opAheadNoMatch:
        case opBehindMatch:
        case opBehindNoMatch: GenerateLookAround(node, AEntry, AExit, R); break;
        case opGoSub: GenerateGoSub(node, AEntry, AExit, R); break;
        case opIfMatch: GenerateIfMatch(node, AEntry, AExit, R); break;
        case opIfThen: GenerateIfThen(node, AEntry, AExit, R); break;
        case opDefine: GenerateDefine(node, AEntry, AExit, R); break;
        case opFail:
            AddTransition(nkFail, AEntry, AExit, nullptr, R.GroupIndex, inBranch, 0, 0);
            break;
        case opPrune:
        case opSkip:
        case opMark:
        case opCommint: {
            const TRENFAKind kind = node->FOp == opPrune  ? nkPrune
                                    : node->FOp == opSkip ? nkSkip
                                    : node->FOp == opMark ? nkMark
                                                          : nkCommit;
            AddTransition(kind, AEntry, AExit, nullptr, node->FGroupIndex, inBranch, 0, 0);
            break;
        }
        case opThen: {
            TRENFAState* t =
                AddTransition(nkThen, AEntry, AExit, nullptr, node->FGroupIndex, inBranch, 0, 0);
            if (FBranchStack.empty()) {
                t->FExtendTo = -1;
            } else {
                t->FExtendTo = FBranchStack.back().EntryState;
                t->FMin = FBranchStack.back().ThenCount++;
                t->FMax = FBranchStack.back().LaterCount;
            }
            break;
        }
        case opAccept:
            AddTransition(nkAccept, AEntry, FRegExp->FExitState, nullptr, R.GroupIndex, inBranch, 0,
                          0);
            R.AcceptMin = SmallerMin(R.AcceptMin, R.Len.Min);
            FHasAccept = true;
            break;
        case opEmply:
        case opLHead:  // never produced by the parser
        case opLTail:
            AddTransition(nkEmpty, AEntry, AExit, nullptr, R.GroupIndex, inBranch, 0, 0);
            break;
    }
}

void TRENFA::GenerateLeaf(TRECode* ACode, int AEntry, int AExit, const TRunning& R) {
    const bool inBranch = R.InBranch;
    if (Is<TRECalloutCode>(ACode)) {
        AddTransition(nkCallout, AEntry, AExit, ACode, R.GroupIndex, inBranch, 0, 0);
        return;
    }
    const bool isChar = IsCharOrLiteral(ACode);
    AddTransition(isChar ? nkChar : nkNormal, AEntry, AExit, ACode, R.GroupIndex, inBranch, 0, 0);
    RecordLeafFact(ACode, AEntry, AExit, R);
    // Anchors are zero-width; back-references (negative length) consume an
    // unknown amount, which leaves the minimum as it is.
    const TREMatchLenStateRec chars = LeafChars(ACode);
    if (chars.Min >= 0) {
        R.Len.Min = SumMin(R.Len.Min, chars.Min);
        R.Len.Max = SumOrUnbounded(R.Len.Max, chars.Max);
        R.Offset = chars.Min == chars.Max ? SumOrUnbounded(R.Offset, chars.Min) : -1;
    } else {
        R.Len.Max = -1;
        R.Offset = -1;
    }
}

// A concatenation chain ((((a b) c) d) e): the recursive construction makes
// the middle states from the top of the chain down before it compiles any
// item, then compiles the items left to right. Done in that order here.
void TRENFA::GenerateConcat(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R) {
    // This chain's stretch of the two stacks starts at base; the items
    // compiled below push and pop stretches of their own above it, so the
    // stretch is read by index (the stacks may move as they grow).
    if (FChainStack.capacity() == 0) FChainStack.reserve(kFirstScratch);
    const std::size_t base = FChainStack.size();
    TRECode* first = ANode;
    while (TREBinCode* node = AsNode(first, opConcat)) {
        FChainStack.push_back({node, 0});
        first = node->FLeft;
    }
    const std::size_t count = FChainStack.size() - base;
    for (std::size_t i = 0; i < count; ++i) FChainStack[base + i].Middle = NewState();
    GenerateStateList(first, AEntry, FChainStack[base + count - 1].Middle, R);
    for (std::size_t i = count; i-- > 0;)
        GenerateStateList(FChainStack[base + i].Node->FRight, FChainStack[base + i].Middle,
                          i == 0 ? AExit : FChainStack[base + i - 1].Middle, R);
    FChainStack.resize(base);
}

// An alternation chain (((a|b)|c)|d): the alternatives are compiled from the
// last to the first, all from AEntry to AExit, each as a piece of its own;
// since transitions are prepended, the first alternative ends up first in
// AEntry's chain.
//
// Branch levels: every alternative gets a level never handed out before in
// this compilation, the last alternative the lowest. The queries on the
// facts (optimizedata.h) read "every level 1..count has a lead" as "every
// alternative has one", and take one literal per level as "every match holds
// one of them"; a level shared by two alternations, or by an alternative and
// an alternation nested in a sibling, would make either reading wrong and
// lose matches. An alternation in an optional piece records no fact the
// queries read, so it takes no levels (and leaves none without a fact).
void TRENFA::GenerateUnion(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R) {
    // This chain's stretch of the stack, last alternative first; read by
    // index, as the alternatives compiled below push stretches above it.
    if (FAlternativeStack.capacity() == 0) FAlternativeStack.reserve(kFirstScratch);
    const std::size_t base = FAlternativeStack.size();
    CollectAlternatives(ANode, FAlternativeStack);
    const std::size_t alternatives = FAlternativeStack.size() - base;

    // An alternation nested at the start of an alternative of another one
    // shares that one's record; (*THEN) refers to the entry state either way.
    const bool ownsRecord = FBranchStack.empty() || FBranchStack.back().EntryState != AEntry;
    if (ownsRecord) FBranchStack.push_back({AEntry, 0});
    const std::size_t record = FBranchStack.size() - 1;
    const int outerLaterCount = FBranchStack[record].LaterCount;
    const bool ownLevels = !R.Optional;
    const int firstLevel = FLevelCount + 1;
    if (ownLevels) FLevelCount += static_cast<int>(alternatives);

    // Transitions leave AEntry by prepending to its chain, so the chain's
    // length before each alternative is the last count plus what the last
    // alternative prepended: counted once in all, not once per alternative.
    int later = 0;
    TRENFAState* counted = nullptr;  // the chain's head when last counted
    TPiece all;
    for (std::size_t i = 0; i < alternatives; ++i) {
        TPiece alternative;
        alternative.Offset = R.Offset;
        TRunning inner = Inside(R, alternative);
        if (ownLevels) inner.BranchLevel = firstLevel + static_cast<int>(i);
        inner.InBranch = true;
        if (!FDryRun) {
            TRENFAState* head = FStateList->Get(AEntry);
            for (TRENFAState* t = head; t != nullptr && t != counted; t = t->FNext) ++later;
            counted = head;
        }
        FBranchStack[record].LaterCount = later;
        GenerateStateList(FAlternativeStack[base + i], AEntry, AExit, inner);
        if (i == 0) {
            all = alternative;
        } else {
            all.Len.Min = SmallerMin(all.Len.Min, alternative.Len.Min);
            all.Len.Max = LargerMax(all.Len.Max, alternative.Len.Max);
            all.AcceptMin = SmallerMin(all.AcceptMin, alternative.AcceptMin);
            if (all.Offset != alternative.Offset) all.Offset = -1;
        }
    }
    Append(R, all.Len, all.AcceptMin);
    R.Offset = all.Offset;
    FBranchStack[record].LaterCount = outerLaterCount;
    if (ownsRecord) FBranchStack.pop_back();
    FAlternativeStack.resize(base);
}

void TRENFA::GenerateGroup(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R) {
    const int g = ANode->FGroupIndex;
    TGroup& group = FRegExp->FGroups->Items(g);  // raises for a number never registered
    const int inner = NewState();
    const int outer = NewState();
    TRENFAState* begin = AddTransition(nkGroupBegin, AEntry, inner, nullptr, g, R.InBranch, 0, 0);
    PushEntryExit(AEntry, AExit, outer, inner);
    TPiece body;
    body.Offset = R.Offset;
    TRunning inside = Inside(R, body);
    inside.GroupIndex = g;
    GenerateStateList(ANode->FLeft, inner, outer, inside);
    PopEntryExit();
    R.Offset = body.Offset;
    if (g > 0) {
        // Called, the group's text may end at an ACCEPT inside it.
        FGroupMatchLen[g] = {SmallerMin(body.Len.Min, body.AcceptMin), body.Len.Max};
        if (FDryRun) FGroupLengthKnown[g] = true;
    }
    Append(R, body.Len, body.AcceptMin);
    TRENFAState* end = AddTransition(nkGroupEnd, outer, AExit, nullptr, g, R.InBranch, 0, 0);
    if (g > 0 && !FDryRun) {
        group.FGroupBegin = begin;
        group.FGroupEnd = end;
    }
}

void TRENFA::GenerateSimpleRepeat(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R) {
    TRECode* leaf = ANode->FLeft;
    if (leaf == nullptr || AsNode(leaf) != nullptr) {
        // Only a single leaf can be repeated by one transition; the parser
        // never builds anything else, and a general loop means the same.
        GenerateLoop(ANode, AEntry, AExit, R);
        return;
    }
    const TREOperator op = ANode->FOp;
    const TRENFAKind kind = op == opStar ? nkStar : op == opPlus ? nkPlus : nkBound;
    const int min = op == opStar ? 0 : op == opPlus ? 1 : ANode->FMin;
    const int max = op == opBound ? ANode->FMax : kUnboundedCount;

    if (op != opStar && min > 0 && leaf->IsAnchored() && AEntry == FBEntryState && R.Collect &&
        !R.Optional)
        RecordFact(leaf, odkLead, R);

    TRENFAState* t = AddTransition(kind, AEntry, AExit, leaf, R.GroupIndex, R.InBranch, min, max);
    t->FMatchKind = ANode->FMatchKind;
    t->FExtendTo = AExit;
    if (!FDryRun) FLoopList->Add(t);

    const TREMatchLenStateRec chars = LeafChars(leaf);
    if (op == opBound) {
        R.Len.Min = SumMin(R.Len.Min, Times(chars.Min, min));
        R.Len.Max = max == kUnboundedCount ? -1 : SumOrUnbounded(R.Len.Max, Times(chars.Max, max));
        const bool fixed = min > 0 && max == min && chars.Min >= 0 && chars.Min == chars.Max;
        R.Offset = fixed ? SumOrUnbounded(R.Offset, Times(chars.Min, min)) : -1;
        return;
    }
    if (op == opPlus) R.Len.Min = SumMin(R.Len.Min, chars.Min);
    R.Len.Max = -1;
    R.Offset = -1;
}

void TRENFA::GenerateLoop(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R) {
    const bool inBranch = R.InBranch;
    const int min = std::max(ANode->FMin, 0);
    const int max = ANode->FMax;
    const int head = NewState();
    const int loopEnd = NewState();
    TRENFAState* t =
        AddTransition(nkLoop, AEntry, head, nullptr, R.GroupIndex, inBranch, ANode->FMin, max);
    t->FMatchKind = ANode->FMatchKind;
    t->FExtendTo = loopEnd;
    if (!FDryRun) FLoopList->Add(t);

    PushEntryExit(AEntry, AExit, loopEnd, head);
    TPiece body;
    body.Offset = R.Offset;
    TRunning inner = Inside(R, body);
    inner.Optional = R.Optional || min == 0;
    GenerateStateList(ANode->FLeft, head, loopEnd, inner);
    PopEntryExit();

    // An ACCEPT in the body is first reached in the first iteration.
    Append(R,
           {SumMin(0, Times(body.Len.Min, min)),
            max == kUnboundedCount ? -1 : SumOrUnbounded(0, Times(body.Len.Max, max))},
           body.AcceptMin);
    if (R.Offset >= 0 && body.Offset >= 0 && min > 0 && max == min)
        R.Offset = SumOrUnbounded(R.Offset, Times(body.Offset - R.Offset, min));
    else
        R.Offset = -1;

    AddTransition(nkLoopExit, head, AExit, nullptr, R.GroupIndex, inBranch, 0, 0);
    AddTransition(nkLoopEnd, loopEnd, head, nullptr, R.GroupIndex, inBranch, 0, 0);
}

// Look-around bodies are zero-width and run apart from the match: nothing of
// them reaches the outer lengths, offset or facts. An ACCEPT inside still
// ends the match there.
void TRENFA::GenerateLookAround(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R) {
    const bool inBranch = R.InBranch;
    const TREOperator op = ANode->FOp;
    const TRENFAKind kind = op == opAheadMatch     ? nkAheadMatch
                            : op == opAheadNoMatch ? nkAheadNoMatch
                            : op == opBehindMatch  ? nkBehindMatch
                                                   : nkBehindNoMatch;
    const int inner = NewState();
    const int outer = NewState();
    TRENFAState* t = AddTransition(kind, AEntry, inner, nullptr, R.GroupIndex, inBranch, 0, 0);
    t->FExtendTo = outer;
    PushEntryExit(AEntry, AExit, outer, inner);
    TPiece body;
    TRunning inside = Inside(R, body);
    inside.Optional = true;
    inside.Collect = false;
    GenerateStateList(ANode->FLeft, inner, outer, inside);
    PopEntryExit();
    if (kind == nkBehindMatch || kind == nkBehindNoMatch) {
        t->FMin = SmallerMin(body.Len.Min, body.AcceptMin);
        t->FMax = body.Len.Max;
    }
    Append(R, {0, 0}, body.AcceptMin);
    AddTransition(nkMatchEnd, outer, AExit, nullptr, R.GroupIndex, inBranch, 0, 0);
}

void TRENFA::GenerateGoSub(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R) {
    int g = ANode->FGroupIndex;
    if (g == -1) g = FRegExp->FGroups->IndexOfName(ANode->FGroupName);
    if (g < 0 || g >= static_cast<int>(FGroupMatchLen.size()))
        FRegExp->Error(sBugNotDefineGroupIndex);
    AddTransition(nkGoSub, AEntry, AExit, nullptr, g, R.InBranch, 0, 0);

    TREMatchLenStateRec len = FGroupMatchLen[g];
    if (FDryRun && (g == 0 || !FGroupLengthKnown[g])) len = {0, -1};
    AddLength(R.Len, len);
    if (len.Min >= 0 && len.Min == len.Max)
        R.Offset = SumOrUnbounded(R.Offset, len.Min);
    else
        R.Offset = -1;
}

// The condition is zero-width and passes everything through. The branches
// count as an alternation of them: the shorter minimum, the longer maximum,
// a missing no-branch counting as empty.
void TRENFA::GenerateIfMatch(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R) {
    const bool inBranch = R.InBranch;
    const int inner = NewState();
    const int outer = NewState();
    TRENFAState* t = AddTransition(nkIfMatch, AEntry, inner, nullptr, R.GroupIndex, inBranch, 0, 0);
    GenerateStateList(ANode->FLeft, inner, outer, R);
    t->FExtendTo = outer;
    PushEntryExit(AEntry, AExit, outer, inner);
    TPiece branches;
    branches.Offset = R.Offset;
    TRunning inside = Inside(R, branches);
    inside.Optional = true;
    GenerateStateList(ANode->FRight, outer, AExit, inside);
    PopEntryExit();
    AddTransition(nkMatchEnd, outer, AExit, nullptr, R.GroupIndex, inBranch, 0, 0);
    Append(R, branches.Len, branches.AcceptMin);
    R.Offset = -1;
}

void TRENFA::GenerateIfThen(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R) {
    const bool inBranch = R.InBranch;
    TPiece no;
    no.Offset = R.Offset;
    if (ANode->FRight != nullptr) {
        const int noState = NewState();
        AddTransition(nkIfThen, AEntry, noState, nullptr, R.GroupIndex, inBranch, 0, 0);
        GenerateStateList(ANode->FRight, noState, AExit, Inside(R, no));
    } else {
        AddTransition(nkEmpty, AEntry, AExit, nullptr, R.GroupIndex, inBranch, 0, 0);
    }
    const int yesState = NewState();
    AddTransition(nkIfThen, AEntry, yesState, nullptr, R.GroupIndex, inBranch, 0, 0);
    TPiece yes;
    yes.Offset = R.Offset;
    GenerateStateList(ANode->FLeft, yesState, AExit, Inside(R, yes));
    Append(R, {SmallerMin(yes.Len.Min, no.Len.Min), LargerMax(yes.Len.Max, no.Len.Max)},
           SmallerMin(yes.AcceptMin, no.AcceptMin));
    R.Offset = -1;
}

// The body of (?(DEFINE)...) is the yes-branch of the opIfThen node the
// parser wraps it in. It is entered only through calls, so nothing of it
// counts for the outer lengths or facts, and an ACCEPT in it ends a call.
void TRENFA::GenerateDefine(TREBinCode* ANode, int AEntry, int AExit, const TRunning& R) {
    const bool inBranch = R.InBranch;
    TRECode* body = ANode->FLeft;
    if (TREBinCode* wrapper = AsNode(body, opIfThen)) body = wrapper->FLeft;
    const int inner = NewState();
    const int outer = NewState();
    TRENFAState* t = AddTransition(nkDefine, AEntry, inner, nullptr, R.GroupIndex, inBranch, 0, 0);
    t->FExtendTo = AExit;
    TPiece piece;
    TRunning inside = Inside(R, piece);
    inside.Optional = true;
    inside.Collect = false;
    GenerateStateList(body, inner, outer, inside);
    AddTransition(nkMatchEnd, outer, AExit, nullptr, R.GroupIndex, inBranch, 0, 0);
}

}  // namespace matchwright::engine
