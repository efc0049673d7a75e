// The subroutine stack; interface in gosubstack.h.
#include "gosubstack.h"

#include "platform.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

// A level that never held a record: only a broken matcher invariant leads here.
constexpr const char16_t* kListIndexError = u"List index out of bounds (%d)";

}  // namespace

// Dropping the records, not just the index, leaves no level from an earlier attempt for SetIndex
// to restore; the vector keeps its capacity.
void TREGoSubStack::Clear() {
    FState.clear();
    FCurIndex = 0;
}

void TREGoSubStack::Push(int AGroupIndex, TRENFAState* EndCode, TRENFAState* NextCode) {
    TREGoSubStateRec rec{AGroupIndex, EndCode, NextCode};
    // The append lands exactly at level FCurIndex, which never exceeds the size. After two pushes
    // and one pop, FCurIndex is 1 and the size 2, so FState[1] is overwritten.
    if (FCurIndex >= static_cast<int>(FState.size()))
        FState.push_back(rec);
    else
        FState[FCurIndex] = rec;
    ++FCurIndex;
}

void TREGoSubStack::Pop() {
    if (FCurIndex > 0) --FCurIndex;
}

void TREGoSubStack::SetIndex(int Value) {
    // The bound is the stored size, not FCurIndex, so popped levels pass. Without the cast, -1
    // would compare as a huge unsigned value and be rejected.
    if (Value < -1 || Value >= static_cast<int>(FState.size()))
        FRegExp->Error(Format(kListIndexError, {Value}));
    FCurIndex = Value + 1;
}

int TREGoSubStack::GroupIndex() const {
    if (FCurIndex <= 0) FRegExp->Error(Format(kListIndexError, {FCurIndex - 1}));
    return FState[FCurIndex - 1].Index;
}

PTREGoSubStateRec TREGoSubStack::GetState(int AIndex) {
    if (AIndex < 0 || AIndex >= static_cast<int>(FState.size()))
        FRegExp->Error(Format(kListIndexError, {AIndex}));
    return &FState[AIndex];
}

}  // namespace matchwright::engine
