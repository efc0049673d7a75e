// Capture groups of one compiled pattern: TGroupCollection with its TGroup
// items, each holding a stack of captures (TRECaptureCollection of
// TRECapture), and the hash index from group names to group numbers.
//
// The engine object owns one collection (TVelRegExp::FGroups). The parser adds
// the groups and their names, the NFA builder sets each group's opening and
// closing transitions and finally calls LinkSameGroups, and the matcher opens
// and closes captures, pushing one capture level per subroutine call. Results
// are read through Items[] and Names[].
//
// Positions inside captures point into the engine object's subject text;
// positions handed out are 1-based indexes from FTextTopP, 0 for a group that
// did not take part.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform.h"

namespace matchwright::engine {

class TVelRegExp;
class TRENFAState;

// One captured range of the subject text.
class TRECapture {
public:
    explicit TRECapture(TVelRegExp* ARegExp) : FRegExp(ARegExp) {}

    // Blocks from the engine's per-thread pool: a compilation makes a
    // group, its capture stack and a capture for every group of the pattern.
    static void* operator new(std::size_t ASize);
    static void operator delete(void* P, std::size_t ASize) noexcept;

    // Forgets every position: the capture did not take part. (Inline: every
    // attempt clears every group's captures.)
    void Clear() {
        FStartP = nullptr;
        FStartPBuf = nullptr;
        FEndP = nullptr;
        FMatched = false;
    }
    // Copies the visible capture of ASource (FStartP, FEndP, FMatched), not its
    // pending start. A null source changes nothing.
    void Assigned(const TRECapture* ASource);

    // The group is entered at P. The start stays pending in FStartPBuf, so the
    // visible capture is still the previous one (a back-reference from inside
    // the group sees the last pass); FStartP is only seeded on first entry.
    void Open(PWideChar P) {
        if (FStartP == nullptr) FStartP = P;
        FStartPBuf = P;
    }
    // The group is left at P: commits the pending start.
    void Close(PWideChar P) {
        if (FStartPBuf != nullptr && !FMatched) FMatched = true;
        FStartP = FStartPBuf;
        FEndP = P;
    }

    // 1-based index of the start in the subject text; 0 when not matched.
    int Index() const;
    // Length in code units; 0 when not matched.
    int Length() const;
    // The captured text; empty when not matched.
    std::u16string Strings() const;
    bool Success() const { return FMatched; }

    TVelRegExp* FRegExp;  // not owned; supplies FTextTopP
    PWideChar FStartP = nullptr;
    PWideChar FStartPBuf = nullptr;  // start recorded by the last Open
    bool FMatched = false;           // closed at least once since Clear
    PWideChar FEndP = nullptr;       // one past the last unit
};

// A group's stack of capture levels. Level 1 (item 0) belongs to the top-level
// match; every subroutine call pushes a level that starts as a copy of the
// caller's. Popped items stay allocated and are reused by the next Push, and
// Clear keeps them too, so the matcher's push/pop per call and clear per
// attempt allocate nothing once the deepest level has been reached.
class TRECaptureCollection {
public:
    explicit TRECaptureCollection(TVelRegExp* ARegExp);
    // FCurrent points into the collection itself.
    TRECaptureCollection(const TRECaptureCollection&) = delete;
    TRECaptureCollection& operator=(const TRECaptureCollection&) = delete;

    // Blocks from the engine's per-thread pool: a compilation makes a
    // group, its capture stack and a capture for every group of the pattern.
    static void* operator new(std::size_t ASize);
    static void operator delete(void* P, std::size_t ASize) noexcept;

    // Back to one level holding an empty capture. Items stay allocated for
    // the next attempt's calls; only their content goes, so a reused level
    // starts exactly like a new one.
    void Clear() {
        FFirst.Clear();
        for (auto& item : FMore) item->Clear();
        FCurIndex = 1;
        FCurrent = &FFirst;
    }
    // Adds a level whose capture is a copy of the current one.
    void Push();
    // Drops the current level. Popping the last level breaks an invariant and
    // raises EVelRegExpRuntime.
    void Pop();

