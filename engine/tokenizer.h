// TRELex, the pattern tokenizer: cuts a pattern into tokens for the parser.
//
// One tokenizer serves one compilation. Besides cutting tokens it keeps the
// inline option stack, remembers the last three token states so that the
// parser can step back (PushToken), folds literal characters by the options
// in force, and composes the text of every compile error: the catalogue text
// with its %s filled by the offending token, "; ", and the pattern with
// " <-- " after the error position.
//
// The pattern ends at its first U+0000. Scanning relies on the terminating
// U+0000 that std::u16string keeps after its last unit: the scan pointer never
// moves past the first U+0000 it meets, so every read stays inside the text.
//
// tokenizer.cpp holds the core (dispatch, white space, quoting, the ring, the
// errors); tokenizer_escape.cpp the readers after a backslash, inside classes
// and after {; tokenizer_group.cpp the readers after (.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "folding.h"
#include "unicodeprop.h"
#include "velregexpbase.h"

namespace matchwright::engine {

class TVelRegExp;  // the engine object (velregexp.h)

using unicode::TUnicodeProperty;

// The upper count of an unbounded repeat: *, + and a brace quantifier whose
// upper count is left open ({n,}).
inline constexpr int kUnboundedCount = 2147483647;

enum class TREToken : std::uint8_t {
    tkEnd,
    tkChar,
    tkUnion,
    tkQuest,
    tkDot,
    tkRangeChar,
    tkLHead,
    tkLTail,
    tkEmpty,
    tkLPar,
    tkRPar,
    tkStar,
    tkPlus,
    tkBound,
    tkCharClassFirst,
    tkNegativeCharClassFirst,
    tkCharClassEnd,
    tkGroupBegin,
    tkReference,
    tkReferenceRelative,
    tkNamedReference,
    tkLParWithOption,
    tkWordChar,
    tkNEWordChar,
    tkDigitChar,
    tkNEDigitChar,
    tkSpaceChar,
    tkNESpaceChar,
    tkTHead,
    tkTTail,
    tkTTailEnd,
    tkWordBoundary,
    tkNEWordBoundary,
    tkOption,
    tkHorizontalSpaceChar,
    tkNEHorizontalSpaceChar,
    tkVerticalSpaceChar,
    tkNEVerticalSpaceChar,
    tkLineBreak,
    tkPosixBracket,
    tkNEPosixBracket,
    tkProperty,
    tkNEProperty,
    tkNoBackTrack,
    tkKeepPattern,
    tkAheadMatch,
    tkAheadNoMatch,
    tkBehindMatch,
    tkBehindNoMatch,
    tkCombiningSequence,
    tkGoSub,
    tkGoSubName,
    tkGoSubRelative,
    tkIfMatch,
    tkIfMatchRef,
    tkGlobalPos,
    tkBranchReset,
    tkFail,
    tkCallout,
    tkInSubRef,
    tkDefine,
    tkbcPrune,
    tkbcSkip,
    tkbcMark,
    tkbcThen,
    tkbcCommit,
    tkbcAccept,
};
using enum TREToken;

// How the next characters are read.
enum class TREContextKind : std::uint8_t {
    ctNormal,             // metacharacters have their meaning
    ctCharClass,          // inside [...]: each token is one member
    ctNegativeCharClass,  // inside [^...]; a ] right after [^ is a member
    ctQuote,              // between \Q and \E: every character is literal
};
using enum TREContextKind;

// What one token leaves behind: the part of the tokenizer's state that
// reading a token changes, and so what a slot of the ring saves. Plain data,
// so that saving a state at every token is one copy: a group or verb name is
// kept as a stretch of the tokenizer's name text (TRELex::FNameText), not as
// a string of its own.
struct TRELexState {
    PWideChar FP = nullptr;            // the scan position: the next unread unit
    PWideChar FTokenStartP = nullptr;  // where the current token's text begins
    TREOptions FOptions;
    TREOptions FNewOptions;  // of tkOption and tkLParWithOption
    UCS4Char FWChar = 0;
    UCS4Char FStartWChar = 0;
    UCS4Char FLastWChar = 0;
    int FMin = 0;
    int FMax = 0;
    int FLevel = 0;
    // TokenEnd of the token before the current one, so that a step back
    // restores it too.
    int FPrevTokenEnd = 0;
    // The current token's name: FNameLength units of the name text from
    // FNameStart; FNameLength is 0 for a token without a name.
    std::uint32_t FNameStart = 0;
    std::uint32_t FNameLength = 0;
    TUnicodeProperty FUniodeProperty{};
    TREToken FToken = tkEnd;
    TREContextKind FContext = ctNormal;
    TREPosixClassKind FPosixClass = pckNone;
    bool FIsQuote = false;  // inside a class, between \Q and \E: every character a member
    bool FNegativeCharClassFirst = false;
};

class TRELex : private TRELexState {
public:
    // Expression must outlive the tokenizer and stay unchanged; the parser
    // passes the engine object's own FExpression.
    TRELex(TVelRegExp* ARegExp, const std::u16string& Expression);

