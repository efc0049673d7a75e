/*
 * Records a search on a background worker, then replays one of its attempts step by step.
 * SetInput, or a new value in sbFrom, leads to StartTrace; the finished record goes to ShowTrace,
 * which fills the attempt list and hands one attempt to ShowAttempt, and that loads the step model
 * and draws step 0. The buttons, slider and step list meet in GoToStep, which redraws through
 * ShowStep and also emits the selections for the pattern and the text. FRecord, FAttempt and FStep
 * hold the position. FMoving is set while code moves the attempt list, slider or step list, so
 * their handlers ignore the signals this causes.
 */
#include "debugpane.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "searchworker.h"
#include "tracestepmodel.h"

namespace matchwright::app {

using engine::TRETraceEvent;

namespace {

// Text shown on each side of the attempt in the text line.
constexpr int kTextContext = 30;
constexpr const char* kConstructStyle = "background:#7a3b8f;color:#ffffff";
constexpr const char* kConsumedStyle = "background:#2f65a8;color:#ffffff";
constexpr const char* kHereStyle = "background:#a8432f;color:#ffffff";

}  // namespace

TDebugPane::TDebugPane(QWidget* AParent)
    : TToolPane(AParent), FWorker(std::make_unique<TSearchWorker>()) {
    setObjectName(QStringLiteral("DebugPane"));
    auto* column = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    lblFrom = new QLabel(this);
    top->addWidget(lblFrom);
    sbFrom = new QSpinBox(this);
    sbFrom->setObjectName(QStringLiteral("sbDebugFrom"));
    // Holds the one valid position until SetInput knows the text's length.
    sbFrom->setRange(1, 1);
    top->addWidget(sbFrom);
    cbAttempt = new QComboBox(this);
    cbAttempt->setObjectName(QStringLiteral("cbAttempt"));
    top->addWidget(cbAttempt, 1);
    column->addLayout(top);

    lblPattern = new QLabel(this);
    lblPattern->setObjectName(QStringLiteral("lblDebugPattern"));
    lblPattern->setTextFormat(Qt::RichText);
    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblDebugText"));
    lblText->setTextFormat(Qt::RichText);
    for (QLabel* label : {lblPattern, lblText}) {
        label->setFont(QFont(QStringLiteral("monospace")));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(label);
    }

    auto* moves = new QHBoxLayout;
    // The buttons start without tooltips; RetranslateUi fills them, so a language change needs no
    // second set of texts.
    btnFirst = NewToolButton(this, "btnDebugFirst", QStringLiteral("|\u25C0"), QString());
    btnBack = NewToolButton(this, "btnDebugBack", QStringLiteral("\u25C0"), QString());
    slStep = new QSlider(Qt::Horizontal, this);
    slStep->setObjectName(QStringLiteral("slDebugStep"));
    btnForward = NewToolButton(this, "btnDebugForward", QStringLiteral("\u25B6"), QString());
    btnLast = NewToolButton(this, "btnDebugLast", QStringLiteral("\u25B6|"), QString());
    moves->addWidget(btnFirst);
    moves->addWidget(btnBack);
    moves->addWidget(slStep, 1);
    moves->addWidget(btnForward);
    moves->addWidget(btnLast);
    column->addLayout(moves);
    lblStep = new QLabel(this);
    // A long line (a longer language) must not widen the dock: it is cut,
    // and its tooltip holds it whole.
    lblStep->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblStep->setObjectName(QStringLiteral("lblDebugStep"));
    column->addWidget(lblStep);

    FModel = new TTraceStepModel(this);
    lvSteps = new QListView(this);
    lvSteps->setObjectName(QStringLiteral("lvDebugSteps"));
    lvSteps->setModel(FModel);
    // Lets the view take one row's size for the rest instead of measuring a long trace row by row.
    lvSteps->setUniformItemSizes(true);
    column->addWidget(lvSteps, 1);
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblDebugNote"));
    lblNote->setWordWrap(true);
    column->addWidget(lblNote);

    connect(sbFrom, &QSpinBox::valueChanged, this, [this] { StartTrace(); });
    // ShowTrace clears and refills this list with FMoving set; without the check, those index
    // changes would load attempts while the list is half built.
    connect(cbAttempt, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
        if (!FMoving) ShowAttempt(AIndex);
    });
    connect(btnFirst, &QToolButton::clicked, this, [this] { GoToStep(0); });
    // No bounds check is needed here or in the forward button, because GoToStep clamps the step.
    connect(btnBack, &QToolButton::clicked, this, [this] { GoToStep(FStep - 1); });
    connect(btnForward, &QToolButton::clicked, this, [this] { GoToStep(FStep + 1); });
    connect(btnLast, &QToolButton::clicked, this, [this] { GoToStep(StepCount() - 1); });
    connect(slStep, &QSlider::valueChanged, this, [this](int AValue) {
        if (!FMoving) GoToStep(AValue);
    });
    // The selection model must be fetched after setModel, which gives the view a new one; a
    // connection made earlier would listen to the wrong object.
    connect(lvSteps->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& ACurrent) {
                if (!FMoving && ACurrent.isValid()) GoToStep(ACurrent.row());
            });
    // Starts in the empty state with the step controls disabled. It must come after the widgets,
    // the model and the worker exist, since it reaches all of them.
    ShowTrace(nullptr);
    RetranslateUi();
}

