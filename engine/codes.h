// The matching primitives: TRECode and every code class derived from it, the
// character map TRECharMap, the callout record TCalloutData and
// ToCompareOptions.
//
// A code tests one kind of pattern element at one text position (IsEqual),
// repeats itself greedily (the two ExecRepeat forms) and answers the
// compiler's and optimiser's questions about itself (Length, CharLength,
// IsInclude, IsOverlap, IsAnchored). The parser creates the codes and hands
// them to TVelRegExp::FCodeList, which owns them; the automaton and the
// optimisation facts point at them.
//
// Every code reads the text bounds of its engine object: FMatchTopP..FMatchEndP
// is the region of the current run and counts as the whole text for anchors
// and boundaries. The region rule: no code consumes a unit at or past
// FMatchEndP, so a character is never decoded across the region end (a
// surrogate in the last unit of the region is a character of its own).
// Nothing reads before FMatchTopP or past the unit at FTextEndP.
//
// Matching never changes a code except the callout code's data record; so
// every test is const. The implementations are split by family:
// codes_char.cpp (base class, characters, literals, the dot),
// codes_shorthand.cpp (\w \d \s \h \v \R), codes_class.cpp (classes, POSIX,
// properties, \X) and codes_assert.cpp (anchors, references, conditions,
// callouts).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "folding.h"
#include "platform.h"
#include "search/scan.h"
#include "unicodeprop.h"
#include "utf16.h"
#include "velregexpbase.h"

namespace matchwright::engine {

class TVelRegExp;  // the engine object (velregexp.h)

// The compare options of a code from the options in force where it stood:
// roIgnoreCase, roIgnoreWidth and roIgnoreKana give coIgnoreCase,
// coIgnoreWidth and coIgnoreKana; nothing else contributes.
TRECompareOptions ToCompareOptions(TREOptions AOptions);

// The record handed to OnCallout. Six signed 32-bit fields in this order; the
// engine writes CurrentPosition and StartMatch before each call and reads
// nothing back.
struct TCalloutData {
    std::int32_t Version = 1;
    std::int32_t CalloutNumber = 0;    // 0..255; 255 for automatic callouts
    std::int32_t CurrentPosition = 1;  // 1-based index of the tested position
    std::int32_t StartMatch = 1;       // 1-based start of the current attempt
    std::int32_t PatternPosition = 0;  // 1-based position in the pattern
    std::int32_t PatternLength = 0;
};

// ---------------------------------------------------------------------------
// The code interface

// What a code's test depends on besides the text and the position. The
// failure memo (runmemo.h) records that the run failed from a transition at
// a position; that fact may only stand for later arrivals when they would
// fail the same way, so every code declares what else its answer reads.
enum class TREMemoUse : std::uint8_t {
    muPlain,        // nothing else: the memo's key (transition, position, loops) suffices
    muCaptures,     // the groups' current captures: the memo's key holds them too
    muCalls,        // the active subroutine calls: the memo is off
    muCallout,      // the caller's handler, which sees every test: the memo is off
    muSearchStart,  // where the search began (\G): the memo is off
};
using enum TREMemoUse;

// The class of a code, one value per concrete class, so that the compiler and
// the optimiser can tell codes apart without dynamic_cast (whose type-name
// comparisons across the static library once took a quarter of every
// compilation). Each class's constructor stores its own; As and Is below
// read it.
enum class TRECodeKind : std::uint8_t {
    ckBin,  // TREBinCode, the syntax tree's interior node (parser.h)
    ckChar,
    ckLiteral,
    ckAnyChar,
    ckWordChar,
    ckDigitChar,
    ckSpaceChar,
    ckHorizontalSpaceChar,
    ckVerticalSpaceChar,
    ckLineBreakChar,
    ckCharClass,
    ckPosixCharClass,
    ckProperty,
    ckCombiningSequence,
    ckBoundary,
    ckLineHead,
    ckLineTail,
    ckTextHead,
    ckTextTail,
    ckTextEnd,
    ckGlobalPos,
    ckReference,
    ckNamedReference,
    ckIfThenReference,
    ckIfThenNamedReference,
    ckInSubReference,
    ckInSubNameReference,
    ckCallout,
};
using enum TRECodeKind;

// Whether a code of kind AKind reads the text character by character, each
// character one unit or a surrogate pair that its test takes alone and
// nothing besides: a character or literal, the dot, the shorthands but \R
// (which reads CR LF as one character), the classes, the POSIX classes and
// the properties. Such a code of CharLength 1 reads exactly one unit or one
// pair; a text code may be longer, one test per character. Not \X (a base
// and its marks), the zero-width tests, the references or the callout.
// Width folding still lets a text code take a character as two units (ガ as
// a half-width kana and its sound mark): callers that need the units
// themselves decline width and kana folding.
constexpr bool ReadsSingleChars(TRECodeKind AKind) {
    switch (AKind) {
        case ckChar:
        case ckLiteral:
        case ckAnyChar:
        case ckWordChar:
        case ckDigitChar:
        case ckSpaceChar:
        case ckHorizontalSpaceChar:
        case ckVerticalSpaceChar:
        case ckCharClass:
        case ckPosixCharClass:
        case ckProperty: return true;
        default: return false;
    }
}

class TRECode {
public:
    // Every code class answers OfKind: whether a code of kind AKind is one of
    // it (or of a class derived from it). As<T> and Is<T> ask it.
    static constexpr bool OfKind(TRECodeKind) { return true; }

