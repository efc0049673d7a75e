// The match driver's prefilter: Optimize gathers, once per compilation, what
// the optimisation facts say about a pattern's starts and required literals
// (GatherFacts) and hands them to ChooseStrategy (strategy.cpp), which picks
// the search strategy; Match runs it. Optimize also makes repetitions
// possessive where nothing that follows could take back their characters
// (OptimizePossessive, possessive.cpp).
//
// Every choice here only saves work: a search finds the same matches under
// every optimisation level. Where a tempting shortcut could lose a match
// (a lead map under width folding, a narrowed range seen by look-ahead) the
// driver takes the slower, safe path.
#include <algorithm>

#include "groups.h"
#include "matcher.h"
#include "nfa.h"
#include "search/leadassert.h"
#include "search/leadset.h"
#include "utf16.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

const std::u16string* LiteralText(const TRECode* ACode, TRECompareOptions& AOptions) {
    if (auto* c = As<TRECharCode>(ACode)) {
        AOptions = c->FCompareOptions;
        return &c->FStrings;
    }
    if (auto* c = As<TRELiteralCode>(ACode)) {
        AOptions = c->FCompareOptions;
        return &c->FStrings;
    }
    return nullptr;
}

// Whether every match of ACode is one code point, so that a run of its
// matches can be walked back from its end: the dot, the shorthands and the
// classes. (\X and \R cover several; a literal under width folding may too.)
bool IsOneCodePointCode(const TRECode* ACode) {
    return !Is<TRETextCode>(ACode) && ReadsSingleChars(ACode->FKind);
}

}  // namespace

// ---------------------------------------------------------------------------
// The lead map

void TRELeadMap::Add(UCS4Char Ch, TRECompareOptions AOptions, bool APositive) {
    (APositive ? FPositive : FNegative) = true;
    (APositive ? FMapPositive : FMapNegative).Add(Ch, AOptions, 0);
}

bool TRELeadMap::IsExists(PWideChar AStr) const {
    const UCS4Char c = GetCodePoint(AStr);
    if (FPositive && FNegative) return FMapPositive.Contains(c) || !FMapNegative.Contains(c);
    if (FPositive) return FMapPositive.Contains(c);
    if (FNegative) return !FMapNegative.Contains(c);
    return true;
}

void TRELeadMap::Clear() {
    FMapPositive.Clear();
    FMapNegative.Clear();
    FPositive = FNegative = false;
}

// ---------------------------------------------------------------------------
// Preparation

const char* TREMatchEngine::LeadCharModeName(TRELeadCharMode AMode) {
    static constexpr const char* kNames[] = {"lcmNone",    "lcmFirstLiteral", "lcmSimple",
                                             "lcmTextTop", "lcmLineTop",      "lcmHasLead",
                                             "lcmMap",     "lcmAnchor"};
    return kNames[static_cast<int>(AMode)];
}

const char* TREMatchEngine::PreMatchModeName(TREPreMatchMode AMode) {
    static constexpr const char* kNames[] = {"pmNone", "pmTail", "pmExitst", "pmBranch"};
    return kNames[static_cast<int>(AMode)];
}

