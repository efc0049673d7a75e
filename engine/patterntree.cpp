// BuildPatternTree: parses a pattern with the engine's parser, asking it to
// note the brackets that make no node and the options in force, and turns
// its tree of TREBinCode nodes over TRECode leaves into the flat public tree
// of patterntree.h before the engine object, which owns the codes, goes.
//
// The walk keeps its own stack: a syntax tree nests one level per item of an
// alternation or a sequence. Those chains nest to the left and become one
// node with many children here.
#include "patterntree.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "groups.h"
#include "parser.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

using TBracketKind = TREParseNotes::TBracketKind;

// Both reluctant kinds become pgLazy; a kind not named here, lkGreedy included, falls through to
// pgGreedy.
TPatternGreed GreedOf(TRELoopKind AKind) {
    switch (AKind) {
        case lkReluctant:
        case lkSimpleReluctant: return pgLazy;
        case lkPossessive: return pgPossessive;
        default: return pgGreedy;
    }
}

// Build owns the loop: it takes a code off FPending, Visit appends that code's nodes and puts its
// operands back on the stack. Nodes refer to each other by index, since the vector may move them
// as it grows. The builder keeps a reference to the engine object and pointers into the notes, so
// both must outlive it.
class TTreeBuilder {
public:
    TTreeBuilder(const TVelRegExp& ARegExp, const TREParseNotes& ANotes, TREOptions AOptions)
        : FRegExp(ARegExp), FOptions(AOptions) {
        FOptionsOf.reserve(ANotes.Options.size());
        // emplace does nothing for a key already present, so the first options noted for a code
        // are the ones kept.
        for (const auto& [code, options] : ANotes.Options) FOptionsOf.emplace(code, options);
        // Several brackets can wrap the same body, as in `(?:(?:a))`. They stay in the order
        // noted, which must be innermost first, because Visit reads the list backwards to get the
        // outermost.
        for (const TREParseNotes::TBracket& bracket : ANotes.Brackets)
            FBracketsOf[bracket.Body].push_back(&bracket);
    }

    // Produces the nodes in pre-order, which NodeAt depends on: a parent is appended before its
    // children, and one child's whole subtree before the next child. The root has parent -1.
    TPatternTree Build() {
        TPatternTree tree;
        tree.GroupCount = FRegExp.GroupCount();
        tree.Options = FOptions;
        // About one node per code and per bracket.
        tree.Nodes.reserve(FRegExp.FBinCodeList.size() + FRegExp.FCodeList.size() +
                           FBracketsOf.size());
        // Points at the local tree, so AddNode and the Visit methods may only run while this call
        // is active.
        FTree = &tree;
        FPending.push_back({FRegExp.FCode, -1});
        while (!FPending.empty()) {
            // The entry is copied, not referenced: it is popped at once, and Visit pushes new
            // entries onto the same vector.
            const auto [code, parent] = FPending.back();
            FPending.pop_back();
            // Push drops null operands, so this can only be a missing root, and the tree then has
            // no nodes.
            if (code != nullptr) Visit(code, parent);
        }
        return tree;
    }

private:
    struct TPending {
        const TRECode* Code;
        int Parent;
    };

    // AParent must be -1 or the index of a node already added. Appending can move the whole
    // vector, so a reference to a node must not be kept across a call.
    int AddNode(TPatternNodeKind AKind, int AStart, int AEnd, TREOptions AOptions, int AParent) {
        const int index = static_cast<int>(FTree->Nodes.size());
        TPatternNode& node = FTree->Nodes.emplace_back();
        node.Kind = AKind;
        node.Start = AStart;
        node.End = AEnd;
        node.Options = AOptions;
        node.Parent = AParent;
        if (AParent >= 0) FTree->Nodes[static_cast<std::size_t>(AParent)].Children.push_back(index);
        return index;
    }

