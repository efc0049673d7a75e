// TREParser: the grammar, the spans, the leaves, character classes, repeats
// and groups. Conditionals, references, calls, verbs and the structural
// checks are in parser_refs.cpp.
#include "parser.h"

#include <algorithm>

#include "groups.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

// The four quantifier tokens. A following ? or + that makes the repeat reluctant or possessive is
// the same token kind as a quantifier, so ParseRepeat must consume it before the next factor is
// parsed.
bool IsQuantifier(TREToken AToken) {
    return AToken == tkQuest || AToken == tkStar || AToken == tkPlus || AToken == tkBound;
}

// The tokens at which ParseConcat stops without consuming them: ParseUnion takes the bar, the
// bracket's own parser takes the closing bracket, and Parse checks for the end.
bool EndsConcat(TREToken AToken) {
    return AToken == tkEnd || AToken == tkUnion || AToken == tkRPar;
}

// Null for a leaf, which is how ParseRepeat tells a single leaf from a subtree.
TREBinCode* AsBinCode(TRECode* ACode) {
    return As<TREBinCode>(ACode);
}

}  // namespace

TREParser::TREParser(TVelRegExp* ARegExp, const std::u16string& Expression)
    : FRegExp(ARegExp), FLex(ARegExp, Expression) {
    // A pattern makes about a leaf and a node per character or fewer:
    // room for that many (up to a limit) spares the lists their first
    // steps of growth.
    const std::size_t guess = std::min<std::size_t>(Expression.size(), 64);
    FRegExp->FCodeList.reserve(FRegExp->FCodeList.size() + guess);
    FRegExp->FBinCodeList.reserve(FRegExp->FBinCodeList.size() + guess);
}

// The engine object owns the node, and the tree holds plain pointers to it. The pointer stays
// valid while the list grows, because the list moves only the unique_ptr. Arguments are parsed
// before the call, so children stand in the list before their parents.
TREBinCode* TREParser::NewBinCode(TREOperator AOp, TRECode* ALeft, TRECode* ARight, int AMin,
                                  int AMax) {
    auto node = std::make_unique<TREBinCode>(FRegExp, AOp, ALeft, ARight, AMin, AMax);
    TREBinCode* result = node.get();
    FRegExp->FBinCodeList.push_back(std::move(node));
    return result;
}

// To be called once the construct's last token has been stepped past, since the end is taken from
// the previous token. The first span given to a node stays: in (?:ab) the body keeps the span of
// ab when ParseFactor offers it the wider one. A node without a previous token of its own gets an
// empty span at AStart, never a negative one.
void TREParser::SetSpan(TRECode* ACode, int AStart, TREOptions AOptions) {
    if (ACode->FPatternStart >= 0) return;
    ACode->FPatternStart = AStart;
    ACode->FPatternEnd = std::max(AStart, FLex.PrevTokenEnd());
    if (FNotes != nullptr) FNotes->Options.emplace_back(ACode, AOptions);
}

// Brackets such as (?:...) leave no node in the tree, so their extent is kept here beside the body
// they enclose. Nothing is recorded unless notes were asked for.
void TREParser::NoteBracket(const TRECode* ABody, TREParseNotes::TBracketKind AKind, int AStart,
                            TREOptions AOptions) {
    if (FNotes == nullptr) return;
    FNotes->Brackets.push_back(
        {ABody, AKind, AStart, std::max(AStart, FLex.PrevTokenEnd()), AOptions});
}

void TREParser::SetJoinMatchGroup(int Index) {
    if (Index < 0) return;
    // The table grows by a quarter more than needed, so rising numbers do not resize it each time:
    // index 8 on a shorter table makes 11 slots, 0 to 10. It may therefore end up longer than the
    // group list.
    const auto index = static_cast<std::size_t>(Index);
    if (index >= FJoinMatchGroup.size()) FJoinMatchGroup.resize(index + index / 4 + 1, false);
    FJoinMatchGroup[index] = true;
}

void TREParser::ExpectRightPar() {
    if (FLex.Token() != tkRPar) FLex.LexError(sUnmatchedParen);
}

// Parsing is recursive, so this limit bounds the call stack. Each caller lowers the depth again on
// its normal way out; an error ends the parse, so the count is not unwound there.
void TREParser::EnterNesting() {
    if (++FNestingDepth > kMaxNestingDepth) FLex.LexErrorAtToken(sNestingTooDeep);
}

