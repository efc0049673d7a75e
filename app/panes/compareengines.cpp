// The Compare pane's runs of this engine and PCRE2, and the alignment of
// all columns; declared in compareengines.h. ICU and std::regex run in
// compareicu.cpp and comparestd.cpp.
#include "compareengines.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <chrono>
#include <climits>

#include "comparecauses.h"

namespace matchwright::app {

using engine::TREOption;
using engine::TREOptions;

namespace {

using TClock = std::chrono::steady_clock;

double MillisecondsSince(TClock::time_point AStart) {
    return std::chrono::duration<double, std::milli>(TClock::now() - AStart).count();
}

// PCRE2 through QRegularExpression. Each search (one step of the global
// iterator) is bounded by PCRE2's match limit; between matches the clock,
// the cancel flag and the match cap are checked.
TPeerRun RunPcre2(const std::u16string& APattern, TREOptions AOptions, const std::u16string& AText,
                  const std::atomic<bool>& ACancel, const TPeerLimits& ALimits) {
    TPeerRun run;
    run.Engine = pePcre2;
    run.Lacking = LackingOptions(pePcre2, AOptions);
    run.TextSearched = static_cast<int>(AText.size());
    const auto start = TClock::now();
    // UseUnicodePropertiesOption is not set here, though GeneratePeerCode writes it unless legacy
    // classes are asked for. So \w, \d, \s and \b run as ASCII, which the unicode-shorthands cause
    // counts on.
    QRegularExpression::PatternOptions flags;
    if (AOptions.Contains(engine::roIgnoreCase)) flags |= QRegularExpression::CaseInsensitiveOption;
    if (AOptions.Contains(engine::roMultiLine)) flags |= QRegularExpression::MultilineOption;
    if (AOptions.Contains(engine::roSingleLine))
        flags |= QRegularExpression::DotMatchesEverythingOption;
    if (AOptions.Contains(engine::roExtended))
        flags |= QRegularExpression::ExtendedPatternSyntaxOption;
    if (AOptions.Contains(engine::roNamedGroupOnly)) flags |= QRegularExpression::DontCaptureOption;
    const QRegularExpression re(QString::fromStdU16String(APattern), flags);
    if (!re.isValid()) {
        run.Outcome = poCompileError;
        run.Message = QStringLiteral("%1 (offset %2)")
                          .arg(re.errorString())
                          .arg(re.patternErrorOffset())
                          .toStdU16String();
        return run;
    }
    const QString text = QString::fromStdU16String(AText);
    // Counted from before the compile, so compiling uses up part of the time.
    const auto deadline = start + std::chrono::milliseconds(ALimits.TimeLimitMs);
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        run.Matches.push_back(
            {static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength())});
        // Tested after the match is stored, so the match that reaches the cap is kept. Capped says
        // that more was there: with a cap of 500 and exactly 500 matches it stays false, and
        // Covers takes the list as complete.
        if (static_cast<int>(run.Matches.size()) >= ALimits.MatchCap) {
            run.Capped = it.hasNext();
            break;
        }
        // The matches found so far stay in the run; Covers lets them answer up to the start of the
        // last one.
        if (ACancel.load()) {
            run.Outcome = poCancelled;
            break;
        }
        if (TClock::now() > deadline) {
            run.Outcome = poTimeLimit;
            break;
        }
    }
    run.Milliseconds = MillisecondsSince(start);
    return run;
}

bool SameSpan(const TSpan& A, const TSpan& B) {
    return A.Start == B.Start && A.Length == B.Length;
}

