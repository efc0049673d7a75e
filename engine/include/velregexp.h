// The public header of the regular-expression engine: the engine object
// TVelRegExp, its options, events and exception classes.
//
// A TVelRegExp holds one pattern (Expression), one option set (Options) and
// one subject text (InputString). It is the hub of one compiled pattern: every
// internal object of the engine keeps a plain pointer back to it and reads the
// options, the text bounds and the shared lists through its F-fields, which is
// why those fields are public. Programs that embed the engine use the
// properties and methods; the F-fields are the engine's own business.
//
// One object serves one caller at a time: a run writes positions, captures and
// the backtracking memo into the object. Separate objects are independent and
// may run on separate threads at once; the engine keeps no other state that
// a search writes. (The facade's TRegEx shares one pattern between threads
// by giving each search an engine object of its own.)
//
// The text. Exec(const std::u16string&) and Exec(std::u16string&&) keep a
// copy of the text (or take the caller's string) in the object. Exec and
// ExecPos taking a std::u16string_view search the caller's text where it
// lies: nothing is copied or compared, and the object holds only pointers
// into it. That text must then stay alive and unchanged for as long as the
// object uses it: until the next text is set, through every ExecNext and
// ExecPos of the walk, and while Groups(), Substitute, RegMark and the step
// counts are read (captures point into it). InputText() is the text in use
// either way; InputString() is only the held copy, empty on the view path.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "matchwrightversion.h"  // MATCHWRIGHT_VERSION, the project's version
#include "platform.h"
#include "tracing.h"
#include "velregexpbase.h"

namespace matchwright::engine {

// ---------------------------------------------------------------------------
// Events

class TVelRegExp;
class TGroupCollection;
class TREGoSubStack;
class TRECode;
class TREBinCode;
class TREOptimizeDataCollection;
class TRENFAStateList;
class TREStateList;
class TREMatchEngine;
class TREMatchExplosionMemo;
struct TCalloutData;  // the record handed to OnCallout
using PCalloutData = TCalloutData*;

// Called after every successful run with the engine object.
using TNotifyEvent = std::function<void(TVelRegExp* Sender)>;
// A callout: the handler may turn the position into a failure (IsMatch :=
// false) or make the callout consume MatchLength code units.
using TCalloutEvent =
    std::function<void(TVelRegExp* ARegExp, PCalloutData AData, bool& IsMatch, int& MatchLength)>;
// The replacement text of the current match in a function-driven Replace.
using TVelRegExpReplaceFunction = std::function<std::u16string(TVelRegExp* ARegExp)>;
// May rewrite each replacement text before it is inserted.
using TVelRegExpReplaceEvent = std::function<void(TVelRegExp* Sender, std::u16string& ReplaceWith)>;

// The parameter of the overloads that search the caller's text where it lies:
// exactly std::u16string_view, so that a literal or a std::u16string still
// goes to the overloads that copy (a literal would otherwise fit both).
template <class T>
concept CTextView = std::same_as<T, std::u16string_view>;

// Where an ExecNext walk stands, in 0-based unit offsets into the text:
// enough to resume the walk on another engine object compiled from the same
// pattern and options (see ExecResume).
struct TREWalkPoint {
    int RegionTop = 0;     // the region the walk searches: anchors and
    int RegionEnd = 0;     //   look-behind stop at its ends
    int AttemptStart = 0;  // where the attempt that found the match began
    int MatchStart = 0;    // the match itself
    int MatchEnd = 0;
    // Which walk: the engine object that set its text (a number no other
    // object has, never 0) and that object's count of texts set then. An
    // object that last served this walk over the same text resumes it
    // without setting the text again, keeping what its searches learnt.
    std::uint64_t WalkObject = 0;
    std::uint64_t WalkText = 0;
};

// ---------------------------------------------------------------------------
// The engine object

class TVelRegExp {
public:
    TVelRegExp();
    ~TVelRegExp();
    TVelRegExp(const TVelRegExp&) = delete;
    TVelRegExp& operator=(const TVelRegExp&) = delete;

