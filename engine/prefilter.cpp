// The match driver and its prefilter: Optimize chooses, once per
// compilation, how start positions are found (TRELeadCharMode) and which
// cheap test may reject a search before any attempt (TREPreMatchMode); Match
// scans the start positions accordingly. Optimize also makes simple
// repetitions possessive where nothing that follows could take back their
// characters.
//
// Every choice here only saves work: a search finds the same matches under
// every optimisation level. Where a tempting shortcut could lose a match
// (a lead map under width folding, a narrowed range seen by look-ahead) the
// driver takes the slower, safe path.
#include <algorithm>
#include <unordered_map>

#include "groups.h"
#include "matcher.h"
#include "nfa.h"
#include "utf16.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

const std::u16string* LiteralText(const TRECode* ACode, TRECompareOptions& AOptions) {
    if (auto* c = dynamic_cast<const TRECharCode*>(ACode)) {
        AOptions = c->FCompareOptions;
        return &c->FStrings;
    }
    if (auto* c = dynamic_cast<const TRELiteralCode*>(ACode)) {
        AOptions = c->FCompareOptions;
        return &c->FStrings;
    }
    return nullptr;
}

void SetupSearcher(TREQuickSearch& ASearch, const std::u16string& AText,
                   TRECompareOptions AOptions) {
    ASearch.Clear();
    ASearch.SetFindText(AText);
    ASearch.SetOptions(AOptions);
    ASearch.Compile();
}

// Every code point whose upper case is AUpper, AUpper itself excluded: the
// characters a case-folded literal also matches (ſ for S, for instance).
const std::vector<UCS4Char>& LowerCaseVariants(UCS4Char AUpper) {
    static const auto* table = [] {
        auto* t = new std::unordered_map<UCS4Char, std::vector<UCS4Char>>();
        for (UCS4Char c = 0; c <= 0x10FFFF; ++c) {
            const UCS4Char upper = unicode::ToUpperCodePoint(c);
            if (upper != c) (*t)[upper].push_back(c);
        }
        return t;
    }();
    static const std::vector<UCS4Char> none;
    auto it = table->find(AUpper);
    return it == table->end() ? none : it->second;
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
    FLeadCharMode = lcmNone;
    FPreMatchMode = pmNone;
    FLeadCode.Clear();
    FLeadStrings.Clear();
    FLeadMap.Clear();
    FPreMatchStrings.Clear();
    FPreLeadCharLength = 0;
    FAnchorOffset = 0;
    FTailTextGeneration = 0;
    FTailRegionEnd = nullptr;
    const TOptimizeKind kind = FRegExp->FOptimizeKind;
    if (kind != opRuntimeOnly && kind != opBoth) return;
    OptimizePossessive();
    // So does a possessive repetition: narrowing the region to the last tail
    // literal would change what it takes.
    for (const TRENFAState* t : *FRegExp->FLooptList)
        if (t->FMatchKind == lkPossessive) FTailNarrowSafe = false;
    SetupLeadStrings();
    if (FLeadCharMode == lcmNone || FLeadCharMode == lcmHasLead || FLeadCharMode == lcmMap ||
        FLeadCharMode == lcmAnchor)
        SetupPreMatchStrings();
}

void TREMatchEngine::OptimizePossessive() {
    // A call returns from a group's end or the pattern's end to wherever it
    // was made, so nothing can be told about what follows a repetition there.
    if (FHasGoSub) return;
    for (TRENFAState* t : *FRegExp->FLooptList) {
        if (t->FKind != nkStar && t->FKind != nkPlus && t->FKind != nkBound) continue;
        if (t->FMatchKind == lkReluctant || t->FMatchKind == lkPossessive) continue;
        TRENFAState* f = First(t->FTransitTo);
        bool branches = false;
        while (f != nullptr && (f->FKind == nkGroupBegin || f->FKind == nkGroupEnd)) {
            branches |= f->FNext != nullptr;
            f = First(f->FTransitTo);
        }
        if (f == nullptr || branches || f->FNext != nullptr) continue;
        // What follows must consume a first character (a repetition that may
        // match nothing would let the text after it take the characters).
        const bool consumes = f->FKind == nkChar || f->FKind == nkNormal || f->FKind == nkPlus ||
                              (f->FKind == nkBound && f->FMin >= 1);
        if (f->FKind == nkEnd || (consumes && !t->FCode->IsOverlap(f->FCode)))
            t->FMatchKind = lkPossessive;
    }
}

