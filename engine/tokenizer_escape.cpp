// The tokenizer's readers for escapes, class members, POSIX class names,
// Unicode property names and brace quantifiers.
#include <algorithm>

#include "tokenizer.h"
#include "utf16.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

constexpr int kMaxRepeatCount = 32767;

char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? c + 0x20 : c;
}

bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return AsciiLower(x) == AsciiLower(y); });
}

struct TPosixName {
    std::u16string_view Name;  // the [:name:] form; empty when there is none
    std::u16string_view IsName;
    TREPosixClassKind Kind;
};

constexpr TPosixName kPosixNames[] = {
    {u"alnum", u"isalnum", pckAlnum},
    {u"alpha", u"isalpha", pckAlpha},
    {u"ascii", u"isascii", pckAscii},
    {u"blank", u"isblank", pckBlank},
    {u"cntrl", u"iscntrl", pckCntrl},
    {u"digit", u"isdigit", pckDigit},
    {u"graph", u"isgraph", pckGraph},
    {u"lower", u"islower", pckLower},
    {u"print", u"isprint", pckPrint},
    {u"upper", u"isupper", pckUpper},
    {u"punct", u"ispunct", pckPunct},
    {u"space", u"isspace", pckSpace},
    {u"", u"isspaceperl", pckSpacePerl},
    {u"xdigit", u"isxdigit", pckXdigit},
    {u"word", u"isword", pckWord},
    {u"any", u"isany", pckAny},
    {u"assigned", u"isassigned", pckAssigned},
};

// Bracket names are matched exactly.
bool GetPosixClassKind(std::u16string_view AName, TREPosixClassKind& AKind) {
    for (const TPosixName& n : kPosixNames)
        if (!n.Name.empty() && n.Name == AName) {
            AKind = n.Kind;
            return true;
        }
    return false;
}

// \p{Is...} names are matched without regard to case.
bool GetIsPosixClassKind(std::u16string_view AName, TREPosixClassKind& AKind) {
    for (const TPosixName& n : kPosixNames)
        if (EqualsIgnoreAsciiCase(n.IsName, AName)) {
            AKind = n.Kind;
            return true;
        }
    return false;
}

}  // namespace

UCS4Char TRELex::ReadOctalCode(PWideChar P, int& Len) const {
    PWideChar q = P;
    UCS4Char value = 0;
    for (int i = 0; i < 3 && *q >= u'0' && *q <= u'7'; ++i) {
        value = value * 8 + (*q - u'0');
        CharNext(q);
    }
    Len = static_cast<int>(q - P);
    return value;
}

UCS4Char TRELex::GetControlCode(int& Len) {
    CharNext(FP);  // past the c
    char16_t x = *FP;
    if (x == u'\\') {
        PWideChar second = FP;
        CharNext(second);
        if (*second != u'\\') LexErrorAt(sInvalidEscape, CurrentPosition());
        FP = second;
        Len = 1;
        return u'\\' ^ 0x40;
    }
    if (x >= u'a' && x <= u'z') x -= 0x20;
    if (x == u'?') {  // DEL, as in Perl and PCRE2
        Len = 1;
        return 0x7F;
    }
    if (x < 0x40 || x > 0x5F) LexErrorAt(sInvalidEscape, CurrentPosition());
    Len = 1;
    return x ^ 0x40;
}

UCS4Char TRELex::ReadHexCode(int& Len) {
    CharNext(FP);  // past the x
    UCS4Char value = 0;
    Len = 0;  // every digit and brace is consumed here
    if (*FP != u'{') {
        for (int i = 0; i < 2; ++i) {
            int d = HexDigitValue(*FP);
            if (d < 0) LexError(sHexExpected);
            value = value * 16 + d;
            CharNext(FP);
        }
        return value;
    }
    CharNext(FP);
    int digits = 0;
    while (true) {
        if (*FP == u'}') {
            if (digits == 0) LexError(sHexExpected);
            break;
        }
        if (digits == 6) LexError(sMissingRightBrace);
        int d = HexDigitValue(*FP);
        if (d < 0) LexError(sHexExpected);
        value = value * 16 + d;
        ++digits;
        CharNext(FP);
    }
    if (value > 0x10FFFF) LexError(sCodePointOutOfRange);
    CharNext(FP);  // the closing brace
    return value;
}

