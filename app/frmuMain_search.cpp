// TfrmMain's searches: the Match and NextMatch buttons' search on their
// worker, the live search and what it shows (highlighting, the match list,
// the status bar, the error line), and the group grid. Declared in
// frmuMain.h.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <climits>

#include "application.h"
#include "errorline.h"
#include "frmuMain.h"
#include "matchhighlighter.h"
#include "matchlistmodel.h"
#include "openbracket.h"
#include "patterndecorator.h"
#include "patternhistory.h"
#include "searchworker.h"
#include "toolpane.h"
#include "toolsdock.h"

namespace matchwright::app {

using facade::TGroup;

namespace {

QString Decimal(int AValue) {
    return QString::number(AValue);
}

}  // namespace

// "10 000": thousands apart, as the status bar writes counts.
QString Count(qlonglong AValue) {
    // Inserts from the right, so the positions still to come stay valid. 1234567 has 7 digits: i =
    // 4 gives "1234 567", then i = 1 gives "1 234 567". Below 1000 the loop does not run.
    QString digits = QString::number(AValue);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(' '));
    return digits;
}

// tr() takes the number for %n as an int, so a larger count is cut to INT_MAX here. Spaced()
// searches the text for this same cut number, so both have to go through this function.
int Plural(qlonglong AValue) {
    return static_cast<int>(std::min<qlonglong>(AValue, INT_MAX));
}

// AText must come from tr() with Plural(AValue) for %n: its plain digits are found and replaced by
// the spaced count. 12345 turns "12345 steps" into "12 345 steps". For 3000000000 the text holds
// 2147483647, and replacing that puts the real count back.
QString Spaced(QString AText, qlonglong AValue) {
    return AText.replace(QString::number(Plural(AValue)), Count(AValue));
}

void TfrmMain::DisableHeader() {
    // Disabling the header takes the focus from the control in it that had
    // it (the pattern edit after Return); it goes back there afterwards.
    FFocusBeforeSearch = QApplication::focusWidget();
    pnlHeader->setEnabled(false);
    // The text stays as the search sees it, so the result fits the memo.
    meInputString->setReadOnly(true);
}

// Undoes DisableHeader. The header is enabled first because a disabled widget cannot take the
// focus. The focus stays where it is if the earlier widget is gone, is still disabled (NextMatch
// after a failed search) or belongs to another window.
void TfrmMain::EnableHeader() {
    pnlHeader->setEnabled(true);
    meInputString->setReadOnly(false);
    QWidget* focused = FFocusBeforeSearch;
    if (focused && focused->isEnabled() && focused->window() == this) focused->setFocus();
}

// Runs ASearch through the button worker and hands its result to AFinish. The header stays
// disabled in between, and FinishButtonSearch enables it again on each of its paths; another
// AFinish would have to do the same.
void TfrmMain::RunButtonSearch(std::function<TButtonResult()> ASearch,
                               std::function<void(const TButtonResult&)> AFinish) {
    DisableHeader();
    // Cleared before the start, or a Stop pressed during an earlier search would end this one at
    // once.
    FButtonCancel.store(false);
    auto result = std::make_shared<TButtonResult>();
    // The worker's own cancel flag is ignored. The engine behind Match outlives this search and
    // keeps a pointer to the flag it was made with, so button searches use the member
    // FButtonCancel instead. Both functions hold the shared result, so it lives until the later of
    // them is done.
    FButtonWorker->Start([result, ASearch](const std::atomic<bool>&) { *result = ASearch(); },
                         [result, AFinish] { Guarded([&] { AFinish(*result); }); });
}

void TfrmMain::FinishButtonSearch(const TButtonResult& AResult) {
    // Tested before Error, because a stopped search carries the exception that ended it as well.
    // Match and the grid keep what they showed before.
    if (AResult.Stopped) {
        EnableHeader();
        lblError->ShowNote(tr("Search stopped"));
        return;
    }
    if (AResult.Error) {
        // A compile error goes to the report, as ever; the engine's limits
        // (backtracking, nesting) are shown in the error line instead.
        EnableHeader();
        // The header is enabled before this line because the rethrow leaves the function; the
        // exception goes to the Guarded call in RunButtonSearch.
        if (IsCompileError(AResult.Error)) std::rethrow_exception(AResult.Error);
        lblError->ShowEngineNote(ExceptionEngineMessage(AResult.Error));
        return;
    }
    // Match has to be set first, as ShowMatchResult reads it. NextMatch gets its new state before
    // EnableHeader looks at whether the focused widget is enabled. After a failure the header
    // stays disabled until the message box is closed.
    Match = AResult.Match;
    btnNextMatch->setEnabled(Match.Success());
    ShowMatchResult(Match.Success());
    EnableHeader();
}

