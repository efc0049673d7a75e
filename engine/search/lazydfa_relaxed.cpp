// The units a group's text can hold, for the relaxed translation's
// back-references; see lazydfa_nfa.h.
//
// A group's text is read by the codes between its opening and its closing,
// so a back-reference to it reads a run of units each of which one of those
// codes accepts. Codes inside look-arounds nested in the group count too:
// they add units the text cannot hold, which only relaxes the automaton
// further. Over the whole pattern (a named reference, which may read any
// group of its name), every unit any group holds is read by some code of
// the pattern, unless a folded reference added its case variants.
#include <vector>

#include "codes.h"
#include "lazydfa_nfa.h"
#include "nfa.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

// Whether ACode reads exactly one unit that the DFA's alphabet can test.
bool OneUnitCode(const TRECode* ACode) {
    if (ACode == nullptr) return false;
    if (const auto* text = As<TRETextCode>(ACode))
        return !text->FCompareOptions.Contains(coIgnoreWidth) &&
               !text->FCompareOptions.Contains(coIgnoreKana);
    if (const auto* cls = As<TRECharClassCode>(ACode))
        return !cls->FOptions.Contains(roIgnoreWidth) && !cls->FOptions.Contains(roIgnoreKana);
    return ReadsSingleChars(ACode->FKind);
}

// Whether ACode is a back-reference that reads its group's text as it
// stands (no folding): it adds no unit the pattern's codes do not read.
bool PlainReference(const TRECode* ACode) {
    TRECompareOptions options;
    if (const auto* ref = As<TREReferenceCode>(ACode))
        options = ref->FCompareOptions;
    else if (const auto* named = As<TRENamedReferenceCode>(ACode))
        options = named->FCompareOptions;
    else
        return false;
    return !options.Contains(coIgnoreCase) && !options.Contains(coIgnoreWidth) &&
           !options.Contains(coIgnoreKana);
}

}  // namespace

bool GroupUnitCodes(const TVelRegExp& ARegExp, int AGroup, std::vector<const TRECode*>& ACodes) {
    ACodes.clear();
    const TREStateList& states = *ARegExp.FStateList;
    const int count = states.Count();
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    std::vector<int> work;
    auto visit = [&](int AState) {
        if (AState < 0 || AState >= count || seen[static_cast<std::size_t>(AState)]) return;
        seen[static_cast<std::size_t>(AState)] = true;
        work.push_back(AState);
    };
    if (AGroup < 0) {
        for (int s = 0; s < count; ++s) visit(s);
    } else {
        for (int s = 0; s < count; ++s)
            for (const TRENFAState* t = states.Get(s); t != nullptr; t = t->FNext)
                if (t->FKind == nkGroupBegin && t->FGroupIndex == AGroup) visit(t->FTransitTo);
    }
    while (!work.empty()) {
        const int s = work.back();
        work.pop_back();
        for (const TRENFAState* t = states.Get(s); t != nullptr; t = t->FNext) {
            switch (t->FKind) {
                case nkGroupEnd:
                    if (t->FGroupIndex == AGroup) continue;  // the group's text ends here
                    break;
                case nkEnd: continue;
                // Over the whole pattern, a call reads codes the walk meets
                // anyway.
                case nkGoSub:
                    if (AGroup >= 0) return false;
                    break;
                case nkCallout: return false;
                case nkChar:
                case nkNormal:
                case nkStar:
                case nkPlus:
                case nkBound:
                    if (!OneUnitCode(t->FCode)) {
                        // Zero-width codes read no unit of the text.
                        if (t->FCode != nullptr && t->FCode->CharLength() == 0 &&
                            t->FKind != nkStar && t->FKind != nkPlus && t->FKind != nkBound)
                            break;
                        // Over the whole pattern, so do the references.
                        if (AGroup < 0 && PlainReference(t->FCode)) break;
                        return false;
                    }
                    ACodes.push_back(t->FCode);
                    break;
                default: break;
            }
            visit(t->FTransitTo);
            if (t->FKind != nkChar && t->FKind != nkNormal) visit(t->FExtendTo);
        }
    }
    return true;
}

}  // namespace matchwright::engine
