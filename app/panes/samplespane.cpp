// The Samples tool pane; declared in samplespane.h.
#include "samplespane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QVBoxLayout>

#include "samplesmodel.h"
#include "searchworker.h"

namespace matchwright::app {

// Lets the user edit sample lines in a table and judges them against the current pattern on a
// worker. A new input, a change in the model and the showing of a stale pane all lead to Run,
// which copies what it needs, starts the worker and puts the verdicts into the model when they
// arrive. While the pane is hidden Run only sets FStale, and showEvent catches up. ShowSummary
// derives its line afresh from the model, the input and the worker, so it has to be called after
// each change of these.
TSamplesPane::TSamplesPane(QWidget* AParent)
    : TToolPane(AParent), FWorker(std::make_unique<TSearchWorker>()) {
    setObjectName(QStringLiteral("SamplesPane"));
    btnAdd = new QPushButton(this);
    btnAdd->setObjectName(QStringLiteral("btnAddSample"));
    btnRemove = new QPushButton(this);
    btnRemove->setObjectName(QStringLiteral("btnRemoveSample"));
    lblSummary = new QLabel(this);
    // A long line (a longer language) must not widen the dock: it is cut,
    // and its tooltip holds it whole.
    lblSummary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblSummary->setObjectName(QStringLiteral("lblSamplesSummary"));
    FModel = new TSamplesModel(this);
    tvSamples = new QTableView(this);
    tvSamples->setObjectName(QStringLiteral("tvSamples"));
    tvSamples->setModel(FModel);
    tvSamples->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvSamples->setSelectionMode(QAbstractItemView::SingleSelection);
    tvSamples->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    tvSamples->setWordWrap(false);
    tvSamples->verticalHeader()->hide();
    // Row height follows the font: a font 16 pixels high gives rows of 24.
    tvSamples->verticalHeader()->setDefaultSectionSize(tvSamples->fontMetrics().height() + 8);
    // The sample column takes the width the others leave; those get fixed starting widths below.
    tvSamples->horizontalHeader()->setSectionResizeMode(TSamplesModel::colSample,
                                                        QHeaderView::Stretch);
    // Widths are counted in digits so that they grow with the font: at 7 pixels a digit, the
    // verdict column gets 63 pixels, the kind 112 and the expected match 98.
    const int digit = tvSamples->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    tvSamples->setColumnWidth(TSamplesModel::colVerdict, digit * 9);
    tvSamples->setColumnWidth(TSamplesModel::colMustMatch, digit * 16);
    tvSamples->setColumnWidth(TSamplesModel::colExpected, digit * 14);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnRemove);
    buttons->addWidget(lblSummary, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(tvSamples, 1);

    // AddSample emits samplesChanged, so Run has already been called for the still empty line when
    // its editor opens; the finished edit calls it again through setData.
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        const int row = FModel->AddSample(TSample{});
        const QModelIndex cell = FModel->index(row, TSamplesModel::colSample);
        tvSamples->setCurrentIndex(cell);
        tvSamples->edit(cell);
    });
    // With no current cell the row is -1, which RemoveSample ignores.
    connect(btnRemove, &QPushButton::clicked, this,
            [this] { FModel->RemoveSample(tvSamples->currentIndex().row()); });
    connect(FModel, &TSamplesModel::samplesChanged, this, [this] { Run(); });
    // Comes last, as it sets texts on the widgets and, through ShowSummary, reads the model and
    // the worker.
    RetranslateUi();
}

// Defined here, where searchworker.h is included: deleting the worker through its unique_ptr needs
// the complete type.
TSamplesPane::~TSamplesPane() = default;

QString TSamplesPane::Title() const {
    return tr("Samples");
}

void TSamplesPane::RetranslateUi() {
    btnAdd->setText(tr("Add"));
    btnAdd->setToolTip(tr("Add a sample line that must match"));
    btnRemove->setText(tr("Remove"));
    btnRemove->setToolTip(tr("Remove the selected sample"));
    tvSamples->setToolTip(
        tr("Tick \"must match\" for lines the pattern must find something in, "
           "untick it for lines it must not; an expected match, if given, must be "
           "the first match's text. Double-click a cell to edit it."));
    // The model's texts and the summary are made by tr() as well, so both are renewed along with
    // the widgets.
    FModel->Retranslate();
    ShowSummary();
}

// A run put off because the pane is hidden does not count; only the worker is asked.
bool TSamplesPane::Pending() const {
    return FWorker->Busy();
}

// The input is kept even while the pane is hidden, since the run made on showing reads it from
// FInput.
void TSamplesPane::SetInput(const TToolInput& AInput) {
    FInput = AInput;
    FHaveInput = true;
    Run();
}

