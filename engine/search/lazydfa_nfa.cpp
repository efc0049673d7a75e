// Translation of the engine's automaton into the lazy DFA's NFA, and its
// reversal; see lazydfa_nfa.h.
//
// The translation walks the engine's states from the entry with a work list
// (no recursion, so a long pattern cannot exhaust the stack). A state is
// translated once per copy of the loop bodies around it: a general loop
// with counts {n,m} becomes n mandatory copies of its body, then m-n
// optional ones (or one looping copy when m is unbounded), each copy a
// context of its own in which the loop's end state leads to what follows
// that copy.
#include "lazydfa_nfa.h"

#include <unordered_map>
#include <unordered_set>

#include "codes.h"
#include "lazydfa_alphabet.h"
#include "nfa.h"
#include "tokenizer.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

using enum TREDfaNodeKind;

class TDeclined {
public:
    explicit TDeclined(const char* AReason) : Reason(AReason) {}
    const char* Reason;
};

class TTranslator {
public:
    TTranslator(const TVelRegExp& ARegExp, TREDfaAlphabet& AAlphabet, TREDfaNfa& ANfa,
                bool ARelaxed)
        : FRegExp(ARegExp), FAlphabet(AAlphabet), FNfa(ANfa), FRelaxed(ARelaxed) {}

    void Run();

private:
    // A copy of a loop body: inside it the loop's end state leads to Tail.
    struct TContext {
        int LoopEnd;  // engine state; -1 at the top
        int Tail;     // split node whose one successor follows the copy
    };
    // A node still to be filled with the chain of transitions from Chain.
    struct TWork {
        const TRENFAState* Chain;
        int Context;
        int Node;
    };
    // One copy per loop, to tell whether its body can match the empty text,
    // and the loop (Loop) it is a body of.
    struct TBodyCopy {
        int Start;
        int Tail;
        const TRENFAState* Loop;
    };

    int NewNode(TREDfaNodeKind AKind);
    int NewUnit(int ATest, int AOut);
    int NewAssert(TREDfaAssert AKind, int AOut);
    // The assertion node for ACode, or -1 when ACode is no assertion.
    int Assertion(const TRECode* ACode, int ANext);
    int NewSplit(std::vector<int> AAlts);
    // A repetition's choice between another iteration and what follows, in
    // the backtracker's order. The relaxed automaton has no order to keep
    // and takes every repetition as lazy: its forward walk, which keeps
    // extending the leftmost-first match, then ends at the first match
    // rather than running on through a repetition.
    std::vector<int> Choice(int ABody, int AExit, bool ALazy) const {
        return ALazy || FRelaxed ? std::vector<int>{AExit, ABody} : std::vector<int>{ABody, AExit};
    }
    // The node for engine state AState in context AContext.
    int Target(int AState, int AContext);
    // A node filled later with the chain from AChain in AContext.
    int Pending(const TRENFAState* AChain, int AContext);
    void Fill(const TWork& AWork);
    int Transition(const TRENFAState* T, int AContext);
    // Relaxed: where transition T, which the exact translation declines,
    // leads.
    int Relaxed(const TRENFAState* T, int AContext);
    // The nodes that test ACode's text, then go on to ANext.
    int Leaf(const TRECode* ACode, int ANext);
    int SimpleRepeat(const TRENFAState* T, int AContext);
    int Loop(const TRENFAState* T, int AContext);
    // Relaxed: a run of any units, then ANext.
    int AnyRun(int ANext);
    // Relaxed: a run of the units back-reference ACode can read, then ANext;
    // -1 when ACode is no back-reference.
    int ReferenceRun(const TRECode* ACode, int ANext);
    bool ReachesEmpty(int AFrom, int ATo) const;
    bool EmptyComesLast(int AFrom, int ATo) const;

    const TVelRegExp& FRegExp;
    TREDfaAlphabet& FAlphabet;
    TREDfaNfa& FNfa;
    const bool FRelaxed;
    std::vector<TContext> FContexts;
    std::unordered_map<std::uint64_t, int> FNodeOf;  // (context, state) -> node
    std::vector<TWork> FWork;
    std::vector<TBodyCopy> FBodies;
    std::unordered_set<const TRENFAState*> FCheckedLoops;
};

