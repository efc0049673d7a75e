// TREParser: the grammar, the leaves, character classes, repeats, groups,
// conditionals, calls, references and verbs; the structural checks and the
// resolution of forward references.
#include "parser.h"

#include <algorithm>

#include "groups.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

bool IsQuantifier(TREToken AToken) {
    return AToken == tkQuest || AToken == tkStar || AToken == tkPlus || AToken == tkBound;
}

bool EndsConcat(TREToken AToken) {
    return AToken == tkEnd || AToken == tkUnion || AToken == tkRPar;
}

TREBinCode* AsBinCode(TRECode* ACode) {
    return dynamic_cast<TREBinCode*>(ACode);
}

bool IsOp(TRECode* ACode, TREOperator AOp) {
    TREBinCode* node = AsBinCode(ACode);
    return node != nullptr && node->FOp == AOp;
}

// Verb names compare without regard to case.
bool SameVerbName(const std::u16string& A, const std::u16string& B) {
    return A.size() == B.size() && ChangeCaseString(A, true) == ChangeCaseString(B, true);
}

}  // namespace

TREParser::TREParser(TVelRegExp* ARegExp, const std::u16string& Expression)
    : FRegExp(ARegExp),
      FLex(std::make_unique<TRELex>(ARegExp, Expression)),
      FJoinMatchGroup(20, false) {}

template <typename T>
T* TREParser::AddCode(std::unique_ptr<T> ACode) {
    T* code = ACode.get();
    FRegExp->FCodeList.push_back(std::move(ACode));
    return code;
}

TREBinCode* TREParser::NewBinCode(TREOperator AOp, TRECode* ALeft, TRECode* ARight, int AMin,
                                  int AMax) {
    auto node = std::make_unique<TREBinCode>(FRegExp, AOp, ALeft, ARight, AMin, AMax);
    TREBinCode* result = node.get();
    FRegExp->FBinCodeList.push_back(std::move(node));
    return result;
}

void TREParser::SetJoinMatchGroup(int Index) {
    if (Index < 0) return;
    if (Index >= FJoinMatchGroupSize) {
        FJoinMatchGroupSize = Index + Index / 4 + 1;
        FJoinMatchGroup.resize(static_cast<std::size_t>(FJoinMatchGroupSize), false);
    }
    FJoinMatchGroup[static_cast<std::size_t>(Index)] = true;
}

void TREParser::ExpectRightPar() {
    if (FLex->Token() != tkRPar) FLex->LexError(sUnmatchedParen.Text);
}

void TREParser::EnterNesting() {
    if (++FNestingDepth > kMaxNestingDepth) FLex->LexErrorAtToken(sNestingTooDeep.Text);
}

void TREParser::Parse() {
    FGroupCount = FCurrentGroup = FGroupLevel = 0;
    FHasRecursion = false;
    FLex->GetToken();
    FRegExp->FCode = ParseUnion();
    if (FLex->Token() != tkEnd) {
        if (FLex->Token() == tkRPar) FLex->LexErrorAtToken(sUnmatchedParen.Text);
        FLex->LexErrorAtToken(sExpressionNotTerminated.Text);
    }
    CheckReferences();
    TGroupCollection& groups = *FRegExp->Groups();
    FJoinMatchGroup.resize(static_cast<std::size_t>(groups.Count()), false);
    for (int i = 1; i < groups.Count(); ++i)
        if (FJoinMatchGroup[static_cast<std::size_t>(i)]) groups.Items(i).FJoinMatch = true;
}

TRECode* TREParser::ParseUnion() {
    TRECode* left = ParseConcat();
    while (FLex->Token() == tkUnion) {
        FLex->GetToken();
        left = NewBinCode(opUnion, left, ParseConcat());
    }
    return left;
}

TRECode* TREParser::ParseConcat() {
    if (EndsConcat(FLex->Token())) return NewBinCode(opEmply, nullptr, nullptr);
    TRECode* left = ParseRepeat();
    while (!EndsConcat(FLex->Token())) left = NewBinCode(opConcat, left, ParseRepeat());
    return left;
}