UCS4Char TRELex::ReadBracedCode(int ABase, int& Len) {
    CharNext(FP, 2);  // past the letter and the opening brace
    UCS4Char value = 0;
    Len = 0;  // every digit and brace is consumed here
    int digits = 0;
    while (*FP != u'}') {
        if (*FP == 0) LexError(sMissingRightBrace);
        const int d = HexDigitValue(*FP);
        if (d < 0 || d >= ABase) LexError(ABase == 16 ? sHexExpected : sNumberExpected);
        // Leading zeros are free; any value past U+10FFFF is refused below.
        if (value <= 0x10FFFF)
            value = value * static_cast<UCS4Char>(ABase) + static_cast<UCS4Char>(d);
        ++digits;
        CharNext(FP);
    }
    if (digits == 0) LexError(ABase == 16 ? sHexExpected : sNumberExpected);
    if (value > 0x10FFFF) LexError(sCodePointOutOfRange);
    CharNext(FP);  // the closing brace
    return value;
}

void TRELex::LexDecimal() {
    int value, len;
    ReadNumber(FP, value, len);
    // Groups register when their ( is read, so GroupCount counts every group
    // opened before the reference, the enclosing ones included.
    if (value <= 9 || value <= FRegExp->GroupCount()) {
        FToken = tkReference;
        FMin = value;
        CharNext(FP, value <= 9 ? 1 : len);
        return;
    }
    FToken = tkChar;
    // \8 or \9 followed by digits is neither a reference nor an octal code.
    if (*FP >= u'8') LexErrorWith(sGroupNumberOutOfRange, value, CurrentPosition() + len - 1);
    FWChar = ReadOctalCode(FP, len);
    CharNext(FP, len);
}