// The pattern joins the history before the search, so one that does not compile is kept there too.
// The request holds copies of the pattern, options and text, which lets the worker search without
// touching a widget.
void TfrmMain::btnMatchClick(QObject* /*Sender*/) {
    FHistory->Add(edExpression->text());
    TSearchRequest request{edExpression->text().toStdU16String(), EngineOptions(),
                           std::make_shared<const std::u16string>(SubjectText())};
    RunButtonSearch([this, request] { return RunFirstMatch(request, FButtonCancel); },
                    [this](const TButtonResult& AResult) { FinishButtonSearch(AResult); });
}

// The lambda captures a copy of Match, so the worker does not read the member that
// FinishButtonSearch assigns.
void TfrmMain::btnNextMatchClick(QObject* /*Sender*/) {
    RunButtonSearch([this, match = Match] { return RunNextMatch(match, FButtonCancel); },
                    [this](const TButtonResult& AResult) { FinishButtonSearch(AResult); });
}

// The button search needs FButtonCancel set, since it does not look at its worker's flag. The live
// and range searches poll the flags their workers pass them, so Stop() reaches them directly.
void TfrmMain::StopClick() {
    FButtonCancel.store(true);
    FButtonWorker->Stop();
    FLiveWorker->Stop();
    FRangeWorker->Stop();
}

// The bar is not shown here at once: only the timer is started, so a search that ends before it
// fires shows nothing. Testing isActive() keeps repeated calls from pushing the timer back. A
// range search does not count as busy.
void TfrmMain::UpdateBusy() {
    if (!FLiveWorker->Busy() && !FButtonWorker->Busy()) {
        FBusyTimer->stop();
        pbBusy->hide();
        btnStop->hide();
    } else if (!pbBusy->isVisible() && !FBusyTimer->isActive()) {
        FBusyTimer->start();
    }
}

bool TfrmMain::LiveSearchPending() const {
    return FLiveTimer->isActive() || FLiveWorker->Busy();
}

void TfrmMain::ScheduleLiveSearch() {
    // The result on screen no longer fits; a running search is pointless.
    FLiveWorker->Drop();
    // Starting a running QTimer starts its interval anew, so quick typing leads to one search
    // after the last change and not one per key.
    FLiveTimer->start();
}

// Saves the pattern and options it searches with. ShowLiveStatus, ShowPatternHint and
// StartRangeSearch use these later and not the edit fields, which may have changed by then. An
// empty pattern is not searched: a running search is dropped and a null result clears the display.
void TfrmMain::StartLiveSearch() {
    FLivePattern = edExpression->text().toStdU16String();
    if (FLivePattern.empty()) {
        FLiveWorker->Drop();
        ShowLiveResult(nullptr);
        return;
    }
    FLiveOptions = EngineOptions();
    TSearchRequest request{FLivePattern, FLiveOptions,
                           std::make_shared<const std::u16string>(SubjectText())};
    // The outer pointer is a slot shared by both lambdas: the search fills it and the finishing
    // step reads it.
    auto result = std::make_shared<std::shared_ptr<const TLiveResult>>();
    FLiveWorker->Start(
        [request, result](const std::atomic<bool>& ACancel) {
            *result = RunLiveSearch(request, ACancel);
        },
        [this, result] { Guarded([&] { ShowLiveResult(*result); }); });
}

// AResult must not be null. A pattern that failed to compile ran no search, so the label is
// cleared; after a stop or an engine error the counts reached so far are shown.
void TfrmMain::ShowSteps(const TLiveResult* AResult) {
    if (AResult->Outcome == TLiveResult::TOutcome::CompileError) {
        lblSteps->clear();
        return;
    }
    const engine::TREStepCounts& c = AResult->Counts;
    const auto steps = static_cast<qlonglong>(c.Steps);
    const auto backtracks = static_cast<qlonglong>(c.Backtracks);
    const auto cuts = static_cast<qlonglong>(c.MemoHits);
    QString text = Spaced(tr("%n steps", nullptr, Plural(steps)), steps) +
                   QStringLiteral(" \u00B7 ") +
                   Spaced(tr("%n backtracks", nullptr, Plural(backtracks)), backtracks);
    if (cuts > 0)
        text += QStringLiteral(" \u00B7 ") +
                Spaced(tr("%n cut by the memo", nullptr, Plural(cuts)), cuts);
    lblSteps->setText(text);
}

