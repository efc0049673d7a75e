// The judge of the sample tests; declared in sampletests.h.
#include "sampletests.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "tracerun.h"
#include "velregularexpressions.h"

namespace matchwright::app {

using engine::TVelRegExp;

namespace {

using TClock = std::chrono::steady_clock;

// Sets Flag, the cancel flag one sample's search watches, once the time limit
// of that search passes or the whole run is cancelled. Polls every few
// milliseconds on a thread of its own, which the destructor ends.
class TWatchdog {
public:
    explicit TWatchdog(const std::atomic<bool>& ARunCancel)
        : FRunCancel(ARunCancel), FThread([this] { Run(); }) {}
    ~TWatchdog() {
        {
            std::lock_guard lock(FLock);
            FDone = true;
        }
        FWake.notify_all();
        FThread.join();
    }
    TWatchdog(const TWatchdog&) = delete;
    TWatchdog& operator=(const TWatchdog&) = delete;

    // Clears the flag for the next search, which may run until ADeadline.
    void Arm(TClock::time_point ADeadline) {
        std::lock_guard lock(FLock);
        FDeadline = ADeadline;
        Flag.store(false);
    }
    // The last search's flag was set because its time ran out.
    bool TimedOut() const { return Flag.load() && !FRunCancel.load(); }

    std::atomic<bool> Flag{false};

private:
    void Run() {
        std::unique_lock lock(FLock);
        while (!FDone) {
            if (FRunCancel.load() || TClock::now() >= FDeadline) Flag.store(true);
            FWake.wait_for(lock, std::chrono::milliseconds(5));
        }
    }

    const std::atomic<bool>& FRunCancel;
    std::mutex FLock;
    std::condition_variable FWake;
    TClock::time_point FDeadline = TClock::time_point::max();  // guarded by FLock
    bool FDone = false;                                        // guarded by FLock
    std::thread FThread;  // last: started once everything above exists
};

// The text of the match regExp just found in AText; clipped, since \K can
// put a match's start after its end.
std::u16string FirstMatch(const TVelRegExp& ARegExp, const std::u16string& AText) {
    const facade::TGroup whole = facade::TGroupCollection(ARegExp, nullptr, nullptr)[0];
    const std::size_t from =
        std::min<std::size_t>(static_cast<std::size_t>(whole.Index() - 1), AText.size());
    const std::size_t length = static_cast<std::size_t>(std::max(whole.Length(), 0));
    return AText.substr(from, length);
}

bool Passes(const TSample& ASample, const TSampleOutcome& AOutcome) {
    if (!ASample.MustMatch) return !AOutcome.Matched;
    return AOutcome.Matched && (ASample.Expected.empty() || AOutcome.Found == ASample.Expected);
}

// The furthest an attempt got on a sample that must match and does not,
// from a traced search (tracerun.h).
void ExplainNoMatch(const std::u16string& APattern, engine::TREOptions AOptions,
                    const std::u16string& AText, const std::atomic<bool>& ACancel,
                    TSampleOutcome& AOutcome) {
    const TNoMatchReport report =
        FindFurthest({APattern, AOptions, std::make_shared<const std::u16string>(AText)}, ACancel);
    if (report.Furthest < 0 || report.PatternStart < 0) return;
    AOutcome.Furthest = report.Furthest;
    AOutcome.Trying =
        APattern.substr(static_cast<std::size_t>(report.PatternStart),
                        static_cast<std::size_t>(report.PatternEnd - report.PatternStart));
}

}  // namespace

std::vector<TSampleOutcome> EvaluateSamples(const std::u16string& APattern,
                                            engine::TREOptions AOptions,
                                            const std::vector<TSample>& ASamples,
                                            const std::atomic<bool>& ACancel, int ATimeLimitMs) {
    std::vector<TSampleOutcome> outcomes(ASamples.size());
    if (ASamples.empty()) return outcomes;
    TWatchdog watchdog(ACancel);
    TVelRegExp regExp;
    regExp.SetExpression(APattern);
    regExp.SetOptionsDirect(AOptions);
    regExp.SetCancelFlag(&watchdog.Flag);
    try {
        watchdog.Arm(TClock::now() + std::chrono::milliseconds(ATimeLimitMs));
        regExp.Compile();
    } catch (const Exception& e) {
        for (TSampleOutcome& outcome : outcomes) {
            outcome.Verdict = svError;
            outcome.Error = EngineMessageOf(e);
        }
        return outcomes;
    }
    for (std::size_t i = 0; i < ASamples.size() && !ACancel.load(); ++i) {
        TSampleOutcome& outcome = outcomes[i];
        watchdog.Arm(TClock::now() + std::chrono::milliseconds(ATimeLimitMs));
        try {
            outcome.Matched = regExp.Exec(std::u16string_view(ASamples[i].Text));
            if (outcome.Matched) outcome.Found = FirstMatch(regExp, ASamples[i].Text);
            outcome.Verdict = Passes(ASamples[i], outcome) ? svPass : svFail;
            if (!outcome.Matched && ASamples[i].MustMatch)
                ExplainNoMatch(APattern, AOptions, ASamples[i].Text, watchdog.Flag, outcome);
        } catch (const Exception& e) {
            if (ACancel.load()) break;  // the whole run was superseded
            outcome.Verdict = svError;
            if (watchdog.TimedOut())
                outcome.TimedOutMs = ATimeLimitMs;
            else
                outcome.Error = EngineMessageOf(e);
        } catch (const std::bad_alloc&) {
            outcome.Verdict = svError;
            outcome.Error = PlainMessage(QStringLiteral("Out of memory"));
        }
    }
    return outcomes;
}

}  // namespace matchwright::app
