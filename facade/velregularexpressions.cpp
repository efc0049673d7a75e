// The facade's value types over the engine object: TRegEx and its class
// functions, the lifetime token, the snapshots TMatch, TGroup,
// TGroupCollection and TMatchCollection, and the result templates of
// TMatch::Result. Declared in velregularexpressions.h.
#include "velregularexpressions.h"

#include <algorithm>
#include <string_view>

#include "groups.h"
#include "patternpool.h"
#include "utf16.h"
#include "velregexpconst.h"

namespace matchwright::facade {

using engine::TVelRegExp;

namespace {

// Makes the one heap copy of a subject that a search's results share. The string is const and
// stays at one address for as long as a result holds it, so the views that groups keep into it
// stay good when matches are copied or moved.
TSharedText ShareText(const std::u16string& AText) {
    return std::make_shared<const std::u16string>(AText);
}

// Index and length of group 0 of the engine object's last run.
// APool under a reference count of its own, for the matches of one search
// (one Match, Matches or Replace): every NextMatch copies its match's
// handle, and a count shared by every thread's walks would be a cache line
// their increments fight over at each match.
std::shared_ptr<const TPatternPool> WalkHandle(const std::shared_ptr<const TPatternPool>& APool) {
    // The owner object holds a single count on the pool. The pointer returned is an aliasing one:
    // it points at the pool but counts on the owner's block, so copying a match's handle leaves
    // the pool's own count alone. When the last handle goes, the owner goes too and drops its one
    // count.
    auto owner = std::make_shared<const std::shared_ptr<const TPatternPool>>(APool);
    return std::shared_ptr<const TPatternPool>(owner, owner->get());
}

// The position is 1-based, and 0 stands for no match. Both this and MatchLength read the engine
// object's live captures, so they must be called before its next run overwrites them.
int MatchIndex(const TVelRegExp& ARegExp) {
    return ARegExp.Groups()->Items(0).Index();
}
int MatchLength(const TVelRegExp& ARegExp) {
    return ARegExp.Groups()->Items(0).Length();
}

// Every occurrence of AFrom in AText, scanned left to right without overlap,
// replaced by ATo; case-sensitive.
void ReplaceAll(std::u16string& AText, std::u16string_view AFrom, std::u16string_view ATo) {
    // AFrom must hold at least one character, since the scan moves on by its length and would
    // otherwise stay at one place. The result is built apart from AText, so text put in by ATo is
    // not scanned again.
    std::u16string out;
    std::size_t from = 0;
    std::size_t at = AText.find(AFrom);
    // With nothing to replace, AText is left as it is and no buffer is allocated.
    if (at == std::u16string::npos) return;
    out.reserve(AText.size());
    while (at != std::u16string::npos) {
        out.append(AText, from, at - from);
        out.append(ATo);
        from = at + AFrom.size();
        at = AText.find(AFrom, from);
    }
    out.append(AText, from, std::u16string::npos);
    AText = std::move(out);
}

// Errors in the \x form raise Exception itself, while a malformed \c form raises
// engine::EVelRegExp.
[[noreturn]] void RaiseHexExpected() {
    throw Exception(engine::sResultHexExpected);
}
[[noreturn]] void RaiseBraceExpected() {
    throw Exception(engine::sResultBraceExpected);
}
[[noreturn]] void RaiseMalformedControl() {
    throw engine::EVelRegExp(u"");
}

// The backslash form of a Result template whose letter is at AIndex (the
// backslash is before it); appends what it stands for and leaves AIndex on
// the first character after the form.
void AppendBackslashForm(std::u16string& AOut, std::u16string_view T, std::size_t& AIndex) {
    // AIndex must be inside the template on entry, because the letter is read unchecked; Result
    // sees to that. Reads further on test against n first.
    const std::size_t n = T.size();
    const char16_t c = T[AIndex++];
    // Control letters are tried before the switch, so a letter that ControlEscapeChar knows does
    // not reach the cases below. An answer of 0 means it is not such a letter.
    if (const char16_t control = ControlEscapeChar(c); control != 0) {
        AOut += control;
        return;
    }
    switch (c) {
        case u'0': {
            // The 0 is the first of at most three octal digits.
            unsigned value = 0;
            // At most two digits follow the 0, so the value stays within 63. \012 gives 1 * 8 + 2
            // = 10, a line feed; a bare \0 gives the character 0; in \0123 the 3 is left over as
            // plain text.
            for (int k = 0; k < 2 && AIndex < n && T[AIndex] >= u'0' && T[AIndex] <= u'7'; ++k)
                value = value * 8 + (T[AIndex++] - u'0');
            AOut += static_cast<char16_t>(value);
            return;
        }
        case u'c': {
            if (AIndex >= n) RaiseMalformedControl();
            char16_t x = T[AIndex];
            // The backslash needs its own branch ahead of the range test: its code 0x5C lies
            // within 0x40 to 0x5F and would otherwise pass as a single character.
            if (x == u'\\') {
                // A backslash as X is written twice.
                if (AIndex + 1 >= n || T[AIndex + 1] != u'\\') RaiseMalformedControl();
                AIndex += 2;
            } else if ((x >= 0x40 && x <= 0x5F) || (x >= u'a' && x <= u'z')) {
                // Lower case is folded to upper first, so \ca and \cA give the same character.
                if (x >= u'a') x = static_cast<char16_t>(x - u'a' + u'A');
                AIndex += 1;
            } else {
                RaiseMalformedControl();
            }
            // Flipping bit 0x40 maps the range 0x40 to 0x5F onto the control characters 0 to 0x1F:
            // A is 0x41 and gives 1, and [ is 0x5B and gives 0x1B.
            AOut += static_cast<char16_t>(x ^ 0x40);
            return;
        }
        case u'x': {
            unsigned value = 0;
            if (AIndex < n && T[AIndex] == u'{') {
                ++AIndex;
                // Reads up to six digits and stops early at a closing brace, so \x{} is accepted
                // and gives the character 0. After six digits only the brace may follow, and
                // anything else raises the brace error; a bad character or the template's end
                // before that raises the hex error.
                for (int digits = 0;; ++digits) {
                    if (digits == 6) {
                        if (AIndex >= n || T[AIndex] != u'}') RaiseBraceExpected();
                        break;
                    }
                    if (AIndex >= n) RaiseHexExpected();
                    if (T[AIndex] == u'}') break;
                    const int d = HexDigitValue(T[AIndex]);
                    if (d < 0) RaiseHexExpected();
                    value = value * 16 + d;
                    ++AIndex;
                }
                ++AIndex;  // the closing brace
            } else {
                // Without braces exactly two digits are needed. The end of the template counts as
                // a bad digit, so \x4 at the end raises rather than reading past it.
                for (int k = 0; k < 2; ++k) {
                    const int d = AIndex < n ? HexDigitValue(T[AIndex]) : -1;
                    if (d < 0) RaiseHexExpected();
                    value = value * 16 + d;
                    ++AIndex;
                }
            }
            // Six digits can hold 24 bits, but one UTF-16 unit is appended: \x{10041} gives
            // 0x0041, and no surrogate pair is made.
            AOut += static_cast<char16_t>(value & 0xFFFF);
            return;
        }
        // Any other character stands for itself without its backslash, which is how a template
        // writes a literal $ or backslash.
        default: AOut += c; return;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Lifetime token and options

TScopeExitNotifier::TScopeExitNotifier(std::unique_ptr<TVelRegExp> ARegExp)
    : FRegExp(std::move(ARegExp)) {}

// reset() clears the field before the engine object's destructor runs, so
// nothing reached from there sees a half-destroyed owner.
TScopeExitNotifier::~TScopeExitNotifier() {
    FRegExp.reset();
}

// Turns sole ownership of the engine object into shared ownership. The matches and collections
// that hold the token keep the raw engine pointers in them valid, and the object is freed with the
// last holder.
IScopeExitNotifier MakeScopeExitNotifier(std::unique_ptr<TVelRegExp> ARegExp) {
    return std::make_shared<TScopeExitNotifier>(std::move(ARegExp));
}

// Options are only switched on here: one that is absent from AOptions leaves the engine object's
// present setting as it was. Options without a line below, such as roCompiled, have no effect
// here.
void ApplyRegExOptions(TVelRegExp& ARegExp, TRegExOptions AOptions) {
    if (AOptions.Contains(roIgnoreCase)) ARegExp.SetIgnoreCase(true);
    if (AOptions.Contains(roMultiLine)) ARegExp.SetMultiLine(true);
    if (AOptions.Contains(roSingleLine)) ARegExp.SetSingleLine(true);
    if (AOptions.Contains(roExplicitCapture)) ARegExp.SetNamedGroupOnly(true);
    if (AOptions.Contains(roIgnorePatternSpace)) ARegExp.SetExtended(true);
}

// ---------------------------------------------------------------------------
// TGroup and TGroupCollection

TGroup::TGroup(TSharedText AValue, int AIndex, int ALength, std::u16string AGroupName)
    : FIndex(AIndex), FLength(ALength), FSuccess(AIndex != 0), FGroupName(std::move(AGroupName)) {
    // The view must be taken before AValue is moved away, since the moved-from pointer is null.
    // The move hands over the pointer and not the string, so the view stays good. A null AValue
    // leaves the text empty.
    if (AValue) FText = *AValue;
    FValue = std::move(AValue);
}

// AText is kept as a view and not copied, so its characters must outlive the group; AOwner is the
// share that keeps them alive when it owns them. An index of 0 marks a group that took no part, so
// an empty capture at position 1 or later still counts as a success.
TGroup::TGroup(TSharedText AOwner, std::u16string_view AText, int AIndex, int ALength,
               std::u16string AGroupName)
    : FIndex(AIndex),
      FLength(ALength),
      FSuccess(AIndex != 0),
      FValue(std::move(AOwner)),
      FText(AText),
      FGroupName(std::move(AGroupName)) {}

std::u16string TGroup::Value() const {
    // Clipped to the subject, so a group made by hand with positions beyond
    // its text reads nothing outside it.
    if (FIndex < 1 || FLength <= 0 || static_cast<std::size_t>(FIndex - 1) >= FText.size())
        return {};
    // The 1-based index becomes an offset, and substr cuts a length that runs past the end: in
    // abc, index 2 with length 10 gives bc.
    return std::u16string(FText.substr(FIndex - 1, FLength));
}

bool TGroupCollectionEnumerator::MoveNext() {
    // The size is made signed before 1 is taken off, so an empty list gives -1 and not a huge
    // unsigned number. At the end FIndex stays on the last item, and further calls keep answering
    // false.
    if (FIndex >= static_cast<int>(FList->size()) - 1) return false;
    ++FIndex;
    return true;
}

TGroupCollection::TGroupCollection(const TVelRegExp& ARegEx, TSharedText AValue,
                                   IScopeExitNotifier ANotifier)
    : FNotifier(std::move(ANotifier)) {
    const engine::TGroupCollection& groups = *ARegEx.Groups();
    // A failed run leaves FList null, which List reads as an empty collection.
    if (!groups.Items(0).Success()) return;
    auto list = std::make_shared<TGroupArray>();
    // The extra one is group 0, the whole match. Groups that took no part are stored as well, so
    // that a place in the list equals the group's number.
    const int count = ARegEx.GroupCount() + 1;
    list->reserve(count);
    for (int i = 0; i < count; ++i) {
        const engine::TGroup& g = groups.Items(i);
        // Positions and names are copied out of the engine object, because its next run overwrites
        // them. AValue is copied and not moved, since each group needs its own share of the text.
        list->emplace_back(AValue, g.Index(), g.Length(), ARegEx.GetGroupNameFromIndex(i));
    }
    FList = std::move(list);
}

// Takes the same snapshot as the constructor above, but over a view of the text and without a
// lifetime token: nothing in the result points back at the engine object, which may go to another
// search afterwards.
TGroupCollection::TGroupCollection(std::u16string_view AText, const TVelRegExp& ARegEx,
                                   const TSharedText& AOwner) {
    const engine::TGroupCollection& groups = *ARegEx.Groups();
    if (!groups.Items(0).Success()) return;
    auto list = std::make_shared<TGroupArray>();
    const int count = ARegEx.GroupCount() + 1;
    list->reserve(count);
    for (int i = 0; i < count; ++i) {
        const engine::TGroup& g = groups.Items(i);
        list->push_back(
            TGroup(AOwner, AText, g.Index(), g.Length(), ARegEx.GetGroupNameFromIndex(i)));
    }
    FList = std::move(list);
}

const TGroupArray& TGroupCollection::List() const {
    static const TGroupArray kEmpty;
    return FList ? *FList : kEmpty;
}

// An index out of range gives an empty, unsuccessful group instead of an error. Template forms
// such as $7 rely on this when the pattern has fewer groups.
TGroup TGroupCollection::Item(int Index) const {
    if (Index < 0 || Index >= Count()) return TGroup();
    return List()[Index];
}

TGroup TGroupCollection::Item(const std::u16string& Name) const {
    const int index = FindMatchedName(Name);
    return index < 0 ? TGroup() : List()[index];
}

int TGroupCollection::FindMatchedName(const std::u16string& AName) const {
    // Unnamed groups carry the empty name, but it is not a name: searching
    // for it would find the highest unnamed group.
    if (AName.empty()) return -1;
    // Walks from the highest number down and skips groups that took no part, so when several
    // groups share a name the last successful one wins. If groups 1 and 3 have the same name and 3
    // failed, the answer is 1. Group 0 is left out.
    const TGroupArray& list = List();
    for (int i = Count() - 1; i >= 1; --i) {
        if (list[i].Success() && list[i].GroupName() == AName) return i;
    }
    return -1;
}

std::unique_ptr<TGroupCollectionEnumerator> TGroupCollection::GetEnumerator() const {
    // The enumerator reads its list unchecked, so a null FList is replaced by a shared empty one.
    // It holds a share of the list and so stays usable after the collection is gone.
    static const auto kEmpty = std::make_shared<const TGroupArray>();
    return std::make_unique<TGroupCollectionEnumerator>(FList ? FList : kEmpty);
}

// ---------------------------------------------------------------------------
// TMatch

TMatch::TMatch(TVelRegExp* ARegEx, TSharedText AValue, int AIndex, int ALength,
               IScopeExitNotifier ANotifier)
    : FNotifier(ANotifier), FGroup(AValue, AIndex, ALength, {}), FRegExp(ARegEx) {
    // An unsuccessful match has no groups, even when the engine object still
    // shows an earlier run's captures.
    if (AIndex != 0 && ARegEx != nullptr)
        FGroups = TGroupCollection(*ARegEx, std::move(AValue), std::move(ANotifier));
}

// Builds a match of a pooled search. ARegEx is read only during construction and is not kept, so
// the caller must hold its lease until this returns.
TMatch::TMatch(std::shared_ptr<const TPatternPool> APool, const TVelRegExp& ARegEx,
               const TSharedText& AOwner, std::u16string_view AText, bool AFound)
    : FPool(std::move(APool)) {
    // A failed search keeps the pool handle but no groups and no resume point; NextMatch then
    // answers an empty match without taking an engine object.
    if (!AFound) return;
    FGroup = TGroup(AOwner, AText, MatchIndex(ARegEx), MatchLength(ARegEx), {});
    FGroups = TGroupCollection(AText, ARegEx, AOwner);
    // The resume point is saved in the match, so NextMatch can carry on with whichever engine
    // object it happens to lease.
    FWalk = ARegEx.WalkPoint();
}

// There are two roads. A match from a pool resumes from its own saved point, so asking the same
// match again repeats the same step. A match tied to one engine object moves that object on, so
// its answer depends on where the object's last run ended.
TMatch TMatch::NextMatch() const {
    if (FPool) {
        if (!Success()) return TMatch();
        // The lease lasts until the returned match has been built from the engine object's
        // captures. Giving it back earlier would let another search overwrite them.
        const TPatternPool::TLease lease = FPool->Acquire();
        const bool found = lease->ExecResume(FGroup.FText, FWalk);
        return TMatch(FPool, *lease, FGroup.FValue, FGroup.FText, found);
    }
    if (FRegExp == nullptr) return TMatch();
    const bool found = FRegExp->ExecNext();
    // The subject is shared with this match when the engine object still
    // searches the same text, which is the usual case: the very same buffer
    // when it searches this match's text where it lies, else an equal copy.
    const std::u16string_view input = FRegExp->InputText();
    // Comparing addresses first spares comparing a long text character by character at each step.
    // Views that start at one address are the same text only if their lengths agree too.
    const bool same =
        FGroup.FValue && (FGroup.FText.data() == input.data() ? FGroup.FText.size() == input.size()
                                                              : FGroup.FText == input);
    TSharedText subject = same ? FGroup.FValue : std::make_shared<const std::u16string>(input);
    if (found)
        return TMatch(FRegExp, std::move(subject), MatchIndex(*FRegExp), MatchLength(*FRegExp),
                      FNotifier);
    // Index 0 marks the failure, while the engine pointer and token are passed on, so a later
    // NextMatch on this result still runs the engine object.
    return TMatch(FRegExp, std::move(subject), 0, 0, FNotifier);
}

// AIndex is on the character after the $, inside the template.
void TMatch::AppendDollarForm(std::u16string& AOut, std::u16string_view ATemplate,
                              std::size_t& AIndex) const {
    const std::u16string_view subject = FGroup.FText;
    const int size = static_cast<int>(subject.size());
    const char16_t c = ATemplate[AIndex++];
    // Just one digit is read: $12 is group 1 followed by a literal 2. A group that is missing or
    // took no part adds nothing.
    if (c >= u'0' && c <= u'9') {
        AOut += FGroups.Item(c - u'0').Value();
    } else if (c == u'{') {
        // Without a closing brace the rest of the template is taken as the name. The lookup goes
        // by name alone, so ${1} does not mean group 1 unless a group bears that name; an unknown
        // name adds nothing.
        std::size_t close = ATemplate.find(u'}', AIndex);
        if (close == std::u16string_view::npos) close = ATemplate.size();
        const int index =
            FGroups.FindMatchedName(std::u16string(ATemplate.substr(AIndex, close - AIndex)));
        if (index >= 0) AOut += FGroups.Item(index).Value();
        AIndex = close < ATemplate.size() ? close + 1 : close;
    } else if (c == u'&') {
        AOut += FGroup.Value();
    } else if (c == u'$') {
        AOut += u'$';
    } else if (c == u'`') {
        // Clipped to the subject: an unsuccessful match (index 0) has nothing
        // before it.
        const int before = std::clamp(FGroup.Index() - 1, 0, size);
        AOut.append(subject.substr(0, before));
    } else if (c == u'\'') {
        // Index plus length less one is the number of characters up to the match's end. In abcdef,
        // a match at 3 of length 2 gives 4, leaving ef. A failed match gives -1, clamped to 0, so
        // the whole subject is appended.
        const int after = std::clamp(FGroup.Index() + FGroup.Length() - 1, 0, size);
        AOut.append(subject.substr(after));
    } else if (c == u'_') {
        AOut += subject;
    } else if (c == u'+') {
        // Finds the highest-numbered group that took part. An empty capture counts, so it ends the
        // search and adds nothing.
        for (int i = FGroups.Count() - 1; i >= 1; --i) {
            const TGroup g = FGroups.Item(i);
            if (g.Index() > 0) {
                AOut += g.Value();
                break;
            }
        }
    } else {
        // An unknown form loses its $ and keeps its character: $x gives x.
        AOut += c;
    }
}

std::u16string TMatch::Result(const std::u16string& Pattern) const {
    const std::u16string_view t(Pattern);
    std::u16string out;
    out.reserve(t.size());
    std::size_t i = 0;
    while (i < t.size()) {
        const char16_t c = t[i++];
        // Since i has already moved past c, this test also ensures that both helpers below find at
        // least one character to read. They move i past whatever they use up.
        if ((c != u'$' && c != u'\\') || i == t.size()) {
            // A sign that ends the template introduces nothing: it is copied.
            out += c;
        } else if (c == u'$') {
            AppendDollarForm(out, t, i);
        } else {
            AppendBackslashForm(out, t, i);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// TMatchCollection

bool TMatchCollectionEnumerator::MoveNext() {
    if (FIndex >= static_cast<int>(FList->size()) - 1) return false;
    ++FIndex;
    return true;
}

TMatchCollection::TMatchCollection(TVelRegExp* ARegEx, const std::u16string& AInput,
                                   TRegExOptions AOptions, int AStartPos,
                                   IScopeExitNotifier ANotifier) {
    // The text and options must be in place before the first run. The caller's engine object is
    // used directly and keeps both afterwards.
    ARegEx->SetInputString(AInput);
    ApplyRegExOptions(*ARegEx, AOptions);
    if (!ARegEx->ExecPos(AStartPos, 0)) return;
    // ExecNext never changes the text, so every match shares one copy.
    const TSharedText subject = ShareText(ARegEx->InputString());
    auto list = std::make_shared<TMatchArray>();
    // ExecPos has already found the first match, so the loop records before it moves on. Each
    // match must be built before ExecNext replaces the captures it copies.
    do {
        list->emplace_back(ARegEx, subject, MatchIndex(*ARegEx), MatchLength(*ARegEx), ANotifier);
    } while (ARegEx->ExecNext());
    FList = std::move(list);
}

const TMatchArray& TMatchCollection::List() const {
    static const TMatchArray kEmpty;
    return FList ? *FList : kEmpty;
}

TMatch TMatchCollection::Item(int Index) const {
    if (Index < 0 || Index >= Count()) return TMatch();
    return List()[Index];
}

std::unique_ptr<TMatchCollectionEnumerator> TMatchCollection::GetEnumerator() const {
    static const auto kEmpty = std::make_shared<const TMatchArray>();
    return std::make_unique<TMatchCollectionEnumerator>(FList ? FList : kEmpty);
}

// ---------------------------------------------------------------------------
// TRegEx

TRegEx::TRegEx(const std::u16string& Pattern) : TRegEx(Pattern, TRegExOptions{}) {}

TRegEx::TRegEx(const std::u16string& Pattern, TRegExOptions Options)
    : FPool(std::make_shared<const TPatternPool>(Pattern, Options)) {}

std::u16string TRegEx::Escape(const std::u16string& Str, bool UseWildCards) {
    std::u16string result = Str;
    // The backslash goes first, so the backslashes added for the others are
    // not doubled.
    for (char16_t meta : std::u16string_view(u"\\[]^$.|?*+(){}")) {
        // Both arrays end in a zero because they become views by their terminator, giving one and
        // two characters.
        const char16_t from[] = {meta, 0};
        const char16_t to[] = {u'\\', meta, 0};
        ReplaceAll(result, from, to);
    }
    // Only the pair is rewritten; a lone carriage return or line feed stays as it is. This comes
    // after the loop, which would double the backslashes added here.
    ReplaceAll(result, u"\r\n", u"\\r\\n");
    if (UseWildCards) {
        // Wildcards are found in their escaped form, so this must follow the loop. A doubled
        // wildcard means the literal sign: ** is first escaped to \*\*, then becomes (.*)(.*), and
        // the pair is folded back to \*. Pairs are taken from the left, so *** ends as \*(.*).
        ReplaceAll(result, u"\\*", u"(.*)");
        ReplaceAll(result, u"\\?", u"(.)");
        ReplaceAll(result, u"(.*)(.*)", u"\\*");
        ReplaceAll(result, u"(.)(.)", u"\\?");
    }
    return result;
}

bool TRegEx::IsMatchIn(std::u16string_view AText, int StartPos) const {
    const TPatternPool::TLease lease = FPool->Acquire();
    return lease->ExecPos(AText, StartPos, 0);
}

TMatch TRegEx::MatchIn(const TSharedText& AOwner, std::u16string_view AText, int StartPos,
                       int Length) const {
    const TPatternPool::TLease lease = FPool->Acquire();
    const bool found = lease->ExecPos(AText, StartPos, Length);
    // The match is built before the lease ends and holds a handle on the pool, so NextMatch still
    // works after this TRegEx is gone.
    return TMatch(WalkHandle(FPool), *lease, AOwner, AText, found);
}

TMatchCollection TRegEx::MatchesIn(const TSharedText& AOwner, std::u16string_view AText,
                                   int StartPos) const {
    TMatchCollection result;
    // One lease covers the whole walk, because ExecNext continues from the state its own engine
    // object was left in.
    const TPatternPool::TLease lease = FPool->Acquire();
    if (!lease->ExecPos(AText, StartPos, 0)) return result;
    auto list = std::make_shared<TMatchArray>();
    const auto pool = WalkHandle(FPool);
    do {
        list->push_back(TMatch(pool, *lease, AOwner, AText, true));
    } while (lease->ExecNext());
    result.FList = std::move(list);
    return result;
}

std::u16string TRegEx::ReplaceIn(std::u16string_view AText, const std::u16string& Replacement,
                                 int Count, int StartAt) const {
    const TPatternPool::TLease lease = FPool->Acquire();
    return lease->Replace(AText, Replacement, Count, StartAt);
}

std::u16string TRegEx::ReplaceIn(const TSharedText& AOwner, std::u16string_view AText,
                                 TMatchEvaluator Evaluator, int Count, int StartAt) const {
    // An unset evaluator cannot be called, so the matches are replaced by an empty text through
    // the other overload, which takes its own lease.
    if (!Evaluator) return ReplaceIn(AText, std::u16string(), Count, StartAt);
    const TPatternPool::TLease lease = FPool->Acquire();
    const auto pool = WalkHandle(FPool);
    // The engine object calls the lambda at a match, so found is passed as true. If the evaluator
    // itself searches with this TRegEx or calls NextMatch, it leases a different engine object,
    // and the replacement under way is not disturbed. The captures are references and hold only
    // during this call.
    return lease->Replace(
        AText,
        [&](TVelRegExp* ARegExp) { return Evaluator(TMatch(pool, *ARegExp, AOwner, AText, true)); },
        Count, StartAt);
}

TStringDynArray TRegEx::SplitIn(std::u16string_view AText, int Count, int StartPos) const {
    TStringDynArray pieces;
    const TPatternPool::TLease lease = FPool->Acquire();
    lease->Split(AText, pieces, Count, StartPos);
    return pieces;
}

bool TRegEx::IsMatch(const std::u16string& Input) const {
    // Positions are 1-based, so 1 starts the search at the first character.
    return IsMatchIn(Input, 1);
}

bool TRegEx::IsMatch(const std::u16string& Input, int StartPos) const {
    return IsMatchIn(Input, StartPos);
}

// The static forms build a TRegEx for the one call, so the pattern is compiled anew each time.
// Callers that repeat a pattern save that work by keeping a TRegEx.
bool TRegEx::IsMatch(const std::u16string& Input, const std::u16string& Pattern) {
    return TRegEx(Pattern).IsMatch(Input);
}

bool TRegEx::IsMatch(const std::u16string& Input, const std::u16string& Pattern,
                     TRegExOptions Options) {
    return TRegEx(Pattern, Options).IsMatch(Input);
}

TMatch TRegEx::Match(const std::u16string& Input) const {
    return Match(Input, 1, 0);
}

TMatch TRegEx::Match(const std::u16string& Input, int StartPos) const {
    return Match(Input, StartPos, 0);
}

// The results keep the subject: one copy, shared by the match and its groups.
TMatch TRegEx::Match(const std::u16string& Input, int StartPos, int Length) const {
    const TSharedText subject = ShareText(Input);
    return MatchIn(subject, *subject, StartPos, Length);
}

TMatch TRegEx::Match(const std::u16string& Input, const std::u16string& Pattern) {
    // The temporary TRegEx ends with this statement, but the match shares its pool and subject
    // copy, so it can still be walked.
    return TRegEx(Pattern).Match(Input);
}

TMatch TRegEx::Match(const std::u16string& Input, const std::u16string& Pattern,
                     TRegExOptions Options) {
    return TRegEx(Pattern, Options).Match(Input);
}

TMatchCollection TRegEx::Matches(const std::u16string& Input) const {
    return Matches(Input, 1);
}

TMatchCollection TRegEx::Matches(const std::u16string& Input, int StartPos) const {
    const TSharedText subject = ShareText(Input);
    return MatchesIn(subject, *subject, StartPos);
}

TMatchCollection TRegEx::Matches(const std::u16string& Input, const std::u16string& Pattern) {
    return TRegEx(Pattern).Matches(Input);
}

TMatchCollection TRegEx::Matches(const std::u16string& Input, const std::u16string& Pattern,
                                 TRegExOptions Options) {
    return TRegEx(Pattern, Options).Matches(Input);
}

std::u16string TRegEx::Replace(const std::u16string& Input,
                               const std::u16string& Replacement) const {
    // Here the count comes before the start position, whereas Match takes the start position first
    // and then a length. All are plain ints, so a swap would compile.
    return Replace(Input, Replacement, 0, 1);
}

std::u16string TRegEx::Replace(const std::u16string& Input, const std::u16string& Replacement,
                               int Count) const {
    return Replace(Input, Replacement, Count, 1);
}

// The result is a new text: the input is searched where it lies.
std::u16string TRegEx::Replace(const std::u16string& Input, const std::u16string& Replacement,
                               int Count, int StartAt) const {
    return ReplaceIn(Input, Replacement, Count, StartAt);
}

std::u16string TRegEx::Replace(const std::u16string& Input, TMatchEvaluator Evaluator) const {
    return Replace(Input, std::move(Evaluator), 0, 1);
}

std::u16string TRegEx::Replace(const std::u16string& Input, TMatchEvaluator Evaluator,
                               int Count) const {
    return Replace(Input, std::move(Evaluator), Count, 1);
}

// The evaluator may keep the matches it is given, so they hold a copy.
std::u16string TRegEx::Replace(const std::u16string& Input, TMatchEvaluator Evaluator, int Count,
                               int StartAt) const {
    const TSharedText subject = ShareText(Input);
    return ReplaceIn(subject, *subject, std::move(Evaluator), Count, StartAt);
}

std::u16string TRegEx::Replace(const std::u16string& Input, const std::u16string& Pattern,
                               const std::u16string& Replacement) {
    return TRegEx(Pattern).Replace(Input, Replacement);
}

std::u16string TRegEx::Replace(const std::u16string& Input, const std::u16string& Pattern,
                               TMatchEvaluator Evaluator) {
    return TRegEx(Pattern).Replace(Input, std::move(Evaluator));
}

std::u16string TRegEx::Replace(const std::u16string& Input, const std::u16string& Pattern,
                               const std::u16string& Replacement, TRegExOptions Options) {
    return TRegEx(Pattern, Options).Replace(Input, Replacement);
}

std::u16string TRegEx::Replace(const std::u16string& Input, const std::u16string& Pattern,
                               TMatchEvaluator Evaluator, TRegExOptions Options) {
    return TRegEx(Pattern, Options).Replace(Input, std::move(Evaluator));
}

TStringDynArray TRegEx::Split(const std::u16string& Input) const {
    return Split(Input, 0, 1);
}

TStringDynArray TRegEx::Split(const std::u16string& Input, int Count) const {
    return Split(Input, Count, 1);
}

TStringDynArray TRegEx::Split(const std::u16string& Input, int Count, int StartPos) const {
    // Input is searched in place through a view, without the shared copy that Match and Matches
    // make.
    return SplitIn(Input, Count, StartPos);
}

TStringDynArray TRegEx::Split(const std::u16string& Input, const std::u16string& Pattern) {
    return TRegEx(Pattern).Split(Input);
}

TStringDynArray TRegEx::Split(const std::u16string& Input, const std::u16string& Pattern,
                              TRegExOptions Options) {
    return TRegEx(Pattern, Options).Split(Input);
}

}  // namespace matchwright::facade