int TTranslator::NewNode(TREDfaNodeKind AKind) {
    if (static_cast<int>(FNfa.Nodes.size()) >= kMaxDfaNodes)
        throw TDeclined("counted repetitions too large to unroll");
    FNfa.Nodes.emplace_back().Kind = AKind;
    return static_cast<int>(FNfa.Nodes.size()) - 1;
}

int TTranslator::NewUnit(int ATest, int AOut) {
    const int n = NewNode(dnUnit);
    FNfa.Nodes[static_cast<std::size_t>(n)].Test = ATest;
    FNfa.Nodes[static_cast<std::size_t>(n)].Out = AOut;
    return n;
}

int TTranslator::NewAssert(TREDfaAssert AKind, int AOut) {
    const int n = NewNode(dnAssert);
    FNfa.Nodes[static_cast<std::size_t>(n)].Test = static_cast<int>(AKind);
    FNfa.Nodes[static_cast<std::size_t>(n)].Out = AOut;
    FAlphabet.UseInfo();
    return n;
}

int TTranslator::Assertion(const TRECode* ACode, int ANext) {
    using enum TREDfaAssert;
    if (const auto* b = As<TREBoundaryCode>(ACode)) {
        const bool legacy = b->FOptions.Contains(roDefinedCharClassLegacy);
        const TREDfaAssert kind = legacy ? (b->FNegative ? daNotBoundaryLegacy : daBoundaryLegacy)
                                         : (b->FNegative ? daNotBoundary : daBoundary);
        return NewAssert(kind, ANext);
    }
    if (const auto* h = As<TRELineHeadCode>(ACode))
        return NewAssert(h->FOptions.Contains(roMultiLine) ? daLineHead : daTextHead, ANext);
    if (Is<TRETextHeadCode>(ACode)) return NewAssert(daTextHead, ANext);
    if (Is<TRETextEndCode>(ACode)) return NewAssert(daTextEnd, ANext);
    if (const auto* t = As<TRELineTailCode>(ACode)) {
        if (t->FOptions.Contains(roMultiLine)) return NewAssert(daLineTail, ANext);
        FAlphabet.UseFinalBreak();
        return NewAssert(daFinalTail, ANext);
    }
    if (Is<TRETextTailCode>(ACode)) {
        if (FRelaxed) return ANext;
        throw TDeclined("\\Z looks ahead over a run of line breaks");
    }
    return -1;
}

int TTranslator::NewSplit(std::vector<int> AAlts) {
    const int n = NewNode(dnSplit);
    FNfa.Nodes[static_cast<std::size_t>(n)].Alts = std::move(AAlts);
    return n;
}

int TTranslator::Target(int AState, int AContext) {
    const TContext& c = FContexts[static_cast<std::size_t>(AContext)];
    if (AState == c.LoopEnd) return c.Tail;
    const std::uint64_t key =
        (static_cast<std::uint64_t>(AContext) << 32) | static_cast<std::uint32_t>(AState);
    auto it = FNodeOf.find(key);
    if (it != FNodeOf.end()) return it->second;
    if (AState < 0 || AState >= FRegExp.FStateList->Count())
        throw TDeclined("a transition leads outside the automaton");
    const int n = Pending(FRegExp.FStateList->Get(AState), AContext);
    FNodeOf.emplace(key, n);
    return n;
}

int TTranslator::Pending(const TRENFAState* AChain, int AContext) {
    const int n = NewNode(dnSplit);
    FWork.push_back({AChain, AContext, n});
    return n;
}

void TTranslator::Fill(const TWork& AWork) {
    std::vector<int> alts;
    for (const TRENFAState* t = AWork.Chain; t != nullptr; t = t->FNext)
        alts.push_back(Transition(t, AWork.Context));
    FNfa.Nodes[static_cast<std::size_t>(AWork.Node)].Alts = std::move(alts);
}