void TREMatchEngine::Optimize() {
    PrepareRun();
    FRegExp->FMatchExplosionState->NewPattern();
    FLeadCode.Clear();
    FLeadMap.Clear();
    const TOptimizeKind kind = FRegExp->FOptimizeKind;
    // A verb makes the outcome depend on the starts tried and the paths
    // taken: (*COMMIT) passed at a start the scan would skip ends the
    // search, and the mark reported after a failure is the last one any
    // attempt passed. Such patterns get every start and no rewrite, so
    // that they answer the same at every optimisation level.
    bool verbs = false;
    for (int s = 0; s < FRegExp->FStateList->Count() && !verbs; ++s)
        for (TRENFAState* t = First(s); t != nullptr && !verbs; t = t->FNext)
            verbs = t->FKind == nkPrune || t->FKind == nkSkip || t->FKind == nkMark ||
                    t->FKind == nkThen || t->FKind == nkCommit;
    const bool optimize = (kind == opRuntimeOnly || kind == opBoth) && !verbs;
    if (optimize) {
        OptimizePossessive();
        // So does a possessive repetition: narrowing the region to the last
        // tail literal would change what it takes.
        for (const TRENFAState* t : *FRegExp->FLooptList)
            if (t->FMatchKind == lkPossessive) FTailNarrowSafe = false;
    }
    TREStrategyFacts facts;
    if (optimize) facts = GatherFacts();
    TREStrategyChoice choice = ChooseStrategy(std::move(facts));
    if (verbs)
        choice.Reason =
            "a backtracking verb: every start is tried, so that (*COMMIT) and the "
            "marks reported do not depend on the scan";
    FDoubledLead = optimize && DoubledLead();
    FEntryGate = optimize ? EntryGate() : nullptr;
    FStrategy = std::move(choice.Strategy);
    FStrategyReason = std::move(choice.Reason);
    if (FStrategy->LeadMode() != lcmMap) FLeadMap.Clear();
}

TREStrategyFacts TREMatchEngine::GatherFacts() {
    TREStrategyFacts facts;
    facts.Optimize = true;
    facts.TailNarrowSafe = FTailNarrowSafe;
    TREOptimizeDataCollection& data = *FRegExp->FOptimizeData;
    data.GetLeadCode(FRegExp->FBranchCount, FLeadCode);
    facts.LeadCount = FLeadCode.Count();
    TRECompareOptions options;
    // The tail literal, wanted by a literal-led pattern too (it rejects a
    // text that lacks it).
    TREOptimizeData* tail = nullptr;
    if (data.GetTailCode(tail) && tail != nullptr) {
        if (const std::u16string* text = LiteralText(tail->FCode, options)) {
            facts.HasTail = true;
            facts.Tail = {text, options, tail->FOffset};
        }
    }
    if (FLeadCode.Count() == 1) {
        const TREOptimizeData* fact = FLeadCode.Get(0);
        if (const std::u16string* text = LiteralText(fact->FCode, options);
            text != nullptr && fact->FOffset == 0) {
            facts.HasLeadLiteral = true;
            facts.LeadLiteral = {text, options, 0};
            TRENFAState* entry = First(FRegExp->FEntryState);
            facts.LeadIsWhole = entry->FNext == nullptr && entry->FKind == nkChar &&
                                First(entry->FTransitTo) != nullptr &&
                                First(entry->FTransitTo)->FKind == nkEnd;
            // A case-folded literal as the set of its case variants.
            if (options.Contains(coIgnoreCase)) CollectLeadSet(*FRegExp, facts.LeadSet);
            return facts;
        }
        if (auto* head = As<TRELineHeadCode>(fact->FCode))
            facts.Heads = head->FOptions.Contains(roMultiLine) ? lcmLineTop : lcmTextTop;
        else if (Is<TRETextHeadCode>(fact->FCode))
            facts.Heads = lcmTextTop;
    } else {
        for (const TREOptimizeData* fact : FLeadCode) {
            if (Is<TRELineHeadCode>(fact->FCode)) {
                facts.Heads = lcmLineTop;
            } else if (Is<TRETextHeadCode>(fact->FCode)) {
                if (facts.Heads != lcmLineTop) facts.Heads = lcmTextTop;
            } else {
                facts.Heads = lcmNone;
                break;
            }
        }
    }
    if (facts.Heads != lcmNone) return facts;
    CollectLeadSet(*FRegExp, facts.LeadSet);
    facts.HasLeadMap = CollectLeadMap(First(FRegExp->FEntryState));
    if (!facts.HasLeadMap) FLeadMap.Clear();
    if (FLeadCode.Count() <= 1) facts.FirstCode = EntryCode(&facts.FirstBoundary);
    if (facts.FirstCode != nullptr) {
        // One greedy repetition and the pattern's end: the runs are the
        // matches.
        const TRENFAState* entry = First(FRegExp->FEntryState);
        const TRENFAState* end = First(entry->FTransitTo);
        if (entry->FNext == nullptr && entry->FCode == facts.FirstCode &&
            IsOneCodePointCode(facts.FirstCode) &&
            (entry->FKind == nkPlus || entry->FKind == nkBound) && entry->FMin >= 1 &&
            (entry->FMatchKind == lkGreedy || entry->FMatchKind == lkPossessive) &&
            end != nullptr && end->FKind == nkEnd && end->FNext == nullptr) {
            facts.RunMin = entry->FMin;
            facts.RunMax = entry->FMax;
        }
    }
    InnerLiteral(facts);
    facts.HasBehind = FindBehindLiteral(*FRegExp, facts.Behind);
    facts.LeadMap = &FLeadMap;
    for (const TREOptimizeData* fact : FLeadCode) {
        const std::u16string* text = LiteralText(fact->FCode, options);
        if (text == nullptr || text->empty() || fact->FOffset != 0) {
            facts.LeadLiterals.clear();
            break;
        }
        facts.LeadLiterals.push_back({text, options, 0});
    }

    TREOptimizeDataList anchors;
    data.GetAnchorCode(FRegExp->FBranchCount, anchors);
    for (const TREOptimizeData* anchor : anchors) {
        const std::u16string* text = LiteralText(anchor->FCode, options);
        if (text == nullptr) {
            static const std::u16string kNotLiteral;
            facts.AnchorsLiteral = false;
            text = &kNotLiteral;
        }
        facts.Anchors.push_back({text, options, anchor->FOffset});
        if (anchor->FBranchLevel > 0) facts.AnchorsPerBranch = true;
    }
    return facts;
}

