// The codes that test a condition rather than a character: word boundaries,
// line and text anchors, \G, back-references, the four conditions of
// conditional groups, and callouts; declared in codes.h.
//
// Start and end below are the engine object's FMatchTopP and FMatchEndP:
// when a run searches a sub-range, the anchors see it as the whole text.
// Captures and the subroutine stack are read through the engine object
// (FGroups, FSubStack); a group number outside the collection answers false
// rather than raising, since a test at a position never raises.
#include <algorithm>

#include "codes.h"
#include "gosubstack.h"
#include "groups.h"
#include "utf16.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

// The character that ends at AStr, AStr lying after ATop: the unit before it,
// or the surrogate pair whose low half that unit is.
UCS4Char CharBefore(PWideChar AStr, PWideChar ATop) {
    const char16_t last = AStr[-1];
    if (IsLowSurrogate(last) && AStr - 2 >= ATop && IsHighSurrogate(AStr[-2]))
        return CombineSurrogates(AStr[-2], last);
    return last;
}

// The group's current capture stands at AStr (inside the region); Len gets
// its length. An unset capture never matches, an empty one always does.
bool CaptureStandsAt(const TVelRegExp& ARegExp, const TGroup& AGroup, PWideChar AStr,
                     TRECompareOptions AOptions, int& Len) {
    const TRECapture& capture = AGroup.Capture().Current();
    if (!capture.FMatched || capture.FStartP == nullptr || capture.FEndP == nullptr) return false;
    const auto length = capture.FEndP - capture.FStartP;
    if (length < 0) return false;
    const int n = static_cast<int>(length);
    if (n > 0 && (AOptions.Contains(coIgnoreWidth) || AOptions.Contains(coIgnoreKana))) {
        // The text may use more or fewer units than the capture for the same
        // characters.
        const int used = MatchFoldedText(AStr, ARegExp.FMatchEndP, capture.FStartP, n, AOptions);
        if (used < 0) return false;
        Len = used;
        return true;
    }
    if (ARegExp.FMatchEndP - AStr < length) return false;
    if (n > 0) {
        const bool equal = AOptions.Empty()
                               ? std::equal(AStr, AStr + n, capture.FStartP)
                               : CompareTextWithOptions(AStr, capture.FStartP, n, AOptions) == 0;
        if (!equal) return false;
    }
    Len = n;
    return true;
}

// The group with number AIndex, or null outside the collection.
const TGroup* GroupAt(const TVelRegExp& ARegExp, int AIndex) {
    const TGroupCollection* groups = ARegExp.FGroups.get();
    if (groups == nullptr || AIndex < 0 || AIndex >= groups->Count()) return nullptr;
    return groups->FItems[AIndex].get();
}

// IsWordChar with the ASCII answer inline: below U+0080 the legacy and the
// Unicode sets agree.
inline bool WordCharAt(UCS4Char Ch, bool ALegacy) {
    if (Ch < 0x80)
        return (Ch >= u'0' && Ch <= u'9') || (Ch >= u'A' && Ch <= u'Z') ||
               (Ch >= u'a' && Ch <= u'z') || Ch == u'_';
    return IsWordChar(Ch, ALegacy);
}

}  // namespace

// ---------------------------------------------------------------------------
// Word boundary

TREBoundaryCode::TREBoundaryCode(TVelRegExp* ARegExp, TREOptions AOptions, bool ANegative)
    : TRECode(ARegExp, ckBoundary), FOptions(AOptions), FNegative(ANegative) {}

bool TREBoundaryCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    const PWideChar top = FRegExp->FMatchTopP;
    const PWideChar end = FRegExp->FMatchEndP;
    const bool legacy = FOptions.Contains(roDefinedCharClassLegacy);
    const bool before = AStr > top && WordCharAt(CharBefore(AStr, top), legacy);
    bool after = false;
    if (AStr < end) {
        int units = 1;
        after = WordCharAt(DecodeInRegion(AStr, end, units), legacy);
    }
    return (before != after) != FNegative;
}

