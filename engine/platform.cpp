// Text conversions, Format and the base exception class of platform.h.
#include "platform.h"

#include "utf16.h"

namespace matchwright {

// Members are initialised in the order they are declared, so FMessage must stay declared before
// FUtf8, which is built from it.
Exception::Exception(std::u16string AMessage)
    : FMessage(std::move(AMessage)), FUtf8(Utf16ToUtf8(FMessage)) {}

Exception::Exception(int AId, std::u16string_view AFormat, std::initializer_list<TFormatArg> AArgs)
    : Exception(Format(AFormat, AArgs)) {
    MessageId = AId;
    for (const TFormatArg& arg : AArgs) {
        if (arg.IsText) {
            MessageArgs.emplace_back(arg.Text);
        } else {
            // The digits are plain ASCII, so they can be widened one by one. The number is kept in
            // decimal even where the format prints it as hex.
            std::string digits = std::to_string(arg.Number);
            MessageArgs.emplace_back(digits.begin(), digits.end());
        }
    }
}

std::string Utf16ToUtf8(std::u16string_view AText) {
    std::string out;
    out.reserve(AText.size());
    for (std::size_t i = 0; i < AText.size(); ++i) {
        int length;
        char32_t c = DecodeAt(AText.data() + i, AText.data() + AText.size(), length);
        // The loop adds one itself, so a pair of length 2 advances i by just one here.
        i += static_cast<std::size_t>(length) - 1;
        // A surrogate left after decoding has no partner and cannot be written in UTF-8.
        if (IsSurrogate(c)) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+20AC, for example, becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view AText) {
    // The smallest code point allowed for each number of continuation bytes. C0 80 decodes to 0,
    // below 0x80, and is refused as overlong.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    std::u16string out;
    out.reserve(AText.size());
    std::size_t i = 0;
    while (i < AText.size()) {
        auto b = static_cast<unsigned char>(AText[i]);
        std::size_t extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : 3;
        char32_t c = b & (0x7F >> extra);
        // A stray continuation byte gets extra 3 above and is refused here. The length test also
        // keeps the loop below from reading past the end.
        bool ok = (b < 0x80 || (b & 0xC0) == 0xC0) && b < 0xF8 && i + extra < AText.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            auto t = static_cast<unsigned char>(AText[i + k]);
            ok = (t & 0xC0) == 0x80;
            c = (c << 6) | (t & 0x3F);
        }
        if (!ok || c < kMin[extra] || c > 0x10FFFF || IsSurrogate(c)) {
            out += u'\uFFFD';
            // Only one byte is skipped, so E2 41 gives U+FFFD and then `A`.
            ++i;
            continue;
        }
        AppendCodePoint(out, c);
        i += extra + 1;
    }
    return out;
}

// Arguments are used strictly in order. A placeholder whose type does not fit the next argument,
// or that has none left, is copied as it stands and uses up nothing.
std::u16string Format(std::u16string_view AFormat, std::initializer_list<TFormatArg> AArgs) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string out;
    auto arg = AArgs.begin();
    for (std::size_t i = 0; i < AFormat.size(); ++i) {
        char16_t c = AFormat[i];
        std::u16string_view rest = AFormat.substr(i);
        if (rest.starts_with(u"%%")) {
            out += u'%';
            ++i;
        } else if (rest.starts_with(u"%s") && arg != AArgs.end() && arg->IsText) {
            out += (arg++)->Text;
            ++i;
        } else if (rest.starts_with(u"%d") && arg != AArgs.end() && !arg->IsText) {
            std::string digits = std::to_string((arg++)->Number);
            out.append(digits.begin(), digits.end());
            ++i;
        } else if (rest.starts_with(u"%.2x") && arg != AArgs.end() && !arg->IsText) {
            // The unsigned cast prints a negative number as its two's complement. 10 gives `0A`,
            // and 0 still yields one digit, padded to `00`.
            auto n = static_cast<unsigned long long>((arg++)->Number);
            std::u16string hex;
            do {
                hex.insert(hex.begin(), kHex[n & 0xF]);
                n >>= 4;
            } while (n != 0);
            if (hex.size() < 2) hex.insert(hex.begin(), u'0');
            out += hex;
            i += 3;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace matchwright