// Whether AEngine's list answers for ARow: it ran, and its list was not cut
// short (by a cap, a limit or a shorter text) before the row.
bool Covers(const TPeerRun& ARun, const TCompareRow& ARow) {
    if (!ARun.Ran()) return false;
    // A list cut short still answers up to the start of its last match: with that at 40, a row at
    // 40 is covered and a row at 41 is not, since what the engine would have found there is
    // unknown. A cut list without matches answers for nothing.
    const bool complete = ARun.Outcome == poDone && !ARun.Capped;
    if (!complete) {
        if (ARun.Matches.empty()) return false;
        if (ARow.Start > ARun.Matches.back().Start) return false;
    }
    // Where the run saw only the first part of the text, a row whose furthest match reaches the
    // cut is left out, because more text could have changed the answer. With TextSearched 1000, a
    // row ending at 1000 is not covered, one ending at 999 is.
    if (ARun.TextCut) {
        int end = ARow.Start;
        for (const TSpan& cell : ARow.Cells)
            if (cell.Took()) end = std::max(end, cell.End());
        if (end >= ARun.TextSearched) return false;
    }
    return true;
}

}  // namespace

std::vector<TREOption> LackingOptions(TPeerEngine AEngine, TREOptions AOptions) {
    // Width and kana folding are this engine's own; x-mode, dot-all and
    // explicit capture are missing from some.
    std::vector<TREOption> lacking;
    // Only options that are set get reported, so an empty list means the engine lacks nothing that
    // was asked for. With roSingleLine and roIgnoreWidth set, peStd gives both and pePcre2 only
    // roIgnoreWidth.
    auto lacks = [&](TREOption AOption, bool AMissing) {
        if (AMissing && AOptions.Contains(AOption)) lacking.push_back(AOption);
    };
    const bool other = AEngine != peThis;
    lacks(engine::roSingleLine, AEngine == peStd);
    lacks(engine::roExtended, AEngine == peStd);
    lacks(engine::roNamedGroupOnly, AEngine == peStd || AEngine == peIcu);
    lacks(engine::roIgnoreWidth, other);
    lacks(engine::roIgnoreKana, other);
    lacks(engine::roDefinedCharClassLegacy, AEngine == peIcu);
    return lacking;
}

TPeerRun RunPeer(TPeerEngine AEngine, const std::u16string& APattern, TREOptions AOptions,
                 const std::u16string& AText, const std::atomic<bool>& ACancel,
                 const TPeerLimits& ALimits) {
    switch (AEngine) {
        case pePcre2: return RunPcre2(APattern, AOptions, AText, ACancel, ALimits);
        case peIcu: return RunIcu(APattern, AOptions, AText, ACancel, ALimits);
        case peStd: return RunStd(APattern, AOptions, AText, ACancel, ALimits);
        case peThis: break;
    }
    // peThis is not run from here, as its result is converted by ThisEngineRun; asking for it ends
    // as a runtime error.
    TPeerRun run;
    run.Outcome = poRuntimeError;
    return run;
}

TPeerRun ThisEngineRun(const TLiveResult& AResult) {
    using TOutcome = TLiveResult::TOutcome;
    TPeerRun run;
    run.Engine = peThis;
    run.TextSearched = AResult.Text ? static_cast<int>(AResult.Text->size()) : 0;
    run.Milliseconds = AResult.Milliseconds;
    run.Message = AResult.Message;
    switch (AResult.Outcome) {
        case TOutcome::Done: run.Outcome = poDone; break;
        case TOutcome::CompileError: run.Outcome = poCompileError; break;
        // An outcome other than poDone makes Covers take the list as cut short, so matches found
        // before the budget ran out still count.
        case TOutcome::RuntimeError:
            run.Outcome = poStepLimit;  // the engine's budgets end a search this way
            break;
        case TOutcome::Stopped: run.Outcome = poCancelled; break;
    }
    const int count = AResult.MatchCount();
    run.Matches.reserve(static_cast<std::size_t>(count));
    for (int m = 0; m < count; ++m) {
        const TSpan& whole = AResult.Group(m, 0);
        // \K can put a match's start after its end: shown empty at its start.
        run.Matches.push_back({whole.Start, std::max(whole.Length, 0)});
    }
    run.Capped = AResult.Capped;
    return run;
}

