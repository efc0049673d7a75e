// The tokenizer core: token dispatch, the reader of plain character runs,
// white space under roExtended, quoting, the option stack, the saved-state
// ring, the name text and the compile error texts.
#include "tokenizer.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "utf16.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

// The options that fold a literal character (GetCompareOptions).
constexpr TREOptions kFoldingOptions{roIgnoreCase, roIgnoreWidth, roIgnoreKana};

// A unit that ReadToken, outside classes and quotes and without roExtended,
// reads as a character token of its own: no metacharacter and not the
// terminating U+0000. A { is left out, since it may begin a quantifier.
constexpr bool IsPlainUnit(char16_t c) {
    constexpr std::uint64_t kSpecialLow =  // U+0000 $ ( ) * + . ?
        1ull << 0 | 1ull << u'$' | 1ull << u'(' | 1ull << u')' | 1ull << u'*' | 1ull << u'+' |
        1ull << u'.' | 1ull << u'?';
    constexpr std::uint64_t kSpecialHigh =  // [ \ ^ { |
        1ull << (u'[' - 64) | 1ull << (u'\\' - 64) | 1ull << (u'^' - 64) | 1ull << (u'{' - 64) |
        1ull << (u'|' - 64);
    if (c >= 128) return true;
    return ((c < 64 ? kSpecialLow >> c : kSpecialHigh >> (c - 64)) & 1) == 0;
}

}  // namespace

TRELex::TRELex(TVelRegExp* ARegExp, const std::u16string& Expression)
    : FRegExp(ARegExp), FTopP(Expression.c_str()), FLastP(Expression.c_str() + Expression.size()) {
    FP = FTokenStartP = FTopP;
    FOptions = ARegExp->FOptions;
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
    // Room for the nesting of most patterns at once, not one step at a time.
    if (FOptionList.capacity() == 0) FOptionList.reserve(16);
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
    FSavedCount = 0;
}

void TRELex::ReadFoldedChar(int& Len) {
    FToken = tkChar;
    // Without folding, a unit that is no surrogate is its own code point.
    if ((FOptions * kFoldingOptions).Empty() && !IsSurrogate(*FP)) {
        FWChar = *FP;
        Len = 1;
        return;
    }
    FWChar = GetFoldedCodePoint(FP, Len, GetCompareOptions());
}

void TRELex::StartName() {
    // Cut off the names no saved state refers to; the current state's is
    // about to be replaced.
    std::size_t used = 0;
    for (int i = 0; i < FSavedCount; ++i) {
        const TRELexState& saved = FPrevLex[static_cast<std::size_t>((FPrevCount + 2 - i) % 3)];
        used = std::max<std::size_t>(used, saved.FNameStart + saved.FNameLength);
    }
    FNameText.resize(used);
    FNameStart = static_cast<std::uint32_t>(used);
    FNameLength = 0;
}

void TRELex::AddToName(PWideChar AText, std::size_t ALength) {
    FNameText.append(AText, ALength);
    FNameLength += static_cast<std::uint32_t>(ALength);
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
    if (Skip) return ReadToken();
    Save();
    FPrevTokenEnd = TokenEnd();
    ReadToken();
}

void TRELex::NextToken() {
    ForgetSaved();
    FPrevTokenEnd = TokenEnd();
    ReadToken();
}

int TRELex::ReadPlainChars(std::u16string& AText) {
    if (FToken != tkChar || FContext != ctNormal || FIsQuote || FOptions.Contains(roExtended))
        return 0;
    PWideChar end = FP;
    while (IsPlainUnit(*end)) ++end;
    if (end == FP) return 0;
    // Room for the run with the character the caller adds after it, so that
    // a short one stays in the string's own room.
    AText.reserve(AText.size() + static_cast<std::size_t>(end - FP) + 1);
    // What ReadToken clears; a character token leaves it cleared already,
    // which a token read by some other path need not.
    FStartWChar = FLastWChar = 0;
    FMin = FMax = FLevel = 0;
    FNameLength = 0;
    ForgetSaved();
    const auto units = static_cast<std::size_t>(end - FP);
    if ((FOptions * kFoldingOptions).Empty() &&
        std::none_of(FP, end, [](char16_t c) { return IsSurrogate(c); })) {
        // Each unit is a character of its own, taken as it is: all but the
        // last go in after the current one, and the last becomes current.
        AppendCodePoint(AText, FWChar);
        AText.append(FP, units - 1);
        FTokenStartP = end - 1;
        FPrevTokenEnd = static_cast<int>(FTokenStartP - FTopP);
        FWChar = *FTokenStartP;
        FP = end;
        return static_cast<int>(units);
    }
    int count = 0;
    // Every unit before end is plain, so the token after each character
    // read here is a character too; a character of two units (a surrogate
    // pair, a half-width kana with its mark) may end past end.
    while (FP < end) {
        AppendCodePoint(AText, FWChar);
        ++count;
        FPrevTokenEnd = static_cast<int>(FP - FTopP);  // TokenEnd without roExtended
        FTokenStartP = FP;
        int len = 1;
        ReadFoldedChar(len);
        CharNext(FP, len);
    }
    return count;
}

void TRELex::ReadToken() {
    FWChar = FStartWChar = FLastWChar = 0;
    FMin = FMax = FLevel = 0;
    FNameLength = 0;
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
                    ReadToken();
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

void TRELex::Save() {
    FPrevLex[static_cast<std::size_t>(FPrevCount)] = State();
    FPrevCount = FPrevCount == 2 ? 0 : FPrevCount + 1;
    if (FSavedCount < 3) ++FSavedCount;
}

void TRELex::PushToken() {
    if (FSavedCount == 0) return;
    --FSavedCount;
    FPrevCount = FPrevCount == 0 ? 2 : FPrevCount - 1;
    RestoreState(FPrevLex[static_cast<std::size_t>(FPrevCount)]);
}

void TRELex::Assign(const TRELex& Source) {
    RestoreState(Source.State());
    FNameText = Source.FNameText;
    FOptionList = Source.FOptionList;
    FTopP = Source.FTopP;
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

int TRELex::BlankSkippingTokenStart() const {
    PWideChar p = FTokenStartP;
    while (p < FP && IsBlank(*p)) ++p;
    return static_cast<int>(p - FTopP);
}

int TRELex::TokenEndPosition() const {
    if (FP <= FTokenStartP) return GetCompileErrorPos();
    PWideChar last = FP;
    CharPrev(last);
    return static_cast<int>(std::max(last, FTokenStartP) - FTopP) + 1;
}

}  // namespace matchwright::engine