void TREMatchEngine::SetupLeadStrings() {
    FRegExp->FOptimizeData->GetLeadCode(FRegExp->FBranchCount, FLeadCode);
    bool collect = true;
    if (FLeadCode.Count() == 1) {
        const TREOptimizeData* fact = FLeadCode.Get(0);
        FPreLeadCharLength = fact->FOffset;
        TRECompareOptions options;
        if (const std::u16string* text = LiteralText(fact->FCode, options);
            text != nullptr && fact->FOffset == 0) {
            SetupSearcher(FLeadStrings, *text, options);
            TRENFAState* entry = First(FRegExp->FEntryState);
            const bool whole = entry->FNext == nullptr && entry->FKind == nkChar &&
                               First(entry->FTransitTo) != nullptr &&
                               First(entry->FTransitTo)->FKind == nkEnd;
            FLeadCharMode = whole ? lcmSimple : lcmFirstLiteral;
            return;
        }
        if (auto* head = dynamic_cast<const TRELineHeadCode*>(fact->FCode)) {
            FLeadCharMode = head->FOptions.Contains(roMultiLine) ? lcmLineTop : lcmTextTop;
            return;
        }
        if (dynamic_cast<const TRETextHeadCode*>(fact->FCode) != nullptr) {
            FLeadCharMode = lcmTextTop;
            return;
        }
    } else {
        for (const TREOptimizeData* fact : FLeadCode) {
            if (dynamic_cast<const TRELineHeadCode*>(fact->FCode) != nullptr) {
                FLeadCharMode = lcmLineTop;
            } else if (dynamic_cast<const TRETextHeadCode*>(fact->FCode) != nullptr) {
                if (FLeadCharMode != lcmLineTop) FLeadCharMode = lcmTextTop;
            } else {
                FLeadCharMode = lcmNone;
                break;
            }
        }
        if (FLeadCharMode != lcmNone) collect = false;
    }
    if (!collect) return;
    if (CollectLeadMap(First(FRegExp->FEntryState))) {
        FLeadCharMode = lcmMap;
    } else {
        FLeadMap.Clear();
        FLeadCharMode = FLeadCode.Count() >= 2 ? lcmHasLead : lcmNone;
    }
}

