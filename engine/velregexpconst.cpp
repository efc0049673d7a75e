// The catalogue table behind LoadResString.
#include "velregexpconst.h"

#include <algorithm>

namespace matchwright::engine {

namespace {

// Looks up message texts by number. kCatalogue gathers the message constants, LoadResString scans
// it for the entry whose Id matches and returns a copy of its Text, and MessageCatalogue exposes
// the same table as a view. A constant left out of the table is found by neither route.
constexpr TResString kCatalogue[] = {
    sUnmatchedBrace,
    sGroupNumberOutOfRange,
    sGroupNameNotFound,
    sGroupNotReferable,
    sInvalidGroupNameFormat,
    sInvalidGroupNameChar,
    sNeverEndingRecursion,
    sVariableLengthLookBehind,
    sInvalidCondition,
    sTooManyConditionBranches,
    sUnterminatedExpression,
    sInvalidEscape,
    sPosixClassOutsideClass,
    sCalloutNumberRange,
    sNothingToRepeat,
    sUnrecognizedCondition,
    sUnterminatedVerb,
    sUseGroupName,
    sExecNotCalled,
    sRepeatCountTooLarge,
    sMinGreaterThanMax,
    sNotPosixClass,
    sInvalidClassRange,
    sMissingGroupName,
    sMissingGroupNumber,
    sUnterminatedGroupName,
    sUnmatchedParen,
    sUnterminatedOption,
    sNotProperty,
    sInvalidProperty,
    sMissingRightBracket,
    sZeroLengthRepeat,
    sExpressionNotTerminated,
    sInvalidCharClass,
    sDuplicateNameCall,
    sUnrecognizedExpression,
    sNumberExpected,
    sHexExpected,
    sCodePointOutOfRange,
    sRepeatInLookAhead,
    sUnmatchedBracket,
    sMissingRightBrace,
    sNestingTooDeep,
    sMatchTooDeep,
    sMatchLimitExceeded,
    sSearchCancelled,
    sRecursionLoop,
    sUnknownVerb,
    sMissingVerbName,
};

}  // namespace

// The span points into static storage, so it stays valid for the whole run and the caller has
// nothing to free.
std::span<const TResString> MessageCatalogue() {
    return kCatalogue;
}

// The scan runs from the front, so the first entry with the Id wins; an unknown Id gives an empty
// string and no error.
std::u16string LoadResString(int AId) {
    auto it = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                           [AId](const TResString& r) { return r.Id == AId; });
    return it == std::end(kCatalogue) ? std::u16string() : std::u16string(it->Text);
}

}  // namespace matchwright::engine
