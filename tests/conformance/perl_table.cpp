// Perl's table of regular-expression tests run against this engine; see
// perl_table.h. The table's strings are Perl source: the runner reads the
// double-quoted string forms the table uses and declines (as a skip with its
// reason) whatever would need Perl itself to evaluate.
#include "perl_table.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "groups.h"
#include "known_differences.h"
#include "platform.h"
#include "velregexp.h"

namespace matchwright::conformance {

namespace {

using namespace matchwright::engine;

// A reason a case is not run; thrown by the readers, caught per case.
struct TSkip {
    // Text for the skip count: RunPerlTable groups skipped cases by this exact string, so two
    // throws that should be counted together must use the same wording.
    std::string Reason;
};

// ASCII only, whatever the locale, so a byte of a multi-byte UTF-8 character is never part of a
// variable name.
bool IsWord(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Minus one marks a character that is no hexadecimal digit; callers use it either to end a run of
// digits or to give up on the escape. The octal reader uses this function too and compares the
// value with its base.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A code point from U+10000 up becomes a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper
// bits, 0x3D, give 0xD83D and its low ten bits, 0x200, give 0xDE00.
void Append(std::u16string& AOut, char32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        AOut += static_cast<char16_t>(0xD800 + (c >> 10));
        AOut += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        AOut += static_cast<char16_t>(c);
    }
}

// The variables the table's strings and patterns name (regexp.t sets them).
std::optional<std::u16string> TableVariable(const std::string& AName) {
    // Built by count, because a string literal converted to std::u16string would stop at its first
    // null.
    if (AName == "nulnul") return std::u16string(2, u'\0');
    // The value is four characters, a backslash and the digits 041. In a pattern the engine reads
    // them as an escape; PlainVariable appends them as they are, without passing them through
    // ReadEscape.
    if (AName == "bang") return u"\\041";
    if (AName == "ffff") return u"\xFF\xFF";
    // An unknown name is left to the caller; both callers turn it into a skip.
    return std::nullopt;
}

// The backslash escape at S[i] (i on the backslash) of a double-quoted Perl
// string; i ends on its last character.
void ReadEscape(const std::string& S, std::size_t& i, std::u16string& AOut) {
    // A lone backslash at the end of the string stands for itself: c becomes the backslash, i
    // moves to S.size(), and the caller's loop ends.
    const char c = i + 1 < S.size() ? S[i + 1] : '\\';
    ++i;
    // Reads the digits of a braced escape with i on its letter and leaves i on the closing brace.
    // For x{41} with base 16 the value goes 4, then 4 * 16 + 1 = 65. Empty braces give 0, and any
    // character that is not a digit of the base skips the case.
    auto braced = [&](int ABase) {
        const std::size_t close = S.find('}', i);
        if (i + 1 >= S.size() || S[i + 1] != '{' || close == std::string::npos)
            throw TSkip{"a string escape it does not read"};
        char32_t v = 0;
        for (std::size_t k = i + 2; k < close; ++k) {
            const int d = HexValue(S[k]);
            if (d < 0 || d >= ABase) throw TSkip{"a string escape it does not read"};
            v = v * static_cast<char32_t>(ABase) + static_cast<char32_t>(d);
        }
        i = close;
        return v;
    };
    switch (c) {
        case 'n': AOut += u'\n'; return;
        case 't': AOut += u'\t'; return;
        case 'r': AOut += u'\r'; return;
        case 'f': AOut += u'\f'; return;
        case 'e': AOut += u'\x1B'; return;
        case 'a': AOut += u'\a'; return;
        case 'x': {
            if (i + 1 < S.size() && S[i + 1] == '{') {
                Append(AOut, braced(16));
                return;
            }
            // At most two digits are taken and none are required: \x414 gives U+0041 followed by a
            // plain 4, and \x before a non-digit gives U+0000. Each pass moves i onto the digit it
            // reads, so i ends on the last one.
            char32_t v = 0;
            for (int k = 0; k < 2 && i + 1 < S.size() && HexValue(S[i + 1]) >= 0; ++k)
                v = v * 16 + static_cast<char32_t>(HexValue(S[++i]));
            Append(AOut, v);
            return;
        }
        case 'o': Append(AOut, braced(8)); return;
        case 'c': {
            if (i + 1 >= S.size()) throw TSkip{"a string escape it does not read"};
            char x = S[++i];
            // Letters are raised to upper case first, so that flipping bit 64 gives the same
            // control character for both cases: \ca and \cA both give 65 ^ 64 = 1. A question
            // mark, 63, gives 127.
            if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
            Append(AOut, static_cast<char32_t>(x ^ 64));
            return;
        }
        case 'N': {
            if (S.compare(i + 1, 3, "{U+") != 0) throw TSkip{"\\N{name} in a string"};
            const std::size_t close = S.find('}', i);
            if (close == std::string::npos) throw TSkip{"a string escape it does not read"};
            char32_t v = 0;
            // With i on the N, the brace, the U and the plus sign take i + 1 to i + 3, so the
            // digits start at i + 4.
            for (std::size_t k = i + 4; k < close; ++k) {
                const int d = HexValue(S[k]);
                if (d < 0) throw TSkip{"a string escape it does not read"};
                v = v * 16 + static_cast<char32_t>(d);
            }
            i = close;
            Append(AOut, v);
            return;
        }
        // These act on the text that follows them, not on one character, which a reader of single
        // escapes cannot express, so the case is skipped.
        case 'Q':
        case 'E':
        case 'U':
        case 'L':
        case 'u':
        case 'l':
        case 'F': throw TSkip{"a case or quoting escape in a string"};
        default: break;
    }
    if (c >= '0' && c <= '7') {
        char32_t v = 0;
        // Steps back onto the backslash so that the loop can take the first digit as S[i + 1] like
        // the others. With at most three digits, \0411 gives 4 * 8 + 1 = 33 and then a plain 1.
        --i;
        for (int k = 0; k < 3 && i + 1 < S.size() && S[i + 1] >= '0' && S[i + 1] <= '7'; ++k)
            v = v * 8 + static_cast<char32_t>(S[++i] - '0');
        Append(AOut, v);
        return;
    }
    // Any other escaped character stands for itself, such as \$ or \\. The cast through unsigned
    // char keeps a byte from 0x80 up in the range 0x80 to 0xFF where char is signed.
    AOut += static_cast<char16_t>(static_cast<unsigned char>(c));
}

// A double-quoted Perl string, with AVariable deciding each $ or @ form at
// S[i] (appending its value and moving i onto its last character, or
// throwing a skip).
template <typename TVariable>
std::u16string ReadString(const std::string& S, TVariable AVariable) {
    std::u16string out;
    // The loop's own increment steps past each item, which is why ReadEscape and AVariable must
    // leave i on the last character they used; leaving it one further would drop a character.
    for (std::size_t i = 0; i < S.size(); ++i) {
        const char c = S[i];
        if (c == '\\') {
            ReadEscape(S, i, out);
        } else if ((c == '$' || c == '@') && i + 1 < S.size() &&
                   (IsWord(S[i + 1]) || S[i + 1] == '{' || S[i + 1] == '&' || S[i + 1] == '-' ||
                    S[i + 1] == '+' || S[i + 1] == '^' || S[i + 1] == ':' || S[i + 1] == '~')) {
            // The test above ensures that a character follows the sigil, and both callbacks index
            // S[i + 1] relying on that.
            AVariable(S, i, out);
        } else {
            // A $ or @ lands here when it is the last character or is followed by something that
            // starts no variable, and then stays as text.
            out += static_cast<char16_t>(static_cast<unsigned char>(c));
        }
    }
    return out;
}

// The ${name} forms a subject or expected value may hold; any other
// variable needs Perl.
void PlainVariable(const std::string& S, std::size_t& i, std::u16string& AOut) {
    if (S[i] == '$' && S[i + 1] == '{') {
        const std::size_t close = S.find('}', i);
        if (close != std::string::npos) {
            // For ${bang} with i at 0, the closing brace is at 6, so the name is the 6 - 0 - 2 = 4
            // characters after the opening brace. A name the table does not know falls through to
            // the skip below.
            if (auto value = TableVariable(S.substr(i + 2, close - i - 2))) {
                AOut += *value;
                i = close;
                return;
            }
        }
    }
    throw TSkip{"Perl code in a string"};
}

// One case of the table.
struct TCase {
    // Counted from 1 over the whole file, including what precedes the __END__ line, so that a
    // report points at the right line in an editor.
    int Line = 0;
    // The first five tab-separated columns in file order. Expression and Expected are empty when
    // the line ends before them.
    std::string PatternField, SubjectField, Result, Expression, Expected;
};

// The match as the expression forms read it.
struct TMatchView {
    // Both pointers are borrowed from RunCase and need to live only for the call of Evaluate. The
    // subject is needed beside the match to turn unit offsets into character offsets.
    const TVelRegExp* RegExp;
    const std::u16string* Subject;
};

// Code points before unit index AUnits of ASubject: Perl counts characters.
int CodePointOffset(const std::u16string& ASubject, int AUnits) {
    // Counts each unit except a low surrogate that directly follows a high one. For U+1F600
    // followed by a, two units come before the a but the result is 1; a lone surrogate counts as
    // one character. An offset past the end stops at the subject's length.
    int n = 0;
    for (int k = 0; k < AUnits && k < static_cast<int>(ASubject.size()); ++k)
        if (!(ASubject[static_cast<std::size_t>(k)] >= 0xDC00 &&
              ASubject[static_cast<std::size_t>(k)] <= 0xDFFF && k > 0 &&
              ASubject[static_cast<std::size_t>(k) - 1] >= 0xD800 &&
              ASubject[static_cast<std::size_t>(k) - 1] <= 0xDBFF))
            ++n;
    return n;
}

std::u16string Number(int n) {
    return Utf8ToUtf16(std::to_string(n));
}

// The expression column evaluated over AMatch.
std::u16string Evaluate(const std::string& AExpression, const TMatchView& AMatch) {
    const TVelRegExp& re = *AMatch.RegExp;
    const int groups = re.GroupCount();
    // The bound is tested first, so the engine is not asked for a group number the pattern does
    // not have; such a group reads as unmatched.
    auto matched = [&](int g) { return g <= groups && re.Groups()->Items(g).Success(); };
    // An unmatched group gives empty text, as an undefined value does in a Perl string.
    auto text = [&](int g) { return matched(g) ? re.Groups()->Items(g).Strings() : u""; };
    // Index() counts from 1 and Perl's offsets from 0, hence the subtraction. Call this and end
    // only for a group that matched, as the uses below do.
    auto start = [&](int g) {
        return CodePointOffset(*AMatch.Subject, re.Groups()->Items(g).Index() - 1);
    };
    auto end = [&](int g) {
        const TGroup& item = re.Groups()->Items(g);
        return CodePointOffset(*AMatch.Subject, item.Index() - 1 + item.Length());
    };
    // The callback for ReadString: it recognises one variable form at S[i], appends its value and
    // leaves i on the form's last character. The order of the tests matters at the end: $+[1] and
    // $+{name} must be tried before plain $+, which would take their first two characters and
    // leave the rest as text.
    auto variable = [&](const std::string& S, std::size_t& i, std::u16string& AOut) {
        const char sigil = S[i];
        const std::string rest = S.substr(i + 1);
        auto readNumber = [&](std::size_t from, std::size_t& AEnd) {
            // Positions here index S, not rest, which starts one character later. AEnd is set to
            // the first position after the digits, so callers can check the closing bracket there.
            std::size_t k = from;
            while (k < S.size() && S[k] >= '0' && S[k] <= '9') ++k;
            if (k == from) throw TSkip{"an expression form it does not evaluate"};
            AEnd = k;
            return std::stoi(S.substr(from, k - from));
        };
        if (sigil == '@') {
            if (rest.empty() || (rest[0] != '-' && rest[0] != '+'))
                throw TSkip{"an expression form it does not evaluate"};
            // @- runs to the last group that matched, @+ to the last group.
            int last = groups;
            // With two groups of which only the first matched, @- lists groups 0 and 1 while @+
            // lists 0, 1 and 2.
            if (rest[0] == '-')
                while (last > 0 && !matched(last)) --last;
            for (int g = 0; g <= last; ++g) {
                // The separator is written even when the group did not match, so a gap shows as
                // two spaces in a row, as Perl joins an undefined element.
                if (g > 0) AOut += u' ';
                if (matched(g)) AOut += Number(rest[0] == '-' ? start(g) : end(g));
            }
            i += 1;
            return;
        }
        if (rest[0] == '&') {
            AOut += text(0);
            i += 1;
            return;
        }
        if (rest[0] >= '0' && rest[0] <= '9') {
            std::size_t e = 0;
            const int g = readNumber(i + 1, e);
            AOut += text(g);
            // The digits have no closing character, so the form ends one before e; setting i to e
            // would swallow the character after the number.
            i = e - 1;
            return;
        }
        if (rest[0] == '{' && rest.size() > 1 && rest[1] >= '0' && rest[1] <= '9') {
            std::size_t e = 0;
            const int g = readNumber(i + 2, e);
            if (e >= S.size() || S[e] != '}')
                throw TSkip{"an expression form it does not evaluate"};
            AOut += text(g);
            i = e;
            return;
        }
        if ((rest[0] == '-' || rest[0] == '+') && rest.size() > 1 && rest[1] == '[') {
            std::size_t e = 0;
            // The number starts after the sigil, the sign and the bracket, hence i + 3.
            const int g = readNumber(i + 3, e);
            if (e >= S.size() || S[e] != ']')
                throw TSkip{"an expression form it does not evaluate"};
            if (matched(g)) AOut += Number(rest[0] == '-' ? start(g) : end(g));
            i = e;
            return;
        }
        if (rest[0] == '+' && rest.size() > 1 && rest[1] == '{') {
            const std::size_t close = S.find('}', i);
            if (close == std::string::npos) throw TSkip{"an expression form it does not evaluate"};
            // For $+{name} with i at 0 the brace closes at 7, leaving 7 - 0 - 3 = 4 characters for
            // the name.
            const std::u16string name = Utf8ToUtf16(S.substr(i + 3, close - i - 3));
            // The leftmost group of that name that took part.
            for (int g : re.Groups()->EnumIndexOfName(name))
                if (matched(g)) {
                    AOut += text(g);
                    break;
                }
            // Reached whether or not a group of that name matched; without a match the form adds
            // nothing.
            i = close;
            return;
        }
        if (rest[0] == '+' && (rest.size() == 1 || !IsWord(rest[1]))) {
            // Plain $+ is the text of the highest-numbered group that matched. Group 0 does not
            // count, so when no group took part nothing is added.
            int last = groups;
            while (last > 0 && !matched(last)) --last;
            if (last > 0) AOut += text(last);
            i += 1;
            return;
        }
        // An unknown form skips the case, so that a gap in this evaluator is not reported as a
        // difference in the engine.
        throw TSkip{"an expression form it does not evaluate"};
    };
    return ReadString(AExpression, variable);
}

// Perl constructs outside this engine's language, found in the pattern text.
const char* PerlOnlyConstruct(const std::string& APattern) {
    struct TMarker {
        const char* Text;
        const char* Reason;
    };
    // Tried in this order, so the first marker found decides the reason when a pattern holds
    // several.
    static constexpr TMarker kMarkers[] = {
        {"(?{", "a Perl-only construct: code block"},
        {"(??{", "a Perl-only construct: code block"},
        {"(*{", "a Perl-only construct: code block"},
        {"(?[", "a Perl-only construct: extended bracketed class"},
        {"\\b{", "a Perl-only construct: Unicode boundary types"},
        {"\\B{", "a Perl-only construct: Unicode boundary types"},
        {"(*sr:", "a Perl-only construct: script runs"},
        {"(*script_run:", "a Perl-only construct: script runs"},
        {"(*asr:", "a Perl-only construct: script runs"},
        {"(*atomic_script_run:", "a Perl-only construct: script runs"},
        {"\\p{nv=", "a Perl-only construct: numeric-value property"},
    };
    for (const TMarker& m : kMarkers)
        if (APattern.find(m.Text) != std::string::npos) return m.Reason;
    // The character-set modifiers a, aa, d, l and u, inline: (?a), (?il:...).
    for (std::size_t k = APattern.find("(?"); k != std::string::npos;
         k = APattern.find("(?", k + 1)) {
        // Walks over the run of modifier characters after the opening. The run counts only if it
        // holds one of a, d, l or u and ends at a colon or a closing parenthesis: (?a) and
        // (?^aa:x) are caught, while (?i) has no such letter and (?<a>x) has an empty run.
        std::size_t e = k + 2;
        bool charset = false;
        while (e < APattern.size() &&
               std::string_view("imnsxpadlu^-").find(APattern[e]) != std::string_view::npos) {
            charset =
                charset || std::string_view("adlu").find(APattern[e]) != std::string_view::npos;
            ++e;
        }
        if (charset && e < APattern.size() && (APattern[e] == ':' || APattern[e] == ')'))
            return "a Perl-only construct: character-set modifiers";
    }
    // Only a capital letter after the brace means a character name. \N{3}, a quantified \N, and
    // \N{U+41} are left for the engine.
    for (std::size_t k = APattern.find("\\N{"); k != std::string::npos;
         k = APattern.find("\\N{", k + 1))
        if (k + 3 < APattern.size() && APattern[k + 3] >= 'A' && APattern[k + 3] <= 'Z' &&
            APattern.compare(k + 3, 2, "U+") != 0)
            return "a Perl-only construct: \\N{name}";
    return nullptr;
}

// The pattern and its options from the pattern field; flags this engine
// has no counterpart for make the case a skip.
std::u16string ReadPattern(const std::string& AField, TREOptions& AOptions) {
    // A field that does not open with one of the three delimiters is the pattern itself, without
    // flags.
    std::string body = AField;
    std::string flags;
    bool interpolates = false;
    if (!AField.empty() && (AField[0] == '/' || AField[0] == '\'' || AField[0] == ':')) {
        // The last occurrence closes the pattern, so the delimiter may also appear inside it:
        // 'a'b'i gives the body a'b and the flag i. Position 0 means that the opening delimiter
        // has no partner.
        const std::size_t close = AField.rfind(AField[0]);
        if (close == 0) throw TSkip{"a pattern field it does not read"};
        body = AField.substr(1, close - 1);
        flags = AField.substr(close + 1);
        // Only slashes make the later check for $ and @ variables apply; between quotes or colons,
        // and in a bare field, those characters stay pattern text.
        interpolates = AField[0] == '/';
    }
    // As regexp.t: ${name} variables everywhere, then \n as a line feed.
    std::string expanded;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '$' && i + 1 < body.size() && body[i + 1] == '{') {
            const std::size_t close = body.find('}', i);
            bool word = close != std::string::npos;
            // Braces holding anything but word characters are not a variable name, so ${1,2} stays
            // in the pattern as an anchor with a quantifier.
            for (std::size_t k = i + 2; word && k < close; ++k) word = IsWord(body[k]);
            if (word) {
                auto value = TableVariable(body.substr(i + 2, close - i - 2));
                if (!value) throw TSkip{"Perl code in the pattern"};
                expanded += Utf16ToUtf8(*value);
                i = close;
                continue;
            }
        }
        if (body[i] == '\\' && i + 1 < body.size() && body[i + 1] == 'n') {
            expanded += '\n';
            ++i;
            continue;
        }
        expanded += body[i];
    }
    // Runs on the expanded text, so the ${name} forms already replaced do not trip it. An escaped
    // character is stepped over, and a $ at the end or before a character such as ) or | is kept
    // as an anchor.
    if (interpolates)
        for (std::size_t i = 0; i + 1 < expanded.size(); ++i) {
            if (expanded[i] == '\\') {
                ++i;
                continue;
            }
            if ((expanded[i] == '$' || expanded[i] == '@') &&
                (IsWord(expanded[i + 1]) || expanded[i + 1] == '{' || expanded[i + 1] == ':'))
                throw TSkip{"Perl code in the pattern"};
        }
    // Collected in a local, so AOptions stays unchanged when a flag throws.
    TREOptions options;
    for (std::size_t k = 0; k < flags.size(); ++k) {
        switch (flags[k]) {
            case 'i': options.Include(roIgnoreCase); break;
            case 'm': options.Include(roMultiLine); break;
            case 's': options.Include(roSingleLine); break;
            case 'x': options.Include(roExtended); break;
            case 'n': options.Include(roNamedGroupOnly); break;
            // Accepted without setting an option. In Perl g, c, o and p govern how the match
            // operator runs and what it keeps, not what the pattern means.
            case 'g':
            case 'o':
            case 'c':
            case 'p':
            case 'u':
            case 'd': break;
            case 'a':
            case 'l': throw TSkip{"a Perl-only construct: character-set modifiers"};
            default: throw TSkip{std::string("the modifier /") + flags[k]};
        }
    }
    AOptions = options;
    return Utf8ToUtf16(expanded);
}

