// The subroutine stack: push, pop that keeps the record, restoring an older
// level by Index, replacement at a reused level, and misuse that must raise
// instead of reading outside the stack.
#include "gosubstack.h"

#include <gtest/gtest.h>

#include "nfastate.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

class GoSubStackTest : public ::testing::Test {
protected:
    TVelRegExp re;
    TREGoSubStack& stack = *re.FSubStack;
    TRENFAState end1, next1, end2, next2, end3, next3;
};

TEST_F(GoSubStackTest, NewStackIsOutsideAllCalls) {
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_EQ(stack.Index(), -1);
}

TEST_F(GoSubStackTest, PushAndPopTrackTheInnermostCall) {
    stack.Push(1, &end1, &next1);
    stack.Push(0, &end2, &next2);  // (?R) inside a call of group 1
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.Index(), 1);
    EXPECT_EQ(stack.GroupIndex(), 0);
    EXPECT_EQ(stack.GetState(1)->EndCode, &end2);
    EXPECT_EQ(stack.GetState(1)->NextCode, &next2);
    stack.Pop();
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.GroupIndex(), 1);
    EXPECT_EQ(stack.GetState(0)->EndCode, &end1);
    stack.Pop();
    EXPECT_EQ(stack.Index(), -1);
}

TEST_F(GoSubStackTest, PoppedRecordCanBeMadeCurrentAgainUntilReplaced) {
    stack.Push(1, &end1, &next1);
    stack.Push(2, &end2, &next2);
    stack.Pop();
    stack.Pop();
    // Backtracking into the finished inner call.
    stack.SetIndex(1);
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.GroupIndex(), 2);
    EXPECT_EQ(stack.GetState(1)->NextCode, &next2);

    // A later call at the same level replaces the kept record.
    stack.SetIndex(0);
    stack.Push(3, &end3, &next3);
    EXPECT_EQ(stack.GroupIndex(), 3);
    EXPECT_EQ(stack.GetState(1)->EndCode, &end3);
    stack.SetIndex(-1);
    EXPECT_EQ(stack.Count(), 0);
}

TEST_F(GoSubStackTest, ClearForgetsKeptRecords) {
    stack.Push(1, &end1, &next1);
    stack.Pop();
    stack.Clear();
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_THROW(stack.SetIndex(0), EVelRegExpRuntime);
    EXPECT_THROW(stack.GetState(0), EVelRegExpRuntime);
}

TEST_F(GoSubStackTest, MisuseRaisesOrIsHarmless) {
    EXPECT_THROW(stack.GroupIndex(), EVelRegExpRuntime);
    stack.Pop();  // nothing to pop
    EXPECT_EQ(stack.Count(), 0);
    stack.Push(1, &end1, &next1);
    EXPECT_THROW(stack.SetIndex(1), EVelRegExpRuntime);  // never held a record
    EXPECT_THROW(stack.SetIndex(-2), EVelRegExpRuntime);
    EXPECT_THROW(stack.GetState(-1), EVelRegExpRuntime);
    EXPECT_EQ(stack.Count(), 1);
}

}  // namespace
}  // namespace matchwright::engine