    // Stores the engine object (the code does not own it) and the concrete
    // class's kind.
    TRECode(TVelRegExp* ARegExp, TRECodeKind AKind) : FRegExp(ARegExp), FKind(AKind) {}
    virtual ~TRECode() = default;
    TRECode(const TRECode&) = delete;
    TRECode& operator=(const TRECode&) = delete;

    // Codes and syntax-tree nodes come from a pool of recycled blocks per
    // thread (blockpool.cpp): a compilation makes dozens and a dropped
    // pattern frees them, which the general heap serves slowly once its
    // small caches overflow.
    static void* operator new(std::size_t ASize);
    static void operator delete(void* P, std::size_t ASize) noexcept;

    int Length() const { return GetLength(); }
    int CharLength() const { return GetCharLength(); }

    // The eleven operations every primitive answers.

    // Units of one match where that is fixed; base 1.
    virtual int GetLength() const;
    // Characters one match covers: 0 for a code that consumes nothing, -1
    // when it varies from match to match; base 1.
    virtual int GetCharLength() const;
    // 0 when the code accepts the text at AStr; base 0. No part of the engine
    // relies on it.
    virtual int Compare(PWideChar AStr) const;
    // Sort key of two nested codes of a character class; base 0.
    virtual int CompareCode(const TRECode* Source) const;
    // Greedy repetition from AStr, which is left after the last repetition.
    // True when IsStar, or when at least one repetition matched. A repetition
    // that matches without consuming ends the loop (and counts as one). The
    // base runs a one-character code through Span.
    virtual bool ExecRepeat(PWideChar& AStr, bool IsStar) const;
    // At least AMin, then up to AMax repetitions; false when the minimum is
    // not met (AStr then stays after the repetitions made). An empty
    // repetition satisfies every remaining one, mandatory or optional: the
    // same position gives the same answer.
    virtual bool ExecRepeat(PWideChar& AStr, int AMin, int AMax) const;
    // Whether the code's text occurs at or after AStr; base true. No part of
    // the engine relies on it.
    virtual bool Find(PWideChar AStr) const;
    // The test at one position: true when the code matches at AStr, Len
    // receiving the units consumed (0 for zero-width codes). Len is set to 0
    // first; callers read it only after a true answer. Base: false.
    virtual bool IsEqual(PWideChar AStr, int& Len) const;
    // True only when every text ACode accepts is accepted by this code; base
    // false.
    virtual bool IsInclude(const TRECode* ACode) const;
    // False only when no text ACode accepts can begin with a character this
    // code accepts. A wrong false makes a repetition possessive and loses
    // matches; true is always safe and is the base answer.
    virtual bool IsOverlap(const TRECode* ACode) const;
    // Whether the code may serve as a lead or anchor fact; base true.
    virtual bool IsAnchored() const;

