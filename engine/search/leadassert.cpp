// Lead facts through leading zero-width assertions; see leadassert.h.
#include "leadassert.h"

#include "codes.h"
#include "nfa.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

// Transitions a walk along a straight chain takes at most.
constexpr int kMaxChain = 64;

bool IsLookAround(const TRENFAState* AT) {
    return AT->FKind == nkAheadMatch || AT->FKind == nkAheadNoMatch || AT->FKind == nkBehindMatch ||
           AT->FKind == nkBehindNoMatch;
}

// A code of no length that reads nothing but the text and the region (\b,
// \B, ^, $, \A, \z).
bool IsPlainTest(const TRENFAState* AT) {
    return AT->FKind == nkNormal && AT->FCode->CharLength() == 0 && AT->FCode->MemoUse() == muPlain;
}

const TRENFAState* At(const TVelRegExp& ARegExp, int AState) {
    const TREStateList& states = *ARegExp.FStateList;
    return AState >= 0 && AState < states.Count() ? states.Get(AState) : nullptr;
}

// The literal a look-behind's body ends with: the body is one chain (no
// alternative), and after its last literal come only group ends and tests
// of no length before the body's end.
const TRECode* BodyEndLiteral(const TVelRegExp& ARegExp, const TRENFAState* ABehind) {
    const TRECode* last = nullptr;
    const TRENFAState* t = At(ARegExp, ABehind->FTransitTo);
    for (int guard = 0; t != nullptr && t->FNext == nullptr && guard < kMaxChain; ++guard) {
        if (t->FKind == nkMatchEnd) return last;
        if (t->FKind == nkChar) {
            last = t->FCode;
        } else if (t->FKind == nkNormal) {
            if (!IsPlainTest(t)) last = nullptr;
        } else if (t->FKind != nkGroupBegin && t->FKind != nkGroupEnd) {
            return nullptr;
        }
        t = At(ARegExp, t->FTransitTo);
    }
    return nullptr;
}

bool HoldsAccept(const TVelRegExp& ARegExp) {
    const TREStateList& states = *ARegExp.FStateList;
    for (int s = 0; s < states.Count(); ++s)
        for (const TRENFAState* t = states.Get(s); t != nullptr; t = t->FNext)
            if (t->FKind == nkAccept) return true;
    return false;
}

}  // namespace

const TRENFAState* PastLookAround(const TVelRegExp& ARegExp, const TRENFAState* AT, int& AAccept) {
    if (!IsLookAround(AT)) return nullptr;
    if (AAccept < 0) AAccept = HoldsAccept(ARegExp) ? 1 : 0;
    if (AAccept != 0) return nullptr;
    const TRENFAState* end = At(ARegExp, AT->FExtendTo);
    if (end == nullptr || end->FKind != nkMatchEnd || end->FNext != nullptr) return nullptr;
    return At(ARegExp, end->FTransitTo);
}

bool FindBehindLiteral(const TVelRegExp& ARegExp, TRELiteralFact& ALiteral) {
    int accept = -1;
    const TRENFAState* t = At(ARegExp, ARegExp.FEntryState);
    for (int guard = 0; t != nullptr && t->FNext == nullptr && guard < kMaxChain; ++guard) {
        if (t->FKind == nkGroupBegin || IsPlainTest(t)) {
            t = At(ARegExp, t->FTransitTo);
            continue;
        }
        if (t->FKind == nkBehindMatch && PastLookAround(ARegExp, t, accept) != nullptr)
            if (auto* text = As<TRETextCode>(BodyEndLiteral(ARegExp, t))) {
                const TRECompareOptions options = text->FCompareOptions;
                if (!text->FStrings.empty() && !options.Contains(coIgnoreWidth) &&
                    !options.Contains(coIgnoreKana)) {
                    ALiteral = {&text->FStrings, options, -static_cast<int>(text->FStrings.size())};
                    return true;
                }
            }
        t = PastLookAround(ARegExp, t, accept);
    }
    return false;
}

}  // namespace matchwright::engine