    // Options noted for the code itself win. Otherwise it takes those of its parent node, which
    // may be a bracket node with the bracket's own options, and a root without a note takes the
    // options the pattern was given.
    TREOptions OptionsAt(const TRECode* ACode, int AParent) const {
        auto it = FOptionsOf.find(ACode);
        if (it != FOptionsOf.end()) return it->second;
        return AParent >= 0 ? FTree->Nodes[static_cast<std::size_t>(AParent)].Options : FOptions;
    }

    bool Wrapped(const TRECode* ACode) const { return FBracketsOf.contains(ACode); }

    // Cuts the code's text out of the pattern. The end is exclusive, so 2 and 5 give three code
    // units; a negative start marks a code without a position and gives an empty string.
    std::u16string Source(const TRECode* ACode) const {
        if (ACode->FPatternStart < 0) return {};
        return FRegExp.FExpression.substr(
            static_cast<std::size_t>(ACode->FPatternStart),
            static_cast<std::size_t>(ACode->FPatternEnd - ACode->FPatternStart));
    }

    // Pushes the children so that they are visited, and so appended, in
    // the order given.
    void Push(std::vector<const TRECode*> AChildren, int AParent) {
        // The stack hands back the last entry first, so operands a, b, c are pushed as c, b, a. A
        // null operand, such as an absent branch of a conditional, gets no node.
        for (auto it = AChildren.rbegin(); it != AChildren.rend(); ++it)
            if (*it != nullptr) FPending.push_back({*it, AParent});
    }

    // The operands of a left-nested chain of AOp nodes, in pattern order. A
    // chain link that a bracket wraps is an operand of its own.
    std::vector<const TRECode*> Chain(const TREBinCode* ANode, TREOperator AOp) const {
        // For `abc`, held as ((a b) c), the loop collects c, then b, then a, and the reversal
        // restores pattern order.
        std::vector<const TRECode*> items;
        const TRECode* current = ANode;
        for (;;) {
            const auto* node = As<TREBinCode>(current);
            // In `(?:ab)c` the inner link is wrapped, so the sequence gets two children: the
            // bracket and c. ANode itself is exempt because Visit has already added its brackets;
            // without that, a wrapped ANode would be returned as its own operand and be visited
            // again without end.
            if (node == nullptr || node->FOp != AOp || (current != ANode && Wrapped(current))) {
                items.push_back(current);
                break;
            }
            items.push_back(node->FRight);
            current = node->FLeft;
        }
        std::reverse(items.begin(), items.end());
        return items;
    }

    // Adds the code's bracket nodes, each the parent of the next, then the node for the code
    // itself under the innermost one.
    void Visit(const TRECode* ACode, int AParent) {
        // The brackets around the code, outermost first.
        if (auto it = FBracketsOf.find(ACode); it != FBracketsOf.end()) {
            for (auto b = it->second.rbegin(); b != it->second.rend(); ++b) {
                const TREParseNotes::TBracket& bracket = **b;
                TPatternNodeKind kind = pnkNonCapturing;
                if (bracket.Kind == TBracketKind::bkBranchReset) kind = pnkBranchReset;
                if (bracket.Kind == TBracketKind::bkOptions) kind = pnkInlineOptions;
                AParent = AddNode(kind, bracket.Start, bracket.End, bracket.Options, AParent);
            }
        }
        // The node starts as pnkEmpty and keeps that kind unless VisitNode or VisitLeaf sets
        // another. Negative positions become 0; a node with both ends at 0 contains no character,
        // so NodeAt passes over it. This must follow the bracket loop, as OptionsAt looks at the
        // updated AParent.
        const int index =
            AddNode(pnkEmpty, std::max(0, ACode->FPatternStart), std::max(0, ACode->FPatternEnd),
                    OptionsAt(ACode, AParent), AParent);
        if (const auto* node = As<TREBinCode>(ACode))
            VisitNode(*node, index);
        else
            VisitLeaf(*ACode, FTree->Nodes[static_cast<std::size_t>(index)]);
    }