bool TREMatchEngine::AddLeadMapCode(const TRECode* ACode) {
    TRECompareOptions options;
    if (const std::u16string* text = LiteralText(ACode, options)) {
        // Width and kana folding match text of other lengths; the map cannot
        // tell those starts.
        if (options.Contains(coIgnoreWidth) || options.Contains(coIgnoreKana)) return false;
        const UCS4Char first = GetCodePoint(text->c_str());
        FLeadMap.Add(first, options, true);
        if (options.Contains(coIgnoreCase))
            for (UCS4Char c : LowerCaseVariants(unicode::ToUpperCodePoint(first)))
                FLeadMap.Add(c, {}, true);
        return true;
    }
    if (auto* cls = dynamic_cast<const TRECharClassCode*>(ACode); cls && cls->SimpleClass()) {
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

void TREMatchEngine::SetupPreMatchStrings() {
    FPreMatchMode = pmNone;
    FPreMatchStrings.Clear();
    auto searcherFor = [&](int AIndex, const std::u16string& AText, TRECompareOptions AOptions) {
        while (FPreMatchStrings.Count() <= AIndex)
            FPreMatchStrings.Add(std::make_unique<TREQuickSearch>());
        SetupSearcher(*FPreMatchStrings.Items(AIndex), AText, AOptions);
    };
    TREOptimizeData* tail = nullptr;
    TRECompareOptions options;
    if (FRegExp->FOptimizeData->GetTailCode(tail) && tail != nullptr) {
        if (const std::u16string* text = LiteralText(tail->FCode, options)) {
            searcherFor(0, *text, options);
            FAnchorOffset = tail->FOffset;
            if (tail->FOffset < 0)
                FPreMatchMode = pmTail;
            else
                FLeadCharMode = lcmAnchor;
        }
    }
    if (FLeadCharMode == lcmAnchor) return;

    TREOptimizeDataList anchors;
    FRegExp->FOptimizeData->GetAnchorCode(FRegExp->FBranchCount, anchors);
    if (anchors.Count() != 1) {
        for (int i = 0; i < anchors.Count(); ++i) {
            const std::u16string* text = LiteralText(anchors.Get(i)->FCode, options);
            if (text == nullptr) {
                FPreMatchStrings.Clear();
                FPreMatchMode = pmNone;
                return;
            }
            searcherFor(i, *text, options);
            if (anchors.Get(i)->FBranchLevel > 0) FPreMatchMode = pmBranch;
        }
        return;
    }
    const TREOptimizeData* anchor = anchors.Get(0);
    if (FPreMatchMode == pmNone || (FPreMatchMode == pmTail && anchor->FOffset >= 0)) {
        if (const std::u16string* text = LiteralText(anchor->FCode, options)) {
            searcherFor(0, *text, options);
            FAnchorOffset = anchor->FOffset;
            if (anchor->FOffset < 0) {
                FPreMatchMode = pmExitst;
            } else {
                FPreMatchMode = pmNone;
                FLeadCharMode = lcmAnchor;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The scan

inline bool TREMatchEngine::LeadMapAccepts(PWideChar P, PWideChar AEndP) const {
    // Decoded the way the codes decode, so the map agrees with them.
    int len;
    const UCS4Char c = DecodeInRegion(P, AEndP, len);
    const bool positive = FLeadMap.FPositive && FLeadMap.FMapPositive.Contains(c);
    if (FLeadMap.FNegative) return positive || !FLeadMap.FMapNegative.Contains(c);
    return positive || !FLeadMap.FPositive;
}

bool TREMatchEngine::IsLeadMatch(PWideChar P) const {
    int len;
    for (const TREOptimizeData* fact : FLeadCode)
        if (fact->FCode->IsEqual(P, len)) return true;
    return false;
}

bool TREMatchEngine::IsPreMatched(PWideChar P) {
    const PWideChar end = FRegExp->FMatchEndP;
    const int available = static_cast<int>(end - P);
    switch (FPreMatchMode) {
        case pmTail: {
            TREQuickSearch& search = *FPreMatchStrings.Items(0);
            const TVelRegExp& re = *FRegExp;
            if (FTailTextGeneration != re.FTextGeneration || FTailRegionTop != re.FMatchTopP ||
                FTailRegionEnd != end) {
                FTailTextGeneration = re.FTextGeneration;
                FTailRegionTop = re.FMatchTopP;
                FTailRegionEnd = end;
                FTailLast = nullptr;
                if (search.Exec(re.FMatchTopP, static_cast<int>(end - re.FMatchTopP)))
                    for (FTailLast = search.MatchP(); search.ExecNext();)
                        FTailLast = search.MatchP();
            }
            // Some occurrence lies in P..end exactly when the last one does.
            if (FTailLast == nullptr || FTailLast < P) return false;
            const PWideChar last = FTailLast;
            // Every match ends with the tail, so none ends after its last
            // occurrence. Narrowing the range is only safe where nothing
            // looks beyond the match and the tail's length is its own.
            const PWideChar lastEnd = last + search.FPatternLen;
            if (FTailNarrowSafe && !search.Options().Contains(coIgnoreWidth) && lastEnd < end) {
                FSaveMatchEndP = end;
                FRegExp->FMatchEndP = lastEnd;
            }
            return true;
        }
        case pmExitst: return FPreMatchStrings.Items(0)->Exec(P, available);
        case pmBranch:
            for (int i = 0; i < FPreMatchStrings.Count(); ++i)
                if (FPreMatchStrings.Items(i)->Exec(P, available)) return true;
            return false;
        default: FRegExp->Error(sBugNoPreMatchMode);
    }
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
    FBacktracks = 0;
    if (!FGuardOn) return Drive(AStr);
    // What earlier searches of the same text, region and pattern learnt
    // still holds (see runmemo.h); the context says when it does.
    TREMatchExplosionMemo& memo = *re.FMatchExplosionState;
    memo.BeginSearch({re.FTextGeneration, re.FMatchTopP, re.FMatchEndP, memo.PatternGeneration()},
                     static_cast<std::size_t>(AStr - re.FTextTopP));
    FRunEnd = AStr;
    const bool ok = Drive(AStr);
    memo.EndSearch(ok, static_cast<std::size_t>(FRunEnd - re.FTextTopP));
    return ok;
}

bool TREMatchEngine::Drive(PWideChar AStr) {
    TVelRegExp& re = *FRegExp;
    if (re.FMinMatchLength > 0 && re.FMatchEndP - AStr < re.FMinMatchLength) return false;
    // The range end narrowed by the tail test is put back on every way out.
    struct TRestoreEnd {
        TREMatchEngine& E;
        ~TRestoreEnd() {
            if (E.FSaveMatchEndP != nullptr) {
                E.FRegExp->FMatchEndP = E.FSaveMatchEndP;
                E.FSaveMatchEndP = nullptr;
            }
        }
    } restoreEnd{*this};
    FSaveMatchEndP = nullptr;
    if (FPreMatchMode != pmNone && !IsPreMatched(AStr)) return false;

    PWideChar p = AStr;
    switch (FLeadCharMode) {
        case lcmSimple: {
            const int available = static_cast<int>(re.FMatchEndP - p);
            if (!FLeadStrings.Exec(p, available)) return false;
            FGroups->ClearCaptures();
            TRECapture& whole = FGroups->Items(0).Capture().Current();
            whole.Open(FLeadStrings.MatchP());
            whole.Close(FLeadStrings.MatchP() + FLeadStrings.MatchLength());
            return true;
        }
        case lcmTextTop: return TryMatch(p);
        case lcmFirstLiteral:
        case lcmAnchor: {
            // Attempts start up to FAnchorOffset characters before each
            // occurrence of the literal, never before a start already tried.
            TREQuickSearch& search =
                FLeadCharMode == lcmFirstLiteral ? FLeadStrings : *FPreMatchStrings.Items(0);
            const PWideChar end = re.FMatchEndP;
            PWideChar next = p;
            while (next <= end && search.Exec(next, static_cast<int>(end - next))) {
                const PWideChar m = search.MatchP();
                PWideChar q = m;
                for (int i = 0; i < FAnchorOffset && q > next; ++i) q = PrevChar(q, next);
                for (q = std::max(q, next); q <= m; q = NextChar(q, end)) {
                    PWideChar at = q;
                    if (TryMatch(at)) return true;
                    next = NextChar(q, end);
                    const PWideChar skip = FSkipP;
                    FSkipP = nullptr;
                    if (skip != nullptr && skip > q) {
                        if (FCommitted) return false;
                        next = std::max(next, skip);
                        break;
                    }
                }
            }
            return false;
        }
        case lcmLineTop:
            while (true) {
                if (TryMatch(p)) return true;
                const PWideChar skip = FSkipP;
                FSkipP = nullptr;
                if (FCommitted) return false;
                // The next line start at or after the skip hint: the position
                // after the next line-break unit.
                PWideChar q = skip != nullptr && skip > p ? skip - 1 : p;
                while (q < re.FMatchEndP && !TVelRegExp::IsLineBreak(q)) ++q;
                if (q >= re.FMatchEndP) return false;
                p = q + 1;
            }
        case lcmHasLead:
            do {
                if (IsLeadMatch(p) && TryMatch(p)) return true;
            } while (SkipStep(p));
            return false;
        case lcmMap:
            while (true) {
                // A tight scan over the positions the map rules out.
                while (p < re.FMatchEndP && !LeadMapAccepts(p, re.FMatchEndP))
                    p = NextChar(p, re.FMatchEndP);
                if (TryMatch(p)) return true;
                if (!SkipStep(p)) return false;
            }
        case lcmNone:
            do {
                if (TryMatch(p)) return true;
            } while (SkipStep(p));
            return false;
    }
    return false;
}

}  // namespace matchwright::engine
