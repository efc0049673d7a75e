// The tokenizer core: token dispatch, white space under roExtended, quoting,
// the option stack, the saved-state ring and the compile error texts.
#include "tokenizer.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "utf16.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

bool IsBlank(char16_t c) {
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

}  // namespace

TRELex::TRELex(TVelRegExp* ARegExp, const std::u16string& Expression)
    : FRegExp(ARegExp),
      FP(Expression.c_str()),
      FTokenStartP(Expression.c_str()),
      FTopP(Expression.c_str()),
      FLastP(Expression.c_str() + Expression.size()),
      FOptions(ARegExp->FOptions) {}

void TRELex::CharNext(PWideChar& P, int Len) const {
    // Unit by unit, so that a lone surrogate at the end of the pattern never
    // carries the pointer past the terminating U+0000.
    for (int i = 0; i < Len && *P != 0; ++i) ++P;
    if (FOptions.Contains(roExtended))
        while (IsBlank(*P)) ++P;
}

void TRELex::CharPrev(PWideChar& P, int Len) const {
    for (int i = 0; i < Len && P > FTopP; ++i) --P;
    if (FOptions.Contains(roExtended))
        while (P > FTopP && IsBlank(*P)) --P;
}

void TRELex::SkipWhiteSpace() {
    while (IsBlank(*FP)) ++FP;
}

int TRELex::GetCompileErrorPos() const {
    return FP ? static_cast<int>(FP - FTopP) + 1 : 0;
}

TRECompareOptions TRELex::GetCompareOptions() const {
    TRECompareOptions result;
    if (FOptions.Contains(roIgnoreCase)) result.Include(coIgnoreCase);
    if (FOptions.Contains(roIgnoreWidth)) result.Include(coIgnoreWidth);
    if (FOptions.Contains(roIgnoreKana)) result.Include(coIgnoreKana);
    return result;
}

void TRELex::PushOptions() {
    FOptionList.push_back(FOptions);
    ForgetSaved();
}

void TRELex::PopOptions() {
    if (FOptionList.empty()) return;
    FOptions = FOptionList.back();
    FOptionList.pop_back();
    ForgetSaved();
}

void TRELex::ForgetSaved() {
    for (TRELexRec& r : FPrevLex) r.FStored = false;
}

void TRELex::ReadFoldedChar(int& Len) {
    FWChar = GetFoldedCodePoint(FP, Len, GetCompareOptions());
    FToken = tkChar;
}

void TRELex::ReadNumber(PWideChar P, int& Value, int& Len) const {
    long long value = 0;
    PWideChar q = P;
    while (IsAsciiDigit(*q)) {
        value = value * 10 + (*q - u'0');
        if (value > INT_MAX / 10) value = INT_MAX / 10;  // saturate: every limit is far below
        CharNext(q);
    }
    Value = static_cast<int>(value);
    Len = static_cast<int>(q - P);
}