int TTranslator::Transition(const TRENFAState* T, int AContext) {
    // What the exact translation declines; the relaxed one goes on past it
    // (see Relaxed).
    auto relaxed = [&](const char* AReason) {
        if (!FRelaxed) throw TDeclined(AReason);
        return Relaxed(T, AContext);
    };
    switch (T->FKind) {
        case nkChar:
        case nkNormal: return Leaf(T->FCode, Target(T->FTransitTo, AContext));
        case nkEmpty:
        case nkGroupBegin:
        case nkGroupEnd: return Target(T->FTransitTo, AContext);
        case nkEnd: return FNfa.Match;
        case nkStar:
        case nkPlus:
        case nkBound: return SimpleRepeat(T, AContext);
        case nkLoop: return Loop(T, AContext);
        case nkKeepPattern: return relaxed("\\K moves the match start");
        case nkNoBackTrack: return relaxed("an atomic group");
        case nkGoSub: return relaxed("a subroutine call");
        case nkAheadMatch:
        case nkAheadNoMatch:
        case nkBehindMatch:
        case nkBehindNoMatch: return relaxed("look-around");
        case nkIfMatch:
        case nkIfThen:
        case nkDefine: return relaxed("a condition");
        case nkCallout: throw TDeclined("a callout");
        case nkFail:
        case nkPrune:
        case nkSkip:
        case nkMark:
        case nkThen:
        case nkCommit: return relaxed("a backtracking verb");
        // An ACCEPT ends the match wherever it stands, in a look-ahead too.
        case nkAccept: throw TDeclined("a backtracking verb");
        case nkMatchEnd:
            if (FRelaxed) return Relaxed(T, AContext);
            break;
        case nkLoopExit:
        case nkLoopEnd: break;
    }
    throw TDeclined("an automaton shape the DFA does not know");
}

int TTranslator::Relaxed(const TRENFAState* T, int AContext) {
    switch (T->FKind) {
        // Past a look-around's body, to its end, whose way out leads on; to
        // a condition's end, which offers each branch and going on without
        // one; past (?(DEFINE)...).
        case nkAheadMatch:
        case nkAheadNoMatch:
        case nkBehindMatch:
        case nkBehindNoMatch:
        case nkIfMatch:
        case nkDefine: return Target(T->FExtendTo, AContext);
        // A call reads text of its group, recursion included: any run.
        case nkGoSub: return AnyRun(Target(T->FTransitTo, AContext));
        case nkFail: return NewSplit({});
        // Into an atomic group's body as into a plain group's, out of it or
        // a condition's branch to what follows; the verbs and \K pass.
        default: return Target(T->FTransitTo, AContext);
    }
}

int TTranslator::Leaf(const TRECode* ACode, int ANext) {
    if (ACode == nullptr) throw TDeclined("an automaton shape the DFA does not know");
    if (const auto* text = As<TRETextCode>(ACode)) {
        const TRECompareOptions options = text->FCompareOptions;
        if (options.Contains(coIgnoreWidth) || options.Contains(coIgnoreKana))
            throw TDeclined("width or kana folding");
        int next = ANext;
        for (auto i = text->FStrings.size(); i-- > 0;)
            next = NewUnit(FAlphabet.AddUnitTest(text->FStrings[i], options), next);
        return next;
    }
    if (const auto* cls = As<TRECharClassCode>(ACode)) {
        if (cls->FOptions.Contains(roIgnoreWidth) || cls->FOptions.Contains(roIgnoreKana))
            throw TDeclined("width or kana folding");
    } else if (!ReadsSingleChars(ACode->FKind)) {
        if (const int n = Assertion(ACode, ANext); n >= 0) return n;
        if (FRelaxed) {
            if (const int n = ReferenceRun(ACode, ANext); n >= 0) return n;
            // \G and the other zero-width tests pass; \R, \X read a run.
            return ACode->CharLength() == 0 ? ANext : AnyRun(ANext);
        }
        // \G, references, \R, \X: they read more than one unit, or
        // something besides the units beside the position.
        throw TDeclined(ACode->CharLength() == 0 ? "an assertion"
                                                 : "a code that is not one unit test");
    }
    return NewUnit(FAlphabet.AddCodeTest(ACode), ANext);
}