void TREParser::Parse() {
    // Group numbers are handed out from FGroupCount as brackets open, and 0 stands for being
    // outside every group.
    FGroupCount = FCurrentGroup = FGroupLevel = 0;
    FHasRecursion = false;
    FLex.NextToken();
    FRegExp->FCode = ParseUnion();
    // ParseConcat stops only at the end, a bar or a closing bracket, and ParseUnion consumes the
    // bars. What can be left over is thus a closing bracket without an opening one, as in a)b; the
    // second error is a backstop.
    if (FLex.Token() != tkEnd) {
        if (FLex.Token() == tkRPar) FLex.LexErrorAtToken(sUnmatchedParen);
        FLex.LexErrorAtToken(sExpressionNotTerminated);
    }
    // Runs only after the whole pattern has been read, because a reference may stand before the
    // group it names.
    CheckReferences();
    TGroupCollection& groups = *FRegExp->Groups();
    // The marks may run past the group list or stop short of it, so the smaller count bounds the
    // loop. Entry 0 is the whole pattern and is skipped.
    const int marked = std::min(groups.Count(), static_cast<int>(FJoinMatchGroup.size()));
    for (int i = 1; i < marked; ++i)
        if (FJoinMatchGroup[static_cast<std::size_t>(i)]) groups.Items(i).FJoinMatch = true;
}

// Builds a left-leaning tree: a|b|c becomes union(union(a, b), c), and the inner union's span ends
// before the second bar. A single alternative is returned as it is, without a union node.
TRECode* TREParser::ParseUnion() {
    const int start = FLex.TokenStart();
    const TREOptions options = FLex.Options();
    TRECode* left = ParseConcat();
    while (FLex.Token() == tkUnion) {
        FLex.NextToken();
        left = NewBinCode(opUnion, left, ParseConcat());
        SetSpan(left, start, options);
    }
    return left;
}

TRECode* TREParser::ParseConcat() {
    const int start = FLex.TokenStart();
    const TREOptions options = FLex.Options();
    // An empty alternative, as in a| or (), still yields a node, so callers never receive null
    // from here.
    if (EndsConcat(FLex.Token())) {
        TRECode* empty = NewBinCode(opEmply, nullptr, nullptr);
        SetSpan(empty, start, options);
        return empty;
    }
    TRECode* left = ParseRepeat();
    while (!EndsConcat(FLex.Token())) {
        left = NewBinCode(opConcat, left, ParseRepeat());
        SetSpan(left, start, options);
    }
    return left;
}