void TRELex::LexEscChar() {
    CharNext(FP);  // past the backslash
    if (*FP == 0) LexErrorAt(sExpressionNotTerminated, CurrentPosition());
    const bool outside = FContext == ctNormal;
    const char16_t c = *FP;
    int len = 1;
    FToken = tkChar;
    auto letterOutside = [&](TREToken AToken) {
        if (outside)
            FToken = AToken;
        else
            FWChar = GetFoldedCodePoint(FP, len, GetCompareOptions());
    };
    switch (c) {
        case u'0': FWChar = ReadOctalCode(FP, len); break;
        case u'1':
        case u'2':
        case u'3':
        case u'4':
        case u'5':
        case u'6':
        case u'7':
        case u'8':
        case u'9':
            if (outside) {
                LexDecimal();
                return;
            }
            if (c <= u'7')
                FWChar = ReadOctalCode(FP, len);
            else
                FWChar = GetFoldedCodePoint(FP, len, GetCompareOptions());
            break;
        case u'a': FWChar = 0x07; break;
        case u'e': FWChar = 0x1B; break;
        case u'f': FWChar = 0x0C; break;
        case u'n': FWChar = 0x0A; break;
        case u'r': FWChar = 0x0D; break;
        case u't': FWChar = 0x09; break;
        case u'c': FWChar = GetControlCode(len); break;
        case u'x': FWChar = ReadHexCode(len); break;
        case u'o':
            if (FP[1] != u'{') {
                FWChar = GetFoldedCodePoint(FP, len, GetCompareOptions());
                break;
            }
            FWChar = ReadBracedCode(8, len);
            break;
        case u'd': FToken = tkDigitChar; break;
        case u'D': FToken = tkNEDigitChar; break;
        case u'w': FToken = tkWordChar; break;
        case u'W': FToken = tkNEWordChar; break;
        case u's': FToken = tkSpaceChar; break;
        case u'S': FToken = tkNESpaceChar; break;
        case u'h': FToken = tkHorizontalSpaceChar; break;
        case u'H': FToken = tkNEHorizontalSpaceChar; break;
        case u'v': FToken = tkVerticalSpaceChar; break;
        case u'V': FToken = tkNEVerticalSpaceChar; break;
        case u'p':
        case u'P': {
            const bool positive = c == u'p';
            FToken = positive ? tkProperty : tkNEProperty;
            CharNext(FP);
            if (*FP == u'{') {
                LexProperty(positive);
                return;
            }
            switch (*FP) {
                case u'C': FUniodeProperty = unicode::upC; break;
                case u'L': FUniodeProperty = unicode::upL; break;
                case u'M': FUniodeProperty = unicode::upM; break;
                case u'N': FUniodeProperty = unicode::upN; break;
                case u'P': FUniodeProperty = unicode::upP; break;
                case u'S': FUniodeProperty = unicode::upS; break;
                case u'Z': FUniodeProperty = unicode::upZ; break;
                default: LexError(sInvalidProperty);
            }
            break;
        }
        case u'A': letterOutside(tkTHead); break;
        case u'Z': letterOutside(tkTTail); break;
        case u'z': letterOutside(tkTTailEnd); break;
        case u'b': letterOutside(tkWordBoundary); break;
        case u'B': letterOutside(tkNEWordBoundary); break;
        case u'G': letterOutside(tkGlobalPos); break;
        case u'K': letterOutside(tkKeepPattern); break;
        case u'R': letterOutside(tkLineBreak); break;
        case u'X': letterOutside(tkCombiningSequence); break;
        // \N outside a class: any character but a line break. The vertical
        // space set is exactly the line-break set, so it is \V. \N{U+hhhh}
        // names a character by its code point, in a class too.
        case u'N':
            if (FP[1] == u'{' && FP[2] == u'U' && FP[3] == u'+') {
                CharNext(FP, 2);  // onto the U, so the reader's { is the + before the digits
                FWChar = ReadBracedCode(16, len);
                break;
            }
            // Characters by name are not known: \N{name} is refused rather
            // than read as \N and text. \N{2} and \N{,2} stay as they were.
            if (outside && FP[1] == u'{' && !IsAsciiDigit(FP[2]) && FP[2] != u',')
                LexErrorAt(sInvalidEscape, CurrentPosition() + 1);
            letterOutside(tkNEVerticalSpaceChar);
            break;
        case u'Q':
            // Inside a class the quoted members follow as class tokens.
            if (outside)
                FContext = ctQuote;
            else
                FIsQuote = true;
            CharNext(FP);
            ReadToken();
            return;
        case u'E':
            // \E outside a quoted stretch stands for nothing.
            CharNext(FP);
            ReadToken();
            return;
        case u'k':
        case u'g':
            if (!outside) {
                FWChar = GetFoldedCodePoint(FP, len, GetCompareOptions());
                break;
            }
            CharNext(FP);
            if (c == u'k') {
                switch (*FP) {
                    case u'<': LexReference(u'>'); return;
                    case u'\'': LexReference(u'\''); return;
                    case u'{': LexReference(u'}'); return;
                    default:
                        if (IsAsciiDigit(*FP) || *FP == u'-' || *FP == u'+') {
                            LexReference(0);
                            return;
                        }
                }
            } else {
                switch (*FP) {
                    case u'{': LexReference(u'}'); return;
                    case u'<': LexGoSub(u'>'); return;
                    case u'\'': LexGoSub(u'\''); return;
                    default:
                        if (IsAsciiDigit(*FP) || *FP == u'-') {
                            LexReference(0);
                            return;
                        }
                }
            }
            LexError(sMissingGroupNumber);
        default: FWChar = GetFoldedCodePoint(FP, len, GetCompareOptions()); break;
    }
    CharNext(FP, len);
}

