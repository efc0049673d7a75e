// TREParser, continued (parser.h): conditionals, back-references,
// subroutine calls and verbs, the structural checks on the finished tree and
// the resolution of forward references.
#include <algorithm>

#include "groups.h"
#include "parser.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

// Answers null for a leaf. The tree walks below pass operands straight in, and an operand may be
// null (FRight of a one-operand node, both operands of a call), so null must be accepted here.
TREBinCode* AsBinCode(TRECode* ACode) {
    return As<TREBinCode>(ACode);
}

bool IsOp(TRECode* ACode, TREOperator AOp) {
    TREBinCode* node = AsBinCode(ACode);
    return node != nullptr && node->FOp == AOp;
}

// Verb names compare without regard to case.
bool SameVerbName(const std::u16string& A, const std::u16string& B) {
    // The length test comes first and spares the two case conversions for most unequal names.
    return A.size() == B.size() && ChangeCaseString(A, true) == ChangeCaseString(B, true);
}

}  // namespace

// Entered with the opening token of the conditional still current. The result is
// opIfMatch(condition, opIfThen(yes, no)), or opDefine(opIfThen(body, null)) for a definition
// block, which has no condition.
TRECode* TREParser::ParseConditional() {
    EnterNesting();
    FLex.PushOptions();
    // Token, start and options are taken now because every path below moves the lexer on, while
    // the checks and spans further down still need them.
    const TREToken token = FLex.Token();
    const int start = FLex.TokenStart();
    const TREOptions options = FLex.Options();
    TRECode* condition = nullptr;
    switch (token) {
        case tkIfMatchRef:
            // Number 0 marks a condition given by name; any other value is the group number.
            if (FLex.Min() != 0)
                condition = AddCode(std::make_unique<TREIfThenReferenceCode>(FRegExp, FLex.Min()));
            else
                condition = AddCode(
                    std::make_unique<TREIfThenNamedReferenceCode>(FRegExp, FLex.GroupName()));
            FLex.NextToken();
            break;
        case tkInSubRef:
            // Here the name decides, not the number, so a 0 in Min() is passed on as a number and
            // not taken for a missing one.
            if (!FLex.GroupName().empty())
                condition =
                    AddCode(std::make_unique<TREInSubNameReferenceCode>(FRegExp, FLex.GroupName()));
            else
                condition = AddCode(std::make_unique<TREInSubReferenceCode>(FRegExp, FLex.Min()));
            FLex.NextToken();
            break;
        case tkIfMatch: {
            FLex.NextToken();
            const TREToken t = FLex.Token();
            // Only a lookaround or a callout may serve as a condition. The test precedes
            // ParseFactor, which would accept any other factor too.
            if (t != tkAheadMatch && t != tkAheadNoMatch && t != tkBehindMatch &&
                t != tkBehindNoMatch && t != tkCallout)
                FLex.LexError(sInvalidCondition);
            // ParseFactor consumes the whole assertion, so the current token is then the first one
            // of the yes-branch.
            condition = ParseFactor();
            if (condition == nullptr) FLex.LexError(sInvalidCondition);
            break;
        }
        default:  // tkDefine
            FLex.NextToken();
            break;
    }
    // A reference condition is read with the opening bracket as one token.
    if (condition != nullptr) SetSpan(condition, start, options);
    const int branchesStart = FLex.TokenStart();
    // ParseConcat, not ParseUnion: the bar must stay unread so that it separates the branches. In
    // (?(1)a|b) yes is a and no is b; ParseUnion would fold both into one opUnion.
    TRECode* yes = ParseConcat();
    TRECode* no = nullptr;
    if (token != tkDefine && FLex.Token() == tkUnion) {
        FLex.NextToken();
        no = ParseConcat();
    }
    // At most one bar has been consumed, and none in a definition. In (?(1)a|b|c) the second bar
    // is still current here and is refused.
    if (FLex.Token() != tkRPar)
        FLex.LexErrorAtToken(token == tkIfMatch || token == tkDefine ? sTooManyConditionBranches
                                                                     : sUnmatchedParen);
    TREBinCode* branches = NewBinCode(opIfThen, yes, no);
    // Set while the closing bracket is still current, so the span of the branches ends before it.
    SetSpan(branches, branchesStart, options);
    TREBinCode* node = token == tkDefine ? NewBinCode(opDefine, branches, nullptr)
                                         : NewBinCode(opIfMatch, condition, branches);
    // Options are restored before the next token is read, so that what follows the bracket is read
    // under the outer options, not those set inside a branch.
    FLex.PopOptions();
    FLex.NextToken();
    --FNestingDepth;
    return node;
}

