// The Compare pane's run of ICU's RegexMatcher; declared in compareengines.h.
// ICU works on UTF-16 as this engine does, so positions need no converting.
// Its limits: setTimeLimit (ICU's own steps, roughly milliseconds),
// setStackLimit, and a match callback that stops the match at the
// wall-clock limit or on a cancel.
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <QString>
#include <chrono>
#include <memory>

#include "compareengines.h"

namespace matchwright::app {

namespace {

using TClock = std::chrono::steady_clock;

// What KeepMatching needs to decide whether a match goes on, passed to ICU as its untyped context
// pointer. RunIcu keeps the only instance on its stack for as long as the matcher runs. TimedOut
// carries the reason back: ICU reports one and the same status for either stop.
struct TIcuWatch {
    const std::atomic<bool>* Cancel = nullptr;
    TClock::time_point Deadline;
    bool TimedOut = false;
};

// ICU calls this from within a long match; returning false makes find() fail with
// U_REGEX_STOPPED_BY_CALLER. The const_cast is needed because ICU passes the context as const
// while TimedOut is written here.
UBool U_CALLCONV KeepMatching(const void* AContext, int32_t /*ASteps*/) {
    auto* watch = static_cast<TIcuWatch*>(const_cast<void*>(AContext));
    if (watch->Cancel->load()) return false;
    if (TClock::now() > watch->Deadline) {
        watch->TimedOut = true;
        return false;
    }
    return true;
}

std::u16string IcuText(const char* AText) {
    return QString::fromLatin1(AText).toStdU16String();
}

}  // namespace

// Every step shares one ICU status, and a failed status skips the steps after it, so errors from
// the setup and from matching are all sorted in one place after the loop. A compile error returns
// early, with Milliseconds left at 0.
TPeerRun RunIcu(const std::u16string& APattern, engine::TREOptions AOptions,
                const std::u16string& AText, const std::atomic<bool>& ACancel,
                const TPeerLimits& ALimits) {
    TPeerRun run;
    run.Engine = peIcu;
    run.Lacking = LackingOptions(peIcu, AOptions);
    run.TextSearched = static_cast<int>(AText.size());
    const auto start = TClock::now();
    uint32_t flags = 0;
    if (AOptions.Contains(engine::roIgnoreCase)) flags |= UREGEX_CASE_INSENSITIVE;
    if (AOptions.Contains(engine::roMultiLine)) flags |= UREGEX_MULTILINE;
    if (AOptions.Contains(engine::roSingleLine)) flags |= UREGEX_DOTALL;
    if (AOptions.Contains(engine::roExtended)) flags |= UREGEX_COMMENTS;

    // This constructor aliases the characters instead of copying them; false says that no
    // terminating NUL is promised. The string behind it must therefore stay alive and unchanged
    // while the alias is used.
    const icu::UnicodeString pattern(false, APattern.data(), static_cast<int32_t>(APattern.size()));
    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(pattern, flags, where, status));
    if (U_FAILURE(status) || !compiled) {
        run.Outcome = poCompileError;
        run.Message = IcuText(u_errorName(status)) + u" (offset " +
                      QString::number(where.offset).toStdU16String() + u")";
        return run;
    }
    // The matcher refers to the text; it lives until the matcher goes.
    const icu::UnicodeString text(false, AText.data(), static_cast<int32_t>(AText.size()));
    const std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(text, status));
    TIcuWatch watch{&ACancel, start + std::chrono::milliseconds(ALimits.TimeLimitMs)};
    // The matcher may be null when its creation failed, so it is touched only after the status has
    // been checked.
    if (U_SUCCESS(status)) matcher->setTimeLimit(ALimits.IcuTimeLimit, status);
    if (U_SUCCESS(status)) matcher->setStackLimit(ALimits.IcuStackBytes, status);
    if (U_SUCCESS(status)) matcher->setMatchCallback(KeepMatching, &watch, status);
    while (U_SUCCESS(status) && matcher->find(status)) {
        const int from = matcher->start(status);
        const int to = matcher->end(status);
        run.Matches.push_back({from, to - from});
        // The cap is tested before the cancel and the clock, so a list that reaches it ends as
        // poDone with Capped set. With MatchCap 1000 the loop stops at the 1000th match without
        // looking for another.
        if (static_cast<int>(run.Matches.size()) >= ALimits.MatchCap) {
            run.Capped = true;
            break;
        }
        // Short matches can finish before ICU gets round to calling KeepMatching, so a text with
        // many of them needs the cancel and the deadline tested between matches as well.
        if (ACancel.load()) {
            run.Outcome = poCancelled;
            break;
        }
        if (TClock::now() > watch.Deadline) {
            run.Outcome = poTimeLimit;
            break;
        }
    }
    // The matches found before the failure stay in the run. A stop by KeepMatching is a time limit
    // or a cancel, depending on TimedOut; ICU's own time and stack limits both count as
    // poStepLimit.
    if (U_FAILURE(status)) {
        run.Message = IcuText(u_errorName(status));
        if (status == U_REGEX_STOPPED_BY_CALLER)
            run.Outcome = watch.TimedOut ? poTimeLimit : poCancelled;
        else if (status == U_REGEX_TIME_OUT || status == U_REGEX_STACK_OVERFLOW)
            run.Outcome = poStepLimit;
        else
            run.Outcome = poRuntimeError;
    }
    run.Milliseconds = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    return run;
}

}  // namespace matchwright::app