TRECode* TREParser::ParseRepeat() {
    const bool autoCallout = FLex->Options().Contains(roAutoCallout);
    auto newAutoCallout = [&] {
        return AddCode(std::make_unique<TRECalloutCode>(FRegExp, 255, FLex->TokenStartPosition(),
                                                        FLex->TokenLength()));
    };
    TRECalloutCode* callout = autoCallout ? newAutoCallout() : nullptr;
    const bool literalRun = FLex->Token() == tkChar;
    TRECode* factor = ParseFactor();
    if (callout != nullptr && factor != nullptr && literalRun)
        callout->FData.PatternLength = std::max(1, factor->CharLength());
    TRECode* item =
        callout != nullptr && factor != nullptr ? NewBinCode(opConcat, callout, factor) : factor;

    const TREToken quantifier = FLex->Token();
    if (!IsQuantifier(quantifier)) {
        if (factor == nullptr) FLex->LexErrorAtToken(sUnrecognizedExpression.Text);
        return item;
    }
    if (factor == nullptr) FLex->LexErrorAtToken(sNothingToRepeat.Text);
    TRECalloutCode* repeatCallout = autoCallout ? newAutoCallout() : nullptr;
    int min = FLex->Min();
    int max = FLex->Max();
    CheckAheadRepeat(factor);
    CheckZeroLengthRepeat(factor);

    FLex->GetToken();
    TRELoopKind kind = lkGreedy;
    if (FLex->Token() == tkQuest || FLex->Token() == tkPlus) {
        kind = FLex->Token() == tkQuest ? lkReluctant : lkPossessive;
        FLex->GetToken();
    }
    const bool optimize =
        FRegExp->FOptimizeKind == opCompileOnly || FRegExp->FOptimizeKind == opBoth;
    const bool simple = optimize && kind == lkGreedy && AsBinCode(item) == nullptr;
    TREOperator op = opLoop;
    switch (quantifier) {
        case tkStar:
            min = 0;
            max = kUnboundedCount;
            if (simple) {
                op = opStar;
                if (dynamic_cast<TREAnyCharCode*>(item) != nullptr)
                    kind = lkAny;
                else if (dynamic_cast<TRECombiningSequence*>(item) != nullptr)
                    kind = lkCombiningSequence;
            }
            break;
        case tkPlus:
            min = 1;
            max = kUnboundedCount;
            if (simple) op = opPlus;
            break;
        case tkQuest:
            if (kind == lkGreedy) {
                op = opQuest;
                min = max = 0;
            } else {
                min = 0;
                max = 1;
            }
            break;
        default:  // tkBound
            if (simple) op = opBound;
            break;
    }
    TREBinCode* node = NewBinCode(op, item, nullptr, min, max);
    node->FMatchKind = kind;
    return repeatCallout != nullptr ? NewBinCode(opConcat, repeatCallout, node) : node;
}

std::unique_ptr<TRECode> TREParser::NewShorthandCode(TREToken AToken) {
    const TREOptions options = FLex->Options();
    switch (AToken) {
        case tkWordChar:
        case tkNEWordChar:
            return std::make_unique<TREWordCharCode>(FRegExp, options, AToken == tkNEWordChar);
        case tkDigitChar:
        case tkNEDigitChar:
            return std::make_unique<TREDigitCharCode>(FRegExp, options, AToken == tkNEDigitChar);
        case tkSpaceChar:
        case tkNESpaceChar:
            return std::make_unique<TRESpaceCharCode>(FRegExp, options, AToken == tkNESpaceChar);
        case tkHorizontalSpaceChar:
        case tkNEHorizontalSpaceChar:
            return std::make_unique<TREHorizontalSpaceCharCode>(FRegExp,
                                                                AToken == tkNEHorizontalSpaceChar);
        case tkVerticalSpaceChar:
        case tkNEVerticalSpaceChar:
            return std::make_unique<TREVerticalSpaceCharCode>(FRegExp,
                                                              AToken == tkNEVerticalSpaceChar);
        case tkPosixBracket:
        case tkNEPosixBracket:
            return std::make_unique<TREPosixCharClassCode>(FRegExp, FLex->PosixClass(),
                                                           AToken == tkNEPosixBracket);
        case tkProperty:
        case tkNEProperty:
            return std::make_unique<TREPropertyCode>(FRegExp, FLex->UnicodeProperty(),
                                                     AToken == tkNEProperty);
        default: return nullptr;
    }
}

