// Capture groups: captures, capture levels, the group list and its name
// index. Declarations and the interface are in groups.h.
#include "groups.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

#include "blockpool.h"
#include "nfastate.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

// A capture level or list item that does not exist: only a broken matcher
// invariant leads here.
constexpr const char16_t* kListIndexError = u"List index out of bounds (%d)";

}  // namespace

// ---------------------------------------------------------------------------
// TRECapture

void TRECapture::Assigned(const TRECapture* ASource) {
    if (ASource == nullptr) return;
    FStartP = ASource->FStartP;
    FEndP = ASource->FEndP;
    FMatched = ASource->FMatched;
}

int TRECapture::Index() const {
    if (!FMatched) return 0;
    return static_cast<int>(FStartP - FRegExp->FTextTopP) + 1;
}

// \K inside a look-ahead can commit a start beyond the end of the match; such
// a capture reads as empty rather than as a negative range.
int TRECapture::Length() const {
    if (!FMatched || FEndP < FStartP) return 0;
    return static_cast<int>(FEndP - FStartP);
}

std::u16string TRECapture::Strings() const {
    int len = Length();
    if (len == 0) return {};
    return std::u16string(FStartP, static_cast<std::size_t>(len));
}

// ---------------------------------------------------------------------------
// TRECaptureCollection

void* TRECapture::operator new(std::size_t ASize) {
    return TakeBlock(ASize);
}

void TRECapture::operator delete(void* P, std::size_t ASize) noexcept {
    GiveBlock(P, ASize);
}

void* TRECaptureCollection::operator new(std::size_t ASize) {
    return TakeBlock(ASize);
}

void TRECaptureCollection::operator delete(void* P, std::size_t ASize) noexcept {
    GiveBlock(P, ASize);
}

void* TREHashItem::operator new(std::size_t ASize) {
    return TakeBlock(ASize);
}

void TREHashItem::operator delete(void* P, std::size_t ASize) noexcept {
    GiveBlock(P, ASize);
}

void* TGroup::operator new(std::size_t ASize) {
    return TakeBlock(ASize);
}

void TGroup::operator delete(void* P, std::size_t ASize) noexcept {
    GiveBlock(P, ASize);
}

TRECaptureCollection::TRECaptureCollection(TVelRegExp* ARegExp)
    : FRegExp(ARegExp), FFirst(ARegExp) {}

void TRECaptureCollection::Push() {
    if (FCurIndex >= ItemCount()) FMore.push_back(std::make_unique<TRECapture>(FRegExp));
    TRECapture& next = Item(FCurIndex);
    next.Assigned(FCurrent);
    ++FCurIndex;
    FCurrent = &next;
}

void TRECaptureCollection::Pop() {
    if (FCurIndex <= 1) FRegExp->Error(Format(kListIndexError, {FCurIndex - 2}));
    --FCurIndex;
    FCurrent = &Item(FCurIndex - 1);
}

void TRECaptureCollection::SetCurrentIndex(int Value) {
    if (Value < 0) FRegExp->Error(Format(kListIndexError, {Value}));
    // A level restored by backtracking was pushed before, so it normally
    // exists; growing here only keeps the current item valid whatever the
    // caller does.
    while (ItemCount() <= Value) FMore.push_back(std::make_unique<TRECapture>(FRegExp));
    FCurIndex = Value + 1;
    FCurrent = &Item(Value);
}

TRECapture& TRECaptureCollection::GetItem(int AIndex) const {
    if (AIndex < 0 || AIndex >= ItemCount()) FRegExp->Error(Format(kListIndexError, {AIndex}));
    return Item(AIndex);
}

// ---------------------------------------------------------------------------
// TGroup

TGroup::TGroup(TVelRegExp* ARegExp)
    : FRegExp(ARegExp), FCapture(std::make_unique<TRECaptureCollection>(ARegExp)) {}

void TGroup::Assign(const TGroup& Source) {
    FRegExp = Source.FRegExp;
    FGroupName = Source.FGroupName;
    FGroupBegin = Source.FGroupBegin;
    FGroupEnd = Source.FGroupEnd;
    FSubExp = Source.FSubExp;
    const TRECapture& from = Source.FCapture->Current();
    TRECapture& to = FCapture->Current();
    to.FRegExp = Source.FRegExp;
    to.Open(from.FStartP);
    to.Close(from.FEndP);
    to.FMatched = from.FMatched;
}