// Parses one factor with its optional quantifier. With automatic callouts, a+ becomes
// concat(callout, loop(concat(callout, a))): the inner callout is repeated with the factor, while
// the outer one stands before the repeat and runs once.
TRECode* TREParser::ParseRepeat() {
    const int start = FLex.TokenStart();
    const TREOptions options = FLex.Options();
    const bool autoCallout = options.Contains(roAutoCallout);
    auto newAutoCallout = [&] {
        return AddCode(std::make_unique<TRECalloutCode>(FRegExp, 255, FLex.TokenStartPosition(),
                                                        FLex.TokenLength()));
    };
    TRECalloutCode* callout = autoCallout ? newAutoCallout() : nullptr;
    const bool literalRun = FLex.Token() == tkChar;
    TRECode* factor = ParseFactor();
    // The callout was made while only the run's first character was the current token. For abc its
    // length is therefore corrected to 3 once the run is known.
    if (callout != nullptr && factor != nullptr && literalRun)
        callout->FData.PatternLength = std::max(1, factor->CharLength());
    TRECode* item =
        callout != nullptr && factor != nullptr ? NewBinCode(opConcat, callout, factor) : factor;
    if (callout != nullptr && factor != nullptr) {
        SetSpan(callout, start, options);
        SetSpan(item, start, options);
    }

    const TREToken quantifier = FLex.Token();
    if (!IsQuantifier(quantifier)) {
        // A null factor means that the current token starts none. Both null cases raise an error,
        // here or below, so the callout made above never reaches a tree without its factor. In a**
        // the second star arrives here as the start of a new item and raises the error below.
        if (factor == nullptr) FLex.LexErrorAtToken(sUnrecognizedExpression);
        return item;
    }
    if (factor == nullptr) FLex.LexErrorAtToken(sNothingToRepeat);
    // Must be made while the quantifier is still the current token, since it takes its position
    // and length from it. The bounds are read here for the same reason.
    TRECalloutCode* repeatCallout = autoCallout ? newAutoCallout() : nullptr;
    int min = FLex.Min();
    int max = FLex.Max();
    CheckAheadRepeat(factor);
    CheckZeroLengthRepeat(factor);

    FLex.NextToken();
    TRELoopKind kind = lkGreedy;
    if (FLex.Token() == tkQuest || FLex.Token() == tkPlus) {
        kind = FLex.Token() == tkQuest ? lkReluctant : lkPossessive;
        FLex.NextToken();
    }
    // The single-leaf operators are chosen only when compile-time optimisation is on, the repeat
    // is greedy and the item is a leaf. An item joined to an automatic callout is a concatenation
    // and so always becomes a general loop.
    const bool optimize =
        FRegExp->FOptimizeKind == opCompileOnly || FRegExp->FOptimizeKind == opBoth;
    const bool simple = optimize && kind == lkGreedy && AsBinCode(item) == nullptr;
    TREOperator op = opLoop;
    switch (quantifier) {
        case tkStar:
            min = 0;
            max = kUnboundedCount;
            // Only the star has special kinds for any-character and combining-sequence leaves; the
            // same leaves under + or {n,m} stay lkGreedy.
            if (simple) {
                op = opStar;
                if (Is<TREAnyCharCode>(item))
                    kind = lkAny;
                else if (Is<TRECombiningSequence>(item))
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
    // The suffix has been consumed by now, so the span of a+? takes in all three characters.
    SetSpan(node, start, options);
    if (repeatCallout == nullptr) return node;
    SetSpan(repeatCallout, start, options);
    TRECode* result = NewBinCode(opConcat, repeatCallout, node);
    SetSpan(result, start, options);
    return result;
}

// Serves both plain factors and class members. The caller decides who owns the result, which is
// why it is handed back unregistered; null means that the token is no shorthand.
std::unique_ptr<TRECode> TREParser::NewShorthandCode(TREToken AToken) {
    const TREOptions options = FLex.Options();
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
            return std::make_unique<TREPosixCharClassCode>(FRegExp, FLex.PosixClass(),
                                                           AToken == tkNEPosixBracket);
        case tkProperty:
        case tkNEProperty:
            return std::make_unique<TREPropertyCode>(FRegExp, FLex.UnicodeProperty(),
                                                     AToken == tkNEProperty);
        default: return nullptr;
    }
}

TRECode* TREParser::ParseFactor() {
    const int start = FLex.TokenStart();
    const TREToken token = FLex.Token();
    const TREOptions options = FLex.Options();
    // Read before the body is parsed, because the tokenizer's new options belong to the current
    // token and parsing moves on from it.
    const TREOptions inside =
        token == tkLParWithOption || token == tkOption ? FLex.NewOptions() : options;
    TRECode* code = ParseFactorBody();
    if (code == nullptr) return nullptr;
    switch (token) {
        case tkLPar:
        case tkLParWithOption:
            NoteBracket(code, TREParseNotes::TBracketKind::bkNonCapturing, start, inside);
            break;
        case tkBranchReset:
            NoteBracket(code, TREParseNotes::TBracketKind::bkBranchReset, start, inside);
            break;
        case tkOption:
            NoteBracket(code, TREParseNotes::TBracketKind::bkOptions, start, inside);
            break;
        default: break;
    }
    SetSpan(code, start, options);
    return code;
}

// Two ways out: a case that breaks leaves its last token current, and the common NextToken at the
// end steps past it; a case that returns directly has already stepped past its construct. Mixing
// them up would drop or repeat a token. Null means that no factor starts here, and then nothing
// has been consumed.
TRECode* TREParser::ParseFactorBody() {
    const TREToken token = FLex.Token();
    const TREOptions options = FLex.Options();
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
                std::make_unique<TRECalloutCode>(FRegExp, FLex.Min(), FLex.CurrentPosition(), 1));
            break;
        case tkEmpty: leaf = NewBinCode(opEmply, nullptr, nullptr); break;
        case tkFail: return ParseNamedEnd(opFail);
        case tkbcAccept: return ParseNamedEnd(opAccept);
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
            // The new options take effect before the first inner token is read, and the old ones
            // are restored before the token after the closing bracket is read. Either step done
            // later would read that token under the wrong options.
            FLex.PushOptions();
            if (token == tkLParWithOption) FLex.UpdateOptions();
            FLex.NextToken();
            TRECode* body = ParseUnion();
            ExpectRightPar();
            FLex.PopOptions();
            FLex.NextToken();
            --FNestingDepth;
            return body;
        }
        case tkOption:
        case tkKeepPattern: {
            // Both take the rest of the enclosing group as one union; count
            // them as nesting, since each recurses once more.
            EnterNesting();
            // No PushOptions here: the new options hold until the enclosing bracket restores its
            // own. As the rest is taken as a union, a(?i)b|c becomes concat(a, union(b, c)).
            if (token == tkOption) {
                FLex.UpdateOptions();
                if (FGroupLevel == 0) FRegExp->FOptions = FLex.Options();
            }
            FLex.NextToken();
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
    FLex.NextToken();
    return leaf;
}