    // The pattern. Setting a different text clears the compiled state.
    const std::u16string& Expression() const { return FExpression; }
    void SetExpression(const std::u16string& Value);

    // The held copy of the text; empty while a caller's text is searched
    // through a std::u16string_view (see the opening comment).
    const std::u16string& InputString() const { return FInputString; }
    // The text in use, held or the caller's.
    std::u16string_view InputText() const {
        return {FTextTopP, static_cast<std::size_t>(FTextEndP - FTextTopP)};
    }

    // The option set, written directly: the compiled state is not touched, so
    // a compiled pattern keeps the options it was compiled with.
    TREOptions Options() const { return FOptions; }
    void SetOptionsDirect(TREOptions Value) { FOptions = Value; }

    // The eight Boolean option properties. Index 0..7 selects roIgnoreCase,
    // roMultiLine, roNamedGroupOnly, roSingleLine, roExtended, roIgnoreWidth,
    // roIgnoreKana, roAutoCallout. A change clears the compiled state.
    bool GetOptions(int Index) const;
    void SetOptions(int Index, bool Value);

    bool IgnoreCase() const { return GetOptions(0); }
    void SetIgnoreCase(bool Value) { SetOptions(0, Value); }
    bool MultiLine() const { return GetOptions(1); }
    void SetMultiLine(bool Value) { SetOptions(1, Value); }
    bool NamedGroupOnly() const { return GetOptions(2); }
    void SetNamedGroupOnly(bool Value) { SetOptions(2, Value); }
    bool SingleLine() const { return GetOptions(3); }
    void SetSingleLine(bool Value) { SetOptions(3, Value); }
    bool Extended() const { return GetOptions(4); }
    void SetExtended(bool Value) { SetOptions(4, Value); }
    bool IgnoreWidth() const { return GetOptions(5); }
    void SetIgnoreWidth(bool Value) { SetOptions(5, Value); }
    bool IgnoreKana() const { return GetOptions(6); }
    void SetIgnoreKana(bool Value) { SetOptions(6, Value); }
    bool AutoCallout() const { return GetOptions(7); }
    void SetAutoCallout(bool Value) { SetOptions(7, Value); }

    // True when both IgnoreWidth and IgnoreKana are set; writing sets both.
    bool IgnoreZenHan() const { return IgnoreWidth() && IgnoreKana(); }
    void SetIgnoreZenHan(bool Value);

    bool DefinedCharClassLegacy() const { return FOptions.Contains(roDefinedCharClassLegacy); }
    void SetDefinedCharClassLegacy(bool Value);

    // Takes effect at the next compilation.
    TOptimizeKind OptimizeKind() const { return FOptimizeKind; }
    void SetOptimizeKind(TOptimizeKind Value) { FOptimizeKind = Value; }

    // The capture groups, group 0 (the whole match) included.
    TGroupCollection* Groups() const { return FGroups.get(); }
    // The number of capturing groups, group 0 not counted.
    int GroupCount() const;
    // The name of group Index, empty for an unnamed group; an index out of
    // range raises EVelRegExpRuntime.
    std::u16string GetGroupNameFromIndex(int Index) const;
    // The group named Name that took part in the match, the highest number
    // first; when none did, the highest-numbered group of that name; -1 when
    // no group has the name.
    int GetIndexFromGroupName(const std::u16string& Name) const;

    // ---- Compiling and searching ------------------------------------------