// Hands one result to every view. Null stands for an empty pattern. FLiveResult is set first
// because ShowLiveStatus reads it at the end.
void TfrmMain::ShowLiveResult(std::shared_ptr<const TLiveResult> AResult) {
    using TOutcome = TLiveResult::TOutcome;
    FLiveResult = AResult;
    FTools->SetInput(TToolInput{
        FLivePattern, FLiveOptions,
        AResult ? AResult->Text : std::make_shared<const std::u16string>(SubjectText()), AResult});
    const bool compileError = AResult && AResult->Outcome == TOutcome::CompileError;
    // True for a stopped or failed search too: the matches found before it ended are still
    // highlighted and listed.
    const bool hasMatches = AResult && !compileError;
    FHighlighter->SetResult(hasMatches ? AResult : nullptr);
    // A range search still running belongs to the previous result, and its spans would not fit the
    // new one.
    FRangeWorker->Drop();
    FMatchList->SetResult(hasMatches ? AResult : nullptr);
    FPatternDecorator->SetErrorIndex(compileError ? AResult->ErrorIndex : -1);
    ShowLiveStatus();
}

// Builds the texts from FLiveResult alone, without searching. RetranslateUi relies on this to redo
// them in another language.
void TfrmMain::ShowLiveStatus() {
    using TOutcome = TLiveResult::TOutcome;
    const TLiveResult* result = FLiveResult.get();
    if (result == nullptr) {
        lblError->ClearMessage();
        lblMatchStats->clear();
        lblSteps->clear();
        ShowPatternHint();
        return;
    }
    ShowSteps(result);
    const int count = result->MatchCount();
    const QString time =
        QStringLiteral(" \u00B7 ") + tr("%1 ms").arg(result->Milliseconds, 0, 'f', 1);
    switch (result->Outcome) {
        case TOutcome::CompileError: {
            // The index goes both to the error line and to the decorator, so the message and the
            // mark in the pattern agree.
            const int opened = OpenBracketIndex(FLivePattern, FLiveOptions, result->Error.Id);
            lblError->ShowCompileError(result->Error, result->ErrorIndex, opened);
            FPatternDecorator->SetOpenIndex(opened);
            lblMatchStats->setText(tr("invalid pattern"));
            return;
        }
        case TOutcome::RuntimeError:
            lblError->ShowEngineNote(result->Error);
            lblMatchStats->setText(
                Spaced(tr("stopped by the engine after %n matches", nullptr, count), count));
            return;
        case TOutcome::Stopped:
            lblError->ShowNote(tr("Search stopped"));
            lblMatchStats->setText(Spaced(tr("stopped after %n matches", nullptr, count), count));
            return;
        case TOutcome::Done: break;
    }
    // Cleared before the hint is tried, because the hint is written to the same label.
    lblError->ClearMessage();
    ShowPatternHint();
    // With 10000 matches listed and 25000 counted the text reads "25 000 matches, the first 10 000
    // listed" and the time. If the count was broken off it reads "more than 25 000 matches" and
    // leaves out the time. The listed number is put in already spaced.
    if (result->Capped) {
        const qlonglong total = result->Total;
        const QString listed = Count(count);
        lblMatchStats->setText(
            result->TotalIsAtLeast
                ? Spaced(tr("more than %n matches, the first %1 listed", nullptr, Plural(total))
                             .arg(listed),
                         total)
                : Spaced(tr("%n matches, the first %1 listed", nullptr, Plural(total)).arg(listed),
                         total) +
                      time);
    } else if (count == 0) {
        lblMatchStats->setText(tr("no match"));
    } else {
        lblMatchStats->setText(Spaced(tr("%n matches", nullptr, count), count) + time);
    }
}

// Finds the matches between AFrom and ATo for the highlighter when the result shown was capped and
// so may lack them. It searches the text kept in that result, not the memo, so that the positions
// fit what is shown.
void TfrmMain::StartRangeSearch(int AFrom, int ATo) {
    const std::shared_ptr<const TLiveResult> shown = FLiveResult;
    if (!shown || !shown->Capped) return;
    TSearchRequest request{FLivePattern, FLiveOptions, shown->Text};
    auto result = std::make_shared<std::shared_ptr<const TLiveResult>>();
    FRangeWorker->Start(
        [request, result, AFrom, ATo](const std::atomic<bool>& ACancel) {
            *result = RunRangeSearch(request, AFrom, ATo, ACancel);
        },
        [this, result, AFrom, ATo] {
            Guarded([&] { FHighlighter->SetRangeResult(AFrom, ATo, *result); });
        });
    ShowLiveStatus();
}