// A quantifier after a run takes its last character alone: the run stops
// before it, and the tokenizer steps back from the quantifier to that
// character (the state its ring saved). This is the parser's one step back;
// every other token, and a character no quantifier can follow, is read with
// NextToken, which saves nothing.
TRECode* TREParser::ParseLiteralRun() {
    const TREOptions options = FLex.Options();
    const UCS4Char first = FLex.WChar();
    std::u16string text;  // a single character stays in the string's own room
    AppendCodePoint(text, first);
    int count = 1;
    FLex.NextToken();
    // A change of options ends the run, since one leaf carries a single set of options.
    while (FLex.Token() == tkChar && FLex.Options() == options) {
        count += FLex.ReadPlainChars(text);
        // Held back from the text until the token after it is known. For abc* the run ends as ab,
        // and the tokenizer is put back on c, which the next ParseRepeat reads together with the
        // star.
        const UCS4Char next = FLex.WChar();
        if (!FLex.QuantifierMayFollow()) {
            FLex.NextToken();
        } else {
            FLex.GetToken();  // saves the state to step back to
            if (IsQuantifier(FLex.Token())) {
                FLex.PushToken();
                break;
            }
        }
        AppendCodePoint(text, next);
        ++count;
    }
    // Counts characters, not code units: one character above U+FFFF fills two units of the text
    // but still makes a character leaf.
    if (count == 1) return AddCode(std::make_unique<TRECharCode>(FRegExp, first, options));
    return AddCode(std::make_unique<TRELiteralCode>(FRegExp, std::move(text), FLex.Options()));
}

TRECode* TREParser::ParseCharClass(bool ANegative) {
    const TREOptions options = FLex.Options();
    TRECharClassCode* cls =
        AddCode(std::make_unique<TRECharClassCode>(FRegExp, ANegative, options));
    bool first = true;
    // A class end straight after the opening enters the body too, where it is no valid member and
    // raises the invalid class error. An empty class thus never gets out of this loop.
    for (FLex.NextToken(); FLex.Token() != tkCharClassEnd || first; FLex.NextToken()) {
        switch (FLex.Token()) {
            case tkChar: cls->Add(FLex.WChar()); break;
            case tkRangeChar: cls->Add(FLex.StartWChar(), FLex.LastWChar()); break;
            default: {
                std::unique_ptr<TRECode> member = NewShorthandCode(FLex.Token());
                if (member == nullptr) FLex.LexError(first ? sInvalidCharClass : sUnmatchedBracket);
                // The member belongs to the class and not to the engine's code list. Its span is
                // set by hand because its token is still current, whereas SetSpan measures up to
                // the previous token.
                member->FPatternStart = FLex.TokenStart();
                member->FPatternEnd = FLex.TokenEnd();
                cls->Add(std::move(member));
            }
        }
        first = false;
    }
    // Negated classes, classes with shorthand members and classes of several characters stay
    // classes and are rebuilt once complete. The class end is left current for the caller to step
    // past.
    if (ANegative || !cls->SimpleClass() || cls->FMap.Count() != 1) {
        cls->Rebuild();
        return cls;
    }
    // A class of one character is that character, as written.
    auto& list = FRegExp->FCodeList;
    // Searched from the back, because the class was registered last or nearly so.
    auto it = std::find_if(list.rbegin(), list.rend(), [&](auto& c) { return c.get() == cls; });
    if (it == list.rend()) FRegExp->Error(sBugNewCharClassCode);
    // Built before the slot is overwritten: the assignment below destroys the class, and its
    // character is read here. The result is a plain leaf, so [a]* can take the single-leaf star
    // just as a* does.
    auto single = std::make_unique<TRECharCode>(FRegExp, cls->FWChar, options);
    TRECode* result = single.get();
    *it = std::move(single);
    return result;
}