TRECode* TREParser::ParseFactor() {
    const TREToken token = FLex->Token();
    const TREOptions options = FLex->Options();
    TRECode* leaf = nullptr;
    switch (token) {
        case tkChar: return ParseLiteralRun();
        case tkDot: leaf = AddCode(std::make_unique<TREAnyCharCode>(FRegExp, options)); break;
        case tkLHead: leaf = AddCode(std::make_unique<TRELineHeadCode>(FRegExp, options)); break;
        case tkLTail: leaf = AddCode(std::make_unique<TRELineTailCode>(FRegExp, options)); break;
        case tkLineBreak: leaf = AddCode(std::make_unique<TRELineBreakCharCode>(FRegExp)); break;
        case tkTHead: leaf = AddCode(std::make_unique<TRETextHeadCode>(FRegExp)); break;
        case tkTTail: leaf = AddCode(std::make_unique<TRETextTailCode>(FRegExp)); break;
        case tkTTailEnd: leaf = AddCode(std::make_unique<TRETextEndCode>(FRegExp)); break;
        case tkWordBoundary:
        case tkNEWordBoundary:
            leaf = AddCode(
                std::make_unique<TREBoundaryCode>(FRegExp, options, token == tkNEWordBoundary));
            break;
        case tkCombiningSequence:
            leaf = AddCode(std::make_unique<TRECombiningSequence>(FRegExp));
            break;
        case tkGlobalPos: leaf = AddCode(std::make_unique<TREGlobalPosCode>(FRegExp)); break;
        case tkCallout:
            leaf = AddCode(
                std::make_unique<TRECalloutCode>(FRegExp, FLex->Min(), FLex->CurrentPosition(), 1));
            break;
        case tkEmpty: leaf = NewBinCode(opEmply, nullptr, nullptr); break;
        case tkFail: leaf = NewBinCode(opFail, nullptr, nullptr); break;
        case tkbcAccept: leaf = NewBinCode(opAccept, nullptr, nullptr); break;
        case tkCharClassFirst:
        case tkNegativeCharClassFirst:
            leaf = ParseCharClass(token == tkNegativeCharClassFirst);
            break;
        case tkReference:
        case tkReferenceRelative:
        case tkNamedReference: return ParseReference();
        case tkGoSub:
        case tkGoSubRelative:
        case tkGoSubName: return ParseSubroutineCall();
        case tkGroupBegin: return ParseCapturingGroup();
        case tkLPar:
        case tkLParWithOption: {
            EnterNesting();
            FLex->PushOptions();
            if (token == tkLParWithOption) FLex->UpdateOptions();
            FLex->GetToken();
            TRECode* body = ParseUnion();
            ExpectRightPar();
            FLex->PopOptions();
            FLex->GetToken();
            --FNestingDepth;
            return body;
        }
        case tkOption:
        case tkKeepPattern: {
            // Both take the rest of the enclosing group as one union; count
            // them as nesting, since each recurses once more.
            EnterNesting();
            if (token == tkOption) {
                FLex->UpdateOptions();
                if (FGroupLevel == 0) FRegExp->FOptions = FLex->Options();
            }
            FLex->GetToken();
            TRECode* rest = ParseUnion();
            --FNestingDepth;
            return token == tkOption ? rest : NewBinCode(opKeepPattern, rest, nullptr);
        }
        case tkNoBackTrack: return ParseGroupBody(opNoBackTrack);
        case tkAheadMatch: return ParseGroupBody(opAheadMatch);
        case tkAheadNoMatch: return ParseGroupBody(opAheadNoMatch);
        case tkBehindMatch: return ParseGroupBody(opBehindMatch);
        case tkBehindNoMatch: return ParseGroupBody(opBehindNoMatch);
        case tkBranchReset: return ParseBranchReset();
        case tkIfMatch:
        case tkIfMatchRef:
        case tkInSubRef:
        case tkDefine: return ParseConditional();
        case tkbcPrune: return ParseVerb(opPrune);
        case tkbcSkip: return ParseVerb(opSkip);
        case tkbcMark: return ParseVerb(opMark);
        case tkbcThen: return ParseVerb(opThen);
        case tkbcCommit: return ParseVerb(opCommint);
        default: {
            std::unique_ptr<TRECode> code = NewShorthandCode(token);
            if (code == nullptr) return nullptr;  // no factor starts here
            leaf = AddCode(std::move(code));
            break;
        }
    }
    FLex->GetToken();
    return leaf;
}