    // Cases that break have one operand, in FLeft, which the last line pushes. Cases that return
    // have pushed their own operands or have none.
    void VisitNode(const TREBinCode& ANode, int AIndex) {
        // This reference stays valid because nothing below appends a node; Push only adds to
        // FPending.
        TPatternNode& node = FTree->Nodes[static_cast<std::size_t>(AIndex)];
        // Only opIfMatch uses this: its right operand is a pair node holding the two branches.
        const auto* branches = As<TREBinCode>(ANode.FRight);
        switch (ANode.FOp) {
            case opEmply: return;
            case opConcat:
                node.Kind = pnkSequence;
                Push(Chain(&ANode, opConcat), AIndex);
                return;
            case opUnion:
                node.Kind = pnkAlternation;
                Push(Chain(&ANode, opUnion), AIndex);
                return;
            case opGroup:
                node.Kind = pnkGroup;
                node.GroupIndex = ANode.FGroupIndex;
                node.GroupName = ANode.FGroupName;
                break;
            case opQuest:
            case opPlus:
            case opStar:
            case opBound:
            case opLoop:
                node.Kind = pnkRepeat;
                // opQuest is 0 to 1 whatever its stored counts. For the others an FMin of 2 with
                // FMax kUnboundedCount becomes Min 2 and Max -1, where -1 means no upper limit.
                node.Min = ANode.FOp == opQuest ? 0 : ANode.FMin;
                node.Max = ANode.FOp == opQuest            ? 1
                           : ANode.FMax == kUnboundedCount ? -1
                                                           : ANode.FMax;
                node.Greed = GreedOf(ANode.FMatchKind);
                break;
            case opNoBackTrack: node.Kind = pnkAtomic; break;
            case opKeepPattern: node.Kind = pnkKeep; break;
            case opAheadMatch:
            case opAheadNoMatch:
                node.Kind = pnkLookAhead;
                node.Negated = ANode.FOp == opAheadNoMatch;
                break;
            case opBehindMatch:
            case opBehindNoMatch:
                node.Kind = pnkLookBehind;
                node.Negated = ANode.FOp == opBehindNoMatch;
                break;
            // A call has no children and names its target by index and name only, so a group that
            // calls itself still gives a finite tree.
            case opGoSub:
                node.Kind = pnkSubroutineCall;
                node.GroupIndex = ANode.FGroupIndex;
                node.GroupName = ANode.FGroupName;
                return;
            case opIfMatch:
                node.Kind = pnkConditional;
                Push({ANode.FLeft, branches != nullptr ? branches->FLeft : nullptr,
                      branches != nullptr ? branches->FRight : nullptr},
                     AIndex);
                return;
            case opDefine:
                node.Kind = pnkDefine;
                // The body sits one level down, as the left operand of the node in FLeft. If FLeft
                // is not a binary node, the define gets no children.
                if (const auto* body = As<TREBinCode>(ANode.FLeft)) Push({body->FLeft}, AIndex);
                return;
            case opIfThen:  // only under a conditional, which takes its operands
                node.Kind = pnkAlternation;
                Push({ANode.FLeft, ANode.FRight}, AIndex);
                return;
            default: VisitVerb(ANode, node); return;
        }
        Push({ANode.FLeft}, AIndex);
    }

    void VisitVerb(const TREBinCode& ANode, TPatternNode& ANodeOut) const {
        ANodeOut.Kind = pnkVerb;
        switch (ANode.FOp) {
            case opFail: ANodeOut.Detail = pdFail; return;
            case opAccept: ANodeOut.Detail = pdAccept; return;
            case opPrune: ANodeOut.Detail = pdPrune; break;
            case opSkip: ANodeOut.Detail = pdSkip; break;
            case opMark: ANodeOut.Detail = pdMark; break;
            case opThen: ANodeOut.Detail = pdThen; break;
            case opCommint: ANodeOut.Detail = pdCommit; break;
            default: ANodeOut.Kind = pnkEmpty; return;  // opLHead, opLTail: never parsed
        }
        const auto& names = FRegExp.FVerbNames;
        // For a verb, FGroupIndex is an index into FVerbNames, not a group number. An index
        // outside the list leaves Text as it was.
        if (ANode.FGroupIndex >= 0 && ANode.FGroupIndex < static_cast<int>(names.size()))
            ANodeOut.Text = names[static_cast<std::size_t>(ANode.FGroupIndex)];
    }