const TRECode* TREMatchEngine::EntryCode(const TRECode** ABoundary) const {
    // Past group starts, zero-width tests and look-arounds (which consume
    // nothing, so the first character is still the one at the start).
    if (ABoundary != nullptr) *ABoundary = nullptr;
    int accept = -1;  // PastLookAround's cache
    const TRENFAState* t = First(FRegExp->FEntryState);
    for (int guard = 0; t != nullptr && t->FNext == nullptr && guard < 64; ++guard) {
        if (t->FKind == nkGroupBegin) {
            t = First(t->FTransitTo);
            continue;
        }
        if (const TRENFAState* past = PastLookAround(*FRegExp, t, accept)) {
            t = past;
            continue;
        }
        if (t->FKind == nkNormal && t->FCode->CharLength() == 0 && t->FCode->MemoUse() == muPlain) {
            if (ABoundary != nullptr && *ABoundary == nullptr && Is<TREBoundaryCode>(t->FCode))
                *ABoundary = t->FCode;
            t = First(t->FTransitTo);
            continue;
        }
        const bool first = t->FKind == nkNormal || t->FKind == nkChar || t->FKind == nkPlus ||
                           (t->FKind == nkBound && t->FMin >= 1);
        if (!first || t->FCode->CharLength() != 1 || t->FCode->MemoUse() != muPlain) return nullptr;
        return t->FCode;
    }
    return nullptr;
}

