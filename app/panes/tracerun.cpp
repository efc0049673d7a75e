/*
 * Runs one search on an engine object of its own with a tracer attached and turns the tracer's
 * callbacks into a plain result struct. Both entry points take the same path: Prepare compiles the
 * request's pattern, the tracer is set, the search runs, and engine and memory exceptions become
 * fields of the result. The tracers write into that result through a reference, so what they
 * gathered before a stop or an error stays in it.
 */
#include "tracerun.h"

#include <new>

#include "velregexp.h"

namespace matchwright::app {

using engine::TRETraceEvent;
using engine::TRETraceStep;
using engine::TVelRegExp;

namespace {

// Keeps every step until the cap, then asks the engine to stop.
class TRecorder final : public engine::TRETracer {
public:
    TRecorder(TTraceRecord& ARecord, std::size_t ACap) : FRecord(ARecord), FCap(ACap) {}
    bool Step(const TRETraceStep& AStep) override {
        // Tested before storing, so Capped means that a step beyond the cap really arrived. With a
        // cap of 3, a search of exactly 3 steps stays uncapped and the fourth call sets the flag.
        if (FRecord.Steps.size() >= FCap) {
            FRecord.Capped = true;
            return false;
        }
        // First is the size before the push below, which makes it the index of this teStart step
        // itself.
        if (AStep.Event == TRETraceEvent::teStart)
            FRecord.Attempts.push_back({AStep.TextPos, FRecord.Steps.size(), 0, false});
        FRecord.Steps.push_back(AStep);
        // Count is recomputed at every step, so an attempt cut short by the cap or an error still
        // has the right one: with First 5 and 8 steps stored it is 3.
        if (!FRecord.Attempts.empty()) {
            TTraceAttempt& attempt = FRecord.Attempts.back();
            attempt.Count = FRecord.Steps.size() - attempt.First;
            if (AStep.Event == TRETraceEvent::teMatch) attempt.Matched = true;
        }
        return true;
    }

private:
    TTraceRecord& FRecord;
    std::size_t FCap;
};

// Keeps the furthest position a construct was tried at: the first attempt
// that got there, and the last construct that attempt tried there (the one
// whose failure sent it back).
class TFurthest final : public engine::TRETracer {
public:
    explicit TFurthest(TNoMatchReport& AReport) : FReport(AReport) {}
    bool Step(const TRETraceStep& AStep) override {
        if (AStep.Event == TRETraceEvent::teStart) {
            FAttempt = AStep.TextPos;
            return true;
        }
        // Only forward tries of a construct count; the step to the pattern's end has no span to
        // report.
        if (AStep.Event != TRETraceEvent::teStep || AStep.PatternStart < 0) return true;
        const bool further = AStep.TextPos > FReport.Furthest;
        // At an equal position only the attempt already in the report may overwrite it. If the
        // attempts from 0 and 2 both reach 5, AttemptStart stays 0, while later tries at 5 within
        // the first one still update the span.
        if (further || (AStep.TextPos == FReport.Furthest && FAttempt == FReport.AttemptStart)) {
            FReport.Furthest = AStep.TextPos;
            FReport.AttemptStart = FAttempt;
            FReport.PatternStart = AStep.PatternStart;
            FReport.PatternEnd = AStep.PatternEnd;
        }
        return true;
    }

private:
    TNoMatchReport& FReport;
    int FAttempt = -1;
};

// Leaves ARegExp compiled and ready to search. The cancel flag is handed over by address, so it
// must outlive the search; compile errors pass through to the caller's catch.
TVelRegExp& Prepare(TVelRegExp& ARegExp, const TSearchRequest& ARequest,
                    const std::atomic<bool>& ACancel) {
    ARegExp.SetExpression(ARequest.Pattern);
    ARegExp.SetOptionsDirect(ARequest.Options);
    ARegExp.SetCancelFlag(&ACancel);
    ARegExp.Compile();
    return ARegExp;
}

}  // namespace

TTraceRecord RecordTrace(const TSearchRequest& ARequest, int AFrom,
                         const std::atomic<bool>& ACancel, std::size_t ACap) {
    TTraceRecord record;
    // Declared outside the try so that it outlives the engine object that is given its address.
    TRecorder recorder(record, ACap);
    try {
        TVelRegExp regExp;
        Prepare(regExp, ARequest, ACancel);
        regExp.SetTracer(&recorder);
        // AFrom is 0-based and ExecPos counts from 1, so 0 becomes 1. ARequest.Text must not be
        // null.
        regExp.ExecPos(std::u16string_view(*ARequest.Text), AFrom + 1);
        // Reached only when the search returns normally; after an exception Counts keeps its
        // defaults.
        record.Counts = regExp.StepCounts();
    } catch (const Exception& e) {
        record.Stopped = ACancel.load();
        // Reaching the cap stops the search with the cancel message: that is
        // no error of the pattern's.
        if (!record.Capped && !record.Stopped) record.Error = EngineMessageOf(e);
    } catch (const std::bad_alloc&) {
        record.Error = PlainMessage(QStringLiteral("Out of memory"));
    }
    return record;
}

TNoMatchReport FindFurthest(const TSearchRequest& ARequest, const std::atomic<bool>& ACancel) {
    TNoMatchReport report;
    TFurthest tracer(report);
    try {
        TVelRegExp regExp;
        Prepare(regExp, ARequest, ACancel);
        regExp.SetTracer(&tracer);
        report.Matched = regExp.Exec(std::u16string_view(*ARequest.Text));
    } catch (const Exception& e) {
        // This tracer never asks for a stop, so the cancel flag alone decides whether the
        // exception is reported as an error.
        report.Stopped = ACancel.load();
        if (!report.Stopped) report.Error = EngineMessageOf(e);
    } catch (const std::bad_alloc&) {
        report.Error = PlainMessage(QStringLiteral("Out of memory"));
    }
    return report;
}

}  // namespace matchwright::app