    // Not one of the eleven: the units every repetition of the code consumes
    // when that never varies, else 0. The matcher gives back repetitions of
    // such codes by arithmetic instead of recording where each one ended.
    virtual int FixedRepeatStep() const { return 0; }
    // Not one of the eleven: for a code whose every match consumes text
    // (CharLength 1), the run of at most AMax matches from AStr in one call.
    // Answers the position after the run; ACount receives the number of
    // matches (a surrogate pair is one character, so one match). The
    // repetitions use it to consume a run without a call per character; the
    // base asks IsEqual once per match.
    virtual PWideChar Span(PWideChar AStr, int AMax, int& ACount) const;
    // Not one of the eleven either, and without a base on purpose: a new
    // code must say what its test reads (see TREMemoUse), or a memo that
    // wrongly shares its failures would lose matches.
    virtual TREMemoUse MemoUse() const = 0;

    TVelRegExp* FRegExp;      // not owned
    const TRECodeKind FKind;  // the concrete class; never changes
    // The code's text in the pattern: 0-based UTF-16 indexes, half-open,
    // from the first character of the construct through its last (blanks
    // skipped under roExtended and comments before or after it not
    // included). -1 for a code that stands for no text of its own.
    int FPatternStart = -1;
    int FPatternEnd = -1;
};

// ACode as a T when it is one (null for another class or a null ACode): what
// dynamic_cast answers, read off the kind.
template <typename T>
const T* As(const TRECode* ACode) {
    return ACode != nullptr && T::OfKind(ACode->FKind) ? static_cast<const T*>(ACode) : nullptr;
}
template <typename T>
T* As(TRECode* ACode) {
    return ACode != nullptr && T::OfKind(ACode->FKind) ? static_cast<T*>(ACode) : nullptr;
}
// Whether ACode is a T (false for null).
template <typename T>
bool Is(const TRECode* ACode) {
    return ACode != nullptr && T::OfKind(ACode->FKind);
}

// ---------------------------------------------------------------------------
// Characters, literals and the dot (codes_char.cpp)

// How a character or literal code compares, chosen once from its options
// (the same choice CompareTextWithOptions makes).
enum class TRETextCompareKind : std::uint8_t {
    tckUnit,     // no folding, one unit: equality of the unit
    tckOrdinal,  // no folding, several units
    tckFolded,   // any folding: CompareTextWithOptions
};

// What a character and a literal share: their text as UTF-16, compared
// under the folding options, searched with a quick searcher, and matched
// inside the current region only (Find, IsEqual and ExecRepeat all stop at
// the region's end, FMatchEndP).
class TRETextCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) {
        return AKind == ckChar || AKind == ckLiteral;
    }
    int GetLength() const override { return FLength; }
    int GetCharLength() const override { return FCharLength; }
    // Width folding lets one repetition take more or fewer units than
    // another: then the step is not fixed.
    int FixedRepeatStep() const override {
        return FCompareOptions.Contains(coIgnoreWidth) ? 0 : FLength;
    }
    bool ExecRepeat(PWideChar& AStr, bool IsStar) const override;
    using TRECode::ExecRepeat;
    bool Find(PWideChar AStr) const override;
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsOverlap(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }

    std::u16string FStrings;  // the text as UTF-16
    PWideChar FSubP;          // first unit of FStrings
    int FLength;              // units of FStrings
    int FCharLength;          // characters of FStrings, a surrogate pair counting once
    TREOptions FOptions;
    TRECompareOptions FCompareOptions;

protected:
    // AKind: ckChar or ckLiteral.
    TRETextCode(TVelRegExp* ARegExp, TRECodeKind AKind, std::u16string AStrings, int ACharLength,
                TREOptions AOptions);

private:
    TRETextCompareKind FCompareKind;
};

// One literal character: one unit or a surrogate pair. Its text arrives
// folded by the tokenizer (upper case, full width, katakana under the
// respective options), except when it replaces a one-character class, which
// keeps the character as written.
class TRECharCode : public TRETextCode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckChar; }
    TRECharCode(TVelRegExp* ARegExp, UCS4Char AWChar, TREOptions AOptions);

    int Compare(PWideChar AStr) const override;
    bool IsInclude(const TRECode* ACode) const override;

    // The folded code point of the character; the lead-character map uses it.
    UCS4Char GetWChar() const;
};

