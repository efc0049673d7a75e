// Platform basics shared by every subsystem: the base exception class, the
// small set type for enumerations, text conversions and a printf-like Format
// for the engine's UTF-16 messages.
//
// Nothing here knows about regular expressions; the engine, the facade and the
// window all build on it.
#pragma once

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace matchwright {

// A text position inside UTF-16 text. Null stands for "no position".
using PWideChar = const char16_t*;

// One argument of Format: either a text (for %s) or a number (for %d).
struct TFormatArg {
    TFormatArg(std::u16string_view s) : Text(s), IsText(true) {}
    TFormatArg(const char16_t* s) : Text(s), IsText(true) {}
    TFormatArg(const std::u16string& s) : Text(s), IsText(true) {}
    TFormatArg(long long n) : Number(n) {}
    TFormatArg(int n) : Number(n) {}
    std::u16string_view Text;
    long long Number = 0;
    bool IsText = false;
};

// Fills the placeholders %s, %d, %.2x (two upper-case hexadecimal digits) and
// %% of AFormat from AArgs in order. A placeholder without an argument, or of
// a kind that does not fit its argument, is copied as it stands.
std::u16string Format(std::u16string_view AFormat, std::initializer_list<TFormatArg> AArgs);

// Base class of every exception the system raises. The message is kept as
// UTF-16 text; what() answers the same text as UTF-8.
class Exception : public std::exception {
public:
    explicit Exception(std::u16string AMessage);
    // A message from a numbered catalogue entry: AFormat with AArgs
    // formatted into it; the number and the arguments are kept, so that a
    // program can put the same message into another language.
    Exception(int AId, std::u16string_view AFormat, std::initializer_list<TFormatArg> AArgs);
    const std::u16string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

    // The catalogue number; 0 for a text from outside a catalogue.
    int MessageId = 0;
    // The arguments formatted into the entry's placeholders, in order, as
    // text (numbers in decimal).
    std::vector<std::u16string> MessageArgs;

private:
    std::u16string FMessage;
    std::string FUtf8;  // cached UTF-8 form of FMessage for what()
};

// A set of enumeration members, one bit per ordinal, like a Pascal set.
// Enumerations used with it have at most 64 members.
template <typename E>
class TSet {
    static_assert(std::is_enum_v<E>);

public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> AMembers) {
        for (E m : AMembers) FBits |= Bit(m);
    }

    constexpr bool Contains(E m) const { return (FBits & Bit(m)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr void Include(E m) { FBits |= Bit(m); }
    constexpr void Exclude(E m) { FBits &= ~Bit(m); }
    constexpr std::uint64_t Bits() const { return FBits; }

    friend constexpr TSet operator+(TSet a, TSet b) { return FromBits(a.FBits | b.FBits); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.FBits & ~b.FBits); }
    friend constexpr TSet operator*(TSet a, TSet b) { return FromBits(a.FBits & b.FBits); }
    friend constexpr bool operator==(TSet a, TSet b) = default;

private:
    static constexpr std::uint64_t Bit(E m) { return std::uint64_t{1} << static_cast<unsigned>(m); }
    static constexpr TSet FromBits(std::uint64_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }
    std::uint64_t FBits = 0;
};

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view AText);
// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view AText);

}  // namespace matchwright