enum class TVerdict { vdAgree, vdSkip, vdDiffer };
using enum TVerdict;

struct TOutcome {
    // Agreement is the default, so the paths of RunCase that return early without setting a
    // verdict count as agreement.
    TVerdict Verdict = vdAgree;
    std::string Reason;  // the skip's reason
    std::string Detail;  // what this engine did, for a difference
};

// Runs one case from cheapest check to last: result code, constructs, strings, compile, match,
// expression. Each stage may throw TSkip, caught at the bottom, so a skip can still come after a
// successful match if the expression needs Perl.
TOutcome RunCase(const TCase& C) {
    TOutcome out;
    try {
        std::string result = C.Result;
        if (result.find('T') != std::string::npos) throw TSkip{"a Perl todo marker"};
        if (result.find('B') != std::string::npos || result.find('b') != std::string::npos)
            throw TSkip{"a Perl bug marker"};
        // s: the outcome under use re 'strict'; e: EBCDIC platforms only.
        if (result.find('s') != std::string::npos) throw TSkip{"a Perl strict-mode case"};
        if (result.find('e') != std::string::npos) throw TSkip{"an EBCDIC-only case"};
        // The letters are looked for anywhere in the field, and c wins over y, y over n, when more
        // than one is there.
        const char kind = result.find('c') != std::string::npos   ? 'c'
                          : result.find('y') != std::string::npos ? 'y'
                          : result.find('n') != std::string::npos ? 'n'
                                                                  : '?';
        if (kind == '?') throw TSkip{"a result code it does not read"};
        if (const char* perlOnly = PerlOnlyConstruct(C.PatternField)) throw TSkip{perlOnly};
        // A bare lower-case word such as pos is Perl code, but ReadString would return the word
        // itself and the comparison would report a false difference. Only y cases evaluate the
        // expression, so the others are not held back by it.
        if (kind == 'y' && !C.Expression.empty() &&
            C.Expression.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
            throw TSkip{"an expression form it does not evaluate"};  // pos and the like
        TREOptions options;
        const std::u16string pattern = ReadPattern(C.PatternField, options);
        // The strings are read before the engine is tried, so a case whose subject or expected
        // value needs Perl is skipped even if its pattern would be refused.
        const std::u16string subject = ReadString(C.SubjectField, PlainVariable);
        const std::u16string expected = ReadString(C.Expected, PlainVariable);
        TVelRegExp re;
        re.SetOptionsDirect(options);
        try {
            re.SetExpression(pattern);
            // Compiled apart from Exec so that a refusal is caught here: it is what a c case wants
            // and a difference for y and n. An error during the match is a difference for both.
            re.Compile();
        } catch (const EVelRegExpCompile& e) {
            if (kind == 'c') return out;
            out.Verdict = vdDiffer;
            out.Detail = "refused: " + Utf16ToUtf8(e.Message());
            return out;
        }
        if (kind == 'c') {
            out.Verdict = vdDiffer;
            out.Detail = "accepted";
            return out;
        }
        bool found = false;
        try {
            found = re.Exec(subject);
        } catch (const Exception& e) {
            out.Verdict = vdDiffer;
            out.Detail = "error: " + Utf16ToUtf8(e.Message());
            return out;
        }
        if (kind == 'n') {
            if (found) {
                out.Verdict = vdDiffer;
                out.Detail = "matched " + Utf16ToUtf8(re.Groups()->Items(0).Strings());
            }
            return out;
        }
        if (!found) {
            out.Verdict = vdDiffer;
            out.Detail = "no match";
            return out;
        }
        const std::u16string got = Evaluate(C.Expression, {&re, &subject});
        if (got != expected) {
            out.Verdict = vdDiffer;
            out.Detail =
                "got \"" + Utf16ToUtf8(got) + "\", expected \"" + Utf16ToUtf8(expected) + "\"";
        }
    } catch (const TSkip& skip) {
        // Replaces whatever the outcome held, so a skipped case carries only its reason.
        out.Verdict = vdSkip;
        out.Reason = skip.Reason;
    }
    return out;
}

std::vector<std::string> SplitTabs(const std::string& ALine) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = ALine.find('\t', from);
        // Adjacent tabs give an empty field, which keeps the columns in place. For the last field
        // tab is npos, and substr cuts the oversized length to the rest of the line.
        fields.push_back(ALine.substr(from, tab - from));
        if (tab == std::string::npos) break;
        from = tab + 1;
    }
    return fields;
}

}  // namespace

