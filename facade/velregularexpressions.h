// The compatibility facade VelRegularExpressions: the engine offered through
// small value types. TRegEx is a compiled pattern; TMatch, TGroup,
// TGroupCollection and TMatchCollection carry its results.
//
// Threads: a TRegEx and its copies may be used from any number of threads at
// once through every member (all are const), and the values they return are
// independent of each other and of later searches. The copies share one
// compiled pattern (TPatternPool, private to the facade); each search runs on
// an engine object of its own taken from the pattern's small pool and given
// back when the search ends. A TMatch remembers where its search stood, so
// NextMatch goes on from that match whichever thread calls it.
//
// Values are snapshots: a TMatch holds the positions, names and the subject
// text it needs when it is made, and reading it later answers the same
// whatever happens to the pattern since.
//
// The text. The members taking const std::u16string& copy the subject once
// where a result must keep it (Match, Matches, an evaluator's matches) and
// not at all where none does (IsMatch, Replace, Split). The overloads taking
// a std::u16string_view (exactly that type: a literal or a std::u16string
// goes to the copying ones) search the caller's text where it lies, and the
// results refer to it: it must stay alive and unchanged while any TMatch,
// TGroup or TMatchCollection made from that search (or from NextMatch on one
// of them) is read.
//
// The engine-object forms. TMatch, TGroupCollection and TMatchCollection can
// also be made over an engine object the caller owns (the trainer's workers
// do, to set a cancel flag). Such an object is held through a lifetime token
// (IScopeExitNotifier, a shared owning handle) by every value made over it,
// the last holder frees it, and NextMatch on such a match continues from that
// object's last run; those values serve one thread at a time.
//
// Compile and runtime errors of the engine pass through unchanged; the facade
// itself raises only from TMatch::Result for malformed \c and \x forms.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "velregexp.h"

namespace matchwright::facade {

// Options of a TRegEx. The ordinals are the bits of the set (0x01 .. 0x20).
enum class TRegExOption : std::uint8_t {
    roIgnoreCase,          // engine IgnoreCase
    roMultiLine,           // engine MultiLine
    roExplicitCapture,     // engine NamedGroupOnly
    roCompiled,            // the pattern is compiled in the constructor
    roSingleLine,          // engine SingleLine
    roIgnorePatternSpace,  // engine Extended
};
using enum TRegExOption;
using TRegExOptions = TSet<TRegExOption>;

// The result of Split.
using TStringDynArray = std::vector<std::u16string>;

// The whole subject text of a run, shared by the match and all its groups
// instead of being copied into each. Never modified once made.
using TSharedText = std::shared_ptr<const std::u16string>;

class TPatternPool;  // patternpool.h: the compiled pattern shared by threads

// The lifetime token's object: owns one engine object and frees it when the
// last reference to the token goes.
class TScopeExitNotifier {
public:
    explicit TScopeExitNotifier(std::unique_ptr<engine::TVelRegExp> ARegExp);
    ~TScopeExitNotifier();
    TScopeExitNotifier(const TScopeExitNotifier&) = delete;
    TScopeExitNotifier& operator=(const TScopeExitNotifier&) = delete;

private:
    std::unique_ptr<engine::TVelRegExp> FRegExp;  // owned; null only while being freed
};

// The lifetime token as the value types hold it.
using IScopeExitNotifier = std::shared_ptr<TScopeExitNotifier>;

// Hands the engine object to a new token and answers the token.
IScopeExitNotifier MakeScopeExitNotifier(std::unique_ptr<engine::TVelRegExp> ARegExp);

// Sets the engine option of every member of AOptions except roCompiled, in
// the order IgnoreCase, MultiLine, SingleLine, NamedGroupOnly, Extended.
// Absent members set nothing.
void ApplyRegExOptions(engine::TVelRegExp& ARegExp, TRegExOptions AOptions);

class TMatch;

// One group of a match. Holds no lifetime token: only numbers, the name and
// the shared subject text.
class TGroup {
public:
    // The empty group: did not take part, index 0, length 0, no name.
    TGroup() = default;
    // AIndex is 1-based, 0 for a group that did not take part.
    TGroup(TSharedText AValue, int AIndex, int ALength, std::u16string AGroupName);

    // 1-based position of the group's text in the subject; 0 when it did not
    // take part.
    int Index() const { return FIndex; }
    // Length in UTF-16 code units.
    int Length() const { return FLength; }
    bool Success() const { return FSuccess; }
    // Empty for unnamed groups and for the match itself.
    const std::u16string& GroupName() const { return FGroupName; }
    // The group's text, cut from the subject on demand; empty when the group
    // did not take part.
    std::u16string Value() const;

private:
    friend class TMatch;  // Result reads the whole subject text
    friend class TGroupCollection;