// Shared by atomic groups and look-around, which differ only in the operator and in the length
// check for look-behind. That check needs the finished body, so it follows the parse.
TRECode* TREParser::ParseGroupBody(TREOperator AOp) {
    EnterNesting();
    FLex.PushOptions();
    FLex.NextToken();
    TRECode* body = ParseUnion();
    ExpectRightPar();
    if (AOp == opBehindMatch || AOp == opBehindNoMatch) CheckBehindLength(body);
    FLex.PopOptions();
    FLex.NextToken();
    --FNestingDepth;
    return NewBinCode(AOp, body, nullptr);
}

TRECode* TREParser::ParseCapturingGroup() {
    EnterNesting();
    FLex.PushOptions();
    // Numbers follow the opening brackets: in (a(b))(c) the groups are 1, 2 and 3. The number is
    // taken before the body is parsed, so inner groups get higher ones.
    ++FGroupCount;
    ++FGroupLevel;
    FGroupStack.push_back(FCurrentGroup);
    FCurrentGroup = FGroupCount;
    const std::u16string name = FLex.GroupName();
    TGroupCollection& groups = *FRegExp->Groups();
    // A number that a branch reset hands out again reuses its entry.
    const int index =
        groups.Count() < FGroupCount + 1 ? groups.Add(name, nullptr, nullptr) : FGroupCount;
    // A name given in a later alternative of a branch reset is one more name
    // of the shared entry, so that a reference written before it (in an
    // earlier alternative) or either name finds it.
    if (index == FGroupCount && !name.empty() && groups.IndexOfName(name) != index) {
        if (groups.Items(index).GroupName().empty()) groups.Items(index).SetGroupName(name);
        groups.AddGroupName(name, index);
    }
    // Taken before the next token is read, which would move the scan position into the body.
    groups.Items(index).FSubExp = FLex.ScanPosition();

    FLex.NextToken();
    TRECode* body = ParseUnion();
    ExpectRightPar();
    FCurrentGroup = FGroupStack.back();
    FGroupStack.pop_back();
    --FGroupLevel;
    TREBinCode* node = NewBinCode(opGroup, body, nullptr);
    node->FGroupIndex = index;
    // The node keeps the name written at this bracket, even when the shared entry already bears
    // another.
    node->FGroupName = name;
    if (FHasRecursion) CheckRecursion(node);
    FLex.PopOptions();
    FLex.NextToken();
    --FNestingDepth;
    return node;
}

// Parses its alternatives itself instead of through ParseUnion, because the group count must go
// back before each one. In (?|(a)(b)|(c))(d) the first alternative takes 1 and 2, the second
// starts again at 1, and the highest, 2, is restored, so d is group 3. Bars inside nested brackets
// go through ParseUnion and reset nothing.
TRECode* TREParser::ParseBranchReset() {
    EnterNesting();
    FLex.PushOptions();
    const int reset = FGroupCount;
    FLex.NextToken();
    // Taken after the opening token, so the union's span covers the alternatives only; ParseFactor
    // notes the brackets.
    const int start = FLex.TokenStart();
    const TREOptions options = FLex.Options();
    TRECode* left = ParseConcat();
    int highest = FGroupCount;
    while (FLex.Token() == tkUnion) {
        FGroupCount = reset;
        FLex.NextToken();
        left = NewBinCode(opUnion, left, ParseConcat());
        SetSpan(left, start, options);
        highest = std::max(highest, FGroupCount);
    }
    // Groups after the construct continue from the highest number any
    // alternative reached, so they never share an entry with a group inside.
    FGroupCount = highest;
    ExpectRightPar();
    FLex.PopOptions();
    FLex.NextToken();
    --FNestingDepth;
    return left;
}

}  // namespace matchwright::engine
