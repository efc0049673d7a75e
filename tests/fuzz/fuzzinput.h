// How the fuzz targets read their input: a few header bytes of numbers and
// option bits, then text fields separated by a zero byte.
//
// Text is read byte by byte so that the dictionary's ASCII tokens land in a
// pattern as written:
//   00           ends the field
//   01..7F       that ASCII character
//   80..BF       one of 64 characters the engine treats specially (kana and
//                their half-width forms with the voiced marks, case-folding
//                oddities, line breaks, marks, surrogate halves)
//   C0..FF x y   the code unit x + 256 * y, any of them, lone surrogates
//                included
// A missing header or field reads as zeros or empty, so every input is a
// case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "velregexpbase.h"

namespace matchwright::fuzz {

class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* AData, std::size_t ASize) : FData(AData), FSize(ASize) {}

    // The next byte, 0 past the end.
    std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    // The next two bytes, little-endian.
    int Word() {
        const int lo = Byte();
        return lo | (Byte() << 8);
    }
    // The next text field, up to its zero byte or the end of the input.
    std::u16string Text() {
        static constexpr char16_t kSpecial[64] = {
            u'\uFF76', u'\uFF9E', u'\uFF8A', u'\uFF9F', u'\u30AC', u'\u30D1', u'\u304C', u'\u3071',
            u'\uFF77', u'\u30AE', u'\uFF33', u'\uFF41', u'\u3000', u'\u30FC', u'\uFF70', u'\uFF61',
            u'\u017F', u'\u212A', u'\u00C5', u'\u212B', u'\u00DF', u'\u1E9E', u'\u0130', u'\u0131',
            u'\u03A3', u'\u03C2', u'\u03C3', u'\u01C5', u'\u00E9', u'\u0065', u'\u0301', u'\u0308',
            u'\u000A', u'\u000D', u'\u0085', u'\u2028', u'\u2029', u'\u000B', u'\u000C', u'\u0009',
            0xD800,    0xDC00,    0xD801,    0xDC37,    0xD83D,    0xDE00,    0xDBFF,    0xDFFF,
            u'\uFFFF', u'\uFEFF', u'\u00A0', u'\u0660', u'\u0669', u'\u4E00', u'\uAC00', u'\u1100',
            u'\u0020', u'\u005F', u'\u00AA', u'\u02B0', u'\u0345', u'\u0390', u'\uFB00', u'\u0149',
        };
        std::u16string out;
        while (FPos < FSize) {
            const std::uint8_t b = FData[FPos++];
            if (b == 0) break;
            if (b < 0x80) {
                out += static_cast<char16_t>(b);
            } else if (b < 0xC0) {
                out += kSpecial[b - 0x80];
            } else {
                out += static_cast<char16_t>(Word());
            }
        }
        return out;
    }

    // The next two bytes as an option set, one bit per option.
    engine::TREOptions Options() {
        const int bits = Word();
        engine::TREOptions options;
        for (int i = 1; i <= static_cast<int>(engine::roAutoCallout); ++i)
            if (bits & (1 << (i - 1))) options.Include(static_cast<engine::TREOption>(i));
        return options;
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

// Runs one call of a target on its own: an engine error in it (the only kind
// allowed to leave) leaves the target's other calls to run.
template <typename F>
void Try(F AFunc) {
    try {
        AFunc();
    } catch (const Exception&) {
    }
}

}  // namespace matchwright::fuzz