    // The first matching type decides the kind. A leaf of a type not listed stays pnkEmpty but
    // keeps its range and options.
    void VisitLeaf(const TRECode& ACode, TPatternNode& ANode) const {
        const TRECode* code = &ACode;
        auto shorthand = [&](TPatternDetail ADetail, bool ANegated) {
            ANode.Kind = pnkShorthand;
            ANode.Detail = ADetail;
            ANode.Negated = ANegated;
            // Detail says only that a leaf is a POSIX class or a property; which one it is can be
            // read only from this source text.
            ANode.Text = Source(code);
        };
        auto anchor = [&](TPatternDetail ADetail) {
            ANode.Kind = pnkAnchor;
            ANode.Detail = ADetail;
        };
        if (const auto* text = As<TRETextCode>(code)) {
            ANode.Kind = pnkLiteral;
            // With compare options set, Text is the spelling in the pattern, so an escape such as
            // `\x41` stays as its four characters.
            ANode.Text = text->FCompareOptions.Empty() ? text->FStrings : Source(code);
        } else if (As<TREAnyCharCode>(code) != nullptr) {
            ANode.Kind = pnkAnyChar;
        } else if (const auto* cls = As<TRECharClassCode>(code)) {
            ANode.Kind = pnkClass;
            ANode.Negated = cls->FNegative;
            ANode.Text = Source(code);
        } else if (const auto* w = As<TREWordCharCode>(code)) {
            shorthand(pdWord, w->FNegative);
        } else if (const auto* d = As<TREDigitCharCode>(code)) {
            shorthand(pdDigit, d->FNegative);
        } else if (const auto* s = As<TRESpaceCharCode>(code)) {
            shorthand(pdSpace, s->FNegative);
        } else if (const auto* h = As<TREHorizontalSpaceCharCode>(code)) {
            shorthand(pdHorizontalSpace, h->FNegative);
        } else if (const auto* v = As<TREVerticalSpaceCharCode>(code)) {
            shorthand(pdVerticalSpace, v->FNegative);
        } else if (As<TRELineBreakCharCode>(code) != nullptr) {
            shorthand(pdLineBreak, false);
        } else if (const auto* posix = As<TREPosixCharClassCode>(code)) {
            shorthand(pdPosixClass, posix->FNegative);
        } else if (const auto* property = As<TREPropertyCode>(code)) {
            shorthand(pdProperty, property->FNegative);
        } else if (As<TRECombiningSequence>(code) != nullptr) {
            shorthand(pdGrapheme, false);
        } else if (const auto* boundary = As<TREBoundaryCode>(code)) {
            ANode.Kind = pnkWordBoundary;
            ANode.Negated = boundary->FNegative;
        } else if (As<TRELineHeadCode>(code) != nullptr) {
            anchor(pdLineStart);
        } else if (As<TRELineTailCode>(code) != nullptr) {
            anchor(pdLineEnd);
        } else if (As<TRETextHeadCode>(code) != nullptr) {
            anchor(pdTextStart);
        } else if (As<TRETextTailCode>(code) != nullptr) {
            anchor(pdTextEndOrLineBreak);
        } else if (As<TRETextEndCode>(code) != nullptr) {
            anchor(pdTextEnd);
        } else if (As<TREGlobalPosCode>(code) != nullptr) {
            anchor(pdSearchStart);
        } else if (const auto* ref = As<TREReferenceCode>(code)) {
            ANode.Kind = pnkBackReference;
            ANode.GroupIndex = ref->FGroupIndex;
        } else if (const auto* named = As<TRENamedReferenceCode>(code)) {
            ANode.Kind = pnkBackReference;
            ANode.GroupIndex = named->FGroupIndex;
            ANode.GroupName = named->FGroupName;
        } else if (const auto* cond = As<TREIfThenReferenceCode>(code)) {
            ANode.Kind = pnkCondition;
            ANode.Detail = pdGroupMatched;
            ANode.GroupIndex = cond->FGroupIndex;
        } else if (const auto* condName = As<TREIfThenNamedReferenceCode>(code)) {
            ANode.Kind = pnkCondition;
            ANode.Detail = pdGroupMatched;
            // Only the name is read from this leaf, so the index is looked up in the engine
            // object's group table.
            ANode.GroupIndex = FRegExp.Groups()->IndexOfName(condName->FGroupName);
            ANode.GroupName = condName->FGroupName;
        } else if (const auto* inSub = As<TREInSubReferenceCode>(code)) {
            ANode.Kind = pnkCondition;
            ANode.Detail = pdInRecursion;
            ANode.GroupIndex = inSub->FGroupIndex;
        } else if (const auto* inSubName = As<TREInSubNameReferenceCode>(code)) {
            ANode.Kind = pnkCondition;
            ANode.Detail = pdInRecursion;
            // The name is not resolved here; a reader must go by GroupName.
            ANode.GroupIndex = -1;
            ANode.GroupName = inSubName->FGroupName;
        } else if (const auto* callout = As<TRECalloutCode>(code)) {
            ANode.Kind = pnkCallout;
            // Min carries the callout's number here, not a repeat count.
            ANode.Min = callout->FData.CalloutNumber;
        }
    }