    // Reads the next token. With Skip false the current state is saved in the
    // ring first and the current token's end becomes PrevTokenEnd; with Skip
    // true neither happens, as when pieces of text that yield no token of
    // their own (\Q, \E, a comment) read on to the next token.
    void GetToken(bool Skip = false);
    // Reads the next token as GetToken does, but saves no state and empties
    // the ring: for a caller that never steps back over this token, which
    // spares it the copy of the state.
    void NextToken();
    // False when the text at the scan position rules out that the next token
    // is a quantifier (tkQuest, tkStar, tkPlus, tkBound), so that a caller
    // that would step back over a quantifier needs no saved state.
    bool QuantifierMayFollow() const {
        PWideChar p = FP;
        if (FOptions.Contains(roExtended))
            while (IsBlank(*p)) ++p;
        switch (FContext) {
            case ctNormal:
                // A quantifier itself, or \E, \Q or a comment reading on to one.
                return FIsQuote || *p == u'*' || *p == u'+' || *p == u'?' || *p == u'{' ||
                       *p == u'\\' || *p == u'(';
            case ctQuote: return *p == u'\\';  // \E, then anything
            default: return false;             // no quantifier inside a class
        }
    }
    // Reads on through the characters a literal run is made of: while the
    // current token is a character that a plain character follows (one that
    // is no metacharacter, so that no quantifier follows the current one),
    // appends the current character to AText and reads the next one as
    // NextToken would. Answers how many characters it appended; 0 where it
    // cannot tell cheaply (inside classes and quotes, under roExtended).
    int ReadPlainChars(std::u16string& AText);
    // Steps back one token: restores the state the last Save recorded. Does
    // nothing when the ring holds no state. The option stack is no part of
    // a saved state (it never changes while a token is read): PushOptions
    // and PopOptions empty the ring, so that no step back crosses them.
    void PushToken();
    void Save();
    // Copies another tokenizer's current state (not its ring).
    void Assign(const TRELex& Source);

    // Advances P by Len units (never past the pattern's end); under
    // roExtended then skips TAB, LF, CR and SPACE.
    void CharNext(PWideChar& P, int Len = 1) const {
        // Unit by unit, so that a lone surrogate at the end of the pattern
        // never carries the pointer past the terminating U+0000.
        for (int i = 0; i < Len && *P != 0; ++i) ++P;
        if (FOptions.Contains(roExtended))
            while (IsBlank(*P)) ++P;
    }
    // Moves P back by Len units; under roExtended then back over blanks.
    void CharPrev(PWideChar& P, int Len = 1) const;
    // 1-based index of the scan position.
    int GetCompileErrorPos() const;

    // The option stack; the parser pushes at every group and pops at its end.
    void PushOptions();
    void PopOptions();
    void UpdateOptions() { FOptions = FNewOptions; }
    TRECompareOptions GetCompareOptions() const;

    // Raise EVelRegExpCompile from catalogue entry Msg. Msg's %s receives
    // the token text (from the token's start through the scan position) with
    // Suffix appended when that text is not empty; then "; " and the pattern
    // marked after the scan position (LexError) or after position Pos
    // (LexErrorAt, no suffix).
    [[noreturn]] void LexError(const TResString& Msg, std::u16string_view Suffix = u"...");
    [[noreturn]] void LexErrorAt(const TResString& Msg, int Pos, std::u16string_view Suffix = u"");
    // LexError for a fault found after the current token was read: the
    // marker follows the token's last character, not the scan position.
    [[noreturn]] void LexErrorAtToken(const TResString& Msg);
    // As LexErrorAt, with Msg's placeholder filled from AArg (a group's name
    // or number) instead of the token text.
    [[noreturn]] void LexErrorWith(const TResString& Msg, const TFormatArg& AArg, int Pos);
    // 1-based index of the current token's last character (blanks skipped
    // after it under roExtended not counted).
    int TokenEndPosition() const;

    TREToken Token() const { return FToken; }
    int Min() const { return FMin; }
    // Upper count of tkBound; kUnboundedCount for {n,}.
    int Max() const { return FMax; }
    int Level() const { return FLevel; }
    TREOptions Options() const { return FOptions; }
    TREOptions NewOptions() const { return FNewOptions; }
    UCS4Char WChar() const { return FWChar; }
    UCS4Char StartWChar() const { return FStartWChar; }
    UCS4Char LastWChar() const { return FLastWChar; }
    TUnicodeProperty UnicodeProperty() const { return FUniodeProperty; }
    TREPosixClassKind PosixClass() const { return FPosixClass; }
    // The name a group, reference, call or verb token carries; empty for
    // every other token.
    std::u16string GroupName() const { return std::u16string(GroupNameView()); }
    std::u16string_view GroupNameView() const {
        return std::u16string_view(FNameText).substr(FNameStart, FNameLength);
    }
    TREContextKind Context() const { return FContext; }
    int TokenStartPosition() const { return static_cast<int>(FTokenStartP - FTopP) + 1; }
    int TokenLength() const { return static_cast<int>(FP - FTokenStartP); }
    int CurrentPosition() const { return static_cast<int>(FP - FTopP) + 1; }
    // The scan position: the next unread character of the pattern.
    PWideChar ScanPosition() const { return FP; }