    // Compiles the pattern unless it is compiled already; raises
    // EVelRegExpCompile with the marked pattern on an error.
    void Compile();
    // Sets the text and searches it from the start.
    bool Exec(const std::u16string& AInputStr);
    // The same, taking the caller's text instead of copying it: a program
    // that searches a large text once need not hold it twice.
    bool Exec(std::u16string&& AInputStr);
    // The same over the caller's text, neither copied nor compared: it must
    // outlive its use (see the opening comment).
    template <CTextView TView>
    bool Exec(TView AInputStr) {
        return ExecView(AInputStr);
    }
    // A literal is copied, as before views existed.
    bool Exec(const char16_t* AInputStr) { return Exec(std::u16string(AInputStr)); }
    // Searches again from the end of the previous match (one unit further
    // after an empty match). Raises EVelRegExpRuntime when nothing was run
    // since the pattern changed; false after a failed run.
    bool ExecNext();
    // Searches the current text from the 1-based position AOffset, within
    // AMaxLength units when that is positive (the region then starts at
    // AOffset for anchors and look-behind).
    bool ExecPos(int AOffset = 1, int AMaxLength = 0);
    // Sets the caller's text AText (kept where it lies) and searches it as
    // ExecPos does.
    template <CTextView TView>
    bool ExecPos(TView AText, int AOffset = 1, int AMaxLength = 0) {
        SetInputView(AText);
        return ExecPos(AOffset, AMaxLength);
    }
    void SetInputString(const std::u16string& Value);
    void SetInputString(std::u16string&& Value);
    // Sets the caller's text without copying it (see the opening comment).
    void SetInputView(std::u16string_view Value);
    // After a successful run: where its walk stands.
    TREWalkPoint WalkPoint() const;
    // Sets the caller's text AText and searches on from APoint, a walk point
    // of this or of another engine object compiled from the same pattern and
    // options over the same text: the answer is the one ExecNext would have
    // given there, and ExecNext goes on from it. When this object's text is
    // still the one of APoint's walk (the walk it last served, AText the
    // same units at the same address), the text is not set again: the memo
    // and the strategies' facts about the text stay, and the text must not
    // have changed since the walk began (as for ExecNext).
    bool ExecResume(std::u16string_view AText, const TREWalkPoint& APoint);
    // One-call forms with a temporary engine object.
    static bool RegIsMatch(const std::u16string& ARegExpStr, const std::u16string& AInputStr,
                           TREOptions AOptions = {});
    static bool RegMatch(const std::u16string& ARegExpStr, const std::u16string& AInputStr,
                         std::vector<std::u16string>& AMatches, TREOptions AOptions = {});

    // ---- Substitution, replacing and splitting -----------------------------

    // ATemplate expanded against the current match ($n, ${name}, $&, ...).
    std::u16string Substitute(const std::u16string& ATemplate);
    // Replaces at most Count matches (0: all) from position AOffset by the
    // template Replacement, whose escapes are decoded first.
    std::u16string Replace(const std::u16string& Input, const std::u16string& Replacement,
                           int Count = 0, int AOffset = 1);
    // Replaces the matches by what AReplaceFunc answers for each.
    std::u16string Replace(const std::u16string& Input, TVelRegExpReplaceFunction AReplaceFunc,
                           int Count = 0, int AOffset = 1);
    // Cuts Input at the matches into APieces, which is emptied first.
    void Split(const std::u16string& Input, std::vector<std::u16string>& APieces, int Count = 0,
               int AOffset = 1);
    // The same three over the caller's text, which is not copied; it must
    // stay alive and unchanged during the call (a handler must not change it).
    template <CTextView TView>
    std::u16string Replace(TView Input, const std::u16string& Replacement, int Count = 0,
                           int AOffset = 1) {
        SetInputView(Input);
        return ReplaceView(Input, Replacement, Count, AOffset);
    }
    template <CTextView TView>
    std::u16string Replace(TView Input, TVelRegExpReplaceFunction AReplaceFunc, int Count = 0,
                           int AOffset = 1) {
        SetInputView(Input);
        return ReplaceView(Input, std::move(AReplaceFunc), Count, AOffset);
    }
    template <CTextView TView>
    void Split(TView Input, std::vector<std::u16string>& APieces, int Count = 0, int AOffset = 1) {
        SetInputView(Input);
        SplitView(Input, APieces, Count, AOffset);
    }
    static std::u16string RegReplace(const std::u16string& ARegExpStr,
                                     const std::u16string& AInputStr,
                                     const std::u16string& AReplaceStr, TREOptions AOptions = {});
    static std::u16string RegReplace(const std::u16string& ARegExpStr,
                                     const std::u16string& AInputStr,
                                     TVelRegExpReplaceFunction AReplaceFunc,
                                     TREOptions AOptions = {});
    static void RegSplit(const std::u16string& ARegExpStr, const std::u16string& AInputStr,
                         std::vector<std::u16string>& APieces, TREOptions AOptions = {});

