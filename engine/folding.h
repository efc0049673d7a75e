// Case, width and kana folding, and the character predicates the codes and
// the tokenizer share.
//
// Three mechanisms use folding and are not interchangeable: literal codes are
// folded once by the tokenizer (GetFoldedCodePoint) and compared at match time
// with CompareTextWithOptions, which folds the text side; character classes
// add the folding variants of each member when they are built; the quick
// searcher folds the text side character by character.
//
// The canonical folded form is the simple case fold (unicode::SimpleCaseFold,
// one table for every path that ignores case), full width and katakana. The
// routines never fail; a lone surrogate is decoded with whatever unit follows
// it, as GetCodePoint says.
//
// Lookahead: the routines that take a position read one unit past the
// character they decode (the low half after a surrogate, a sound mark after a
// half-width katakana). Callers must guarantee that the unit after the last
// character they hand over is readable. The engine's texts are std::u16string,
// which keep a U+0000 after their last unit, so a position at or before the
// last unit of such a string is always safe. The lookahead ignores a logical
// end inside the string (a match window's end): a sound mark just past it is
// still absorbed.
#pragma once

#include <cstdint>
#include <string>

#include "platform.h"
#include "velregexpbase.h"

namespace matchwright::engine {

using UCS4Char = char32_t;
using UCS4String = std::u32string;

// POSIX classes of [:name:] and \p{Is...}.
// clang-format off
enum class TREPosixClassKind : std::uint8_t {
    pckNone, pckAlnum, pckAlpha, pckAscii, pckBlank, pckCntrl, pckDigit, pckGraph, pckLower,
    pckPrint, pckUpper, pckPunct, pckSpace, pckSpacePerl, pckXdigit, pckWord, pckAny, pckAssigned,
};
// clang-format on
using enum TREPosixClassKind;

// The code point at P: a unit in U+D800..U+DFFF combines with the next unit.
UCS4Char GetCodePoint(PWideChar P);
// Each code point as one unit or as a surrogate pair.
std::u16string UCS4ToUTF16String(const UCS4String& A);
// The folded code point of the character at P; Len receives the units it
// covers (2 for a surrogate pair or a half-width kana with its sound mark).
UCS4Char GetFoldedCodePoint(PWideChar P, int& Len, TRECompareOptions AOptions);

std::u16string ChangeCaseString(const std::u16string& S, bool AUpper);
std::u16string ToFullWidthString(const std::u16string& S);
std::u16string ToHalfWidthString(const std::u16string& S);
std::u16string ToHiraganaString(const std::u16string& S);
std::u16string ToKatakanaString(const std::u16string& S);

// Compares folded code points over Count units of P1; 0 when equal. Both
// runs must hold Count units; the two sides may consume different numbers of
// units (a half-width katakana with its sound mark against one full-width
// katakana), but P2 is never read past its Count units (plus the lookahead
// unit): when P2 runs out first the answer is nonzero.
int CompareFoldedText(PWideChar P1, PWideChar P2, int Count, TRECompareOptions AOptions);
// Compares the whole of APattern (APatternLen units) with the text at AText
// under width or kana folding, character by character, reading the text no
// further than ATextEnd; answers the text units the comparison used, or -1
// when the two differ. The two sides may use different numbers of units (a
// half-width katakana with its sound mark against one full-width katakana).
// Neither side's sound-mark lookahead reaches past its own end.
int MatchFoldedText(PWideChar AText, PWideChar ATextEnd, PWideChar APattern, int APatternLen,
                    TRECompareOptions AOptions);
// The comparison the codes use; 0 when equal. Both runs hold Count units.
// Width or kana folding: CompareFoldedText; else case folding alone:
// CompareTextIgnoreCase; else the ordinal comparison.
int CompareTextWithOptions(PWideChar P1, PWideChar P2, int Count, TRECompareOptions AOptions);
// Case-insensitive comparison of two runs of Count units: -1, 0 or 1. It
// stands in for a platform's locale-aware comparison; this one folds both
// sides with SimpleCaseFold (a surrogate pair that lies whole inside both
// runs is folded as one code point). Replace its body to use another.
int CompareTextIgnoreCase(PWideChar P1, PWideChar P2, int Count);
// Ordinal comparison of exactly Count units (U+0000 compares like any unit):
// the difference of the first differing units, 0 when equal.
int CompareTextOrdinal(PWideChar P1, PWideChar P2, int Count);
// The first position in Text[0, Count) where Pattern occurs whole, or null.
PWideChar FindTextWithOptions(PWideChar Text, int Count, PWideChar Pattern,
                              TRECompareOptions AOptions, int PatternLen);

// Word characters: L, M, Nd, Pc; with ALegacy only 0-9, A-Z, a-z and _.
bool IsWordChar(UCS4Char Ch, bool ALegacy);
bool IsPosixClassChar(UCS4Char Ch, TREPosixClassKind AKind);
// The category is not Cn.
bool IsAssignedChar(UCS4Char Ch);

}  // namespace matchwright::engine