std::u16string TGroup::GetSubExpression() const {
    if (FSubExp == nullptr) return {};
    const std::u16string& pattern = FRegExp->FExpression;
    PWideChar top = pattern.data();
    PWideChar end = top + pattern.size();
    // FSubExp was taken from the pattern at compile time; after the pattern
    // is replaced it points into released text, which must not be read.
    std::less<PWideChar> before;
    if (before(FSubExp, top) || before(end, FSubExp)) return {};

    int depth = 1;
    for (PWideChar p = FSubExp; p < end; ++p) {
        if (*p == u'(') {
            ++depth;
        } else if (*p == u')' && --depth == 0) {
            PWideChar last = p;
            while (last > FSubExp && last[-1] <= u' ') --last;
            return std::u16string(FSubExp, last);
        }
    }
    return {};
}

// ---------------------------------------------------------------------------
// TGroupCollection

TGroupCollection::TGroupCollection(TVelRegExp* ARegExp) : FRegExp(ARegExp) {
    // Room for a few groups at once: growing from one slot would take a
    // block per doubling.
    FItems.reserve(8);
    FItems.push_back(std::make_unique<TGroup>(ARegExp));
}

TGroupCollection::~TGroupCollection() {
    ClearBuckets();
}

void* TGroupCollection::operator new(std::size_t ASize) {
    return TakeBlock(ASize);
}

void TGroupCollection::operator delete(void* P, std::size_t ASize) noexcept {
    GiveBlock(P, ASize);
}

// Chains are unlinked one item at a time: letting the unique_ptr chain
// destroy itself would recurse once per entry. The emptied array is kept for
// the next pattern's names.
void TGroupCollection::ClearBuckets() {
    if (FBuckets == nullptr) return;
    for (auto& head : *FBuckets) {
        while (head) head = std::move(head->Next);
    }
}

void TGroupCollection::Clear() {
    ClearBuckets();
    // Group 0 is kept and made new in place: a new one would cost three heap
    // blocks at every compilation.
    FItems.resize(1);
    if (FItems[0] == nullptr) {
        FItems[0] = std::make_unique<TGroup>(FRegExp);
        return;
    }
    TGroup& whole = *FItems[0];
    whole.FRegExp = FRegExp;
    whole.FGroupName.clear();
    whole.FGroupBegin = whole.FGroupEnd = nullptr;
    whole.FSubExp = nullptr;
    whole.FSameGroup = 0;
    whole.FJoinMatch = false;
    TRECaptureCollection& captures = *whole.FCapture;
    captures.FRegExp = FRegExp;
    captures.FMore.clear();
    captures.FFirst.FRegExp = FRegExp;
    captures.Clear();
}

int TGroupCollection::Add(const std::u16string& AGroupName, TRENFAState* AGroupBegin,
                          TRENFAState* AGroupEnd) {
    auto group = std::make_unique<TGroup>(FRegExp);
    group->FGroupName = AGroupName;
    group->FGroupBegin = AGroupBegin;
    group->FGroupEnd = AGroupEnd;
    FItems.push_back(std::move(group));
    int index = Count() - 1;
    if (!AGroupName.empty()) AddGroupName(AGroupName, index);
    return index;
}

void TGroupCollection::AddGroupName(const std::u16string& AGroupName, int AIndex) {
    auto item = std::make_unique<TREHashItem>();
    item->Key = AGroupName;
    item->Value = AIndex;
    if (FBuckets == nullptr) FBuckets = std::make_unique<TREHashArray>();
    auto& head = (*FBuckets)[HashOf(AGroupName)];
    item->Next = std::move(head);
    head = std::move(item);
}

int TGroupCollection::HashOf(const std::u16string& AGroupName) {
    std::uint32_t h = 0;
    for (char16_t c : AGroupName) h = std::rotl(h, 2) ^ c;
    return static_cast<int>(h % 17);
}

const TREHashItem* TGroupCollection::FirstEntry(const std::u16string& AGroupName) const {
    return FBuckets == nullptr ? nullptr : (*FBuckets)[HashOf(AGroupName)].get();
}