// A reference to a group already known is settled at once. One to a later group still gets its
// leaf now, and a record in FReferenceErrorList lets CheckReferences test it at the end.
TRECode* TREParser::ParseReference() {
    const TREToken token = FLex.Token();
    const TREOptions options = FLex.Options();
    if (token != tkNamedReference && options.Contains(roNamedGroupOnly))
        FLex.LexErrorAt(sUseGroupName, FLex.TokenEndPosition());
    TRECode* code;
    if (token == tkNamedReference) {
        const std::u16string& name = FLex.GroupName();
        const int number = FRegExp->Groups()->IndexOfName(name);
        auto* named =
            AddCode(std::make_unique<TRENamedReferenceCode>(FRegExp, name, number, options));
        // The leaf holds a negative number for now; the record keeps a pointer to it so that
        // CheckReferences can put in the real one.
        if (number < 0)
            FReferenceErrorList.push_back({FLex.TokenEndPosition(), named, false, -1, 0, name});
        else
            SetJoinMatchGroup(number);
        code = named;
    } else {
        int number = FLex.Min();
        if (token == tkReferenceRelative) {
            // A relative reference only counts backwards, so one that reaches before group 1 can
            // be refused immediately, with no need to wait for later groups.
            if (number == 0 || number > FGroupCount)
                FLex.LexErrorWith(sGroupNotReferable, -number, FLex.TokenEndPosition());
            // Counts back from the newest group: with 3 groups so far, 1 gives group 3 and 3 gives
            // group 1.
            number = FGroupCount - number + 1;
        }
        if (number > FGroupCount)
            FReferenceErrorList.push_back({FLex.TokenEndPosition(), nullptr, false, number, 0, {}});
        else
            SetJoinMatchGroup(number);
        code = AddCode(std::make_unique<TREReferenceCode>(FRegExp, number, options));
    }
    FLex.NextToken();
    return code;
}

// Builds an opGoSub node without operands; the target is held as a number, a name or both. A
// target that cannot be judged yet is recorded with its position for CheckReferences.
TRECode* TREParser::ParseSubroutineCall() {
    const TREToken token = FLex.Token();
    if (token != tkGoSubName && FLex.Options().Contains(roNamedGroupOnly))
        FLex.LexErrorAt(sUseGroupName, FLex.TokenEndPosition());
    const int position = FLex.TokenEndPosition();
    int number = FLex.Min();
    std::u16string name;
    switch (token) {
        case tkGoSub:
            if (number > FGroupCount)
                FReferenceErrorList.push_back({position, nullptr, false, number, 0, {}});
            break;
        case tkGoSubRelative: {
            const int written = number;
            // With 3 groups so far, -1 gives group 3, +1 gives group 4, which is yet to come, and
            // -4 gives 0, which is refused below.
            number = written < 0 ? FGroupCount + written + 1 : FGroupCount + written;
            if (number < 1) throw EVelRegExpRuntime(sGroupNumberOutOfRange, {written});
            // Both numbers are kept: the resolved one is tested later, the written one appears in
            // the message.
            if (number > FGroupCount)
                FReferenceErrorList.push_back({position, nullptr, true, written, number, {}});
            break;
        }
        default:  // tkGoSubName
            name = FLex.GroupName();
            number = FRegExp->Groups()->IndexOfName(name);
            // Recorded even when the name is already known, because a later group may carry the
            // same name and make the call ambiguous.
            FGoSubErrorList.push_back({position, nullptr, false, -1, 0, name});
            break;
    }
    // A call to a group that is still open may recurse; the group's close
    // checks whether it can recurse without consuming anything.
    if (number >= 1 && (number == FCurrentGroup || std::find(FGroupStack.begin(), FGroupStack.end(),
                                                             number) != FGroupStack.end()))
        FHasRecursion = true;
    TREBinCode* node = NewBinCode(opGoSub, nullptr, nullptr);
    node->FGroupIndex = number;
    node->FGroupName = name;
    FHasGoSub = true;
    FLex.NextToken();
    return node;
}

// Names are only appended, so an index already stored in a node stays valid. The names A, b, a
// yield 0, 1, 0, and the first spelling is the one kept.
int TREParser::VerbNameIndex(const std::u16string& AName) {
    auto& names = FRegExp->FVerbNames;
    auto it = std::find_if(names.begin(), names.end(),
                           [&](const std::u16string& n) { return SameVerbName(n, AName); });
    if (it == names.end()) it = names.insert(names.end(), AName);
    return static_cast<int>(it - names.begin());
}

TRECode* TREParser::ParseVerb(TREOperator AOp) {
    const std::u16string& name = FLex.GroupName();
    // A mark gets an index even when its name is empty; the other verbs get -1 without a name.
    const int index = !name.empty() || AOp == opMark ? VerbNameIndex(name) : -1;
    TREBinCode* node = NewBinCode(AOp, nullptr, nullptr);
    node->FGroupIndex = index;
    FLex.NextToken();
    return node;
}