// Returns 2 when the table cannot be read, 1 when a difference is unlisted, a listed case is stale
// or a cause is unknown, and 0 otherwise. Skipped cases do not affect the result.
int RunPerlTable(const std::string& APath, bool AVerbose) {
    std::ifstream in(APath);
    if (!in) {
        std::fprintf(stderr, "perl table: cannot read %s\n", APath.c_str());
        return 2;
    }
    // Keyed by the pattern and subject fields exactly as written in the table, so one entry covers
    // each line that repeats the pair. The pointers lead into the list PerlTableDifferences()
    // returns by reference.
    std::map<std::pair<std::string, std::string>, const TPerlTableDifference*> listed;
    // Every cause is a rule of the list, or a Perl newer than the one the
    // rules were decided against.
    std::set<std::string> rules{"Perl newer than 5.36"};
    for (const TKnownDifference& d : KnownDifferences()) rules.insert(d.Name);
    int unknownCauses = 0;
    for (const TPerlTableDifference& d : PerlTableDifferences()) {
        listed[{d.Pattern, d.Subject}] = &d;
        // The entry stays listed and still excuses its case, but the unknown cause alone makes the
        // run fail.
        if (!rules.count(d.Cause)) {
            ++unknownCauses;
            std::printf("UNKNOWN cause \"%s\" for %s on %s\n", d.Cause, d.Pattern, d.Subject);
        }
    }
    std::set<std::pair<std::string, std::string>> seenDiffering;
    std::set<std::pair<std::string, std::string>> seenAgreeing;
    std::map<std::string, int> skipped;
    std::map<std::string, int> byCause;
    int cases = 0, agreed = 0, unlisted = 0;
    std::string line;
    bool started = false;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!started) {
            // Everything up to and including the __END__ line is passed over; without that exact
            // line no case is run.
            started = line == "__END__";
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = SplitTabs(line);
        // A line without pattern, subject and result is not a case and does not enter the totals.
        if (f.size() < 3) continue;
        TCase c;
        c.Line = number;
        c.PatternField = f[0];
        c.SubjectField = f[1];
        c.Result = f[2];
        c.Expression = f.size() > 3 ? f[3] : "";
        c.Expected = f.size() > 4 ? f[4] : "";
        ++cases;
        const TOutcome outcome = RunCase(c);
        const std::pair<std::string, std::string> key{c.PatternField, c.SubjectField};
        const auto it = listed.find(key);
        switch (outcome.Verdict) {
            case vdAgree:
                ++agreed;
                if (it != listed.end()) seenAgreeing.insert(key);
                break;
            case vdSkip:
                // A skipped case does not mark its list entry as used, so an entry whose cases are
                // all skipped is reported as stale below.
                ++skipped[outcome.Reason];
                if (AVerbose)
                    std::printf("skip  line %d: %s  [%s]\n", c.Line, line.c_str(),
                                outcome.Reason.c_str());
                break;
            case vdDiffer:
                if (it != listed.end()) {
                    ++byCause[it->second->Cause];
                    // Marks the entry as still needed; one differing line is enough, even if other
                    // lines with the same pattern and subject agree.
                    seenDiffering.insert(key);
                    if (AVerbose)
                        std::printf("listed line %d: %s\n  %s  [%s]\n", c.Line, line.c_str(),
                                    outcome.Detail.c_str(), it->second->Cause);
                } else {
                    // Printed even without AVerbose, since an unlisted difference makes the run
                    // fail.
                    ++unlisted;
                    std::printf("DIFFERS line %d: %s\n  %s\n", c.Line, line.c_str(),
                                outcome.Detail.c_str());
                }
                break;
        }
    }
    // A listed case none of whose lines differs any more.
    int stale = 0;
    // This also catches an entry whose pattern and subject no longer occur in the table, for
    // instance after either field was edited.
    for (const auto& [key, d] : listed)
        if (!seenDiffering.count(key)) {
            ++stale;
            std::printf("STALE listed case (%s): %s on %s\n", d->Cause, key.first.c_str(),
                        key.second.c_str());
        }
    // Each case adds to exactly one of agreed, skipped, byCause and unlisted, so these totals sum
    // to cases: 100 cases with 80 agreeing, 15 skipped and 4 listed leave 1 unlisted.
    int skippedTotal = 0;
    for (const auto& [reason, n] : skipped) skippedTotal += n;
    int listedTotal = 0;
    for (const auto& [cause, n] : byCause) listedTotal += n;
    std::printf("perl table: %d cases, %d agree, %d skipped, %d listed differences, %d unlisted\n",
                cases, agreed, skippedTotal, listedTotal, unlisted);
    std::printf("skipped by reason:\n");
    for (const auto& [reason, n] : skipped) std::printf("  %4d  %s\n", n, reason.c_str());
    std::printf("listed differences by cause:\n");
    for (const auto& [cause, n] : byCause) std::printf("  %4d  %s\n", n, cause.c_str());
    return unlisted == 0 && stale == 0 && unknownCauses == 0 ? 0 : 1;
}

}  // namespace matchwright::conformance