    // Number of live levels; the current capture is item Count() - 1.
    int Count() const { return FCurIndex; }
    int CurrentIndex() const { return FCurIndex; }
    // Makes item Value current (allocating levels up to it if needed). A
    // negative Value raises EVelRegExpRuntime.
    void SetCurrentIndex(int Value);

    // Item AIndex of any level, live or kept for reuse; raises
    // EVelRegExpRuntime outside the allocated items.
    TRECapture& GetItem(int AIndex) const;
    TRECapture& Items(int AIndex) const { return GetItem(AIndex); }
    TRECapture& Current() const { return *FCurrent; }

    std::u16string Strings() const { return Current().Strings(); }
    int Index() const { return Current().Index(); }
    int Length() const { return Current().Length(); }
    bool Success() const { return Current().Success(); }

    TVelRegExp* FRegExp;  // not owned
    // Item 0, held in place: most patterns call no subroutine, and a list
    // of one would cost a heap block per group. Handed out through the
    // const accessors as the other items are.
    mutable TRECapture FFirst;
    // Items 1 and up; owned. Items at FCurIndex and above are kept for reuse.
    std::vector<std::unique_ptr<TRECapture>> FMore;
    int FCurIndex = 1;  // 1 <= FCurIndex <= 1 + FMore.size()
    // Item FCurIndex - 1 (the items never move: FMore holds them by pointer).
    TRECapture* FCurrent = &FFirst;

private:
    // Item AIndex, 0 <= AIndex <= FMore.size().
    TRECapture& Item(int AIndex) const {
        return AIndex == 0 ? FFirst : *FMore[static_cast<std::size_t>(AIndex - 1)];
    }
    int ItemCount() const { return 1 + static_cast<int>(FMore.size()); }
};

// One capture group.
class TGroup {
public:
    explicit TGroup(TVelRegExp* ARegExp);

    // Blocks from the engine's per-thread pool: a compilation makes a
    // group, its capture stack and a capture for every group of the pattern.
    static void* operator new(std::size_t ASize);
    static void operator delete(void* P, std::size_t ASize) noexcept;

    // Back to one empty capture level.
    void Clear() { FCapture->Clear(); }
    // Copies the group's identity (engine object, name, transitions, body
    // position) and the source's current capture into this group's current
    // capture. FSameGroup and FJoinMatch are not copied.
    void Assign(const TGroup& Source);
    // The group's body as written in the pattern, trailing blanks and control
    // characters removed; empty for group 0, for a body whose closing
    // parenthesis is missing, and when FSubExp no longer points into the
    // engine object's pattern (the pattern was replaced since compiling).
    std::u16string GetSubExpression() const;
    std::u16string SubExpression() const { return GetSubExpression(); }

    const std::u16string& GroupName() const { return FGroupName; }
    void SetGroupName(const std::u16string& Value) { FGroupName = Value; }
    TRECaptureCollection& Capture() const { return *FCapture; }
    bool JoinMatch() const { return FJoinMatch; }

    // The current capture level's answers.
    std::u16string Strings() const { return FCapture->Strings(); }
    int Index() const { return FCapture->Index(); }
    int Length() const { return FCapture->Length(); }
    bool Success() const { return FCapture->Success(); }

    TVelRegExp* FRegExp;        // not owned
    std::u16string FGroupName;  // empty for unnamed groups and group 0
    // Set by the NFA builder; not owned, valid while the automaton exists.
    TRENFAState* FGroupBegin = nullptr;
    TRENFAState* FGroupEnd = nullptr;
    std::unique_ptr<TRECaptureCollection> FCapture;  // owned
    // Start of the body in the engine object's pattern (just after the
    // opening construct); null for group 0. Set by the parser.
    PWideChar FSubExp = nullptr;
    // Next group of the same name whose opening transition is the next
    // alternative after this group's, 0 at the end. Chains only ever go to a
    // higher group number, so following them always ends.
    int FSameGroup = 0;
    bool FJoinMatch = false;  // a back-reference points here (informational)
};

// One entry of the name index; several entries may carry the same name.
struct TREHashItem {
    std::unique_ptr<TREHashItem> Next;  // next entry of the same bucket
    std::u16string Key;                 // the group name
    int Value = 0;                      // the group number

