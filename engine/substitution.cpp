// Substitution, replacing and splitting: TVelRegExp::Substitute, the two
// forms of Replace, Split, and the class functions RegReplace and RegSplit.
//
// Everything here drives the engine through SetInputString, ExecPos and
// ExecNext, so OnMatch fires for every match found, and reads the results
// through the group collection. Positions in the groups are 1-based code-unit
// indexes into the subject text.
//
// Decisions on the points the template syntax leaves open:
// - a `$` as the last character of a template stands for itself (a template
//   ending in `$` writes the `$`), like a final `@`; nothing past the
//   template is read;
// - Split with Count 1 leaves the text whole: a text in which the pattern
//   matches gives one piece, the whole text (Count is the most pieces there
//   are); a text without a match still gives no pieces.
#include <algorithm>
#include <climits>
#include <string_view>

#include "groups.h"
#include "utf16.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

// AText from the 1-based position AFrom for ALength units, clipped to the
// text: handlers may have moved the engine to another text meanwhile, and a
// \K can place a match's start after its end.
std::u16string_view Slice(std::u16string_view AText, long long AFrom, long long ALength) {
    const long long size = static_cast<long long>(AText.size());
    long long from = std::clamp(AFrom - 1, 0LL, size);
    long long end = std::clamp(AFrom - 1 + ALength, from, size);
    return AText.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(end - from));
}

void AppendDecimal(std::u16string& out, long long n) {
    for (char c : std::to_string(n)) out += static_cast<char16_t>(c);
}

[[noreturn]] void RaiseNumberExpected(std::u16string_view ATemplate, std::size_t ALast) {
    throw EVelRegExpRuntime(sNumberExpected, {ATemplate.substr(0, ALast + 1)});
}

// Reads the group number of `$+[n]` or `$-[n]`, I standing on the `[`. The
// digits run to the next `]` or to the end of the template; I is left after
// the `]`. Numbers too large for an int saturate: they are out of range
// either way.
int ReadBracketNumber(std::u16string_view t, std::size_t& i) {
    long long value = 0;
    std::size_t j = i + 1;
    for (; j < t.size() && t[j] != u']'; ++j) {
        if (!IsAsciiDigit(t[j])) RaiseNumberExpected(t, j);
        value = std::min<long long>(value * 10 + (t[j] - u'0'), INT_MAX);
    }
    i = j < t.size() ? j + 1 : j;
    return static_cast<int>(value);
}

// Restores a member to its empty state when the scope ends, whichever way.
template <typename T>
class TResetOnExit {
public:
    explicit TResetOnExit(T& AMember) : FMember(AMember) {}
    ~TResetOnExit() { FMember = T(); }
    TResetOnExit(const TResetOnExit&) = delete;
    TResetOnExit& operator=(const TResetOnExit&) = delete;

private:
    T& FMember;
};

}  // namespace

std::u16string TVelRegExp::Substitute(const std::u16string& ATemplate) {
    std::u16string result;
    if (ATemplate.empty() || !FSuccess) return result;
    const std::u16string_view t(ATemplate);
    const std::size_t n = t.size();
    const TGroupCollection& groups = *FGroups;
    const int count = GroupCount();
    const TGroup& whole = groups.Items(0);

    std::size_t i = 0;
    while (i < n) {
        const char16_t c = t[i];
        if (c == u'@') {
            if (i + 1 < n && (t[i + 1] == u'-' || t[i + 1] == u'+')) {
                const bool indexes = t[i + 1] == u'-';
                for (int g = 0; g <= count; ++g) {
                    if (g > 0) result += u' ';
                    const TGroup& group = groups.Items(g);
                    AppendDecimal(result, indexes ? group.Index() : group.Length());
                }
                i += 2;
            } else {
                result += u'@';
                i += 1;
            }
            continue;
        }
        if (c != u'$') {
            result += c;
            i += 1;
            continue;
        }
        if (i + 1 == n) {  // a final `$` stands for itself
            result += u'$';
            break;
        }
        const char16_t d = t[i + 1];
        i += 2;
        if (IsAsciiDigit(d)) {
            if (d - u'0' <= count) result += groups.Items(d - u'0').Strings();
            continue;
        }
        switch (d) {
            case u'{': {
                const std::size_t close = t.find(u'}', i);
                const std::size_t end = close == std::u16string_view::npos ? n : close;
                const std::u16string name(t.substr(i, end - i));
                i = close == std::u16string_view::npos ? n : close + 1;
                if (groups.IndexOfName(name) == -1) break;
                const int matched = groups.IndexOfMatchedName(name);
                if (matched == -1) throw EVelRegExpRuntime(sGroupNameNotFound, {name});
                result += groups.Items(matched).Strings();
                break;
            }
            case u'&': result += whole.Strings(); break;
            case u'$': result += u'$'; break;
            case u'`': result += Slice(InputText(), 1, whole.Index() - 1); break;
            case u'\'':
                result += Slice(InputText(), whole.Index() + whole.Length(),
                                static_cast<long long>(InputText().size()));
                break;
            case u'_': result += InputText(); break;
            case u'+':
                if (i < n && t[i] == u'[') {
                    AppendDecimal(result, groups.Items(ReadBracketNumber(t, i)).Length());
                } else {
                    for (int g = count; g >= 1; --g) {
                        if (groups.Items(g).Index() > 0) {
                            result += groups.Items(g).Strings();
                            break;
                        }
                    }
                }
                break;
            case u'-':
                if (i < n && t[i] == u'[') {
                    AppendDecimal(result, groups.Items(ReadBracketNumber(t, i)).Index());
                } else {
                    RaiseNumberExpected(t, std::min(i, n - 1));
                }
                break;
            default: result += d; break;
        }
    }
    return result;
}