// A run of two or more literal characters, folded like TRECharCode's.
class TRELiteralCode : public TRETextCode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckLiteral; }
    // The characters as code points.
    TRELiteralCode(TVelRegExp* ARegExp, const UCS4String& Str, TREOptions AOptions);
    // The characters as UTF-16 (the parser's constructor).
    TRELiteralCode(TVelRegExp* ARegExp, std::u16string Str, TREOptions AOptions);

    bool IsInclude(const TRECode* ACode) const override;
};

// The dot: one unit (surrogates are not paired), a line-break unit only under
// roSingleLine.
class TREAnyCharCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckAnyChar; }
    TREAnyCharCode(TVelRegExp* ARegExp, TREOptions AOptions);

    bool ExecRepeat(PWideChar& AStr, bool IsStar) const override;
    using TRECode::ExecRepeat;
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsAnchored() const override { return false; }
    int FixedRepeatStep() const override { return 1; }
    TREMemoUse MemoUse() const override { return muPlain; }

    TREOptions FOptions;
    TRECompareOptions FCompareOptions;  // derived; consulted by no operation

private:
    bool FSingleLine;
};

// ---------------------------------------------------------------------------
// Shorthand classes (codes_shorthand.cpp)

// \w and \W: letters, marks, Nd and Pc; A-Z a-z 0-9 _ under
// roDefinedCharClassLegacy.
class TREWordCharCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckWordChar; }
    TREWordCharCode(TVelRegExp* ARegExp, TREOptions AOptions, bool ANegative);

    int Compare(PWideChar AStr) const override;
    int CompareCode(const TRECode* Source) const override;
    bool IsEqual(PWideChar AStr, int& Len) const override;
    PWideChar Span(PWideChar AStr, int AMax, int& ACount) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsOverlap(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }

    // Whether the code (negation included) accepts the code point.
    bool Accepts(UCS4Char Ch) const;

    TREOptions FOptions;
    bool FNegative;

private:
    bool FLegacy;
};

// \d and \D: Nd; 0-9 under roDefinedCharClassLegacy.
class TREDigitCharCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckDigitChar; }
    TREDigitCharCode(TVelRegExp* ARegExp, TREOptions AOptions, bool ANegative);

    int Compare(PWideChar AStr) const override;
    int CompareCode(const TRECode* Source) const override;
    bool IsEqual(PWideChar AStr, int& Len) const override;
    PWideChar Span(PWideChar AStr, int AMax, int& ACount) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsOverlap(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }

    bool Accepts(UCS4Char Ch) const;

    TREOptions FOptions;
    bool FNegative;

private:
    bool FLegacy;
};

// \s and \S: TAB LF FF CR U+0085 and category Z; TAB LF FF CR SPACE under
// roDefinedCharClassLegacy. Neither set holds U+000B.
class TRESpaceCharCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckSpaceChar; }
    TRESpaceCharCode(TVelRegExp* ARegExp, TREOptions AOptions, bool ANegative);

    int Compare(PWideChar AStr) const override;
    int CompareCode(const TRECode* Source) const override;
    bool IsEqual(PWideChar AStr, int& Len) const override;
    PWideChar Span(PWideChar AStr, int AMax, int& ACount) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsOverlap(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }

    bool Accepts(UCS4Char Ch) const;

    TREOptions FOptions;
    bool FNegative;

private:
    bool FLegacy;
};

// \h and \H. Tests one unit, so \H consumes only the first unit of a pair.
class TREHorizontalSpaceCharCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckHorizontalSpaceChar; }
    TREHorizontalSpaceCharCode(TVelRegExp* ARegExp, bool ANegative);

    int Compare(PWideChar AStr) const override;
    int CompareCode(const TRECode* Source) const override;
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsOverlap(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }

    bool FNegative;
};

// \v and \V: LF VT FF CR U+0085 U+2028 U+2029. Tests one unit.
class TREVerticalSpaceCharCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckVerticalSpaceChar; }
    TREVerticalSpaceCharCode(TVelRegExp* ARegExp, bool ANegative);

    int Compare(PWideChar AStr) const override;
    int CompareCode(const TRECode* Source) const override;
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsOverlap(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }

    bool FNegative;
};