    // Blocks from the engine's per-thread pool, as the groups'.
    static void* operator new(std::size_t ASize);
    static void operator delete(void* P, std::size_t ASize) noexcept;
};
using TREHashArray = std::array<std::unique_ptr<TREHashItem>, 17>;

class TGroupCollectionEnumerator;

// The groups of one pattern, item n being group n (group 0 the whole match),
// and the name index.
class TGroupCollection {
public:
    explicit TGroupCollection(TVelRegExp* ARegExp);
    ~TGroupCollection();
    TGroupCollection(const TGroupCollection&) = delete;
    TGroupCollection& operator=(const TGroupCollection&) = delete;

    // Blocks from the engine's per-thread pool: every engine object makes
    // one collection.
    static void* operator new(std::size_t ASize);
    static void operator delete(void* P, std::size_t ASize) noexcept;

    // Back to a fresh group 0 and an empty name index; called at the start of
    // every compilation.
    void Clear();
    // Appends a group and answers its number; a non-empty name is indexed.
    int Add(const std::u16string& AGroupName, TRENFAState* AGroupBegin, TRENFAState* AGroupEnd);
    // Enters AGroupName -> AIndex at the head of its bucket.
    void AddGroupName(const std::u16string& AGroupName, int AIndex);
    // The bucket of a name: 0..16.
    static int HashOf(const std::u16string& AGroupName);

    // The smallest number among the groups of that name; -1 for none.
    int IndexOfName(const std::u16string& AGroupName) const;
    // The most recently indexed group of that name whose current capture
    // matched; -1 for none.
    int IndexOfMatchedName(const std::u16string& AGroupName) const;
    // Every group number of that name, most recently indexed first.
    std::vector<int> EnumIndexOfName(const std::u16string& AGroupName) const;
    // Two or more groups carry the name.
    bool IsDuplicateGroupName(const std::u16string& AGroupName) const;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Group Index; raises EVelRegExpRuntime "グループ番号<%d>は範囲を越えています"
    // outside 0..Count-1.
    TGroup& GetItems(int Index) const;
    TGroup& Items(int Index) const { return GetItems(Index); }
    // The group IndexOfMatchedName answers; raises EVelRegExpRuntime
    // "グループ名<%s>は存在しません" when it answers -1.
    TGroup& GetNames(const std::u16string& AName) const;
    TGroup& Names(const std::u16string& AName) const { return GetNames(AName); }
    // A new enumerator over the groups; the caller owns it.
    std::unique_ptr<TGroupCollectionEnumerator> GetEnumerator() const;

    // Becomes a copy of Source: its engine object, groups, current captures
    // and name index.
    void Assign(const TGroupCollection& Source);
    // Sets FSameGroup of every group from the opening transitions; the NFA
    // builder's last step.
    void LinkSameGroups();

    // Every group back to one empty capture; the start of every attempt.
    void ClearCaptures();
    // A capture level more, or less, in every group: entering and leaving a
    // subroutine call.
    void PushCaptures();
    void PopCaptures();
    // Makes capture level AIndex + 1 current in every group, AIndex being a
    // subroutine-stack index (-1 outside all calls).
    void SetCaptureIndex(int AIndex);

    TVelRegExp* FRegExp;                          // not owned
    std::vector<std::unique_ptr<TGroup>> FItems;  // owned; never empty
    // Owned chains; made with the first name, so that a pattern without
    // named groups neither builds nor clears the index (null until then).
    std::unique_ptr<TREHashArray> FBuckets;

private:
    void ClearBuckets();
    const TREHashItem* FirstEntry(const std::u16string& AGroupName) const;
};

// Walks a group list from the first group. Usage: while (e->MoveNext())
// use e->Current().
class TGroupCollectionEnumerator {
public:
    explicit TGroupCollectionEnumerator(const std::vector<std::unique_ptr<TGroup>>* AList)
        : FList(AList) {}
    bool MoveNext();
    TGroup& Current() const { return *(*FList)[FIndex]; }

    int FIndex = -1;
    const std::vector<std::unique_ptr<TGroup>>* FList;  // not owned
};

}  // namespace matchwright::engine