    // Spans for the syntax tree, as 0-based indexes into the pattern: where
    // the current token's own text begins (blanks skipped under roExtended)
    // and ends (exclusive; blanks after it not counted), and where the token
    // before it ended. A comment between two tokens belongs to neither.
    int TokenStart() const {
        return FOptions.Contains(roExtended) ? BlankSkippingTokenStart()
                                             : static_cast<int>(FTokenStartP - FTopP);
    }
    int TokenEnd() const {
        // Without roExtended the token's last character is the one before
        // the scan position (TokenEndPosition).
        if (!FOptions.Contains(roExtended) && FP >= FTokenStartP)
            return static_cast<int>(FP - FTopP);
        return FP > FTokenStartP ? TokenEndPosition() : TokenStart();
    }
    int PrevTokenEnd() const { return FPrevTokenEnd; }

private:
    // Core (tokenizer.cpp).
    // Reads the next token from the scan position: GetToken after the ring
    // and the previous token's end are seen to.
    void ReadToken();
    static bool IsBlank(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; }
    void SkipWhiteSpace();
    int BlankSkippingTokenStart() const;
    void ReadFoldedChar(int& Len);
    std::u16string GetErrorPositionString(int Pos) const;
    [[noreturn]] void RaiseError(const TResString& Msg, std::u16string_view Suffix,
                                 const TFormatArg* AArg, int Pos);
    // The tokenizer's part of a ring slot, out of and back into it.
    const TRELexState& State() const { return *this; }
    void RestoreState(const TRELexState& AState) { static_cast<TRELexState&>(*this) = AState; }
    // Empties the ring.
    void ForgetSaved();
    // The value and length in units of the run of ASCII digits at P (the
    // value saturates far above every limit the readers check).
    void ReadNumber(PWideChar P, int& Value, int& Len) const;

    // After a backslash, in classes and after { (tokenizer_escape.cpp).
    void LexEscChar();
    void LexDecimal();
    void LexCharClassChar();
    // A member of a class between \Q and \E (FIsQuote): taken as written, a
    // ] and a - included; \E ends the quoting.
    void LexQuotedClassChar();
    void LexPosixClass();
    void LexProperty(bool IsPositive);
    // The value of \p{key=value} (sc=, Script=, gc=, General_Category=),
    // FP on the closing brace.
    void LexKeyedProperty(const std::u16string& AKey, const std::u16string& AValue);
    void LexBrace();
    UCS4Char GetControlCode(int& Len);
    UCS4Char ReadHexCode(int& Len);
    // \o{...} (ABase 8) and \N{U+...} (16, FP on the U): FP on the letter
    // before the brace; reads to the closing brace.
    UCS4Char ReadBracedCode(int ABase, int& Len);
    UCS4Char ReadOctalCode(PWideChar P, int& Len) const;

    // After ( and the \k and \g forms (tokenizer_group.cpp).
    void LexLeftPar();
    void LexOption();
    void LexGroupName(char16_t Terminator);
    void LexReference(char16_t Terminator);
    void LexGoSub(char16_t Terminator);
    void LexCallout();
    void LexVerb();
    // (*pla:, (*positive_lookahead: and the other alphabetic assertions, FP
    // on the *: reads the name and its colon, or answers false.
    bool LexAlphaAssertion();
    void LexCondition();
    // Begins the current token's name, empty, at the end of the name text.
    void StartName();
    // Appends ALength units at AText to the current token's name.
    void AddToName(PWideChar AText, std::size_t ALength);
    // Appends a name up to Terminator to the current token's name, every
    // character passing the group name test; leaves FP on the terminator.
    void ReadNameTo(char16_t Terminator);
    // Consumes the closing ) of a form, or raises Msg.
    void ExpectRightPar(const TResString& Msg, std::u16string_view Suffix = u"...");

    TVelRegExp* FRegExp;  // not owned
    PWideChar FTopP;      // the pattern's first unit
    PWideChar FLastP;     // the pattern's terminating U+0000
    std::vector<TREOptions> FOptionList;
    // The names tokens carry, one after another. A name is added at its end
    // when read; what no state (current or saved) refers to any longer is cut
    // off before the next name is added.
    std::u16string FNameText;
    // The ring: the states before the last tokens read. FSavedCount states
    // are kept, the last one in slot FPrevCount - 1 (circularly).
    std::array<TRELexState, 3> FPrevLex;
    int FPrevCount = 0;
    int FSavedCount = 0;
};

}  // namespace matchwright::engine