TRECode* TREParser::ParseLiteralRun() {
    const TREOptions options = FLex->Options();
    UCS4String chars(1, FLex->WChar());
    FLex->GetToken();
    while (FLex->Token() == tkChar && FLex->Options() == options) {
        FLex->GetToken();
        const bool quantified = IsQuantifier(FLex->Token());
        FLex->PushToken();
        if (quantified) break;  // the quantifier takes this character alone
        chars.push_back(FLex->WChar());
        FLex->GetToken();
    }
    if (chars.size() == 1)
        return AddCode(std::make_unique<TRECharCode>(FRegExp, chars[0], options));
    return AddCode(std::make_unique<TRELiteralCode>(FRegExp, chars, FLex->Options()));
}

TRECode* TREParser::ParseCharClass(bool ANegative) {
    const TREOptions options = FLex->Options();
    TRECharClassCode* cls =
        AddCode(std::make_unique<TRECharClassCode>(FRegExp, ANegative, options));
    bool first = true;
    for (FLex->GetToken(); FLex->Token() != tkCharClassEnd || first; FLex->GetToken()) {
        switch (FLex->Token()) {
            case tkChar: cls->Add(FLex->WChar()); break;
            case tkRangeChar: cls->Add(FLex->StartWChar(), FLex->LastWChar()); break;
            default: {
                std::unique_ptr<TRECode> member = NewShorthandCode(FLex->Token());
                if (member == nullptr)
                    FLex->LexError(first ? sInvalidCharClass.Text : sUnmatchedBracket.Text);
                cls->Add(std::move(member));
            }
        }
        first = false;
    }
    if (ANegative || !cls->SimpleClass() || cls->FMap.Count() != 1) {
        cls->Rebuild();
        return cls;
    }
    // A class of one character is that character, as written.
    auto& list = FRegExp->FCodeList;
    auto it = std::find_if(list.rbegin(), list.rend(), [&](auto& c) { return c.get() == cls; });
    if (it == list.rend()) FRegExp->Error(sBugNewCharClassCode);
    auto single = std::make_unique<TRECharCode>(FRegExp, cls->FWChar, options);
    TRECode* result = single.get();
    *it = std::move(single);
    return result;
}

TRECode* TREParser::ParseGroupBody(TREOperator AOp) {
    EnterNesting();
    FLex->PushOptions();
    FLex->GetToken();
    TRECode* body = ParseUnion();
    ExpectRightPar();
    if (AOp == opBehindMatch || AOp == opBehindNoMatch) CheckBehindLength(body);
    FLex->PopOptions();
    FLex->GetToken();
    --FNestingDepth;
    return NewBinCode(AOp, body, nullptr);
}

TRECode* TREParser::ParseCapturingGroup() {
    EnterNesting();
    FLex->PushOptions();
    ++FGroupCount;
    ++FGroupLevel;
    FGroupStack.push_back(FCurrentGroup);
    FCurrentGroup = FGroupCount;
    const std::u16string name = FLex->GroupName();
    TGroupCollection& groups = *FRegExp->Groups();
    // A number that a branch reset hands out again reuses its entry.
    const int index =
        groups.Count() < FGroupCount + 1 ? groups.Add(name, nullptr, nullptr) : FGroupCount;
    groups.Items(index).FSubExp = FLex->ScanPosition();

    FLex->GetToken();
    TRECode* body = ParseUnion();
    ExpectRightPar();
    FCurrentGroup = FGroupStack.back();
    FGroupStack.pop_back();
    --FGroupLevel;
    TREBinCode* node = NewBinCode(opGroup, body, nullptr);
    node->FGroupIndex = index;
    node->FGroupName = name;
    if (FHasRecursion) CheckRecursion(node);
    FLex->PopOptions();
    FLex->GetToken();
    --FNestingDepth;
    return node;
}

TRECode* TREParser::ParseBranchReset() {
    EnterNesting();
    FLex->PushOptions();
    const int reset = FGroupCount;
    FLex->GetToken();
    TRECode* left = ParseConcat();
    int highest = FGroupCount;
    while (FLex->Token() == tkUnion) {
        FGroupCount = reset;
        FLex->GetToken();
        left = NewBinCode(opUnion, left, ParseConcat());
        highest = std::max(highest, FGroupCount);
    }
    // Groups after the construct continue from the highest number any
    // alternative reached, so they never share an entry with a group inside.
    FGroupCount = highest;
    ExpectRightPar();
    FLex->PopOptions();
    FLex->GetToken();
    --FNestingDepth;
    return left;
}