int TTranslator::SimpleRepeat(const TRENFAState* T, int AContext) {
    // A repetition the optimiser made possessive means what it was written
    // as (greedy: simple repetitions are greedy); one the pattern made
    // possessive never gives back, which the NFA cannot express.
    if (T->FMatchKind == lkPossessive && !T->FMadePossessive && !FRelaxed)
        throw TDeclined("a possessive repetition");
    if (T->FMatchKind == lkCombiningSequence ||
        ((T->FMatchKind == lkReluctant || T->FMatchKind == lkSimpleReluctant) && !FRelaxed))
        throw TDeclined("an automaton shape the DFA does not know");
    const int min = T->FKind == nkStar ? 0 : T->FKind == nkPlus ? 1 : T->FMin;
    const int max = T->FKind == nkBound ? T->FMax : kUnboundedCount;
    if (min < 0 || max < min) throw TDeclined("an automaton shape the DFA does not know");
    const int exit = Target(T->FTransitTo, AContext);
    int next = exit;
    if (max == kUnboundedCount) {
        const int loop = NewSplit({});
        const int body = Leaf(T->FCode, loop);
        FNfa.Nodes[static_cast<std::size_t>(loop)].Alts = Choice(body, exit, false);
        next = loop;
    } else {
        if (max - min > kMaxDfaNodes) throw TDeclined("counted repetitions too large to unroll");
        for (int i = min; i < max; ++i) next = NewSplit(Choice(Leaf(T->FCode, next), exit, false));
    }
    if (min > kMaxDfaNodes) throw TDeclined("counted repetitions too large to unroll");
    for (int i = 0; i < min; ++i) next = Leaf(T->FCode, next);
    return next;
}

int TTranslator::Loop(const TRENFAState* T, int AContext) {
    if (T->FMatchKind == lkPossessive && !T->FMadePossessive && !FRelaxed)
        throw TDeclined("a possessive repetition");
    const bool lazy = T->FMatchKind == lkReluctant;
    const TRENFAState* head = FRegExp.FStateList->Get(T->FTransitTo);
    if (head == nullptr || head->FKind != nkLoopExit)
        throw TDeclined("an automaton shape the DFA does not know");
    const int min = T->FMin;
    const int max = T->FMax;
    if (min < 0 || max < min) throw TDeclined("an automaton shape the DFA does not know");
    if (min > kMaxDfaNodes || (max != kUnboundedCount && max - min > kMaxDfaNodes))
        throw TDeclined("counted repetitions too large to unroll");
    const int exit = Target(head->FTransitTo, AContext);
    // A copy of the body that goes on to ANext.
    auto copy = [&](int ANext) {
        const int tail = NewSplit({ANext});
        FContexts.push_back({T->FExtendTo, tail});
        const int start = Pending(head->FNext, static_cast<int>(FContexts.size()) - 1);
        // One copy per loop tells whether the body can match the empty
        // text: every copy has the same shape.
        if (FCheckedLoops.insert(T).second) FBodies.push_back({start, tail, T});
        return start;
    };
    auto choice = [&](int ABody, int AExit) { return Choice(ABody, AExit, lazy); };
    int next = exit;
    if (max == kUnboundedCount) {
        const int loop = NewSplit({});
        FNfa.Nodes[static_cast<std::size_t>(loop)].Alts = choice(copy(loop), exit);
        next = loop;
    } else {
        for (int i = min; i < max; ++i) next = NewSplit(choice(copy(next), exit));
    }
    for (int i = 0; i < min; ++i) next = copy(next);
    return next;
}

int TTranslator::AnyRun(int ANext) {
    const int loop = NewSplit({});
    FNfa.Nodes[static_cast<std::size_t>(loop)].Alts =
        Choice(NewUnit(TREDfaAlphabet::kAnyTest, loop), ANext, false);
    return loop;
}

int TTranslator::ReferenceRun(const TRECode* ACode, int ANext) {
    int group = -1;
    TRECompareOptions options;
    if (const auto* ref = As<TREReferenceCode>(ACode)) {
        group = ref->FGroupIndex;
        options = ref->FCompareOptions;
    } else if (const auto* named = As<TRENamedReferenceCode>(ACode)) {
        // It may try every group of the name: the whole pattern's units.
        options = named->FCompareOptions;
    } else if (!Is<TREInSubReferenceCode>(ACode)) {
        return -1;
    }
    std::vector<const TRECode*> codes;
    // Folded, the reference reads units its group's codes need not accept.
    if (options.Contains(coIgnoreCase) || options.Contains(coIgnoreWidth) ||
        options.Contains(coIgnoreKana) || !GroupUnitCodes(FRegExp, group, codes))
        return AnyRun(ANext);
    const int loop = NewSplit({});
    std::vector<int> alts;
    for (const TRECode* code : codes) {
        if (const auto* text = As<TRETextCode>(code)) {
            for (char16_t unit : text->FStrings)
                alts.push_back(NewUnit(FAlphabet.AddUnitTest(unit, text->FCompareOptions), loop));
        } else {
            alts.push_back(NewUnit(FAlphabet.AddCodeTest(code), loop));
        }
    }
    alts.insert(alts.begin(), ANext);  // lazy, as Choice
    FNfa.Nodes[static_cast<std::size_t>(loop)].Alts = std::move(alts);
    return loop;
}