void TRELex::GetToken(bool Skip) {
    if (!Skip) {
        Save();
        FPrevTokenEnd = TokenEnd();
    }
    FWChar = FStartWChar = FLastWChar = 0;
    FMin = FMax = FLevel = 0;
    FGroupName.clear();
    FTokenStartP = FP;
    int len = 1;
    if (FOptions.Contains(roExtended)) SkipWhiteSpace();

    if (*FP == 0) {
        if (FContext == ctCharClass || FContext == ctNegativeCharClass) LexError(sUnmatchedBracket);
        FToken = tkEnd;
        return;
    }

    switch (FContext) {
        case ctCharClass:
        case ctNegativeCharClass: {
            if (FIsQuote) {
                LexQuotedClassChar();
                return;
            }
            bool first = FContext == ctNegativeCharClass && FNegativeCharClassFirst;
            FNegativeCharClassFirst = false;
            if (*FP != u']') {
                LexCharClassChar();
                return;
            }
            PWideChar next = FP;
            CharNext(next);
            if (first || *next == u']') {
                FToken = tkChar;
                FWChar = u']';
            } else {
                FToken = tkCharClassEnd;
                FContext = ctNormal;
            }
            break;
        }
        case ctQuote: {
            if (*FP == u'\\') {
                PWideChar next = FP;
                CharNext(next);
                if (*next == u'E') {
                    FContext = ctNormal;
                    FP = next;
                    CharNext(FP);
                    GetToken(true);
                    return;
                }
            }
            ReadFoldedChar(len);
            break;
        }
        case ctNormal:
            if (FIsQuote) {
                ReadFoldedChar(len);
                break;
            }
            switch (*FP) {
                case u'$': FToken = tkLTail; break;
                case u'(':
                    CharNext(FP);
                    LexLeftPar();
                    return;
                case u')':
                    // Blanks after it belong to the enclosing group's options,
                    // which the parser restores before it reads on.
                    FToken = tkRPar;
                    ++FP;
                    return;
                case u'*': FToken = tkStar; break;
                case u'+':
                    FToken = tkPlus;
                    FMin = 1;
                    break;
                case u'.': FToken = tkDot; break;
                case u'?': FToken = tkQuest; break;
                case u'[': {
                    PWideChar bracket = FP;
                    CharNext(FP);
                    if (*FP == u'^') {
                        FContext = ctNegativeCharClass;
                        FToken = tkNegativeCharClassFirst;
                        FNegativeCharClassFirst = true;
                        break;  // the ^ is consumed below
                    }
                    if (*FP == u':') {
                        LexPosixClass();
                        return;
                    }
                    FP = bracket;
                    FContext = ctCharClass;
                    FToken = tkCharClassFirst;
                    break;
                }
                case u'\\': LexEscChar(); return;
                case u'^': FToken = tkLHead; break;
                case u'{': {
                    PWideChar brace = FP;
                    CharNext(FP);
                    if (IsAsciiDigit(*FP)) {
                        LexBrace();
                        return;
                    }
                    FP = brace;
                    ReadFoldedChar(len);
                    break;
                }
                case u'|': FToken = tkUnion; break;
                default: ReadFoldedChar(len); break;
            }
            break;
    }
    CharNext(FP, len);
}

void TRELex::SaveTo(TRELexRec& r) const {
    r.FToken = FToken;
    r.FOptions = FOptions;
    r.FNewOptions = FNewOptions;
    r.FP = FP;
    r.FTokenStartP = FTokenStartP;
    r.FTopP = FTopP;
    r.FWChar = FWChar;
    r.FStartWChar = FStartWChar;
    r.FLastWChar = FLastWChar;
    r.FMin = FMin;
    r.FMax = FMax;
    r.FLevel = FLevel;
    r.FContext = FContext;
    r.FUniCodeProperty = FUniodeProperty;
    r.FPosixClass = FPosixClass;
    // Most tokens carry no name: an empty name over an empty one is no copy.
    if (!(FGroupName.empty() && r.FGroupName.empty())) r.FGroupName = FGroupName;
    r.FIsQuote = FIsQuote;
    r.FNegativeCharClassFirst = FNegativeCharClassFirst;
    r.FPrevTokenEnd = FPrevTokenEnd;
}

void TRELex::RestoreFrom(const TRELexRec& r) {
    FToken = r.FToken;
    FOptions = r.FOptions;
    FNewOptions = r.FNewOptions;
    FP = r.FP;
    FTokenStartP = r.FTokenStartP;
    FTopP = r.FTopP;
    FWChar = r.FWChar;
    FStartWChar = r.FStartWChar;
    FLastWChar = r.FLastWChar;
    FMin = r.FMin;
    FMax = r.FMax;
    FLevel = r.FLevel;
    FContext = r.FContext;
    FUniodeProperty = r.FUniCodeProperty;
    FPosixClass = r.FPosixClass;
    if (!(FGroupName.empty() && r.FGroupName.empty())) FGroupName = r.FGroupName;
    FIsQuote = r.FIsQuote;
    FNegativeCharClassFirst = r.FNegativeCharClassFirst;
    FPrevTokenEnd = r.FPrevTokenEnd;
}