// \R: CR LF as one unit pair, or one line-break unit.
class TRELineBreakCharCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckLineBreakChar; }
    explicit TRELineBreakCharCode(TVelRegExp* ARegExp) : TRECode(ARegExp, ckLineBreakChar) {}

    int GetLength() const override { return 2; }
    int GetCharLength() const override { return 1; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }
};

// ---------------------------------------------------------------------------
// Character classes, POSIX classes, properties and \X (codes_class.cpp)

// A set of code points. Members up to U+00FF are one bit each in FASCIIMap;
// larger ones are kept as ranges, so a set's size follows the number of its
// ranges, not the code points they cover. Additions in ascending order extend
// the list in place; others are appended and the list is sorted and merged
// at the next question, so that building stays O(n log n) in any order and
// membership is a binary search.
class TRECharMap {
public:
    explicit TRECharMap(int ASize);
    TRECharMap(const TRECharMap&) = delete;
    TRECharMap& operator=(const TRECharMap&) = delete;

    // Adds Ch and its first-order folding variants under AOptions (upper and
    // lower case; full and half width; hiragana and katakana). ABranchLevel is
    // accepted for the callers' sake and not kept: nothing reads it.
    void Add(UCS4Char Ch, TRECompareOptions AOptions, int ABranchLevel);
    // Adds every code point from AFirst to ALast (capped at U+10FFFF) with
    // their folding variants; costs follow the part of the range that
    // folding can change, not its size.
    void AddRange(UCS4Char AFirst, UCS4Char ALast, TRECompareOptions AOptions);
    // Adds every member of ASource as it stands (no folding).
    void AddMap(const TRECharMap& ASource);
    // Back to the empty map.
    void Clear();
    // Insertions: every addition up to U+00FF (repeats included), and each
    // distinct code point above it.
    int Count() const {
        Normalize();
        return FCount + FHighCount;
    }
    // Whether the code point at AStr (decoded, not folded) is a member.
    bool IsExists(PWideChar AStr) const;
    // Whether Ch is a member.
    bool Contains(UCS4Char Ch) const {
        if (Ch <= 0xFF) return (FASCIIMap[Ch >> 6] >> (Ch & 63)) & 1;
        if (Ch < FStartChar || Ch > FLastChar) return false;
        Normalize();
        return ContainsAbove(Ch);
    }
    // Replaces ADest by one string per member, in ascending order.
    void MapToList(std::vector<std::u16string>& ADest) const;
    // Calls AVisit(member) for every member in ascending order while it
    // answers true; answers false when AVisit stopped the walk.
    template <typename TVisit>
    bool ForEachMember(TVisit&& AVisit) const {
        for (std::size_t word = 0; word < FASCIIMap.size(); ++word)
            for (std::uint64_t bits = FASCIIMap[word]; bits != 0; bits &= bits - 1)
                if (!AVisit(static_cast<UCS4Char>(word * 64 + std::countr_zero(bits))))
                    return false;
        Normalize();
        for (const TRange& r : FRanges)
            for (UCS4Char c = r.First; c <= r.Last; ++c)
                if (!AVisit(c)) return false;
        return true;
    }

    UCS4Char FStartChar = 0x10FFFF;            // smallest member ever added
    UCS4Char FLastChar = 0;                    // largest member ever added
    int FCount = 0;                            // additions up to U+00FF, repeats included
    int FSize;                                 // kept for the callers' sake; at least 1
    bool FHasUnicode = false;                  // a member above U+00FF was added; nothing reads it
    std::array<std::uint64_t, 4> FASCIIMap{};  // U+0000..U+00FF

private:
    struct TRange {
        UCS4Char First;
        UCS4Char Last;
    };
    void AddChar(UCS4Char Ch);
    // Adds AFirst..ALast (both at most U+00FF) as AddChar would one by one.
    void AddLowRange(UCS4Char AFirst, UCS4Char ALast);
    // Adds AFirst..ALast (both above U+00FF, at most U+10FFFF) unfolded.
    void AddRaw(UCS4Char AFirst, UCS4Char ALast);
    bool ContainsAbove(UCS4Char Ch) const;
    // Sorts and merges FRanges when additions left it unsorted. Changes no
    // member: a const question may call it.
    void Normalize() const {
        if (FUnsorted) Merge();
    }
    void Merge() const;