    // Over the subject AText, which AOwner holds, or the caller when null.
    TGroup(TSharedText AOwner, std::u16string_view AText, int AIndex, int ALength,
           std::u16string AGroupName);

    int FIndex = 0;
    int FLength = 0;
    bool FSuccess = false;      // FIndex != 0
    TSharedText FValue;         // holds the subject when the facade copied it; else null
    std::u16string_view FText;  // the whole subject; empty for the empty group
    std::u16string FGroupName;
};

using TGroupArray = std::vector<TGroup>;

// Walks a group array: while (e->MoveNext()) use e->Current().
class TGroupCollectionEnumerator {
public:
    explicit TGroupCollectionEnumerator(std::shared_ptr<const TGroupArray> AList)
        : FList(std::move(AList)) {}
    // Steps to the next entry; false at the end, and again on every later call.
    bool MoveNext();
    // A copy of the current entry; only after MoveNext answered true.
    TGroup Current() const { return (*FList)[FIndex]; }

private:
    int FIndex = -1;
    std::shared_ptr<const TGroupArray> FList;  // shared with the collection; never null
};

// The groups of one match, entry n being group n (group 0 the match itself).
// Indexing never raises: a number out of range, or a name that no group that
// took part bears, gives the empty group.
class TGroupCollection {
public:
    // The empty collection (the groups of an unsuccessful match).
    TGroupCollection() = default;
    // Snapshot of the engine object's groups after its last run: empty when
    // that run failed, else GroupCount + 1 entries over the subject AValue.
    TGroupCollection(const engine::TVelRegExp& ARegEx, TSharedText AValue,
                     IScopeExitNotifier ANotifier);

    int Count() const { return static_cast<int>(List().size()); }
    // Group Index, or the empty group outside 0 .. Count - 1.
    TGroup Item(int Index) const;
    // The group that FindMatchedName finds, or the empty group.
    TGroup Item(const std::u16string& Name) const;
    TGroup operator[](int Index) const { return Item(Index); }
    TGroup operator[](const std::u16string& Name) const { return Item(Name); }

    // The highest-numbered group named AName that took part; -1 for none.
    // Group 0 and unnamed groups are never found by name (the empty name
    // finds nothing).
    int FindMatchedName(const std::u16string& AName) const;

    // A new enumerator over the entries; the caller owns it.
    std::unique_ptr<TGroupCollectionEnumerator> GetEnumerator() const;
    // Range-based for over the entries.
    TGroupArray::const_iterator begin() const { return List().begin(); }
    TGroupArray::const_iterator end() const { return List().end(); }

private:
    friend class TMatch;
    // Snapshot of ARegEx's groups over the subject AText, held by AOwner or
    // by the caller; no lifetime token (the names are copied). The text comes
    // first, so that a call of the public form with nullptr for both is not
    // ambiguous.
    TGroupCollection(std::u16string_view AText, const engine::TVelRegExp& ARegEx,
                     const TSharedText& AOwner);

    const TGroupArray& List() const;

    std::shared_ptr<const TGroupArray> FList;  // null for the empty collection
    IScopeExitNotifier FNotifier;              // null unless made over an engine object
};

// One match with its groups. A default TMatch is unsuccessful and refers to
// no pattern; NextMatch on it answers another such match.
class TMatch {
public:
    TMatch() = default;
    // A match of ARegEx at AIndex (1-based, 0 for an unsuccessful match) of
    // ALength units in the subject AValue; the groups are copied from the
    // engine object's last run. ANotifier keeps ARegEx alive.
    TMatch(engine::TVelRegExp* ARegEx, TSharedText AValue, int AIndex, int ALength,
           IScopeExitNotifier ANotifier);

    bool Success() const { return FGroup.Success(); }
    // The groups, group 0 included; empty for an unsuccessful match.
    TGroupCollection Groups() const { return FGroups; }
    // 1-based position, length in code units and text of the match itself.
    int Index() const { return FGroup.Index(); }
    int Length() const { return FGroup.Length(); }
    std::u16string Value() const { return FGroup.Value(); }

    // The next match after this one in its subject and region (one unit
    // further after an empty match), found on an engine object of the
    // pattern's pool; an unsuccessful match when there is none. For a match
    // made over an engine object: the next match of that object's last run.
    // Raises only what the engine's ExecNext raises.
    TMatch NextMatch() const;