// Selects ALength characters from the 0-based AStart. Both ends are clamped, as QTextCursor does
// not accept a position outside the document: with an end of 10, a start of 8 and a length of 5,
// characters 8 to 10 are selected.
void TfrmMain::SelectInMemo(int AStart, int ALength) {
    // characterCount() includes the closing paragraph separator, so the last valid cursor position
    // is one less.
    const int end = meInputString->document()->characterCount() - 1;
    const int start = std::clamp(AStart, 0, end);
    QTextCursor cursor = meInputString->textCursor();
    cursor.setPosition(start);
    // The first setPosition moves the anchor as well; KeepAnchor leaves it there, and that makes
    // the selection.
    cursor.setPosition(std::clamp(start + ALength, start, end), QTextCursor::KeepAnchor);
    meInputString->setTextCursor(cursor);
    meInputString->ensureCursorVisible();
}

// ARow counts the listed matches from 0; a row outside the result, such as -1, is ignored. The
// text comes from the result's own copy, so the grid shows what was searched.
void TfrmMain::ShowListedMatch(int ARow) {
    const TLiveResult* result = FLiveResult.get();
    if (result == nullptr || ARow < 0 || ARow >= result->MatchCount()) return;
    // One row more than there are groups, since group 0 is the whole match.
    sgMatchResult->setRowCount(result->GroupCount + 1);
    for (int g = 0; g <= result->GroupCount; ++g) {
        const TSpan& s = result->Group(ARow, g);
        SetCell(g, 0, Decimal(g));
        SetCell(g, 1, QString::fromStdU16String(result->GroupNames[static_cast<std::size_t>(g)]));
        SetCell(
            g, 2,
            s.Took() ? QString::fromUtf16(result->Text->data() + s.Start, s.Length) : QString());
        // Spans count from 0 and the grid from 1: a start of 4 is shown as 5. 0 marks a group that
        // did not take part, which keeps it apart from one that matched at the first character.
        SetCell(g, 3, Decimal(s.Took() ? s.Start + 1 : 0));
        SetCell(g, 4, Decimal(s.Length));
    }
    const TSpan& whole = result->Group(ARow, 0);
    SelectInMemo(whole.Start, whole.Length);
}

// Reuses the cell's item if it has one. A new item passes to the table, which owns and deletes it.
void TfrmMain::SetCell(int ARow, int ACol, const QString& AText) {
    if (QTableWidgetItem* item = sgMatchResult->item(ARow, ACol))
        item->setText(AText);
    else
        sgMatchResult->setItem(ARow, ACol, new QTableWidgetItem(AText));
}

void TfrmMain::ClearResultGrid() {
    // One blank row is left, so the grid does not go empty.
    sgMatchResult->setRowCount(1);
    for (int c = 0; c < sgMatchResult->columnCount(); ++c) SetCell(0, c, QString());
}

void TfrmMain::ShowMatchResult(bool ASuccess) {
    if (!ASuccess) {
        SetSimpleText(TSimpleText::NoMatch);
        ClearResultGrid();
        QTextCursor cursor = meInputString->textCursor();
        // Without KeepAnchor this collapses the selection to its start, so the previous match no
        // longer looks like the result.
        cursor.setPosition(cursor.selectionStart());
        meInputString->setTextCursor(cursor);
        QMessageBox box(QMessageBox::Critical, tr("Error"), tr("No match"), QMessageBox::Ok, this);
        box.setObjectName(kNoMatchBoxName);
        // Blocks until the box is closed, and with it the rest of FinishButtonSearch.
        box.exec();
        return;
    }

    SetSimpleText(TSimpleText::Match);
    const facade::TGroupCollection groups = Match.Groups();
    sgMatchResult->setRowCount(groups.Count() > 0 ? groups.Count() : 1);
    for (int r = 0; r < groups.Count(); ++r) {
        const TGroup group = groups[r];
        SetCell(r, 0, Decimal(r));
        SetCell(r, 1, QString::fromStdU16String(group.GroupName()));
        SetCell(r, 2, QString::fromStdU16String(group.Value()));
        SetCell(r, 3, Decimal(group.Index()));
        SetCell(r, 4, Decimal(group.Length()));
    }

    const TGroup whole = groups[0];
    // The facade's Index() counts from 1 and SelectInMemo from 0: a match at index 5 is selected
    // from position 4.
    SelectInMemo(whole.Index() - 1, whole.Length());
}

}  // namespace matchwright::app
