// TVelRegExp: construction, options and the accessors that need no compiled
// pattern.
#include "codes.h"
#include "gosubstack.h"
#include "groups.h"
#include "matcher.h"
#include "nfa.h"
#include "optimizedata.h"
#include "parser.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

// The option behind each index of the Boolean option properties.
constexpr TREOption kIndexedOptions[] = {
    roIgnoreCase, roMultiLine,   roNamedGroupOnly, roSingleLine,
    roExtended,   roIgnoreWidth, roIgnoreKana,     roAutoCallout,
};

// Position in the table is the public index: 0 to 7 pass, while -1 and 8 throw. Reordering the
// table would silently change which option a caller's index selects.
TREOption IndexedOption(int Index) {
    if (Index < 0 || Index >= static_cast<int>(std::size(kIndexedOptions)))
        throw EVelRegExpRuntime(u"option index out of range");
    return kIndexedOptions[Index];
}

}  // namespace

namespace {

// Numbers the engine objects for the walk points' WalkObject; taken once per
// object, never by a search.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> last{0};
    // fetch_add returns the old value, so the first serial is 1. ExecResume relies on 0 never
    // being issued, since it reads a zero WalkObject as a point without a walk. Relaxed order is
    // enough because only uniqueness matters.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

TVelRegExp::TVelRegExp()
    : FGroups(std::make_unique<TGroupCollection>(this)),
      FSubStack(std::make_unique<TREGoSubStack>(this)),
      FOptimizeData(std::make_unique<TREOptimizeDataCollection>()),
      FLooptList(std::make_unique<TRENFAStateList>()),
      FStateList(std::make_unique<TREStateList>()),
      FMatchEngine(std::make_unique<TREMatchEngine>(this)),
      FMatchExplosionState(std::make_unique<TREMatchExplosionMemo>()),
      FSerial(NextSerial()) {}

TVelRegExp::~TVelRegExp() = default;

void TVelRegExp::SetExpression(const std::u16string& Value) {
    // An equal pattern keeps the compiled automaton, so setting it again costs one comparison.
    if (Value == FExpression) return;
    FExpression = Value;
    // Only marks the automaton stale; the next Exec compiles. Until then ExecNext throws, so a
    // walk cannot continue across a changed pattern.
    FCompiled = false;
}

bool TVelRegExp::GetOptions(int Index) const {
    return FOptions.Contains(IndexedOption(Index));
}

void TVelRegExp::SetOptions(int Index, bool Value) {
    TREOption member = IndexedOption(Index);
    // Setting an option to the value it already has must not force a recompile or break a walk in
    // progress.
    if (FOptions.Contains(member) == Value) return;
    if (Value)
        FOptions.Include(member);
    else
        FOptions.Exclude(member);
    FCompiled = false;
}

void TVelRegExp::SetIgnoreZenHan(bool Value) {
    SetIgnoreWidth(Value);
    SetIgnoreKana(Value);
}

void TVelRegExp::SetDefinedCharClassLegacy(bool Value) {
    if (DefinedCharClassLegacy() == Value) return;
    if (Value)
        FOptions.Include(roDefinedCharClassLegacy);
    else
        FOptions.Exclude(roDefinedCharClassLegacy);
    FCompiled = false;
}

std::u16string TVelRegExp::VerbName(int Index) const {
    // RegMark and RegError pass their stored index unchecked, so an index outside the list has to
    // give an empty string here.
    if (Index < 0 || Index >= static_cast<int>(FVerbNames.size())) return {};
    return FVerbNames[Index];
}

int TVelRegExp::GroupCount() const {
    // Item 0 is the whole match and is not counted, hence loops over all groups run from 0 through
    // GroupCount() inclusive.
    return FGroups->Count() - 1;
}

std::u16string TVelRegExp::GetGroupNameFromIndex(int Index) const {
    return FGroups->Items(Index).GroupName();
}

int TVelRegExp::GetIndexFromGroupName(const std::u16string& Name) const {
    std::vector<int> indexes = FGroups->EnumIndexOfName(Name);
    if (indexes.empty()) return -1;
    // Several groups may share a name: for indexes 2 and 5 with only 5 matched, the answer is 5;
    // with neither matched, it is 2.
    for (int index : indexes) {
        if (FGroups->Items(index).Success()) return index;
    }
    return indexes.front();
}

std::u16string TVelRegExp::RegMark() const {
    return VerbName(FLastRegMarkIndex);
}

std::u16string TVelRegExp::RegError() const {
    return VerbName(FLastRegErrorIndex);
}

void TVelRegExp::Error(const std::u16string& Msg) const {
    throw EVelRegExpRuntime(Msg);
}

TREStepCounts TVelRegExp::StepCounts() const {
    return FMatchEngine->Counts();
}

void TVelRegExp::ResetStepCounts() {
    FMatchEngine->ResetCounts();
}

}  // namespace matchwright::engine