    // Pattern expanded against this match: $0..$9, ${name}, $&, $$, $`, $',
    // $_, $+, and the escapes \0oo, \a \e \f \n \r \t, \cX, \xHH, \x{H..H}.
    // A $ or \ that ends the template is copied as it stands. Raises
    // EVelRegExp (empty message) for a malformed \c, and Exception with
    // "16進数が必要" or "} が必要" for a malformed \x.
    std::u16string Result(const std::u16string& Pattern) const;

private:
    friend class TRegEx;
    // The outcome of ARegEx's last run (AFound) over AText, held by AOwner or
    // by the caller, as a match of the pattern APool.
    TMatch(std::shared_ptr<const TPatternPool> APool, const engine::TVelRegExp& ARegEx,
           const TSharedText& AOwner, std::u16string_view AText, bool AFound);

    void AppendDollarForm(std::u16string& AOut, std::u16string_view ATemplate,
                          std::size_t& AIndex) const;

    IScopeExitNotifier FNotifier;
    TGroup FGroup;                          // the match itself; no name
    TGroupCollection FGroups;               // group 0 included
    engine::TVelRegExp* FRegExp = nullptr;  // owned through FNotifier; null for none
    // The pattern of a match a TRegEx made (FRegExp is then null), and where
    // its search stood, for NextMatch; null otherwise.
    std::shared_ptr<const TPatternPool> FPool;
    engine::TREWalkPoint FWalk;
};

using TMatchArray = std::vector<TMatch>;

// Walks a match array: while (e->MoveNext()) use e->Current().
class TMatchCollectionEnumerator {
public:
    explicit TMatchCollectionEnumerator(std::shared_ptr<const TMatchArray> AList)
        : FList(std::move(AList)) {}
    bool MoveNext();
    TMatch Current() const { return (*FList)[FIndex]; }

private:
    int FIndex = -1;
    std::shared_ptr<const TMatchArray> FList;  // never null
};

// Every match of a text, found when the collection is made, in order.
class TMatchCollection {
public:
    TMatchCollection() = default;
    // Sets the engine's text to AInput and options AOptions, then collects
    // the matches from AStartPos on (empty matches included). Each match
    // holds ANotifier.
    TMatchCollection(engine::TVelRegExp* ARegEx, const std::u16string& AInput,
                     TRegExOptions AOptions, int AStartPos, IScopeExitNotifier ANotifier);

    int Count() const { return static_cast<int>(List().size()); }
    // Match Index, or an unsuccessful match outside 0 .. Count - 1.
    TMatch Item(int Index) const;
    TMatch operator[](int Index) const { return Item(Index); }

    std::unique_ptr<TMatchCollectionEnumerator> GetEnumerator() const;
    TMatchArray::const_iterator begin() const { return List().begin(); }
    TMatchArray::const_iterator end() const { return List().end(); }

private:
    friend class TRegEx;

    const TMatchArray& List() const;

    std::shared_ptr<const TMatchArray> FList;  // null for the empty collection
};

// The replacement text for one match of an evaluator-driven Replace.
using TMatchEvaluator = std::function<std::u16string(const TMatch& AMatch)>;

// A compiled pattern. A TRegEx always has its pattern: there is no default
// constructor, and moving copies, so no TRegEx is ever left without one.
// Copies share the compiled pattern and nothing a search changes: any number
// of threads may search through one TRegEx or its copies at once.
class TRegEx {
public:
    explicit TRegEx(const std::u16string& Pattern);
    // With roCompiled the pattern is compiled here and a compile error leaves
    // the constructor; otherwise it is compiled at the first run.
    TRegEx(const std::u16string& Pattern, TRegExOptions Options);
    TRegEx(const TRegEx&) = default;
    TRegEx& operator=(const TRegEx&) = default;
    ~TRegEx() = default;

    // Str as a pattern that matches Str literally: a backslash before each of
    // \ [ ] ^ $ . | ? * + ( ) { }, and CR LF written as \r\n. With
    // UseWildCards, * matches any run and ? any one character, while ** and
    // ?? stand for a literal * and ?.
    static std::u16string Escape(const std::u16string& Str, bool UseWildCards = false);

    bool IsMatch(const std::u16string& Input) const;
    // From the 1-based StartPos; false below 1.
    bool IsMatch(const std::u16string& Input, int StartPos) const;
    static bool IsMatch(const std::u16string& Input, const std::u16string& Pattern);
    static bool IsMatch(const std::u16string& Input, const std::u16string& Pattern,
                        TRegExOptions Options);

    TMatch Match(const std::u16string& Input) const;
    TMatch Match(const std::u16string& Input, int StartPos) const;
    // Within Length units from StartPos (the region starts there for anchors
    // and look-behind).
    TMatch Match(const std::u16string& Input, int StartPos, int Length) const;
    static TMatch Match(const std::u16string& Input, const std::u16string& Pattern);
    static TMatch Match(const std::u16string& Input, const std::u16string& Pattern,
                        TRegExOptions Options);