TRECode* TREParser::ParseConditional() {
    EnterNesting();
    FLex->PushOptions();
    const TREToken token = FLex->Token();
    TRECode* condition = nullptr;
    switch (token) {
        case tkIfMatchRef:
            if (FLex->Min() != 0)
                condition = AddCode(std::make_unique<TREIfThenReferenceCode>(FRegExp, FLex->Min()));
            else
                condition = AddCode(
                    std::make_unique<TREIfThenNamedReferenceCode>(FRegExp, FLex->GroupName()));
            FLex->GetToken();
            break;
        case tkInSubRef:
            if (!FLex->GroupName().empty())
                condition = AddCode(
                    std::make_unique<TREInSubNameReferenceCode>(FRegExp, FLex->GroupName()));
            else
                condition = AddCode(std::make_unique<TREInSubReferenceCode>(FRegExp, FLex->Min()));
            FLex->GetToken();
            break;
        case tkIfMatch: {
            FLex->GetToken();
            const TREToken t = FLex->Token();
            if (t != tkAheadMatch && t != tkAheadNoMatch && t != tkBehindMatch &&
                t != tkBehindNoMatch && t != tkCallout)
                FLex->LexError(sInvalidCondition.Text);
            condition = ParseFactor();
            if (condition == nullptr) FLex->LexError(sInvalidCondition.Text);
            break;
        }
        default:  // tkDefine
            FLex->GetToken();
            break;
    }
    TRECode* yes = ParseConcat();
    TRECode* no = nullptr;
    if (token != tkDefine && FLex->Token() == tkUnion) {
        FLex->GetToken();
        no = ParseConcat();
    }
    if (FLex->Token() != tkRPar)
        FLex->LexErrorAtToken(token == tkIfMatch || token == tkDefine
                                  ? sTooManyConditionBranches.Text
                                  : sUnmatchedParen.Text);
    TREBinCode* branches = NewBinCode(opIfThen, yes, no);
    TREBinCode* node = token == tkDefine ? NewBinCode(opDefine, branches, nullptr)
                                         : NewBinCode(opIfMatch, condition, branches);
    FLex->PopOptions();
    FLex->GetToken();
    --FNestingDepth;
    return node;
}

TRECode* TREParser::ParseReference() {
    const TREToken token = FLex->Token();
    const TREOptions options = FLex->Options();
    if (token != tkNamedReference && options.Contains(roNamedGroupOnly))
        FLex->LexErrorAt(sUseGroupName.Text, FLex->TokenEndPosition());
    TRECode* code;
    if (token == tkNamedReference) {
        const std::u16string& name = FLex->GroupName();
        const int number = FRegExp->Groups()->IndexOfName(name);
        auto* named =
            AddCode(std::make_unique<TRENamedReferenceCode>(FRegExp, name, number, options));
        if (number < 0)
            FReferenceErrorList.push_back({FLex->TokenEndPosition(), named, false, -1, 0, name});
        else
            SetJoinMatchGroup(number);
        code = named;
    } else {
        int number = FLex->Min();
        if (token == tkReferenceRelative) {
            if (number == 0 || number > FGroupCount)
                FLex->LexErrorAtToken(Format(sGroupNotReferable.Text, {-number}), true);
            number = FGroupCount - number + 1;
        }
        if (number > FGroupCount)
            FReferenceErrorList.push_back(
                {FLex->TokenEndPosition(), nullptr, false, number, 0, {}});
        else
            SetJoinMatchGroup(number);
        code = AddCode(std::make_unique<TREReferenceCode>(FRegExp, number, options));
    }
    FLex->GetToken();
    return code;
}