    // Members above U+00FF. Sorted, disjoint and never adjacent unless
    // FUnsorted; FHighCount counts their code points whenever FUnsorted is
    // false.
    mutable std::vector<TRange> FRanges;
    mutable bool FUnsorted = false;
    mutable int FHighCount = 0;
};

// A bracketed class: single characters and ranges in the map, shorthand,
// POSIX and property members as nested codes.
class TRECharClassCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckCharClass; }
    TRECharClassCode(TVelRegExp* ARegExp, bool ANegative, TREOptions AOptions);

    // Adds one character with its folding variants; answers 0.
    int Add(UCS4Char AWChar);
    // Adds every code point of the range, one by one; a reversed range adds
    // nothing. Answers 0.
    int Add(UCS4Char AStartWChar, UCS4Char ALastWChar);
    // Takes ownership of a nested code; the class stops being simple. Answers
    // the code's index.
    int Add(std::unique_ptr<TRECode> Value);
    // Drops nested codes that another nested code includes, then sorts.
    void Rebuild();
    // Orders the nested codes by CompareCode (any order is correct; it only
    // decides which member is tried first).
    void Sort();

    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode*) const override { return false; }
    bool IsOverlap(const TRECode* ACode) const override;
    bool IsAnchored() const override { return !FNegative; }
    // Units up to U+00FF are told by the map alone (nested codes only where
    // the map does not hold them); the rest goes through IsEqual.
    PWideChar Span(PWideChar AStr, int AMax, int& ACount) const override;
    TREMemoUse MemoUse() const override { return muPlain; }

    // No nested code: the map alone decides, and its characters may feed the
    // lead-character map.
    bool SimpleClass() const { return FSimpleClass; }

    TRECharMap FMap{255};
    UCS4Char FWChar = 0;  // the last single character added
    bool FNegative;
    std::vector<std::unique_ptr<TRECode>> FCodeList;  // owned nested codes
    TREOptions FOptions;
    bool FSimpleClass = true;

private:
    // For a simple negated class: the units a run over Latin-1 text stops
    // at (the class's Latin-1 members, and every unit above U+00FF, which
    // the scalar test decides), so Span can leap over the units between by
    // a vectorised scan. Built on the first Span; FRunStopState 0: not yet,
    // 1: built, -1: the members need more ranges than a unit set holds.
    mutable TREUnitSet FRunStop;
    mutable signed char FRunStopState = 0;
    bool BuildRunStop() const;
};

// [:name:] and \p{Is...}. Ignores roDefinedCharClassLegacy.
class TREPosixCharClassCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckPosixCharClass; }
    TREPosixCharClassCode(TVelRegExp* ARegExp, TREPosixClassKind APosixClass, bool ANegative);

    int Compare(PWideChar AStr) const override;
    int CompareCode(const TRECode* Source) const override;
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsOverlap(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }

    TREPosixClassKind FPosixClass;
    bool FNegative;
};

// \p{...} and \P{...}: a category, script or block.
class TREPropertyCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckProperty; }
    TREPropertyCode(TVelRegExp* ARegExp, unicode::TUnicodeProperty AUnicodeProperty,
                    bool ANegative);

    int Compare(PWideChar AStr) const override;
    int CompareCode(const TRECode* Source) const override;
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsOverlap(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }

    unicode::TUnicodeProperty FUniCodeProperty;
    bool FNegative;
};

// \X: a character that is not a mark, with the marks that follow it.
class TRECombiningSequence : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckCombiningSequence; }
    explicit TRECombiningSequence(TVelRegExp* ARegExp) : TRECode(ARegExp, ckCombiningSequence) {}

    int GetCharLength() const override { return 1; }
    // Every character from a non-mark up to the region end belongs to some
    // sequence, so the repetition jumps to FMatchEndP; a text that begins
    // with a mark holds no sequence and AStr stays.
    bool ExecRepeat(PWideChar& AStr, bool IsStar) const override;
    using TRECode::ExecRepeat;
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsAnchored() const override { return false; }
    TREMemoUse MemoUse() const override { return muPlain; }
};

// Steps P over Count combining sequences, never past AEndP: a mark at P (or
// AEndP itself) stops the walk where it is. The matcher gives text back to a
// repeated \X with it.
void SkipCombiningSequence(PWideChar& P, int Count, PWideChar AEndP);