    bool Success() const { return FSuccess; }
    int MatchOffset() const { return FMatchOffset; }
    int MatchLength() const { return FMatchLength; }
    static std::u16string Version() { return u"2.5.3"; }
    // The name of the last mark passed, and of the mark in force when the
    // last attempt failed; empty for none.
    std::u16string RegMark() const;
    std::u16string RegError() const;

    // True when the code unit at AStr is one of U+000A..U+000D, U+0085,
    // U+2028, U+2029. CR LF is two line breaks to this test.
    static bool IsLineBreak(PWideChar AStr) {
        char16_t c = *AStr;
        return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
    }

    // Raises EVelRegExpRuntime with Msg; the internal objects' consistency
    // checks go through it.
    [[noreturn]] void Error(const std::u16string& Msg) const;

    // Escape routines; they need no engine object.
    // Turns backslash escapes into the characters they stand for.
    static std::u16string DecodeEscape(const std::u16string& AText);
    // Writes control characters as escapes so the text shows on one line.
    static std::u16string EncodeEscape(const std::u16string& Str);
    // Puts a backslash before every pattern metacharacter.
    static std::u16string EscapeRegExChars(const std::u16string& S);

    // A flag another thread may set to stop a running search: the search then
    // ends with EVelRegExpRuntime (sSearchCancelled). The flag is read every
    // few thousand steps; null (the default) means no flag. The engine never
    // writes it, so the caller clears it before the next search.
    const std::atomic<bool>* CancelFlag() const { return FCancelFlag; }
    void SetCancelFlag(const std::atomic<bool>* Value) { FCancelFlag = Value; }

    // What the searches since the last reset did (tracing.h); counted on
    // every search, tracer or not.
    TREStepCounts StepCounts() const;
    void ResetStepCounts();
    // A tracer to call at every step of every search, or null (the default).
    // Not owned; it must outlive its use. Tracing is for tools: it slows a
    // search many times over.
    TRETracer* Tracer() const { return FTracer; }
    void SetTracer(TRETracer* Value) { FTracer = Value; }

    TNotifyEvent OnMatch() const { return FOnMatch; }
    void SetOnMatch(TNotifyEvent Value) { FOnMatch = std::move(Value); }
    TCalloutEvent OnCallout() const { return FOnCallout; }
    void SetOnCallout(TCalloutEvent Value) { FOnCallout = std::move(Value); }
    TVelRegExpReplaceEvent OnReplace() const { return FOnReplace; }
    void SetOnReplace(TVelRegExpReplaceEvent Value) { FOnReplace = std::move(Value); }

    // ---- Engine internals -------------------------------------------------
    // Read and written by the tokenizer, parser, compiler and matcher.

    std::unique_ptr<TGroupCollection> FGroups;  // owned; reset at each compilation
    // Every primitive the parser created; they live as long as the compiled
    // pattern, since the automaton points at them.
    std::vector<std::unique_ptr<TRECode>> FCodeList;
    // Every syntax-tree node; emptied as soon as a compilation has finished.
    std::vector<std::unique_ptr<TREBinCode>> FBinCodeList;
    TRECode* FCode = nullptr;  // root of the syntax tree; lives in one of the lists
    bool FCompiled = false;    // the compiled program matches Expression and options

    // Text bounds. FTextTopP..FTextEndP is the whole subject text;
    // FMatchTopP..FMatchEndP the region the current run may look at (anchors
    // and look-behind stop at its ends). All null until a text is set.
    PWideChar FTextTopP = nullptr;
    PWideChar FTextEndP = nullptr;
    PWideChar FMatchTopP = nullptr;
    PWideChar FMatchEndP = nullptr;