TRECode* TREParser::ParseSubroutineCall() {
    const TREToken token = FLex->Token();
    if (token != tkGoSubName && FLex->Options().Contains(roNamedGroupOnly))
        FLex->LexErrorAt(sUseGroupName.Text, FLex->TokenEndPosition());
    const int position = FLex->TokenEndPosition();
    int number = FLex->Min();
    std::u16string name;
    switch (token) {
        case tkGoSub:
            if (number > FGroupCount)
                FReferenceErrorList.push_back({position, nullptr, false, number, 0, {}});
            break;
        case tkGoSubRelative: {
            const int written = number;
            number = written < 0 ? FGroupCount + written + 1 : FGroupCount + written;
            if (number < 1) FRegExp->Error(Format(sGroupNumberOutOfRange.Text, {written}));
            if (number > FGroupCount)
                FReferenceErrorList.push_back({position, nullptr, true, written, number, {}});
            break;
        }
        default:  // tkGoSubName
            name = FLex->GroupName();
            number = FRegExp->Groups()->IndexOfName(name);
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
    FLex->GetToken();
    return node;
}

TRECode* TREParser::ParseVerb(TREOperator AOp) {
    const std::u16string& name = FLex->GroupName();
    int index = -1;
    if (!name.empty() || AOp == opMark) {
        auto& names = FRegExp->FVerbNames;
        auto it = std::find_if(names.begin(), names.end(),
                               [&](const std::u16string& n) { return SameVerbName(n, name); });
        if (it == names.end()) it = names.insert(names.end(), name);
        index = static_cast<int>(it - names.begin());
    }
    TREBinCode* node = NewBinCode(AOp, nullptr, nullptr);
    node->FGroupIndex = index;
    FLex->GetToken();
    return node;
}

// ---------------------------------------------------------------------------
// Structural checks and reference resolution

void TREParser::CheckAheadRepeat(TRECode* ACode) {
    if (IsOp(ACode, opAheadMatch) || IsOp(ACode, opAheadNoMatch))
        FLex->LexErrorAtToken(sRepeatInLookAhead.Text);
}

void TREParser::CheckZeroLengthRepeat(TRECode* ACode) {
    if (dynamic_cast<TREBoundaryCode*>(ACode) != nullptr ||
        dynamic_cast<TRETextHeadCode*>(ACode) != nullptr ||
        dynamic_cast<TRETextTailCode*>(ACode) != nullptr ||
        dynamic_cast<TRETextEndCode*>(ACode) != nullptr)
        FLex->LexErrorAtToken(sZeroLengthRepeat.Text);
}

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
            case opLoop: FLex->LexErrorAtToken(sVariableLengthLookBehind.Text);
            default: break;
        }
        if (TREBinCode* left = AsBinCode(node->FLeft)) pending.push_back(left);
        if (TREBinCode* right = AsBinCode(node->FRight)) pending.push_back(right);
    }
}

// A group whose body, or one of whose top-level alternatives, is a call to
// the group itself recurses without consuming anything: refused.
void TREParser::CheckRecursion(TRECode* ACode) {
    TREBinCode* group = AsBinCode(ACode);
    std::vector<TRECode*> pending{group->FLeft};
    while (!pending.empty()) {
        TREBinCode* node = AsBinCode(pending.back());
        pending.pop_back();
        if (node == nullptr) continue;
        if (node->FOp == opGoSub && node->FGroupIndex == group->FGroupIndex)
            FLex->LexErrorAtToken(sNeverEndingRecursion.Text);
        if (node->FOp == opUnion) {
            pending.push_back(node->FLeft);
            pending.push_back(node->FRight);
        }
    }
}

void TREParser::CheckReferences() {
    TGroupCollection& groups = *FRegExp->Groups();
    for (const TREReferenceErrorRec& rec : FReferenceErrorList) {
        if (rec.Number == -1) {
            const int number = groups.IndexOfName(rec.Name);
            if (number < 0)
                FLex->LexErrorAt(Format(sInvalidGroupNameFormat.Text, {rec.Name}), rec.Position,
                                 true);
            if (rec.Code != nullptr) rec.Code->SetGroupIndex(number);
            SetJoinMatchGroup(number);
            continue;
        }
        const int tested = rec.IsRelative ? rec.ResolvedNumber : rec.Number;
        if (tested > FGroupCount)
            FLex->LexErrorAt(Format(sGroupNotReferable.Text, {rec.Number}), rec.Position, true);
    }
    for (const TREReferenceErrorRec& rec : FGoSubErrorList) {
        if (groups.IndexOfName(rec.Name) < 0)
            FLex->LexErrorAt(Format(sInvalidGroupNameFormat.Text, {rec.Name}), rec.Position, true);
        if (groups.IsDuplicateGroupName(rec.Name))
            FLex->LexErrorAt(Format(sDuplicateNameCall.Text, {rec.Name}), rec.Position, true);
    }
}

}  // namespace matchwright::engine