    const TVelRegExp& FRegExp;
    TREOptions FOptions;
    std::unordered_map<const TRECode*, TREOptions> FOptionsOf;
    // The pointers lead into the Brackets list of the notes, which must not change while the
    // builder is in use.
    std::unordered_map<const TRECode*, std::vector<const TREParseNotes::TBracket*>> FBracketsOf;
    std::vector<TPending> FPending;
    TPatternTree* FTree = nullptr;
};

}  // namespace

// Finds the innermost node at a caret position, or -1. With a sequence at 0-3, `a` at 0-1, a
// repeat at 1-3 and its `b` at 1-2, caret 1 gives `b` and caret 3 gives the repeat.
int TPatternTree::NodeAt(int APos) const {
    // Nodes come in pre-order and sibling spans do not overlap, so the nodes
    // that contain a character form one line from the root down, the last
    // of them the innermost; and the innermost node around the character
    // before the caret, when it comes later, lies inside the one around the
    // character after it.
    int after = -1;
    // Covers a caret at the very end of the pattern, where no character follows.
    int before = -1;
    for (int i = 0; i < static_cast<int>(Nodes.size()); ++i) {
        const TPatternNode& node = Nodes[static_cast<std::size_t>(i)];
        if (node.Start <= APos && APos < node.End) after = i;
        if (node.Start < APos && APos <= node.End) before = i;
    }
    return std::max(after, before);
}

// Nothing is caught here, so an exception thrown while parsing goes on to the caller.
TPatternTree BuildPatternTree(const std::u16string& APattern, TREOptions AOptions) {
    TVelRegExp re;
    re.SetOptionsDirect(AOptions);
    re.SetExpression(APattern);
    TREParseNotes notes;
    // Parsing re.FExpression keeps the codes' positions in step with Source, which cuts from that
    // same string.
    TREParser parser(&re, re.FExpression);
    parser.SetNotes(&notes);
    parser.Parse();
    return TTreeBuilder(re, notes, AOptions).Build();
}

}  // namespace matchwright::engine