TRECode* TREParser::ParseNamedEnd(TREOperator AOp) {
    const std::u16string name = FLex.GroupName();
    const int start = FLex.TokenStart();
    const TREOptions options = FLex.Options();
    TREBinCode* verb = NewBinCode(AOp, nullptr, nullptr);
    TRECode* result = verb;
    TREBinCode* mark = nullptr;
    if (!name.empty()) {
        // (*ACCEPT:name) and (*FAIL:name) set the mark as they act, as
        // (*MARK:name) just before them would.
        mark = NewBinCode(opMark, nullptr, nullptr);
        // The name's index goes on the mark alone; the verb node carries none.
        mark->FGroupIndex = VerbNameIndex(name);
        result = NewBinCode(opConcat, mark, verb);
    }
    FLex.NextToken();
    // Both parts have the token's span; a span ends where the last token read
    // before the current one ended.
    if (mark != nullptr) {
        SetSpan(mark, start, options);
        SetSpan(verb, start, options);
    }
    return result;
}

// ---------------------------------------------------------------------------
// Structural checks and reference resolution

void TREParser::CheckAheadRepeat(TRECode* ACode) {
    // Looks at the top node only. (?:(?=a)) is caught as well, since that bracket makes no node,
    // whereas a lookahead inside a concatenation is not.
    if (IsOp(ACode, opAheadMatch) || IsOp(ACode, opAheadNoMatch))
        FLex.LexErrorAtToken(sRepeatInLookAhead);
}

void TREParser::CheckZeroLengthRepeat(TRECode* ACode) {
    if (Is<TREBoundaryCode>(ACode) || Is<TRETextHeadCode>(ACode) || Is<TRETextTailCode>(ACode) ||
        Is<TRETextEndCode>(ACode))
        FLex.LexErrorAtToken(sZeroLengthRepeat);
}

// Refuses a lookbehind body that holds one of the four repeat operators below at any depth. FMin
// and FMax are not consulted, so an opBound with equal bounds is refused too.
void TREParser::CheckBehindLength(TRECode* ACode) {
    // Every node of the body; an explicit stack, since alternations and
    // concatenations nest one level per item.
    std::vector<TREBinCode*> pending;
    if (TREBinCode* node = AsBinCode(ACode)) pending.push_back(node);
    while (!pending.empty()) {
        TREBinCode* node = pending.back();
        pending.pop_back();
        switch (node->FOp) {
            case opPlus:
            case opStar:
            case opBound:
            case opLoop: FLex.LexErrorAtToken(sVariableLengthLookBehind);
            default: break;
        }
        if (TREBinCode* left = AsBinCode(node->FLeft)) pending.push_back(left);
        if (TREBinCode* right = AsBinCode(node->FRight)) pending.push_back(right);
    }
}

// A group whose body, or one of whose top-level alternatives, is a call to
// the group itself recurses without consuming anything: refused.
void TREParser::CheckRecursion(TRECode* ACode) {
    // ACode must be a group node; it is dereferenced unchecked.
    TREBinCode* group = AsBinCode(ACode);
    std::vector<TRECode*> pending{group->FLeft};
    while (!pending.empty()) {
        TREBinCode* node = AsBinCode(pending.back());
        pending.pop_back();
        if (node == nullptr) continue;
        if (node->FOp == opGoSub && node->FGroupIndex == group->FGroupIndex)
            FLex.LexErrorAtToken(sNeverEndingRecursion);
        // Only alternatives are opened up. For group 1, (a|(?1)) is refused, while (a(?1)) passes
        // because its body is an opConcat.
        if (node->FOp == opUnion) {
            pending.push_back(node->FLeft);
            pending.push_back(node->FRight);
        }
    }
}

// Must run after the whole pattern is read, when FGroupCount and the group names are final. The
// first bad record raises the error, with the position saved when the reference was read.
void TREParser::CheckReferences() {
    TGroupCollection& groups = *FRegExp->Groups();
    for (const TREReferenceErrorRec& rec : FReferenceErrorList) {
        // -1 safely means a name: a relative call written as -1 resolves to at most FGroupCount
        // and so is never recorded.
        if (rec.Number == -1) {
            const int number = groups.IndexOfName(rec.Name);
            if (number < 0) FLex.LexErrorWith(sInvalidGroupNameFormat, rec.Name, rec.Position);
            if (rec.Code != nullptr) rec.Code->SetGroupIndex(number);
            SetJoinMatchGroup(number);
            continue;
        }
        // With 1 group so far, a call written +2 resolves to 3; 3 is compared with the final
        // count, but the message shows 2.
        const int tested = rec.IsRelative ? rec.ResolvedNumber : rec.Number;
        if (tested > FGroupCount) FLex.LexErrorWith(sGroupNotReferable, rec.Number, rec.Position);
    }
    for (const TREReferenceErrorRec& rec : FGoSubErrorList) {
        if (groups.IndexOfName(rec.Name) < 0)
            FLex.LexErrorWith(sInvalidGroupNameFormat, rec.Name, rec.Position);
        // A call needs a single target, so a name shared by several groups is refused.
        if (groups.IsDuplicateGroupName(rec.Name))
            FLex.LexErrorWith(sDuplicateNameCall, rec.Name, rec.Position);
    }
}

}  // namespace matchwright::engine