void TREMatchEngine::InnerLiteral(TREStrategyFacts& AFacts) const {
    // A straight chain from the entry: group starts and ends, one-character
    // codes alone or repeated, then a literal. No alternative anywhere, so
    // every match passes each transition in turn. Zero-width assertions
    // before the first code are left to the attempts.
    constexpr int kMaxChain = 16;
    int accept = -1;  // PastLookAround's cache
    const TRENFAState* t = First(FRegExp->FEntryState);
    std::vector<const TRECode*> codes;
    for (int guard = 0; t != nullptr && t->FNext == nullptr && guard < 64; ++guard) {
        if (t->FKind == nkGroupBegin || t->FKind == nkGroupEnd) {
            t = First(t->FTransitTo);
            continue;
        }
        if (codes.empty()) {
            if (const TRENFAState* past = PastLookAround(*FRegExp, t, accept)) {
                t = past;
                continue;
            }
            if (t->FKind == nkNormal && t->FCode->CharLength() == 0 &&
                t->FCode->MemoUse() == muPlain) {
                t = First(t->FTransitTo);
                continue;
            }
        }
        TRECompareOptions options;
        if (t->FKind == nkChar) {
            const std::u16string* text = LiteralText(t->FCode, options);
            // Width folding lets a literal cover other lengths of text.
            if (codes.empty() || text == nullptr || text->empty() ||
                options.Contains(coIgnoreWidth)) {
                AFacts.InnerFirst = nullptr;
                return;
            }
            AFacts.InnerCodes = std::move(codes);
            AFacts.InnerLiteral = {text, options, -1};
            return;
        }
        const bool one =
            t->FKind == nkNormal || t->FKind == nkStar || t->FKind == nkPlus || t->FKind == nkBound;
        if (!one || !IsOneCodePointCode(t->FCode) || t->FCode->MemoUse() != muPlain ||
            static_cast<int>(codes.size()) >= kMaxChain) {
            AFacts.InnerFirst = nullptr;
            return;
        }
        if (codes.empty() &&
            (t->FKind == nkNormal || t->FKind == nkPlus || (t->FKind == nkBound && t->FMin >= 1)))
            AFacts.InnerFirst = t->FCode;
        codes.push_back(t->FCode);
        t = First(t->FTransitTo);
    }
    AFacts.InnerFirst = nullptr;
}

bool TREMatchEngine::AddLeadMapCode(const TRECode* ACode) {
    TRECompareOptions options;
    if (const std::u16string* text = LiteralText(ACode, options)) {
        // Width and kana folding match text of other lengths; the map cannot
        // tell those starts.
        if (options.Contains(coIgnoreWidth) || options.Contains(coIgnoreKana)) return false;
        const UCS4Char first = GetCodePoint(text->c_str());
        // The map adds the whole case-fold set of the first character.
        FLeadMap.Add(first, options, true);
        return true;
    }
    if (auto* cls = As<TRECharClassCode>(ACode); cls && cls->SimpleClass()) {
        // One negative side holds one negated class: a character that one
        // class excludes may still start a match through another, which a
        // single "not in the map" test cannot say.
        if (cls->FNegative && FLeadMap.Negative()) return false;
        // The class matches exactly its map, which holds the folding
        // variants already.
        // Range by range: a class may cover a million code points.
        if (cls->FMap.Count() > 0) {
            (cls->FNegative ? FLeadMap.FNegative : FLeadMap.FPositive) = true;
            (cls->FNegative ? FLeadMap.FMapNegative : FLeadMap.FMapPositive).AddMap(cls->FMap);
        }
        return true;
    }
    return false;
}