bool TTranslator::ReachesEmpty(int AFrom, int ATo) const {
    std::vector<bool> seen(FNfa.Nodes.size(), false);
    std::vector<int> stack{AFrom};
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        if (n == ATo) return true;
        if (seen[static_cast<std::size_t>(n)]) continue;
        seen[static_cast<std::size_t>(n)] = true;
        const TREDfaNode& node = FNfa.Nodes[static_cast<std::size_t>(n)];
        if (node.Kind == dnSplit) stack.insert(stack.end(), node.Alts.begin(), node.Alts.end());
        if (node.Kind == dnAssert) stack.push_back(node.Out);
    }
    return false;
}

bool TTranslator::EmptyComesLast(int AFrom, int ATo) const {
    // The closure from AFrom in priority order: once ATo (the body's end,
    // reached without a unit) is met, no way that reads a unit may follow.
    std::vector<bool> seen(FNfa.Nodes.size(), false);
    std::vector<int> stack{AFrom};
    bool empty = false;
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        if (seen[static_cast<std::size_t>(n)]) continue;
        seen[static_cast<std::size_t>(n)] = true;
        if (n == ATo) {
            empty = true;
            continue;
        }
        const TREDfaNode& node = FNfa.Nodes[static_cast<std::size_t>(n)];
        switch (node.Kind) {
            case dnSplit: stack.insert(stack.end(), node.Alts.rbegin(), node.Alts.rend()); break;
            case dnAssert: stack.push_back(node.Out); break;
            case dnUnit:
            case dnMatch:
                if (empty) return false;
                break;
        }
    }
    return true;
}

void TTranslator::Run() {
    FNfa = {};
    // The relaxed walk passes over look-ahead bodies, where an ACCEPT would
    // end the match.
    if (FRelaxed)
        for (int s = 0; s < FRegExp.FStateList->Count(); ++s)
            for (const TRENFAState* t = FRegExp.FStateList->Get(s); t != nullptr; t = t->FNext)
                if (t->FKind == nkAccept) throw TDeclined("a backtracking verb");
    FNfa.Match = NewNode(dnMatch);
    FContexts.push_back({-1, -1});
    FNfa.Start = Target(FRegExp.FEntryState, 0);
    while (!FWork.empty()) {
        const TWork work = FWork.back();
        FWork.pop_back();
        Fill(work);
    }
    // An iteration that matches nothing ends the loop once its minimum is
    // met (the backtracker's rule). In the automaton such an iteration
    // comes back to the loop's own choice within one closure, where it is
    // dropped, and leaving the loop follows after every way into the body.
    // The two agree when the empty way is the body's last (a greedy loop,
    // leaving it being next) or the loop is lazy (leaving it came first);
    // they do not in the unrolled copies of an optional counted iteration.
    // The relaxed automaton may take the empty iterations the backtracker
    // drops: it only accepts more.
    for (const TBodyCopy& body : FRelaxed ? std::vector<TBodyCopy>{} : FBodies) {
        if (!ReachesEmpty(body.Start, body.Tail)) continue;
        const TRENFAState* loop = body.Loop;
        if (loop->FMax == loop->FMin) continue;  // every iteration counts, none ends the loop
        if (loop->FMax == kUnboundedCount &&
            (loop->FMatchKind == lkReluctant || EmptyComesLast(body.Start, body.Tail)))
            continue;
        throw TDeclined("a repetition whose body can match the empty text");
    }
    // The unanchored start: try Start, else take any unit and come back.
    const int restart = NewSplit({});
    const int any = NewUnit(TREDfaAlphabet::kAnyTest, restart);
    FNfa.Nodes[static_cast<std::size_t>(restart)].Alts = {FNfa.Start, any};
    FNfa.Unanchored = restart;
}

}  // namespace