bool TREBoundaryCode::IsInclude(const TRECode* ACode) const {
    return Is<TREBoundaryCode>(ACode);
}

// ---------------------------------------------------------------------------
// Line and text anchors

bool TRELineHeadCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    const PWideChar top = FRegExp->FMatchTopP;
    if (AStr == top) return true;
    if (!FOptions.Contains(roMultiLine)) return false;
    return AStr > top && AStr < FRegExp->FMatchEndP && TVelRegExp::IsLineBreak(AStr - 1);
}

bool TRELineHeadCode::IsInclude(const TRECode* ACode) const {
    return Is<TRELineHeadCode>(ACode);
}

bool TRELineTailCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    const PWideChar end = FRegExp->FMatchEndP;
    if (AStr == end) return true;
    if (AStr > end || !TVelRegExp::IsLineBreak(AStr)) return false;
    return FOptions.Contains(roMultiLine) || AStr + 1 == end;
}

bool TRELineTailCode::IsInclude(const TRECode* ACode) const {
    return Is<TRELineTailCode>(ACode);
}

bool TRETextHeadCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    return AStr == FRegExp->FMatchTopP;
}

bool TRETextHeadCode::IsInclude(const TRECode* ACode) const {
    return Is<TRETextHeadCode>(ACode);
}

bool TRETextTailCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    const PWideChar end = FRegExp->FMatchEndP;
    PWideChar p = AStr;
    while (p < end && TVelRegExp::IsLineBreak(p)) ++p;
    return p == end;
}

bool TRETextTailCode::IsInclude(const TRECode* ACode) const {
    return Is<TRETextTailCode>(ACode);
}

bool TRETextEndCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    return AStr == FRegExp->FMatchEndP;
}

bool TRETextEndCode::IsInclude(const TRECode* ACode) const {
    return Is<TRETextEndCode>(ACode);
}

bool TREGlobalPosCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    const PWideChar previous = FRegExp->FGlobalEndP;
    return AStr == (previous != nullptr ? previous : FRegExp->FMatchTopP);
}

bool TREGlobalPosCode::IsInclude(const TRECode* ACode) const {
    return Is<TREGlobalPosCode>(ACode);
}

// ---------------------------------------------------------------------------
// Back-references

TREReferenceCode::TREReferenceCode(TVelRegExp* ARegExp, int AGroupIndex, TREOptions AOptions)
    : TRECode(ARegExp, ckReference),
      FGroupIndex(AGroupIndex),
      FOptions(AOptions),
      FCompareOptions(ToCompareOptions(AOptions)) {}

bool TREReferenceCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    const TGroup* group = GroupAt(*FRegExp, FGroupIndex);
    return group != nullptr && CaptureStandsAt(*FRegExp, *group, AStr, FCompareOptions, Len);
}

bool TREReferenceCode::IsInclude(const TRECode* ACode) const {
    auto other = As<TREReferenceCode>(ACode);
    return other != nullptr && other->FGroupIndex == FGroupIndex;
}

TRENamedReferenceCode::TRENamedReferenceCode(TVelRegExp* ARegExp, const std::u16string& AGroupName,
                                             int AGroupIndex, TREOptions AOptions)
    : TRECode(ARegExp, ckNamedReference),
      FGroupName(AGroupName),
      FGroupIndex(AGroupIndex),
      FOptions(AOptions),
      FCompareOptions(ToCompareOptions(AOptions)) {}

bool TRENamedReferenceCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    bool result = false;
    // FSameGroup chains climb to higher numbers and end at 0; the step bound
    // only guards against a broken chain.
    int steps = FRegExp->FGroups ? FRegExp->FGroups->Count() : 0;
    for (int index = FGroupIndex; index != 0 && steps-- > 0;) {
        const TGroup* group = GroupAt(*FRegExp, index);
        if (group == nullptr) break;
        int len = 0;
        if (CaptureStandsAt(*FRegExp, *group, AStr, FCompareOptions, len)) {
            result = true;
            Len = std::max(Len, len);
        }
        index = group->FSameGroup;
    }
    return result;
}