int TGroupCollection::IndexOfName(const std::u16string& AGroupName) const {
    int result = -1;
    for (const TREHashItem* p = FirstEntry(AGroupName); p; p = p->Next.get()) {
        if (p->Key == AGroupName && (result == -1 || p->Value < result)) result = p->Value;
    }
    return result;
}

int TGroupCollection::IndexOfMatchedName(const std::u16string& AGroupName) const {
    for (const TREHashItem* p = FirstEntry(AGroupName); p; p = p->Next.get()) {
        if (p->Key == AGroupName && p->Value >= 0 && p->Value < Count() &&
            FItems[p->Value]->Success())
            return p->Value;
    }
    return -1;
}

std::vector<int> TGroupCollection::EnumIndexOfName(const std::u16string& AGroupName) const {
    std::vector<int> result;
    for (const TREHashItem* p = FirstEntry(AGroupName); p; p = p->Next.get()) {
        if (p->Key == AGroupName) result.push_back(p->Value);
    }
    return result;
}

bool TGroupCollection::IsDuplicateGroupName(const std::u16string& AGroupName) const {
    int found = 0;
    for (const TREHashItem* p = FirstEntry(AGroupName); p; p = p->Next.get()) {
        if (p->Key == AGroupName && ++found == 2) return true;
    }
    return false;
}

TGroup& TGroupCollection::GetItems(int Index) const {
    if (Index < 0 || Index >= Count()) throw EVelRegExpRuntime(sGroupNumberOutOfRange, {Index});
    return *FItems[Index];
}

TGroup& TGroupCollection::GetNames(const std::u16string& AName) const {
    int index = IndexOfMatchedName(AName);
    if (index == -1) throw EVelRegExpRuntime(sGroupNameNotFound, {AName});
    return *FItems[index];
}

std::unique_ptr<TGroupCollectionEnumerator> TGroupCollection::GetEnumerator() const {
    return std::make_unique<TGroupCollectionEnumerator>(&FItems);
}

void TGroupCollection::Assign(const TGroupCollection& Source) {
    if (&Source == this) return;  // Clear would destroy the source first
    Clear();
    FRegExp = Source.FRegExp;
    for (int i = 0; i < Source.Count(); ++i) {
        auto group = std::make_unique<TGroup>(FRegExp);
        group->Assign(*Source.FItems[i]);
        if (i == 0) {
            FItems[0] = std::move(group);
        } else {
            FItems.push_back(std::move(group));
            if (!FItems[i]->FGroupName.empty()) AddGroupName(FItems[i]->FGroupName, i);
        }
    }
}

void TGroupCollection::LinkSameGroups() {
    for (int n = 1; n < Count(); ++n) {
        TGroup& group = *FItems[n];
        if (group.FGroupBegin == nullptr) continue;
        const TRENFAState* next = group.FGroupBegin->FNext;
        if (next == nullptr || next->FKind != nkGroupBegin) continue;
        int other = next->FGroupIndex;
        // A branch reset gives both alternatives the same group number; a
        // link to the group itself (or back to a lower number) would make the
        // named back-reference walk the chain for ever, so chains only rise.
        bool same = other > n && other < Count() && !group.FGroupName.empty() &&
                    group.FGroupName == FItems[other]->FGroupName;
        group.FSameGroup = same ? other : 0;
    }
}

void TGroupCollection::ClearCaptures() {
    for (auto& group : FItems) group->Clear();
}

void TGroupCollection::PushCaptures() {
    for (auto& group : FItems) group->FCapture->Push();
}

void TGroupCollection::PopCaptures() {
    for (auto& group : FItems) group->FCapture->Pop();
}

void TGroupCollection::SetCaptureIndex(int AIndex) {
    for (auto& group : FItems) group->FCapture->SetCurrentIndex(AIndex + 1);
}

// ---------------------------------------------------------------------------
// TGroupCollectionEnumerator

bool TGroupCollectionEnumerator::MoveNext() {
    if (FIndex >= static_cast<int>(FList->size()) - 1) return false;
    ++FIndex;
    return true;
}

}  // namespace matchwright::engine