bool DfaAssertHolds(TREDfaAssert AKind, std::uint8_t ABefore, std::uint8_t AAfter) {
    using enum TREDfaAssert;
    constexpr std::uint8_t edge = TREDfaAlphabet::kEdge;
    auto word = [](std::uint8_t AInfo, std::uint8_t ABit) {
        return (AInfo & TREDfaAlphabet::kEdge) == 0 && (AInfo & ABit) != 0;
    };
    switch (AKind) {
        case daBoundary:
            return word(ABefore, TREDfaAlphabet::kWord) != word(AAfter, TREDfaAlphabet::kWord);
        case daNotBoundary:
            return word(ABefore, TREDfaAlphabet::kWord) == word(AAfter, TREDfaAlphabet::kWord);
        case daBoundaryLegacy:
            return word(ABefore, TREDfaAlphabet::kWordLegacy) !=
                   word(AAfter, TREDfaAlphabet::kWordLegacy);
        case daNotBoundaryLegacy:
            return word(ABefore, TREDfaAlphabet::kWordLegacy) ==
                   word(AAfter, TREDfaAlphabet::kWordLegacy);
        case daTextHead: return (ABefore & edge) != 0;
        // After a line break, but not at the region's end.
        case daLineHead:
            return (ABefore & edge) != 0 ||
                   ((ABefore & TREDfaAlphabet::kLineBreak) != 0 && (AAfter & edge) == 0);
        case daLineTail: return (AAfter & (edge | TREDfaAlphabet::kLineBreak)) != 0;
        case daTextEnd: return (AAfter & edge) != 0;
        case daFinalTail: return (AAfter & (edge | TREDfaAlphabet::kFinalBreak)) != 0;
    }
    return false;
}

namespace {

bool Translate(const TVelRegExp& ARegExp, TREDfaAlphabet& AAlphabet, TREDfaNfa& ANfa,
               std::string& AReason, bool ARelaxed) {
    try {
        TTranslator(ARegExp, AAlphabet, ANfa, ARelaxed).Run();
    } catch (const TDeclined& declined) {
        ANfa = {};
        AReason = declined.Reason;
        return false;
    }
    return true;
}

}  // namespace

bool BuildDfaNfa(const TVelRegExp& ARegExp, TREDfaAlphabet& AAlphabet, TREDfaNfa& ANfa,
                 std::string& AReason) {
    return Translate(ARegExp, AAlphabet, ANfa, AReason, false);
}

bool BuildRelaxedDfaNfa(const TVelRegExp& ARegExp, TREDfaAlphabet& AAlphabet, TREDfaNfa& ANfa,
                        std::string& AReason) {
    return Translate(ARegExp, AAlphabet, ANfa, AReason, true);
}

TREDfaNfa ReverseDfaNfa(const TREDfaNfa& ANfa) {
    // Node n of the reversed automaton stands for node n of ANfa; an edge
    // a -> b becomes b -> a, and a unit edge gets a unit node of its own.
    TREDfaNfa rev;
    const std::size_t count = ANfa.Nodes.size();
    rev.Nodes.resize(count);  // every one a split with no successors yet
    // The unanchored start's loop stays out: a reversed match must not run
    // on into it.
    for (std::size_t n = 0; n < count; ++n) {
        const TREDfaNode& node = ANfa.Nodes[n];
        if (static_cast<int>(n) == ANfa.Unanchored ||
            (node.Kind == dnUnit && node.Out == ANfa.Unanchored))
            continue;
        if (node.Kind == dnSplit) {
            for (int to : node.Alts)
                rev.Nodes[static_cast<std::size_t>(to)].Alts.push_back(static_cast<int>(n));
        } else if (node.Kind == dnUnit || node.Kind == dnAssert) {
            TREDfaNode unit = node;
            unit.Out = static_cast<int>(n);
            unit.Mirrored = node.Kind == dnAssert;
            rev.Nodes.push_back(unit);
            rev.Nodes[static_cast<std::size_t>(node.Out)].Alts.push_back(
                static_cast<int>(rev.Nodes.size()) - 1);
        }
    }
    rev.Start = ANfa.Match;
    TREDfaNode match;
    match.Kind = dnMatch;
    rev.Nodes.push_back(match);
    rev.Match = static_cast<int>(rev.Nodes.size()) - 1;
    rev.Nodes[static_cast<std::size_t>(ANfa.Start)].Alts.push_back(rev.Match);
    return rev;
}

}  // namespace matchwright::engine