    TMatchCollection Matches(const std::u16string& Input) const;
    TMatchCollection Matches(const std::u16string& Input, int StartPos) const;
    static TMatchCollection Matches(const std::u16string& Input, const std::u16string& Pattern);
    static TMatchCollection Matches(const std::u16string& Input, const std::u16string& Pattern,
                                    TRegExOptions Options);

    // At most Count replacements (0: all) from StartAt on; Replacement is a
    // template of the engine ($n, ${name}, escapes).
    std::u16string Replace(const std::u16string& Input, const std::u16string& Replacement) const;
    std::u16string Replace(const std::u16string& Input, const std::u16string& Replacement,
                           int Count) const;
    std::u16string Replace(const std::u16string& Input, const std::u16string& Replacement,
                           int Count, int StartAt) const;
    // Each non-empty match replaced by what Evaluator answers for it.
    std::u16string Replace(const std::u16string& Input, TMatchEvaluator Evaluator) const;
    std::u16string Replace(const std::u16string& Input, TMatchEvaluator Evaluator, int Count) const;
    std::u16string Replace(const std::u16string& Input, TMatchEvaluator Evaluator, int Count,
                           int StartAt) const;
    static std::u16string Replace(const std::u16string& Input, const std::u16string& Pattern,
                                  const std::u16string& Replacement);
    static std::u16string Replace(const std::u16string& Input, const std::u16string& Pattern,
                                  TMatchEvaluator Evaluator);
    static std::u16string Replace(const std::u16string& Input, const std::u16string& Pattern,
                                  const std::u16string& Replacement, TRegExOptions Options);
    static std::u16string Replace(const std::u16string& Input, const std::u16string& Pattern,
                                  TMatchEvaluator Evaluator, TRegExOptions Options);

    // Input cut at the matches, at most Count pieces (0: no limit), searching
    // from StartPos.
    TStringDynArray Split(const std::u16string& Input) const;
    TStringDynArray Split(const std::u16string& Input, int Count) const;
    TStringDynArray Split(const std::u16string& Input, int Count, int StartPos) const;
    static TStringDynArray Split(const std::u16string& Input, const std::u16string& Pattern);
    static TStringDynArray Split(const std::u16string& Input, const std::u16string& Pattern,
                                 TRegExOptions Options);

    // The members above over the caller's text, searched where it lies (see
    // the opening comment for how long it must live).
    template <engine::CTextView TView>
    bool IsMatch(TView Input, int StartPos = 1) const {
        return IsMatchIn(Input, StartPos);
    }
    template <engine::CTextView TView>
    TMatch Match(TView Input, int StartPos = 1, int Length = 0) const {
        return MatchIn(nullptr, Input, StartPos, Length);
    }
    template <engine::CTextView TView>
    TMatchCollection Matches(TView Input, int StartPos = 1) const {
        return MatchesIn(nullptr, Input, StartPos);
    }
    template <engine::CTextView TView>
    std::u16string Replace(TView Input, const std::u16string& Replacement, int Count = 0,
                           int StartAt = 1) const {
        return ReplaceIn(Input, Replacement, Count, StartAt);
    }
    template <engine::CTextView TView>
    std::u16string Replace(TView Input, TMatchEvaluator Evaluator, int Count = 0,
                           int StartAt = 1) const {
        return ReplaceIn(nullptr, Input, std::move(Evaluator), Count, StartAt);
    }
    template <engine::CTextView TView>
    TStringDynArray Split(TView Input, int Count = 0, int StartPos = 1) const {
        return SplitIn(Input, Count, StartPos);
    }

private:
    // The searches behind both kinds of overload: AText is held by AOwner, or
    // by the caller when AOwner is null.
    bool IsMatchIn(std::u16string_view AText, int StartPos) const;
    TMatch MatchIn(const TSharedText& AOwner, std::u16string_view AText, int StartPos,
                   int Length) const;
    TMatchCollection MatchesIn(const TSharedText& AOwner, std::u16string_view AText,
                               int StartPos) const;
    std::u16string ReplaceIn(std::u16string_view AText, const std::u16string& Replacement,
                             int Count, int StartAt) const;
    std::u16string ReplaceIn(const TSharedText& AOwner, std::u16string_view AText,
                             TMatchEvaluator Evaluator, int Count, int StartAt) const;
    TStringDynArray SplitIn(std::u16string_view AText, int Count, int StartPos) const;

    std::shared_ptr<const TPatternPool> FPool;  // never null
};

}  // namespace matchwright::facade