// ---------------------------------------------------------------------------
// Anchors, references, conditions and callouts (codes_assert.cpp). All
// consume nothing except the back-references and a callout whose handler
// says so.

// \b and \B, with IsWordChar (legacy under roDefinedCharClassLegacy).
class TREBoundaryCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckBoundary; }
    TREBoundaryCode(TVelRegExp* ARegExp, TREOptions AOptions, bool ANegative);

    int GetCharLength() const override { return 0; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }

    TREOptions FOptions;
    bool FNegative;
};

// ^: the region start; under roMultiLine also after every line-break unit
// except at the region end.
class TRELineHeadCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckLineHead; }
    TRELineHeadCode(TVelRegExp* ARegExp, TREOptions AOptions)
        : TRECode(ARegExp, ckLineHead), FOptions(AOptions) {}

    int GetCharLength() const override { return 0; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }

    TREOptions FOptions;
};

// $: the region end, or before a line-break unit (under roMultiLine any, else
// only the last unit of the region).
class TRELineTailCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckLineTail; }
    TRELineTailCode(TVelRegExp* ARegExp, TREOptions AOptions)
        : TRECode(ARegExp, ckLineTail), FOptions(AOptions) {}

    int GetCharLength() const override { return 0; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }

    TREOptions FOptions;
};

// \A: the region start.
class TRETextHeadCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckTextHead; }
    explicit TRETextHeadCode(TVelRegExp* ARegExp) : TRECode(ARegExp, ckTextHead) {}
    int GetCharLength() const override { return 0; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }
};

// \Z: the region end, or before a run of line-break units that reaches it.
class TRETextTailCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckTextTail; }
    explicit TRETextTailCode(TVelRegExp* ARegExp) : TRECode(ARegExp, ckTextTail) {}
    int GetCharLength() const override { return 0; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }
};

// \z: the region end.
class TRETextEndCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckTextEnd; }
    explicit TRETextEndCode(TVelRegExp* ARegExp) : TRECode(ARegExp, ckTextEnd) {}
    int GetCharLength() const override { return 0; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muPlain; }
};

// \G: the end of the previous match (FGlobalEndP), or the region start when
// there is none.
class TREGlobalPosCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckGlobalPos; }
    explicit TREGlobalPosCode(TVelRegExp* ARegExp) : TRECode(ARegExp, ckGlobalPos) {}
    int GetCharLength() const override { return 0; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    TREMemoUse MemoUse() const override { return muSearchStart; }
};

// A numbered back-reference: the group's current capture stands at AStr,
// compared with the folding in force where the reference stood. An unset
// group never matches; an empty capture matches with Len 0.
class TREReferenceCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckReference; }
    TREReferenceCode(TVelRegExp* ARegExp, int AGroupIndex, TREOptions AOptions);

    int GetCharLength() const override { return -1; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsAnchored() const override { return false; }
    TREMemoUse MemoUse() const override { return muCaptures; }

    int FGroupIndex;
    TREOptions FOptions;
    TRECompareOptions FCompareOptions;
};

// A named back-reference: tries group FGroupIndex and the groups chained to
// it by FSameGroup; Len is the longest capture that stands at AStr.
class TRENamedReferenceCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckNamedReference; }
    TRENamedReferenceCode(TVelRegExp* ARegExp, const std::u16string& AGroupName, int AGroupIndex,
                          TREOptions AOptions);

    int GetCharLength() const override { return -1; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsAnchored() const override { return false; }
    TREMemoUse MemoUse() const override { return muCaptures; }

    // The group number, resolved by the parser after the code was made.
    void SetGroupIndex(int AGroupIndex) { FGroupIndex = AGroupIndex; }

    std::u16string FGroupName;
    int FGroupIndex;
    TREOptions FOptions;
    TRECompareOptions FCompareOptions;
};

// Condition "(n)": group n exists and has a successful current capture.
class TREIfThenReferenceCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckIfThenReference; }
    TREIfThenReferenceCode(TVelRegExp* ARegExp, int AGroupIndex)
        : TRECode(ARegExp, ckIfThenReference), FGroupIndex(AGroupIndex) {}

    int GetCharLength() const override { return 0; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsAnchored() const override { return false; }
    TREMemoUse MemoUse() const override { return muCaptures; }

    int FGroupIndex;
};