bool TRENamedReferenceCode::IsInclude(const TRECode* ACode) const {
    auto other = As<TRENamedReferenceCode>(ACode);
    return other != nullptr && other->FGroupIndex == FGroupIndex;
}

// ---------------------------------------------------------------------------
// Conditions

bool TREIfThenReferenceCode::IsEqual(PWideChar, int& Len) const {
    Len = 0;
    const TGroup* group = GroupAt(*FRegExp, FGroupIndex);
    return group != nullptr && group->Success();
}

bool TREIfThenReferenceCode::IsInclude(const TRECode* ACode) const {
    auto other = As<TREIfThenReferenceCode>(ACode);
    return other != nullptr && other->FGroupIndex == FGroupIndex;
}

bool TREIfThenNamedReferenceCode::IsEqual(PWideChar, int& Len) const {
    Len = 0;
    return FRegExp->FGroups != nullptr && FRegExp->FGroups->IndexOfMatchedName(FGroupName) >= 0;
}

bool TREIfThenNamedReferenceCode::IsInclude(const TRECode* ACode) const {
    auto other = As<TREIfThenNamedReferenceCode>(ACode);
    return other != nullptr && other->FGroupName == FGroupName;
}

bool TREInSubReferenceCode::IsEqual(PWideChar, int& Len) const {
    Len = 0;
    const TREGoSubStack* stack = FRegExp->FSubStack.get();
    if (stack == nullptr || stack->Count() == 0) return false;
    // The stack records a call of the whole pattern as 0 or less.
    return std::max(stack->GroupIndex(), 0) == std::max(FGroupIndex, 0);
}

bool TREInSubReferenceCode::IsInclude(const TRECode* ACode) const {
    auto other = As<TREInSubReferenceCode>(ACode);
    return other != nullptr && other->FGroupIndex == FGroupIndex;
}

bool TREInSubNameReferenceCode::IsEqual(PWideChar, int& Len) const {
    Len = 0;
    const TREGoSubStack* stack = FRegExp->FSubStack.get();
    if (stack == nullptr || stack->Count() == 0) return false;
    const TGroup* group = GroupAt(*FRegExp, std::max(stack->GroupIndex(), 0));
    return group != nullptr && group->GroupName() == FGroupName;
}

bool TREInSubNameReferenceCode::IsInclude(const TRECode* ACode) const {
    auto other = As<TREInSubNameReferenceCode>(ACode);
    return other != nullptr && other->FGroupName == FGroupName;
}

// ---------------------------------------------------------------------------
// Callouts

TRECalloutCode::TRECalloutCode(TVelRegExp* ARegExp, int ACalloutNumber, int APatternPosition,
                               int APatternLength)
    : TRECode(ARegExp, ckCallout) {
    FData.CalloutNumber = ACalloutNumber;
    FData.PatternPosition = APatternPosition;
    FData.PatternLength = APatternLength;
}

bool TRECalloutCode::IsEqual(PWideChar AStr, int& Len) const {
    Len = 0;
    if (!FRegExp->FOnCallout) return false;
    FData.CurrentPosition = static_cast<std::int32_t>(AStr - FRegExp->FTextTopP) + 1;
    FData.StartMatch = FRegExp->FStartMatch;
    bool isMatch = false;
    int length = 0;
    FRegExp->FOnCallout(FRegExp, &FData, isMatch, length);
    if (!isMatch || length < 0 || FRegExp->FMatchEndP - AStr < length) return false;
    Len = length;
    return true;
}

bool TRECalloutCode::IsInclude(const TRECode* ACode) const {
    auto other = As<TRECalloutCode>(ACode);
    return other != nullptr && other->FData.CalloutNumber == FData.CalloutNumber;
}

}  // namespace matchwright::engine
