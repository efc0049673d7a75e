// UTF-16 text handling shared by the engine, the facade and the tools: the
// surrogate tests, stepping over one character inside a region, decoding and
// appending code points, hexadecimal digits, and the one table of the
// single-letter control escapes (\a \e \f \n \r \t).
//
// A region is [Top, End): nothing here reads at End or before Top. A lone
// surrogate counts as one character of its own, as everywhere in the engine.
#pragma once

#include <string>

#include "platform.h"

namespace matchwright {

constexpr bool IsHighSurrogate(char32_t C) {
    return C >= 0xD800 && C <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t C) {
    return C >= 0xDC00 && C <= 0xDFFF;
}
constexpr bool IsSurrogate(char32_t C) {
    return C >= 0xD800 && C <= 0xDFFF;
}

// The code point of a high and a low surrogate.
constexpr char32_t CombineSurrogates(char32_t AHigh, char32_t ALow) {
    return 0x10000 + ((AHigh - 0xD800) << 10) + (ALow - 0xDC00);
}

// True when a surrogate pair starts at P and both halves lie before AEnd.
inline bool IsPairAt(PWideChar P, PWideChar AEnd) {
    return P + 1 < AEnd && IsHighSurrogate(P[0]) && IsLowSurrogate(P[1]);
}

// The position after the character at P: a surrogate pair is stepped over
// whole when both halves lie before AEnd.
inline PWideChar NextChar(PWideChar P, PWideChar AEnd) {
    return IsPairAt(P, AEnd) ? P + 2 : P + 1;
}

// The position of the character that ends at P; never below ATop.
inline PWideChar PrevChar(PWideChar P, PWideChar ATop) {
    if (P <= ATop) return ATop;
    return P - 1 > ATop && IsLowSurrogate(P[-1]) && IsHighSurrogate(P[-2]) ? P - 2 : P - 1;
}

// The code point at P (P < AEnd); ALength receives its length in units.
inline char32_t DecodeAt(PWideChar P, PWideChar AEnd, int& ALength) {
    if (IsPairAt(P, AEnd)) {
        ALength = 2;
        return CombineSurrogates(P[0], P[1]);
    }
    ALength = 1;
    return P[0];
}

// Appends C, as a surrogate pair above U+FFFF. Above U+10FFFF no UTF-16 form
// exists (the pair formula would leave the surrogate ranges): U+FFFD.
inline void AppendCodePoint(std::u16string& S, char32_t C) {
    if (C < 0x10000) {
        S += static_cast<char16_t>(C);
    } else if (C <= 0x10FFFF) {
        S += static_cast<char16_t>(0xD800 + ((C - 0x10000) >> 10));
        S += static_cast<char16_t>(0xDC00 + (C & 0x3FF));
    } else {
        S += u'\uFFFD';
    }
}

constexpr bool IsAsciiDigit(char32_t C) {
    return C >= u'0' && C <= u'9';
}

// The value of a hexadecimal digit (either case), -1 for anything else.
constexpr int HexDigitValue(char32_t C) {
    if (C >= u'0' && C <= u'9') return static_cast<int>(C - u'0');
    if (C >= u'A' && C <= u'F') return static_cast<int>(C - u'A' + 10);
    if (C >= u'a' && C <= u'f') return static_cast<int>(C - u'a' + 10);
    return -1;
}

// The control escapes every escape reader shares: the letter after the
// backslash and the character it stands for.
struct TControlEscape {
    char16_t Letter;
    char16_t Char;
};
inline constexpr TControlEscape kControlEscapes[] = {
    {u'a', 0x07}, {u'e', 0x1B}, {u'f', 0x0C}, {u'n', 0x0A}, {u'r', 0x0D}, {u't', 0x09},
};

// The character \ALetter stands for, or 0 when ALetter is not a control escape.
constexpr char16_t ControlEscapeChar(char16_t ALetter) {
    for (const TControlEscape& e : kControlEscapes)
        if (e.Letter == ALetter) return e.Char;
    return 0;
}

// The letter that writes AChar as a control escape, or 0 when there is none.
constexpr char16_t ControlEscapeLetter(char16_t AChar) {
    for (const TControlEscape& e : kControlEscapes)
        if (e.Char == AChar) return e.Letter;
    return 0;
}

}  // namespace matchwright