TComparison Compare(std::array<TPeerRun, kPeerCount> ARuns) {
    TComparison result;
    result.Runs = std::move(ARuns);
    // Merge the lists by start; an engine with two matches at one start (an
    // empty one, then a longer one) gives two rows.
    std::array<std::size_t, kPeerCount> next{};
    // Each turn takes the smallest start under the cursors and moves at least one cursor on, so
    // the loop ends when the lists run out or at the row cap; matches past the cap are not
    // compared. Example: (0,0), (1,0) against (0,0), (0,1) gives rows at 0, 0 and 1, the second
    // with a cell for the other engine only.
    while (static_cast<int>(result.Rows.size()) < kCompareRowCap) {
        int start = INT_MAX;
        for (int e = 0; e < kPeerCount; ++e) {
            const TPeerRun& run = result.Runs[static_cast<std::size_t>(e)];
            if (next[static_cast<std::size_t>(e)] < run.Matches.size())
                start = std::min(start, run.Matches[next[static_cast<std::size_t>(e)]].Start);
        }
        if (start == INT_MAX) break;
        TCompareRow row;
        row.Start = start;
        for (std::size_t e = 0; e < kPeerCount; ++e) {
            const TPeerRun& run = result.Runs[e];
            if (next[e] < run.Matches.size() && run.Matches[next[e]].Start == start)
                row.Cells[e] = run.Matches[next[e]++];
        }
        result.Rows.push_back(row);
    }
    const TPeerRun& self = result.Runs[0];
    for (std::size_t r = 0; r < result.Rows.size(); ++r) {
        TCompareRow& row = result.Rows[r];
        // The first engine that covers the row sets the standard for Differs, so two peers can
        // differ on a row this engine does not cover. DiffersFromThis needs this engine to cover
        // the row too.
        int reference = -1;
        for (std::size_t e = 0; e < kPeerCount; ++e) {
            if (!Covers(result.Runs[e], row)) continue;
            if (reference < 0) {
                reference = static_cast<int>(e);
            } else if (!SameSpan(row.Cells[e], row.Cells[static_cast<std::size_t>(reference)])) {
                row.Differs = true;
            }
            if (e > 0 && Covers(self, row) && !SameSpan(row.Cells[e], row.Cells[0]))
                result.DiffersFromThis[e] = true;
        }
        if (row.Differs && result.FirstDifference < 0) result.FirstDifference = static_cast<int>(r);
    }
    // A pattern one engine refuses and another takes is a difference too.
    for (std::size_t e = 1; e < kPeerCount; ++e) {
        const TPeerRun& run = result.Runs[e];
        // An engine that refused the pattern has no matches to compare, so the rows cannot show
        // this. When both refuse it, that counts as no difference.
        if ((run.Outcome == poCompileError) != (self.Outcome == poCompileError))
            result.DiffersFromThis[e] = true;
    }
    return result;
}

TComparison CompareAll(const std::u16string& APattern, TREOptions AOptions,
                       const facade::TSharedText& AText, std::shared_ptr<const TLiveResult> ALive,
                       const std::atomic<bool>& ACancel, const TPeerLimits& ALimits) {
    // A result the caller already has is reused; only without one is the search run here. AText
    // must not be null, since it is dereferenced for the peers below.
    if (!ALive) ALive = RunLiveSearch({APattern, AOptions, AText}, ACancel);
    std::array<TPeerRun, kPeerCount> runs;
    runs[0] = ThisEngineRun(*ALive);
    for (std::size_t e = 1; e < kPeerCount; ++e) {
        // After a cancel the remaining runs are still filled in, so each names its engine and says
        // it was cancelled.
        if (ACancel.load()) {
            runs[e].Engine = kPeerEngines[e];
            runs[e].Outcome = poCancelled;
            continue;
        }
        runs[e] = RunPeer(kPeerEngines[e], APattern, AOptions, *AText, ACancel, ALimits);
    }
    // Must come before the causes: some of their tests read the matches in result, and
    // DiffersFromThis decides which engines are given causes.
    TComparison result = Compare(std::move(runs));
    for (std::size_t e = 1; e < kPeerCount; ++e)
        if (result.DiffersFromThis[e])
            result.Causes[e] = LikelyCauses({APattern, AOptions, *AText, result, kPeerEngines[e]});
    return result;
}

}  // namespace matchwright::app
