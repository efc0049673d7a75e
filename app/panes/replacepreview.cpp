// The replace preview's computation; declared in replacepreview.h.
#include "replacepreview.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "velregexpconst.h"

namespace matchwright::app {

using engine::EVelRegExpCompile;
using engine::TVelRegExp;

namespace {

// Templates longer than this get no error position: finding it decodes the
// template's prefixes one by one.
constexpr std::size_t kPositionSearchLimit = 4096;

// The text a catalogue message with one %s put in place of the %s, when
// AMessage is that message; false otherwise.
bool ArgumentOf(const engine::TResString& AFormat, std::u16string_view AMessage,
                std::u16string& AArgument) {
    const std::u16string_view format(AFormat.Text);
    const std::size_t hole = format.find(u"%s");
    if (hole == std::u16string_view::npos) return false;
    const std::u16string_view before = format.substr(0, hole);
    const std::u16string_view after = format.substr(hole + 2);
    if (AMessage.size() < before.size() + after.size() || !AMessage.starts_with(before) ||
        !AMessage.ends_with(after))
        return false;
    AArgument = AMessage.substr(before.size(), AMessage.size() - before.size() - after.size());
    return true;
}

// Where in the decoded template ADecoded the error AMessage of Substitute
// lies: the end of the shown prefix for a missing number, the $ of the form
// for a named group that did not take part or a group number out of range.
int SubstituteErrorIndex(const std::u16string& ADecoded, const std::u16string& AMessage) {
    std::u16string argument;
    if (ArgumentOf(engine::sNumberExpected, AMessage, argument) && !argument.empty() &&
        ADecoded.starts_with(argument))
        return static_cast<int>(argument.size()) - 1;
    std::size_t at = std::u16string::npos;
    if (ArgumentOf(engine::sGroupNameNotFound, AMessage, argument))
        at = ADecoded.find(u"${" + argument);
    else
        at = std::min(ADecoded.find(u"$+["), ADecoded.find(u"$-["));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

double MillisecondsSince(std::chrono::steady_clock::time_point AStart) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - AStart)
        .count();
}

}  // namespace

std::vector<TTemplateWarning> TemplateWarnings(const std::u16string& ATemplate,
                                               const std::u16string& ADecoded,
                                               const TVelRegExp& ARegExp) {
    using TKind = TTemplateWarning::TKind;
    std::vector<TTemplateWarning> warnings;
    const std::u16string_view t(ADecoded);
    const int count = ARegExp.GroupCount();
    const bool plain = ATemplate == ADecoded;  // no escapes: indexes agree
    auto warn = [&](TKind AKind, std::size_t AAt, std::size_t AEnd, std::u16string AGroup) {
        const int at = static_cast<int>(AAt);
        warnings.push_back({AKind, plain ? at : TypedIndexOfDecoded(ATemplate, at),
                            std::u16string(t.substr(AAt, AEnd - AAt)), std::move(AGroup)});
    };
    // The same reading as Substitute's: @- and @+ are whole forms, a $ is
    // followed by one character that says what it is.
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] == u'@' && i + 1 < t.size() && (t[i + 1] == u'-' || t[i + 1] == u'+')) {
            i += 2;
            continue;
        }
        if (t[i] != u'$' || i + 1 == t.size()) {
            ++i;
            continue;
        }
        const char16_t d = t[i + 1];
        if (d >= u'0' && d <= u'9') {
            if (d - u'0' > count) warn(TKind::NoGroupNumber, i, i + 2, std::u16string(1, d));
            i += 2;
            continue;
        }
        if (d != u'{') {
            i += 2;
            continue;
        }
        const std::size_t close = t.find(u'}', i + 2);
        const std::size_t end = close == std::u16string_view::npos ? t.size() : close;
        const std::u16string name(t.substr(i + 2, end - i - 2));
        if (close == std::u16string_view::npos) {
            warn(TKind::Unclosed, i, end, name);
        } else if (ARegExp.GetIndexFromGroupName(name) < 0) {
            const bool number =
                !name.empty() && std::all_of(name.begin(), name.end(),
                                             [](char16_t c) { return c >= u'0' && c <= u'9'; });
            warn(number ? TKind::NumberInBraces : TKind::NoGroupName, i, end + 1, name);
        }
        i = close == std::u16string_view::npos ? t.size() : close + 1;
    }
    return warnings;
}

int DecodeErrorIndex(const std::u16string& ATemplate, const std::u16string& AMessage) {
    // The decoder shows the template up to the offending unit, then " <-- ".
    static constexpr std::u16string_view kMark = u" <-- ";
    int found = -1;
    for (std::size_t at = AMessage.find(kMark); at != std::u16string::npos;
         at = AMessage.find(kMark, at + 1)) {
        if (at > 0 && at <= ATemplate.size() &&
            std::u16string_view(AMessage).substr(0, at) ==
                std::u16string_view(ATemplate).substr(0, at))
            found = static_cast<int>(at) - 1;
    }
    return found;
}