    // Names written after backtracking-control verbs. Never cleared, so names
    // of earlier patterns keep their indexes.
    std::vector<std::u16string> FVerbNames;
    std::unique_ptr<TREGoSubStack> FSubStack;  // owned; active subroutine calls

    // What the NFA builder (nfa.h) leaves behind; valid while FCompiled.
    std::unique_ptr<TREOptimizeDataCollection> FOptimizeData;  // owned facts
    // Every nkStar, nkPlus, nkBound and nkLoop transition; owns the list,
    // not the transitions.
    std::unique_ptr<TRENFAStateList> FLooptList;
    int FBranchCount = 0;     // branch levels of the facts: 1..FBranchCount
    int FMinMatchLength = 0;  // characters; -1 when undetermined
    int FMaxMatchLength = 0;  // characters; -1 when unbounded
    // The automaton: slot n holds the first transition of state n's chain.
    // Owns every transition; nothing writes them after the compilation.
    std::unique_ptr<TREStateList> FStateList;
    int FEntryState = 0;
    int FExitState = 0;
    // The matcher; created after the state list and the groups, which it
    // reads, and kept across compilations.
    std::unique_ptr<TREMatchEngine> FMatchEngine;
    // The runaway-backtracking memo; emptied whenever a text is set. Owned.
    std::unique_ptr<TREMatchExplosionMemo> FMatchExplosionState;

    // Holds the text the pointers above point into, unless the text was set
    // as a view (then empty, and the caller holds it).
    std::u16string FInputString;
    // Counts the texts set; a new text may reuse the old one's buffer, so
    // caches of facts about the text compare this, not pointers.
    std::uint64_t FTextGeneration = 0;
    // The walk the text in use belongs to (TREWalkPoint::WalkObject and
    // WalkText): this object's own since the text was set, or the one an
    // ExecResume took over from another object.
    std::uint64_t FWalkObject = 0;
    std::uint64_t FWalkText = 0;
    const std::uint64_t FSerial;  // this object's number: nonzero, no other object's
    std::u16string FExpression;
    TREOptions FOptions;
    TNotifyEvent FOnMatch;
    const std::atomic<bool>* FCancelFlag = nullptr;  // not owned; see SetCancelFlag
    TRETracer* FTracer = nullptr;                    // not owned; see SetTracer
    TOptimizeKind FOptimizeKind = opBoth;

    // The last match; both equal FMatchTopP after a failed run, null after
    // the text is set.
    PWideChar FGlobalStartP = nullptr;
    PWideChar FGlobalEndP = nullptr;

    bool FModified = false;  // a text was set since the last Exec
    bool FSuccess = false;
    TCalloutEvent FOnCallout;
    TVelRegExpReplaceFunction FReplaceFunc;  // in force during a function-driven Replace
    TVelRegExpReplaceEvent FOnReplace;
    int FMatchOffset = 1;         // 1-based position where the last search began
    int FMatchLength = 0;         // length limit of the last search region (not of the match)
    int FStartMatch = 0;          // 1-based start of the current attempt
    int FLastRegMarkIndex = -1;   // index in FVerbNames, -1 for none
    int FLastRegErrorIndex = -1;  // index in FVerbNames, -1 for none

private:
    std::u16string VerbName(int Index) const;
    bool ExecView(std::u16string_view AInputStr);
    // Replace and Split over Input, the text already set (held or viewed).
    std::u16string ReplaceView(std::u16string_view Input, const std::u16string& Replacement,
                               int Count, int AOffset);
    std::u16string ReplaceView(std::u16string_view Input, TVelRegExpReplaceFunction AReplaceFunc,
                               int Count, int AOffset);
    void SplitView(std::u16string_view Input, std::vector<std::u16string>& APieces, int Count,
                   int AOffset);
};

}  // namespace matchwright::engine