// Condition "(<name>)": some group of the name has a successful current
// capture.
class TREIfThenNamedReferenceCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckIfThenNamedReference; }
    TREIfThenNamedReferenceCode(TVelRegExp* ARegExp, const std::u16string& AGroupName)
        : TRECode(ARegExp, ckIfThenNamedReference), FGroupName(AGroupName) {}

    int GetCharLength() const override { return 0; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsAnchored() const override { return false; }
    TREMemoUse MemoUse() const override { return muCaptures; }

    std::u16string FGroupName;
};

// Condition "(R)" / "(Rn)": the innermost active subroutine call is of group
// FGroupIndex (0: the whole pattern).
class TREInSubReferenceCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckInSubReference; }
    TREInSubReferenceCode(TVelRegExp* ARegExp, int AGroupIndex)
        : TRECode(ARegExp, ckInSubReference), FGroupIndex(AGroupIndex) {}

    int GetCharLength() const override { return 0; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsAnchored() const override { return false; }
    TREMemoUse MemoUse() const override { return muCalls; }

    int FGroupIndex;
};

// Condition "(R&name)": the innermost active call is of a group of that name
// (exact comparison).
class TREInSubNameReferenceCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckInSubNameReference; }
    TREInSubNameReferenceCode(TVelRegExp* ARegExp, const std::u16string& AGroupName)
        : TRECode(ARegExp, ckInSubNameReference), FGroupName(AGroupName) {}

    int GetCharLength() const override { return 0; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsAnchored() const override { return false; }
    TREMemoUse MemoUse() const override { return muCalls; }

    std::u16string FGroupName;
};

// "(?C)", "(?Cn)" and automatic callouts: asks the engine object's OnCallout
// handler. Without a handler the callout fails. A handler that reports a
// length outside the rest of the region fails it too, so the matcher never
// steps past FMatchEndP.
class TRECalloutCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckCallout; }
    TRECalloutCode(TVelRegExp* ARegExp, int ACalloutNumber, int APatternPosition,
                   int APatternLength);

    int GetCharLength() const override { return 0; }
    bool IsEqual(PWideChar AStr, int& Len) const override;
    bool IsInclude(const TRECode* ACode) const override;
    bool IsAnchored() const override { return false; }
    TREMemoUse MemoUse() const override { return muCallout; }

    // The record of the last call; the one state that matching changes.
    mutable TCalloutData FData;
};

// ---------------------------------------------------------------------------
// Shared helpers of the code families

// Decodes the character at AStr, which lies before AEndP: a surrogate unit
// pairs with the next unit (the decoding rule of GetCodePoint) unless that
// unit lies at or past AEndP, in which case the surrogate is a character of
// one unit. The region rule rests on this.
inline UCS4Char DecodeInRegion(PWideChar AStr, PWideChar AEndP, int& Len) {
    const char16_t c = AStr[0];
    if (!IsSurrogate(c) || AStr + 1 >= AEndP) {
        Len = 1;
        return c;
    }
    Len = 2;
    return ((static_cast<UCS4Char>(c) & 0x3FF) << 10) + (static_cast<UCS4Char>(AStr[1]) & 0x3FF) +
           0x10000;
}

// Every code point that a text accepted by a character or literal code may
// begin with, when the code's first character is Ch and it compares under
// AOptions: Ch and everything that folds to it (a superset is safe; the
// overlap tests use it to stay true wherever folding could let a text in).
std::vector<UCS4Char> FoldingVariants(UCS4Char Ch, TRECompareOptions AOptions);

// Whether ACode accepts a text that consists of Ch alone. The test runs
// ACode's IsEqual over a private buffer that stands in as the region for the
// duration of the call, so it neither depends on nor disturbs the subject
// text (which at optimisation time may be absent).
bool AcceptsAlone(const TRECode& ACode, UCS4Char Ch);

// IsOverlap of the codes that test one character (shorthands, classes, POSIX
// and property codes): true unless ACode is a character or literal code none
// of whose possible first characters ASelf accepts.
bool OverlapsFirstChar(const TRECode& ASelf, const TRECode* ACode);

}  // namespace matchwright::engine