int TypedIndexOfDecoded(const std::u16string& ATemplate, int ADecoded) {
    if (ADecoded < 0 || ATemplate.size() > kPositionSearchLimit) return -1;
    // The shortest prefix whose decoding reaches past ADecoded ends with the
    // unit (or the escape) that produced it. Prefixes that stop inside an
    // escape do not decode and are passed over.
    for (std::size_t k = 1; k <= ATemplate.size(); ++k) {
        try {
            if (TVelRegExp::DecodeEscape(ATemplate.substr(0, k)).size() >
                static_cast<std::size_t>(ADecoded))
                return static_cast<int>(k) - 1;
        } catch (const Exception&) {
        }
    }
    return -1;
}

std::shared_ptr<const TReplaceResult> RunReplacePreview(const TReplaceRequest& ARequest,
                                                        const std::atomic<bool>& ACancel) {
    using TOutcome = TReplaceResult::TOutcome;
    auto result = std::make_shared<TReplaceResult>();
    const auto started = std::chrono::steady_clock::now();
    const std::u16string& text = *ARequest.Text;
    std::u16string decoded;
    try {
        decoded = TVelRegExp::DecodeEscape(ARequest.Template);
    } catch (const Exception& e) {
        result->Outcome = TOutcome::TemplateError;
        result->Error = EngineMessageOf(e);
        result->ErrorIndex = DecodeErrorIndex(ARequest.Template, e.Message());
        return result;
    }

    std::u16string& out = result->Output;
    // Appends AText, or as much of it as the cap leaves room for; false when
    // the cap was reached.
    auto append = [&](std::u16string_view AText) {
        const std::size_t room = kReplaceOutputCap - std::min(out.size(), kReplaceOutputCap);
        out.append(AText.substr(0, room));
        if (AText.size() <= room) return true;
        result->Capped = true;
        return false;
    };
    // Positions as the engine's Replace keeps them: signed, since \K can put
    // a match's start after its end (a negative length, replaced all the same).
    const long long size = static_cast<long long>(text.size());
    auto slice = [&](long long AFrom, long long AEnd) {
        AFrom = std::clamp(AFrom, 0LL, size);
        AEnd = std::clamp(AEnd, AFrom, size);
        return std::u16string_view(text).substr(static_cast<std::size_t>(AFrom),
                                                static_cast<std::size_t>(AEnd - AFrom));
    };
    long long copied = 0;  // text before this is in the output
    try {
        TVelRegExp regExp;
        regExp.SetExpression(ARequest.Pattern);
        regExp.SetOptionsDirect(ARequest.Options);
        regExp.SetCancelFlag(&ACancel);
        regExp.Compile();
        result->Warnings = TemplateWarnings(ARequest.Template, decoded, regExp);
        bool room = true;
        // The text is searched where it lies; it outlives the walk.
        for (bool found = regExp.Exec(std::u16string_view(text)); found;
             found = regExp.ExecNext()) {
            // The engine polls the flag every few thousand steps of one
            // search; a walk of many short matches may never get that far.
            if (ACancel.load(std::memory_order_relaxed)) {
                result->Outcome = TOutcome::Stopped;
                room = false;
                break;
            }
            const facade::TGroup whole = facade::TGroupCollection(regExp, nullptr, nullptr)[0];
            if (whole.Length() == 0) continue;  // empty matches are not replaced
            if (static_cast<int>(result->Spans.size()) >= kReplaceCountCap) {
                result->Capped = true;
                room = false;
                break;
            }
            std::u16string with;
            try {
                with = regExp.Substitute(decoded);
            } catch (const Exception& e) {
                result->Outcome = TOutcome::TemplateError;
                result->Error = EngineMessageOf(e);
                result->ErrorIndex = TypedIndexOfDecoded(
                    ARequest.Template, SubstituteErrorIndex(decoded, e.Message()));
                break;
            }
            const long long index = whole.Index() - 1;
            room = append(slice(copied, index));
            const std::size_t start = out.size();
            room = room && append(with);
            result->Spans.push_back(
                {static_cast<int>(start), static_cast<int>(out.size() - start)});
            copied = std::max(copied, index + whole.Length());
            if (!room) break;
        }
        if (result->Outcome == TOutcome::Done && room) append(slice(copied, size));
    } catch (const EVelRegExpCompile& e) {
        result->Outcome = TOutcome::CompileError;
        result->Error = EngineMessageOf(e);
        result->ErrorIndex = e.ErrorIndex;
    } catch (const Exception& e) {
        result->Outcome = ACancel.load() ? TOutcome::Stopped : TOutcome::RuntimeError;
        result->Error = EngineMessageOf(e);
    } catch (const std::bad_alloc&) {
        result->Outcome = TOutcome::RuntimeError;
        result->Error = PlainMessage(QStringLiteral("Out of memory"));
    }
    result->Milliseconds = MillisecondsSince(started);
    return result;
}

}  // namespace matchwright::app