// Defined here because the header only forward-declares TSearchWorker, and unique_ptr needs the
// full type to delete it. FWorker is the last member, so it is destroyed before the members its
// callback uses.
TDebugPane::~TDebugPane() = default;

void TDebugPane::RetranslateUi() {
    lblFrom->setText(tr("From position"));
    sbFrom->setToolTip(tr("Where the traced search begins (1 is the text's start)"));
    cbAttempt->setToolTip(tr("The attempts of the search, one per start position"));
    lblPattern->setToolTip(tr("The pattern; the construct being tried is marked"));
    lblText->setToolTip(tr("The text: what the attempt has taken so far, and where it stands"));
    btnFirst->setToolTip(tr("The attempt's first step"));
    btnBack->setToolTip(tr("One step back"));
    btnForward->setToolTip(tr("One step forward"));
    btnLast->setToolTip(tr("The attempt's last step"));
    // The attempt and step the user is on stay where they are.
    NameAttempts();
    ShowNote();
    // The step rows contain translated words. Announcing changed data makes the view read them
    // again and keeps the current row, which a model reset would lose.
    if (FModel->rowCount() > 0)
        emit FModel->dataChanged(FModel->index(0), FModel->index(FModel->rowCount() - 1));
    ShowStep();
}

// Writes the names into entries that already exist, so that a language change can rename them
// without touching the current index. Starts are 0-based in the record and shown 1-based: an
// attempt with Start 4 reads "attempt at 5".
void TDebugPane::NameAttempts() {
    if (!FRecord) return;
    for (std::size_t i = 0;
         i < FRecord->Attempts.size() && static_cast<int>(i) < cbAttempt->count(); ++i) {
        const TTraceAttempt& a = FRecord->Attempts[i];
        const int steps = static_cast<int>(a.Count);
        cbAttempt->setItemText(
            static_cast<int>(i),
            a.Matched ? tr("attempt at %1: matches, %n steps", nullptr, steps).arg(a.Start + 1)
                      : tr("attempt at %1: fails, %n steps", nullptr, steps).arg(a.Start + 1));
    }
}