std::u16string TVelRegExp::Replace(const std::u16string& Input, const std::u16string& Replacement,
                                   int Count, int AOffset) {
    // Input may be the engine's own InputString, which a handler can replace;
    // the local copy is what the pieces are cut from.
    const std::u16string input = Input;
    SetInputString(input);
    return ReplaceView(input, Replacement, Count, AOffset);
}

std::u16string TVelRegExp::ReplaceView(std::u16string_view input, const std::u16string& Replacement,
                                       int Count, int AOffset) {
    std::u16string result;
    const std::u16string pattern = DecodeEscape(Replacement);
    long long copied = 1;  // the copy position F
    int replaced = 0;
    if (ExecPos(AOffset, 0)) {
        do {
            const TGroup& whole = FGroups->Items(0);
            const long long index = whole.Index();
            const long long length = whole.Length();
            if (length == 0) continue;  // empty matches are neither replaced nor counted
            if (Count > 0 && ++replaced > Count) break;
            std::u16string with = Substitute(pattern);
            // A copy: the handler may assign OnReplace while it runs.
            if (TVelRegExpReplaceEvent handler = FOnReplace) handler(this, with);
            result += Slice(input, copied, index - copied);
            result += with;
            // Never backwards, so no text is copied twice.
            copied = std::max(copied, index + length);
        } while (ExecNext());
    }
    result += Slice(input, copied, static_cast<long long>(input.size()));
    return result;
}

std::u16string TVelRegExp::Replace(const std::u16string& Input,
                                   TVelRegExpReplaceFunction AReplaceFunc, int Count, int AOffset) {
    const std::u16string input = Input;
    SetInputString(input);
    return ReplaceView(input, std::move(AReplaceFunc), Count, AOffset);
}

std::u16string TVelRegExp::ReplaceView(std::u16string_view Input,
                                       TVelRegExpReplaceFunction AReplaceFunc, int Count,
                                       int AOffset) {
    // Both are unassigned afterwards, also when an exception passes; a
    // handler the caller had set in OnReplace is gone too.
    TResetOnExit resetFunc(FReplaceFunc);
    TResetOnExit resetEvent(FOnReplace);
    FReplaceFunc = std::move(AReplaceFunc);
    // DoReplaceFunc: the function's answer takes the place of the (empty)
    // substitution.
    FOnReplace = [this](TVelRegExp*, std::u16string& ReplaceWith) {
        if (TVelRegExpReplaceFunction func = FReplaceFunc) ReplaceWith = func(this);
    };
    return ReplaceView(Input, std::u16string(), Count, AOffset);
}

void TVelRegExp::Split(const std::u16string& Input, std::vector<std::u16string>& APieces, int Count,
                       int AOffset) {
    // Input may be one of the pieces, or the engine's own InputString.
    const std::u16string input = Input;
    SetInputString(input);
    SplitView(input, APieces, Count, AOffset);
}

void TVelRegExp::SplitView(std::u16string_view input, std::vector<std::u16string>& APieces,
                           int Count, int AOffset) {
    APieces.clear();
    if (!ExecPos(AOffset, 0)) return;
    long long copied = 1;
    int taken = 0;
    if (Count != 1) {
        do {
            const TGroup& whole = FGroups->Items(0);
            const long long index = whole.Index();
            const long long length = whole.Length();
            if (length == 0) continue;  // empty matches never split
            APieces.emplace_back(Slice(input, copied, index - copied));
            copied = std::max(copied, index + length);
            ++taken;
            if (Count > 0 && taken >= Count - 1) break;
        } while (ExecNext());
    }
    APieces.emplace_back(Slice(input, copied, static_cast<long long>(input.size())));
}

std::u16string TVelRegExp::RegReplace(const std::u16string& ARegExpStr,
                                      const std::u16string& AInputStr,
                                      const std::u16string& AReplaceStr, TREOptions AOptions) {
    TVelRegExp re;
    re.SetOptionsDirect(AOptions);
    re.SetExpression(ARegExpStr);
    return re.Replace(AInputStr, AReplaceStr, 0, 1);
}

std::u16string TVelRegExp::RegReplace(const std::u16string& ARegExpStr,
                                      const std::u16string& AInputStr,
                                      TVelRegExpReplaceFunction AReplaceFunc, TREOptions AOptions) {
    TVelRegExp re;
    re.SetOptionsDirect(AOptions);
    re.SetExpression(ARegExpStr);
    return re.Replace(AInputStr, std::move(AReplaceFunc), 0, 1);
}

void TVelRegExp::RegSplit(const std::u16string& ARegExpStr, const std::u16string& AInputStr,
                          std::vector<std::u16string>& APieces, TREOptions AOptions) {
    // The arguments may be pieces of the list that is emptied first.
    const std::u16string pattern = ARegExpStr;
    const std::u16string input = AInputStr;
    APieces.clear();
    TVelRegExp re;
    re.SetOptionsDirect(AOptions);
    re.SetExpression(pattern);
    re.Split(input, APieces, 0, 1);
}

}  // namespace matchwright::engine