bool TREMatchEngine::CollectLeadMap(TRENFAState* T) {
    // An explicit worklist: chains of optional items can be long.
    constexpr int kMaxVisits = 4096;
    std::vector<TRENFAState*> pending{T};
    int visits = 0;
    while (!pending.empty()) {
        TRENFAState* t = pending.back();
        pending.pop_back();
        if (t == nullptr) return false;
        if (++visits > kMaxVisits) return false;
        while (t->FKind == nkGroupBegin) {
            if (t->FNext != nullptr) pending.push_back(t->FNext);
            t = First(t->FTransitTo);
            if (t == nullptr) return false;
        }
        for (; t != nullptr; t = t->FNext) {
            switch (t->FKind) {
                case nkNormal:
                    // A zero-width test (\b, ^ inside, ...) leaves the first
                    // character to what follows it.
                    if (t->FCode->CharLength() == 0) {
                        pending.push_back(First(t->FTransitTo));
                        break;
                    }
                    if (!AddLeadMapCode(t->FCode)) return false;
                    break;
                case nkChar:
                case nkPlus:
                    if (!AddLeadMapCode(t->FCode)) return false;
                    break;
                case nkStar:
                    if (!AddLeadMapCode(t->FCode)) return false;
                    pending.push_back(First(t->FTransitTo));
                    break;
                case nkBound:
                    if (!AddLeadMapCode(t->FCode)) return false;
                    if (t->FMin == 0) pending.push_back(First(t->FTransitTo));
                    break;
                case nkLoop: {
                    TRENFAState* head = First(t->FTransitTo);
                    if (t->FMin == 0) pending.push_back(First(head->FTransitTo));
                    pending.push_back(head->FNext);
                    break;
                }
                case nkEmpty:
                case nkAheadMatch: pending.push_back(First(t->FTransitTo)); break;
                case nkDefine: pending.push_back(First(t->FExtendTo)); break;
                default: return false;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// The scan

bool TREMatchEngine::IsLeadMatch(PWideChar P) const {
    int len;
    for (const TREOptimizeData* fact : FLeadCode)
        if (fact->FCode->IsEqual(P, len)) return true;
    return false;
}

bool TREMatchEngine::SkipStep(PWideChar& P) {
    const PWideChar end = FRegExp->FMatchEndP;
    if (FSkipP == nullptr || FSkipP <= P) {
        P = NextChar(P, end);
    } else {
        if (FCommitted) return false;  // no later start is tried
        P = FSkipP;
    }
    FSkipP = nullptr;
    return P <= end;
}

bool TREMatchEngine::Match(PWideChar AStr) {
    TVelRegExp& re = *FRegExp;
    re.FLastRegMarkIndex = -1;
    re.FLastRegErrorIndex = -1;
    FPassedMarkIndex = -1;
    FBacktracks = 0;
    if (!FGuardOn) return FStrategy->Search(*this, AStr);
    if (FMemoCaptures) return SearchMemoDeferred(AStr);
    // What earlier searches of the same text, region and pattern learnt
    // still holds (see runmemo.h); the context says when it does.
    TREMatchExplosionMemo& memo = *re.FMatchExplosionState;
    memo.BeginSearch({re.FTextGeneration, re.FMatchTopP, re.FMatchEndP, memo.PatternGeneration()},
                     static_cast<std::size_t>(AStr - re.FTextTopP));
    FRunEnd = AStr;
    const bool ok = FStrategy->Search(*this, AStr);
    memo.EndSearch(ok, static_cast<std::size_t>(FRunEnd - re.FTextTopP));
    return ok;
}

const TRECode* TREMatchEngine::EntryGate() const {
    const TRENFAState* entry = First(FRegExp->FEntryState);
    if (entry == nullptr || entry->FNext != nullptr || entry->FKind != nkNormal) return nullptr;
    const TRECode* code = entry->FCode;
    const TRECodeKind kind = code->FKind;
    return kind == ckBoundary || kind == ckLineHead || kind == ckLineTail ? code : nullptr;
}

bool TREMatchEngine::DoubledLead() const {
    // A call could enter the group from elsewhere, or end a group as a return.
    if (FHasGoSub) return false;
    const TRENFAState* open = First(FRegExp->FEntryState);
    if (open == nullptr || open->FNext != nullptr || open->FKind != nkGroupBegin) return false;
    const TRENFAState* one = First(open->FTransitTo);
    if (one == nullptr || one->FNext != nullptr ||
        (one->FKind != nkChar && one->FKind != nkNormal) || one->FCode->CharLength() != 1 ||
        one->FCode->MemoUse() != muPlain)
        return false;
    // One character that is one unit or a surrogate pair: \R counts CR LF
    // as one character, which the scan's test of a unit standing twice
    // would miss.
    if (!ReadsSingleChars(one->FCode->FKind)) return false;
    const TRENFAState* close = First(one->FTransitTo);
    if (close == nullptr || close->FNext != nullptr || close->FKind != nkGroupEnd ||
        close->FGroupIndex != open->FGroupIndex)
        return false;
    const TRENFAState* ref = First(close->FTransitTo);
    if (ref == nullptr || ref->FNext != nullptr || (ref->FKind != nkChar && ref->FKind != nkNormal))
        return false;
    const auto* code = As<TREReferenceCode>(ref->FCode);
    return code != nullptr && code->FGroupIndex == open->FGroupIndex &&
           code->FCompareOptions.Empty();
}

}  // namespace matchwright::engine