// The first condition that holds decides the note: input that can't be traced, then a running
// trace, then what the record says. If the last attempt matched and nothing cut the trace short,
// the note stays empty.
void TDebugPane::ShowNote() {
    QString note;
    QString tip;
    // A missing result is treated like a compile error, here and in SetInput; the two tests must
    // stay alike, or the note would disagree with whether a trace was started.
    const bool invalid =
        FInput.Result == nullptr || FInput.Result->Outcome == TLiveResult::TOutcome::CompileError;
    if (FInput.Pattern.empty()) {
        note = tr("Type a pattern to trace it.");
    } else if (invalid) {
        note = tr("The pattern is not valid.");
    } else if (FWorker->Busy()) {
        note = tr("Tracing\u2026");
    } else if (FRecord) {
        if (!FRecord->Error.Empty()) {
            note = EngineMessageText(FRecord->Error);
            tip = EngineMessageTip(FRecord->Error);
        } else if (FRecord->Stopped) {
            note = tr("Tracing stopped.");
        } else if (FRecord->Capped) {
            note = tr("Only the first %1 steps were kept; the search went on.")
                       .arg(QLocale().toString(static_cast<qlonglong>(kTraceCap)));
        } else if (FRecord->Attempts.empty()) {
            note = tr("No attempt was made: the search ruled out every start.");
        } else if (!FRecord->Attempts.back().Matched) {
            note = tr("No attempt matched.");
        }
    }
    lblNote->setText(note);
    lblNote->setToolTip(tip);
}

int TDebugPane::StepCount() const {
    return FModel->rowCount();
}

// AInput.Text must not be null, as its size is read before any check.
void TDebugPane::SetInput(const TToolInput& AInput) {
    FInput = AInput;
    const int length = static_cast<int>(FInput.Text->size());
    FMoving = true;
    // One position past the last character is allowed, so a search can begin at the text's end: a
    // text of 5 units gives 1 to 6, and 6 is traced from offset 5.
    sbFrom->setRange(1, length + 1);
    FMoving = false;
    const bool invalid =
        FInput.Result == nullptr || FInput.Result->Outcome == TLiveResult::TOutcome::CompileError;
    if (FInput.Pattern.empty() || invalid) {
        FWorker->Drop();
        // Clears the old record, so that its steps are not left beside a pattern they don't belong
        // to.
        ShowTrace(nullptr);
        return;
    }
    StartTrace();
}

void TDebugPane::StartTrace() {
    if (FInput.Pattern.empty() || FInput.Text == nullptr) return;
    const TSearchRequest request{FInput.Pattern, FInput.Options, FInput.Text};
    const int from = sbFrom->value() - 1;
    // Carries the record from the worker's job to the completion callback. Both lambdas share the
    // outer pointer, and the job touches no member of the pane, only its own copies.
    auto result = std::make_shared<std::shared_ptr<const TTraceRecord>>();
    FWorker->Start(
        [request, from, result](const std::atomic<bool>& ACancel) {
            *result = std::make_shared<const TTraceRecord>(RecordTrace(request, from, ACancel));
        },
        [this, result] { ShowTrace(*result); });
    // Must follow Start, because the note asks the worker whether it is busy.
    ShowNote();
}

void TDebugPane::ShowTrace(std::shared_ptr<const TTraceRecord> ARecord) {
    FRecord = std::move(ARecord);
    FMoving = true;
    cbAttempt->clear();
    // The matching attempt is opened if there is one, otherwise the first. With attempts failing
    // at 0 and 1 and matching at 2, index 2 is shown.
    int shown = 0;
    if (FRecord) {
        for (std::size_t i = 0; i < FRecord->Attempts.size(); ++i) {
            cbAttempt->addItem(QString());
            if (FRecord->Attempts[i].Matched) shown = static_cast<int>(i);
        }
        NameAttempts();
        cbAttempt->setCurrentIndex(shown);
    }
    FMoving = false;
    ShowNote();
    ShowAttempt(FRecord ? shown : -1);
}

// Draws through ShowStep rather than GoToStep, so loading a trace or choosing an attempt emits no
// selection; that happens once the user moves to a step.
void TDebugPane::ShowAttempt(int AAttempt) {
    FAttempt = AAttempt;
    FModel->SetAttempt(FRecord, AAttempt, FInput.Pattern);
    FMoving = true;
    // A shorter range can pull the slider's value down and emit valueChanged, hence the guard.
    // With no steps the range becomes 0 to 0 instead of ending at -1.
    slStep->setRange(0, std::max(0, StepCount() - 1));
    FMoving = false;
    FStep = 0;
    ShowStep();
}

