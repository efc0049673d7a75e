// The escape routines of TVelRegExp: DecodeEscape, EncodeEscape and
// EscapeRegExChars. They read UTF-16 text one code unit at a time and need no
// engine object.
#include <string_view>

#include "utf16.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

// The text before the first U+0000; DecodeEscape and EncodeEscape stop there.
std::u16string_view UpToNul(const std::u16string& S) {
    std::u16string_view v(S);
    return v.substr(0, v.find(u'\0'));
}

// A decoder error text: the message's %s receives the text up to and
// including the offending unit at ALast (clipped to the text), then " <-- ".
template <typename E>
[[noreturn]] void RaiseAt(const TResString& Msg, std::u16string_view S, std::size_t ALast) {
    std::u16string shown(S.substr(0, ALast + 1));
    shown += u" <-- ";
    throw E(Msg.Id, Msg.Text, {shown});
}

}  // namespace

// Decisions on malformed input (nothing past the text is ever read):
// - a trailing backslash stands for itself;
// - \c before a character outside U+0040..U+005F and a..z, or at the end of
//   the text, is a malformed escape (EVelRegExp), as \c\ before anything but
//   a second backslash is;
// - \x with fewer than two digits left in the text is a missing hexadecimal
//   digit, \x{ without its } a missing brace;
// - \x{...} above U+FFFF gives the surrogate pair of the code point; above
//   U+10FFFF it is out of the code point range (EVelRegExp).
std::u16string TVelRegExp::DecodeEscape(const std::u16string& AText) {
    const std::u16string_view S = UpToNul(AText);
    const std::size_t n = S.size();
    std::u16string out;
    out.reserve(n);
    std::size_t i = 0;
    while (i < n) {
        if (S[i] != u'\\') {
            out += S[i++];
            continue;
        }
        if (i + 1 == n) {  // trailing backslash
            out += u'\\';
            break;
        }
        i += 1;  // i is now at the character after the backslash
        char16_t c = S[i];
        if (const char16_t control = ControlEscapeChar(c); control != 0) {
            out += control;
            ++i;
            continue;
        }
        switch (c) {
            case u'0':
            case u'1':
            case u'2':
            case u'3': {
                unsigned value = c - u'0';
                ++i;
                for (int k = 0; k < 2 && i < n && S[i] >= u'0' && S[i] <= u'7'; ++k, ++i)
                    value = value * 8 + (S[i] - u'0');
                out += static_cast<char16_t>(value);
                break;
            }
            case u'c': {
                if (i + 1 >= n) RaiseAt<EVelRegExp>(sInvalidEscape, S, i);
                char16_t x = S[i + 1];
                if (x == u'\\') {
                    if (i + 2 >= n || S[i + 2] != u'\\')
                        RaiseAt<EVelRegExp>(sInvalidEscape, S, i + 2);
                    out += static_cast<char16_t>(u'\\' ^ 0x40);
                    i += 3;
                    break;
                }
                if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 0x20);
                if (x < 0x40 || x > 0x5F) RaiseAt<EVelRegExp>(sInvalidEscape, S, i + 1);
                out += static_cast<char16_t>(x ^ 0x40);
                i += 2;
                break;
            }
            case u'x': {
                ++i;
                if (i < n && S[i] == u'{') {
                    char32_t value = 0;
                    int digits = 0;
                    ++i;
                    while (true) {
                        if (i >= n) RaiseAt<Exception>(sUnmatchedBrace, S, n - 1);
                        if (S[i] == u'}') break;
                        if (digits == 6) RaiseAt<Exception>(sUnmatchedBrace, S, i);
                        int d = HexDigitValue(S[i]);
                        if (d < 0) RaiseAt<EVelRegExp>(sHexExpected, S, i);
                        value = value * 16 + d;
                        ++digits;
                        ++i;
                    }
                    if (value > 0x10FFFF) RaiseAt<EVelRegExp>(sCodePointOutOfRange, S, i);
                    AppendCodePoint(out, value);
                    ++i;  // the closing brace
                } else {
                    unsigned value = 0;
                    for (int k = 0; k < 2; ++k, ++i) {
                        if (i >= n) RaiseAt<EVelRegExpCompile>(sHexExpected, S, n - 1);
                        int d = HexDigitValue(S[i]);
                        if (d < 0) RaiseAt<EVelRegExpCompile>(sHexExpected, S, i);
                        value = value * 16 + d;
                    }
                    out += static_cast<char16_t>(value);
                }
                break;
            }
            default:
                out += c;
                ++i;
                break;
        }
    }
    return out;
}

std::u16string TVelRegExp::EncodeEscape(const std::u16string& Str) {
    std::u16string out;
    for (char16_t c : UpToNul(Str)) {
        if (const char16_t letter = ControlEscapeLetter(c); letter != 0) {
            out += u'\\';
            out += letter;
        } else if (c >= 0x01 && c <= 0x20) {
            out += Format(u"\\x%.2x", {static_cast<int>(c)});
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string TVelRegExp::EscapeRegExChars(const std::u16string& S) {
    static constexpr std::u16string_view kMeta = u"$()*+.?[\\]^{|}";
    std::u16string out;
    out.reserve(S.size() * 2);
    for (char16_t c : S) {
        if (c == u'\0') {
            out += u"\\0";
        } else {
            if (kMeta.find(c) != std::u16string_view::npos) out += u'\\';
            out += c;
        }
    }
    return out;
}

}  // namespace matchwright::engine