void TRELex::LexProperty(bool IsPositive) {
    CharNext(FP);  // past the {
    if (IsPositive && *FP == u'^') {
        FToken = tkNEProperty;
        CharNext(FP);
    }
    std::u16string name;
    std::u16string key;  // before = or :, as in sc=Greek; empty for none
    bool keyed = false;
    while (*FP != u'}') {
        char16_t c = *FP;
        if (c == 0) LexError(sMissingRightBracket);
        bool separator = c == u'-' || c == u'_' || (c >= 0x09 && c <= 0x0D) || c == u' ';
        bool kept =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || IsAsciiDigit(c) || c == u'&';
        if ((c == u'=' || c == u':') && !keyed) {
            keyed = true;
            key = name;
            name.clear();
        } else if (!separator && !kept) {
            LexError(sInvalidProperty);
        }
        if (kept) name += c;
        CharNext(FP);
    }
    TUnicodeProperty property;
    TREPosixClassKind kind;
    if (keyed) {
        LexKeyedProperty(key, name);
        CharNext(FP);  // past the }
        return;
    }
    if (EqualsIgnoreAsciiCase(name, u"any")) {
        // Every code point, as [[:any:]].
        FToken = FToken == tkNEProperty ? tkNEPosixBracket : tkPosixBracket;
        FPosixClass = pckAny;
        CharNext(FP);
        return;
    }
    // The lookups go in this order: a property name, then Is + a POSIX
    // class, then Is + a block name.
    if (unicode::FindUnicodeProperty(name, property)) {  // NOLINT(bugprone-branch-clone)
        // Ignoring case, each cased-letter category takes the other cases:
        // the property of a letter's whole fold set.
        if (FOptions.Contains(roIgnoreCase) &&
            (property == unicode::upLu || property == unicode::upLl || property == unicode::upLt))
            property = unicode::upLC;
        FUniodeProperty = property;
    } else if (name.size() >= 2 && AsciiLower(name[0]) == u'i' && AsciiLower(name[1]) == u's' &&
               GetIsPosixClassKind(name, kind)) {
        FToken = FToken == tkNEProperty ? tkNEPosixBracket : tkPosixBracket;
        FPosixClass = kind;
    } else if (name.size() >= 2 && AsciiLower(name[0]) == u'i' && AsciiLower(name[1]) == u's' &&
               unicode::FindUnicodeProperty(u"In" + name.substr(2), property)) {
        FUniodeProperty = property;
    } else if (unicode::FindBinaryProperty(name, property) ||
               (name.size() > 2 && AsciiLower(name[0]) == u'i' && AsciiLower(name[1]) == u's' &&
                unicode::FindBinaryProperty(name.substr(2), property))) {
        // Ignoring case, Lowercase and Uppercase take every cased character.
        TUnicodeProperty lower, upper;
        if (FOptions.Contains(roIgnoreCase) && unicode::FindBinaryProperty(u"Lowercase", lower) &&
            unicode::FindBinaryProperty(u"Uppercase", upper) &&
            (property == lower || property == upper))
            unicode::FindBinaryProperty(u"Cased", property);
        FUniodeProperty = property;
    } else {
        LexErrorWith(sNotProperty, name, GetCompileErrorPos());
    }
    CharNext(FP);  // past the }
}

void TRELex::LexQuotedClassChar() {
    if (FP[0] == u'\\' && FP[1] == u'E') {
        FIsQuote = false;
        CharNext(FP, 2);
        ReadToken();
        return;
    }
    FWChar = GetCodePoint(FP);
    FToken = tkChar;
    CharNext(FP, IsSurrogate(*FP) && FP[1] != 0 ? 2 : 1);
}

void TRELex::LexKeyedProperty(const std::u16string& AKey, const std::u16string& AValue) {
    // Script=, sc=: a script; General_Category=, gc=: a category or a major
    // category. The value must belong to the kind the key names.
    const bool script =
        EqualsIgnoreAsciiCase(AKey, u"sc") || EqualsIgnoreAsciiCase(AKey, u"script");
    const bool category = EqualsIgnoreAsciiCase(AKey, u"gc") ||
                          EqualsIgnoreAsciiCase(AKey, u"generalcategory") ||
                          EqualsIgnoreAsciiCase(AKey, u"category");
    const bool extensions =
        EqualsIgnoreAsciiCase(AKey, u"scx") || EqualsIgnoreAsciiCase(AKey, u"scriptextensions");
    TUnicodeProperty property;
    if (extensions && unicode::FindUnicodeProperty(AValue, property) &&
        property >= unicode::upunKnown && property < unicode::upInBasicLatin) {
        FUniodeProperty = unicode::ScriptExtensionsProperty(property);
        return;
    }
    if ((script || category) && unicode::FindUnicodeProperty(AValue, property)) {
        const bool isScript = property >= unicode::upunKnown && property < unicode::upInBasicLatin;
        const bool isCategory = property < unicode::upunKnown;
        if ((script && isScript) || (category && isCategory)) {
            if (category && FOptions.Contains(roIgnoreCase) &&
                (property == unicode::upLu || property == unicode::upLl ||
                 property == unicode::upLt))
                property = unicode::upLC;
            FUniodeProperty = property;
            return;
        }
    }
    LexErrorWith(sNotProperty, AKey + u"=" + AValue, GetCompileErrorPos());
}

