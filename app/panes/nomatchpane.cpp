/*
 * Explains a search without a match: it finds how far any attempt got and paints that spot in the
 * pattern and the text. SetInput decides whether there is anything to explain and, if so, has the
 * worker run FindFurthest; the completion callback hands the report to ShowReport. ShowReport
 * draws the report, while ShowState writes the summary line when there is no report to draw. The
 * report holds only offsets, which are read against the strings in FInput, so the two have to
 * belong together. The button turns the same offsets into selection signals for the window.
 */
#include "nomatchpane.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "searchworker.h"
#include "tracestepmodel.h"

namespace matchwright::app {

namespace {

// How many UTF-16 units of text are shown before the attempt's start and from the furthest
// position on. The stretch between the two is shown whole, however long it is.
constexpr int kTextContext = 40;
// The tooltips set in RetranslateUi call these two colours green and red, so a change of colour
// has to be made there too.
constexpr const char* kReachedStyle = "background:#2e6b3a;color:#ffffff";
constexpr const char* kFailedStyle = "background:#a8432f;color:#ffffff";

}  // namespace

// The worker is created in the initializer list because the constructor's last call,
// RetranslateUi, reaches ShowState, which asks the worker whether it is busy. The widgets, too,
// must all exist before the first ShowReport.
TNoMatchPane::TNoMatchPane(QWidget* AParent)
    : TToolPane(AParent), FWorker(std::make_unique<TSearchWorker>()) {
    setObjectName(QStringLiteral("NoMatchPane"));
    auto* column = new QVBoxLayout(this);
    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblNoMatchSummary"));
    lblSummary->setWordWrap(true);
    column->addWidget(lblSummary);
    lblPattern = new QLabel(this);
    lblPattern->setObjectName(QStringLiteral("lblNoMatchPattern"));
    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblNoMatchText"));
    // Both labels receive markup built by Styled and RichText. The format is fixed to rich text so
    // that QLabel doesn't guess it from the content, which varies with the user's pattern and
    // text.
    for (QLabel* label : {lblPattern, lblText}) {
        label->setTextFormat(Qt::RichText);
        label->setFont(QFont(QStringLiteral("monospace")));
        label->setWordWrap(true);
        column->addWidget(label);
    }
    btnMark = new QPushButton(this);
    btnMark->setObjectName(QStringLiteral("btnNoMatchMark"));
    column->addWidget(btnMark, 0, Qt::AlignLeft);
    column->addStretch(1);
    connect(btnMark, &QPushButton::clicked, this, [this] { MarkInFields(); });
    // Disables the button while there is nothing to mark. A null report leaves the summary
    // untouched; RetranslateUi then fills it through ShowState, as FReport is null.
    ShowReport(nullptr);
    RetranslateUi();
}

// Defined here and not in the header, where TSearchWorker is only declared: unique_ptr needs the
// complete type to delete it. FWorker is the last member declared and so is destroyed first, while
// FInput and FReport, which the completion callback uses, still exist.
TNoMatchPane::~TNoMatchPane() = default;

// Besides the fixed captions, the summary and the "(end)" marker are translated when they are
// built, so the current view has to be rebuilt after a language change.
void TNoMatchPane::RetranslateUi() {
    lblPattern->setToolTip(
        tr("Green: the pattern before the construct that failed; red: that construct"));
    lblText->setToolTip(tr("Green: the text the attempt got through; red: where it stopped"));
    btnMark->setText(tr("Mark in pattern and text"));
    btnMark->setToolTip(
        tr("Select the failing construct in the pattern field and "
           "the stretch the attempt got through in the text"));
    // ShowReport takes its argument by value, so it works on a copy of the pointer and can assign
    // it back to FReport.
    if (FReport)
        ShowReport(FReport);
    else
        ShowState();
}

// A traced search is worth running only when the live search ran to its end and found nothing. A
// missing result, any other outcome or a match takes the early exit, and ShowState then words the
// reason.
void TNoMatchPane::SetInput(const TToolInput& AInput) {
    FInput = AInput;
    const TLiveResult* result = AInput.Result.get();
    if (result == nullptr || result->Outcome != TLiveResult::TOutcome::Done ||
        result->MatchCount() > 0) {
        FWorker->Drop();
        // ShowReport with null empties the labels and disables the button but leaves the summary
        // line alone, so ShowState has to follow.
        ShowReport(nullptr);
        ShowState();
        return;
    }
    // The search lambda captures this request and not the pane, so it reads no member that a later
    // SetInput could replace while it runs.
    const TSearchRequest request{AInput.Pattern, AInput.Options, AInput.Text};
    // A slot shared by the two lambdas: the outer pointer is the slot, the inner one the report.
    // The search fills it and the completion callback reads it, so the report passes between them
    // without going through a member.
    auto report = std::make_shared<std::shared_ptr<const TNoMatchReport>>();
    FWorker->Start(
        [request, report](const std::atomic<bool>& ACancel) {
            *report = std::make_shared<const TNoMatchReport>(FindFurthest(request, ACancel));
        },
        [this, report] { ShowReport(*report); });
    // Comes after Start because ShowState asks Busy() first, and the answer should be about the
    // search just handed over.
    ShowState();
}

// The order of the tests matters: a busy worker wins over whatever the live result says, and the
// null test comes before the branches that read the result. The last branch takes what is left
// over.
void TNoMatchPane::ShowState() {
    const TLiveResult* result = FInput.Result.get();
    if (FWorker->Busy())
        lblSummary->setText(tr("Looking for how far the search got\u2026"));
    else if (result == nullptr)
        lblSummary->setText(tr("Type a pattern."));
    else if (result->Outcome == TLiveResult::TOutcome::CompileError)
        lblSummary->setText(tr("The pattern is not valid."));
    else if (result->MatchCount() > 0)
        lblSummary->setText(tr("The pattern matches."));
    else
        lblSummary->setText(tr("The search did not finish."));
    // ShowReport may have left an engine message's tooltip here, which would not fit the new text.
    lblSummary->setToolTip(QString());
}

// Takes over the report, then draws it in one of four ways: nothing for null, the engine's message
// for an error, a plain sentence when there is no failing position to show, or the painted pattern
// and text.
void TNoMatchPane::ShowReport(std::shared_ptr<const TNoMatchReport> AReport) {
    FReport = std::move(AReport);
    const TNoMatchReport* r = FReport.get();
    // The button is enabled only for a report that gets as far as the painted view below; a
    // negative Furthest means that no attempt was made.
    const bool found =
        r != nullptr && r->Error.Empty() && !r->Stopped && !r->Matched && r->Furthest >= 0;
    btnMark->setEnabled(found);
    // Cleared before the early returns, so that colours from an earlier report don't remain beside
    // a message.
    lblPattern->clear();
    lblText->clear();
    if (r == nullptr) return;
    lblSummary->setToolTip(QString());
    if (!r->Error.Empty()) {
        lblSummary->setText(EngineMessageText(r->Error));
        lblSummary->setToolTip(EngineMessageTip(r->Error));
        return;
    }
    // Stopped is tested before Matched, and only when neither holds does the negative Furthest
    // decide the wording.
    if (r->Stopped || r->Matched || r->Furthest < 0) {
        lblSummary->setText(r->Stopped   ? tr("The search was stopped.")
                            : r->Matched ? tr("The pattern matches.")
                                         : tr("No attempt was made: the search ruled out "
                                              "every start position."));
        return;
    }
    const std::u16string& pattern = FInput.Pattern;
    const std::u16string& text = *FInput.Text;
    const QString construct = ConstructText(pattern, r->PatternStart, r->PatternEnd);
    // Offsets count from 0 and the sentence counts from 1: Furthest 7 and AttemptStart 4 read as
    // position 8 and position 5. The construct is inserted last, so a "%1" in the user's pattern
    // is not replaced by a later arg.
    lblSummary->setText(tr("No match. The furthest any attempt got is position %1 "
                           "(the attempt from position %2), trying %3 there.")
                            .arg(r->Furthest + 1)
                            .arg(r->AttemptStart + 1)
                            .arg(construct.toHtmlEscaped()));
    // The ranges are half-open. For the pattern ab+c with PatternStart 1 and PatternEnd 3, "a" is
    // green, "b+" red and "c" plain.
    const auto ps = static_cast<std::size_t>(r->PatternStart);
    const auto pe = static_cast<std::size_t>(r->PatternEnd);
    lblPattern->setText(Styled(kReachedStyle, RichText(pattern, 0, ps)) +
                        Styled(kFailedStyle, RichText(pattern, ps, pe)) +
                        RichText(pattern, pe, pattern.size()));
    const auto start = static_cast<std::size_t>(r->AttemptStart);
    const auto here = static_cast<std::size_t>(r->Furthest);
    // The comparison comes before the subtraction because the type is unsigned and would wrap
    // below zero: a start of 100 gives 60, a start of 10 gives 0. The other end is capped at the
    // text's length, so with 150 units and a furthest position of 130 it is 150, not 170.
    const std::size_t from = start > kTextContext ? start - kTextContext : 0;
    const std::size_t to = std::min(text.size(), here + kTextContext);
    // Four pieces: context, the stretch got through, the unit where it stopped, and context again.
    // For the text xxaab with AttemptStart 2 and Furthest 4, "xx" is plain, "aa" green and "b"
    // red. An attempt that got to the very end has no unit left to paint, so a red "(end)" takes
    // its place.
    lblText->setText(RichText(text, from, start) +
                     Styled(kReachedStyle, RichText(text, start, here)) +
                     Styled(kFailedStyle, here < text.size() ? RichText(text, here, here + 1)
                                                             : tr("(end)").toHtmlEscaped()) +
                     RichText(text, here + 1, to));
}

// Public, so it can be called while the button is disabled; without a report, or with a negative
// offset, it leaves the fields as they are.
void TNoMatchPane::MarkInFields() {
    const TNoMatchReport* r = FReport.get();
    if (r == nullptr || r->Furthest < 0 || r->PatternStart < 0) return;
    // The signals carry a start and a length, while the report holds start and end: PatternStart 1
    // and PatternEnd 3 become 1 and 2. In the text the length is 0 when the attempt stopped where
    // it began.
    emit selectInPattern(r->PatternStart, r->PatternEnd - r->PatternStart);
    emit selectInText(r->AttemptStart, r->Furthest - r->AttemptStart);
}

}  // namespace matchwright::app