void TSamplesPane::SaveSession(QSettings& ASettings) const {
    const std::vector<TSample>& samples = FModel->Samples();
    // The count is written up front, so that reading stops there even if a longer list saved
    // earlier left entries with higher indexes. Verdicts are not saved; they are worked out again.
    ASettings.beginWriteArray(QStringLiteral("samples"), static_cast<int>(samples.size()));
    for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
        const TSample& sample = samples[static_cast<std::size_t>(i)];
        ASettings.setArrayIndex(i);
        ASettings.setValue(QStringLiteral("text"), QString::fromStdU16String(sample.Text));
        ASettings.setValue(QStringLiteral("mustMatch"), sample.MustMatch);
        ASettings.setValue(QStringLiteral("expected"), QString::fromStdU16String(sample.Expected));
    }
    ASettings.endArray();
}

// Without a saved array the count is 0 and the table is emptied. An entry lacking the mustMatch
// key counts as one that must match. SetSamples then emits samplesChanged, which leads to Run.
void TSamplesPane::RestoreSession(QSettings& ASettings) {
    std::vector<TSample> samples;
    const int count = ASettings.beginReadArray(QStringLiteral("samples"));
    for (int i = 0; i < count; ++i) {
        ASettings.setArrayIndex(i);
        samples.push_back(
            {ASettings.value(QStringLiteral("text")).toString().toStdU16String(),
             ASettings.value(QStringLiteral("mustMatch"), true).toBool(),
             ASettings.value(QStringLiteral("expected")).toString().toStdU16String()});
    }
    ASettings.endArray();
    FModel->SetSamples(std::move(samples));
}

void TSamplesPane::showEvent(QShowEvent* AEvent) {
    TToolPane::showEvent(AEvent);
    // The widget already counts as visible during its show event, so Run goes past its first test.
    // Without the flag, every showing would judge the samples again.
    if (FStale) Run();
}

void TSamplesPane::Run() {
    if (!isVisible()) {
        FStale = true;
        return;
    }
    FStale = false;
    // Nothing to judge: the worker is told to drop its work, and default outcomes, one per sample,
    // replace verdicts that belonged to an earlier pattern.
    if (!FHaveInput || FInput.Pattern.empty() || FModel->Samples().empty()) {
        FWorker->Drop();
        FModel->SetOutcomes(std::vector<TSampleOutcome>(FModel->Samples().size()));
        ShowSummary();
        return;
    }
    // The job captures copies, so the model and FInput can change on the window's side while it
    // runs.
    const std::u16string pattern = FInput.Pattern;
    const engine::TREOptions options = FInput.Options;
    const std::vector<TSample> samples = FModel->Samples();
    // Carries the verdicts from the job to the finishing function; both hold a share, so it lives
    // as long as either of them does.
    auto slot = std::make_shared<std::vector<TSampleOutcome>>();
    FWorker->Start(
        [pattern, options, samples, slot](const std::atomic<bool>& ACancel) {
            *slot = EvaluateSamples(pattern, options, samples, ACancel);
        },
        [this, slot] {
            // The model ignores the verdicts if its number of samples no longer matches.
            FModel->SetOutcomes(std::move(*slot));
            ShowSummary();
        });
    // Called after Start, so that the line can report the testing while the worker is busy.
    ShowSummary();
}

// The cases are ordered: an empty table is handled first, so "0 of 0" never shows as a full pass,
// and no pass count is given while the worker is busy.
void TSamplesPane::ShowSummary() {
    const int count = FModel->rowCount();
    QString text;
    QString color;
    if (count == 0) {
        text = tr("No samples: add lines that must or must not match.");
    } else if (!FHaveInput || FInput.Pattern.empty()) {
        text = tr("Type a pattern to test the samples.");
    } else if (FWorker->Busy()) {
        text = tr("Testing\u2026");
    } else {
        const int passed = FModel->PassCount();
        // tr() puts the count in for %n, and arg() the passes for %1: two passes among three
        // samples read as 2 of 3, in the failing colour.
        text = tr("%1 of %n pass", nullptr, count).arg(passed);
        // A lighter(150) raises the colour's brightness by half, here the green's strongest
        // channel from 125 to about 187.
        color = (passed == count ? TSamplesModel::PassColor() : TSamplesModel::FailColor())
                    .lighter(150)
                    .name();
    }
    lblSummary->setText(text);
    lblSummary->setToolTip(text);
    // An empty style sheet takes the bold colour of an earlier result off the plain messages.
    lblSummary->setStyleSheet(
        color.isEmpty() ? QString() : QStringLiteral("color: %1; font-weight: bold").arg(color));
}

}  // namespace matchwright::app