void TRELex::LexCharClassChar() {
    int len = 1;
    auto readPlain = [&] {
        FWChar = GetCodePoint(FP);
        len = IsSurrogate(*FP) ? 2 : 1;
        FToken = tkChar;
        CharNext(FP, len);
    };
    auto atPosixStart = [&](PWideChar P) {
        PWideChar next = P;
        CharNext(next);
        return *P == u'[' && *next == u':';
    };

    if (*FP == u'\\') {
        // \Q and \E read on to the next member, which is then complete.
        const char16_t letter = FP[1];
        LexEscChar();
        if (letter == u'Q' || letter == u'E') return;
    } else if (atPosixStart(FP)) {
        CharNext(FP);
        LexPosixClass();
    } else {
        readPlain();
    }
    if (FToken != tkChar || *FP != u'-') return;

    const PWideChar dash = FP;
    const UCS4Char start = FWChar;
    auto keepSingle = [&] {
        FP = dash;
        FToken = tkChar;
        FWChar = start;
    };
    CharNext(FP);
    if (*FP == u']' || *FP == 0 || atPosixStart(FP)) {
        keepSingle();
        return;
    }
    if (*FP == u'\\') {
        LexEscChar();
        if (FToken != tkChar) {
            keepSingle();
            return;
        }
    } else {
        readPlain();
    }
    const UCS4Char end = FWChar;
    if (end < start) {
        CharPrev(FP);  // onto the range's last character, so the token text ends with it
        LexError(sInvalidClassRange, u"");
    }
    FToken = tkRangeChar;
    FWChar = 0;
    FStartWChar = start;
    FLastWChar = end;
}

void TRELex::LexPosixClass() {
    const PWideChar colon = FP;
    auto notPosix = [&] {
        // Reading resumes at the colon. Outside a class the [ begins an
        // ordinary class, as [;:] does; inside one it is a member.
        FP = colon;
        if (FContext == ctNormal) {
            FContext = ctCharClass;
            FToken = tkCharClassFirst;
        } else {
            FToken = tkChar;
            FWChar = u'[';
        }
    };
    CharNext(FP);
    if (*FP == u']') return notPosix();
    bool negative = false;
    if (*FP == u'^') {
        negative = true;
        CharNext(FP);
    }
    // A name is letters only: [:[:^ascii:]] is : and a POSIX class.
    std::u16string name;
    while ((*FP >= u'a' && *FP <= u'z') || (*FP >= u'A' && *FP <= u'Z')) {
        name += *FP;
        CharNext(FP);
    }
    if (*FP != u':') return notPosix();
    TREPosixClassKind kind;
    if (!GetPosixClassKind(name, kind)) {
        CharNext(FP);
        LexErrorWith(sNotPosixClass, name, GetCompileErrorPos());
    }
    CharNext(FP);  // past the closing colon
    if (*FP != u']') LexError(sUnmatchedBracket);
    FToken = negative ? tkNEPosixBracket : tkPosixBracket;
    FPosixClass = kind;
    if (FContext == ctNormal) LexError(sPosixClassOutsideClass);
    CharNext(FP);
    // Ignoring case, [:lower:] and [:upper:] take every cased letter, as
    // \p{Ll} and \p{Lu} do.
    if (FOptions.Contains(roIgnoreCase) && (kind == pckLower || kind == pckUpper)) {
        FToken = negative ? tkNEProperty : tkProperty;
        FUniodeProperty = unicode::upLC;
    }
}

void TRELex::LexBrace() {
    int value, len;
    auto readCount = [&] {
        ReadNumber(FP, value, len);
        CharNext(FP, len);
        if (value > kMaxRepeatCount) {
            CharPrev(FP);  // onto the count's last digit
            LexError(sRepeatCountTooLarge);
        }
    };
    readCount();
    FMin = value;
    if (*FP == u',') {
        CharNext(FP);
        SkipWhiteSpace();
        if (IsAsciiDigit(*FP)) {
            readCount();
            if (value < FMin) {
                CharPrev(FP);
                LexError(sMinGreaterThanMax);
            }
            FMax = value;
        } else {
            FMax = kUnboundedCount;  // as open as * and +; only a written count is limited
        }
    } else {
        FMax = FMin;
    }
    if (*FP != u'}') LexError(sUnmatchedBrace);
    CharNext(FP);
    FToken = tkBound;
}

}  // namespace matchwright::engine