// Takes any number and clamps it: with 5 steps, 5 becomes 4 and -1 becomes 0. The early return
// also protects the lookups below when there is no record or attempt.
void TDebugPane::GoToStep(int AStep) {
    if (StepCount() == 0) return;
    FStep = std::clamp(AStep, 0, StepCount() - 1);
    ShowStep();
    const engine::TRETraceStep* step = FModel->Step(FStep);
    const TTraceAttempt& attempt = FRecord->Attempts[static_cast<std::size_t>(FAttempt)];
    // An attempt's start and end belong to no construct: nothing is selected.
    emit selectInPattern(std::max(0, step->PatternStart),
                         std::max(0, step->PatternEnd - step->PatternStart));
    // Selects what lies between the attempt's start and the current position: Start 4 and TextPos
    // 7 select 3 units at 4. A position before the start gives length 0.
    emit selectInText(attempt.Start, std::max(0, step->TextPos - attempt.Start));
}

void TDebugPane::ShowStep() {
    const engine::TRETraceStep* step = FModel->Step(FStep);
    const bool any = step != nullptr;
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnFirst, btnBack, slStep, btnForward, btnLast, lvSteps})
        w->setEnabled(any);
    if (!any) {
        lblPattern->setText(RichText(FInput.Pattern, 0, FInput.Pattern.size()));
        lblText->clear();
        lblStep->clear();
        return;
    }
    // Moving the slider and the list would otherwise call GoToStep again from inside this redraw.
    FMoving = true;
    slStep->setValue(FStep);
    lvSteps->setCurrentIndex(FModel->index(FStep));
    FMoving = false;

    const std::u16string& pattern = FInput.Pattern;
    // A negative PatternStart means the step belongs to no construct, so the pattern is drawn
    // unmarked.
    if (step->PatternStart >= 0) {
        const auto s = static_cast<std::size_t>(step->PatternStart);
        const auto e = static_cast<std::size_t>(step->PatternEnd);
        lblPattern->setText(RichText(pattern, 0, s) +
                            Styled(kConstructStyle, RichText(pattern, s, e)) +
                            RichText(pattern, e, pattern.size()));
    } else {
        lblPattern->setText(RichText(pattern, 0, pattern.size()));
    }
    const std::u16string& text = *FInput.Text;
    const TTraceAttempt& attempt = FRecord->Attempts[static_cast<std::size_t>(FAttempt)];
    const auto start = static_cast<std::size_t>(attempt.Start);
    // A step may stand before the attempt's start; raising it to the start keeps the consumed
    // stretch from having a negative length.
    const auto here = static_cast<std::size_t>(std::max(step->TextPos, attempt.Start));
    // The window is cut at both ends of the text: start 50 and here 55 show 20 up to 85, if the
    // text is that long. Testing before subtracting avoids wrapping the unsigned value when start
    // is below 30.
    const std::size_t from = start > kTextContext ? start - kTextContext : 0;
    const std::size_t to = std::min(text.size(), here + kTextContext);
    // At the text's end there is no character to mark, so a non-breaking space stands in and the
    // position remains visible.
    lblText->setText(
        (from > 0 ? QStringLiteral("\u2026") : QString()) + RichText(text, from, start) +
        Styled(kConsumedStyle, RichText(text, start, here)) +
        Styled(kHereStyle,
               here < text.size() ? RichText(text, here, here + 1) : QStringLiteral("&nbsp;")) +
        RichText(text, here + 1, to) + (to < text.size() ? QStringLiteral("\u2026") : QString()));
    const QString dot = QStringLiteral(" \u00B7 ");
    QString where = tr("step %1 of %2").arg(FStep + 1).arg(StepCount()) + dot +
                    DescribeStep(*step, pattern) + dot + tr("stack depth %1").arg(step->StackDepth);
    if (step->RunDepth > 0)
        where += dot + tr("inside look-around or an atomic group, %1 deep").arg(step->RunDepth);
    lblStep->setText(where);
    lblStep->setToolTip(where);
}

}  // namespace matchwright::app
