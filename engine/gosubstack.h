// The subroutine stack: one record per active subroutine call or recursion,
// telling the matcher where the called body ends and where the caller goes on.
//
// The engine object owns one stack (TVelRegExp::FSubStack). The matcher pushes
// a record when it takes an nkGoSub transition and pops it when it reaches the
// record's end transition; the backtracking stack stores Index with each entry
// and writes it back when it restores an entry made at another call depth.
// Together with one capture level per call in every group, this makes calls
// re-entrant.
#pragma once

#include <vector>

#include "blockpool.h"

namespace matchwright::engine {

class TVelRegExp;
class TRENFAState;

// One active (or popped but still restorable) call.
struct TREGoSubStateRec {
    int Index = 0;                    // the called group; 0 or less: the whole pattern
    TRENFAState* EndCode = nullptr;   // reaching this transition returns from the call
    TRENFAState* NextCode = nullptr;  // where the caller continues after the return
};
using PTREGoSubStateRec = TREGoSubStateRec*;

class TREGoSubStack : public TREPooled {
public:
    explicit TREGoSubStack(TVelRegExp* ARegExp) : FRegExp(ARegExp) {}

    // Forgets every record; the start of every match attempt.
    void Clear();
    // Number of active calls.
    int Count() const { return FCurIndex; }
    // Enters a call: the record at level Count() is written (replacing a
    // popped record kept there) and becomes the innermost one.
    void Push(int AGroupIndex, TRENFAState* EndCode, TRENFAState* NextCode);
    // Leaves the innermost call. Its record stays, so that a later SetIndex
    // from the backtracking stack can make it current again, until a Push at
    // the same level replaces it. Popping an empty stack does nothing.
    void Pop();

    // Index of the innermost active call; -1 outside all calls.
    int Index() const { return FCurIndex - 1; }
    // Makes the record at Value the innermost one (-1: no call active). A
    // level that never held a record raises EVelRegExpRuntime.
    void SetIndex(int Value);
    // The called group of the innermost active call; raises
    // EVelRegExpRuntime when no call is active (callers test Count first).
    int GroupIndex() const;
    // The record at AIndex, active or kept; raises EVelRegExpRuntime for a
    // level that never held a record. The pointer stays valid until the next
    // Push or Clear.
    PTREGoSubStateRec GetState(int AIndex);

    TVelRegExp* FRegExp;  // not owned
    int FCurIndex = 0;    // 0 <= FCurIndex <= FState.size()
    // Records by value: a Push at a level that held a record rewrites it in
    // place, so calls allocate nothing once the deepest level was reached.
    std::vector<TREGoSubStateRec> FState;
};

}  // namespace matchwright::engine