void TRELex::Save() {
    TRELexRec& r = FPrevLex[static_cast<std::size_t>(FPrevCount)];
    SaveTo(r);
    r.FStored = true;
    FPrevCount = FPrevCount == 2 ? 0 : FPrevCount + 1;
}

void TRELex::PushToken() {
    int slot = (FPrevCount + 2) % 3;
    TRELexRec& r = FPrevLex[static_cast<std::size_t>(slot)];
    if (!r.FStored) return;
    r.FStored = false;
    RestoreFrom(r);
    FPrevCount = slot;
}

void TRELex::Assign(const TRELex& Source) {
    TRELexRec state;
    Source.SaveTo(state);
    RestoreFrom(state);
    FOptionList = Source.FOptionList;
    FLastP = Source.FLastP;
}

std::u16string TRELex::GetErrorPositionString(int Pos) const {
    if (Pos <= 0) return {};
    std::u16string_view pattern(FTopP, static_cast<std::size_t>(FLastP - FTopP));
    std::size_t split = std::min<std::size_t>(static_cast<std::size_t>(Pos), pattern.size());
    std::u16string result(pattern.substr(0, split));
    result += u" <-- ";
    result += pattern.substr(split);
    return result;
}

void TRELex::RaiseError(const TResString& Msg, std::u16string_view Suffix, const TFormatArg* AArg,
                        int Pos) {
    std::u16string position = GetErrorPositionString(Pos);
    CharNext(FP);
    std::u16string token;
    if (AArg == nullptr) {
        token.assign(FTokenStartP, FP);
        if (!token.empty()) token += Suffix;
    }
    // The entry's one placeholder takes the given argument, or else the
    // token's text when the entry has a place for it.
    std::vector<std::u16string> args;
    std::u16string text(Msg.Text);
    if (AArg != nullptr) {
        EVelRegExp filled(Msg, {*AArg});
        args = std::move(filled.MessageArgs);
        text = filled.Message();
    } else if (text.find(u"%s") != std::u16string::npos) {
        text = Format(Msg.Text, {token});
        args.push_back(std::move(token));
    }
    EVelRegExpCompile error(text + u"; " + position);
    error.MessageId = Msg.Id;
    error.MessageArgs = std::move(args);
    error.ErrorContext = position;
    // The marker follows the character at index Pos - 1; past the end it
    // follows the last one.
    const int length = static_cast<int>(FLastP - FTopP);
    if (Pos > 0 && length > 0) error.ErrorIndex = std::min(Pos, length) - 1;
    throw error;
}

void TRELex::LexError(const TResString& Msg, std::u16string_view Suffix) {
    RaiseError(Msg, Suffix, nullptr, GetCompileErrorPos());
}

void TRELex::LexErrorAt(const TResString& Msg, int Pos, std::u16string_view Suffix) {
    RaiseError(Msg, Suffix, nullptr, Pos);
}

void TRELex::LexErrorAtToken(const TResString& Msg) {
    RaiseError(Msg, u"...", nullptr, TokenEndPosition());
}

void TRELex::LexErrorWith(const TResString& Msg, const TFormatArg& AArg, int Pos) {
    RaiseError(Msg, u"", &AArg, Pos);
}

int TRELex::TokenStart() const {
    PWideChar p = FTokenStartP;
    if (FOptions.Contains(roExtended))
        while (p < FP && IsBlank(*p)) ++p;
    return static_cast<int>(p - FTopP);
}

int TRELex::TokenEnd() const {
    // TokenEndPosition is the 1-based index of the token's last character,
    // which is the 0-based index just past it.
    return FP > FTokenStartP ? TokenEndPosition() : TokenStart();
}

int TRELex::TokenEndPosition() const {
    if (FP <= FTokenStartP) return GetCompileErrorPos();
    PWideChar last = FP;
    CharPrev(last);
    return static_cast<int>(std::max(last, FTokenStartP) - FTopP) + 1;
}

}  // namespace matchwright::engine
