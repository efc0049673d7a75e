// The Split tool pane; declared in splitpane.h.
#include "splitpane.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

#include "splitmodel.h"

namespace matchwright::app {

// The table, model and note label must all exist before the closing RetranslateUi, which uses each
// of them.
TSplitPane::TSplitPane(QWidget* AParent) : TToolPane(AParent) {
    setObjectName(QStringLiteral("SplitPane"));
    lblNote = new QLabel(this);
    // A long line (a longer language) must not widen the dock: it is cut,
    // and its tooltip holds it whole.
    lblNote->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblNote->setObjectName(QStringLiteral("lblSplitNote"));
    FModel = new TSplitModel(this);
    tvPieces = new QTableView(this);
    tvPieces->setObjectName(QStringLiteral("tvSplitPieces"));
    tvPieces->setModel(FModel);
    tvPieces->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvPieces->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvPieces->setAlternatingRowColors(true);
    tvPieces->setWordWrap(false);
    tvPieces->verticalHeader()->hide();
    tvPieces->verticalHeader()->setDefaultSectionSize(tvPieces->fontMetrics().height() + 6);
    tvPieces->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblNote);
    layout->addWidget(tvPieces, 1);

    connect(tvPieces, &QTableView::doubleClicked, this, [this](const QModelIndex& AIndex) {
        // A row number is also the index into Pieces. The span goes out 0-based as selectInText
        // expects, not as the 1-based position shown; an empty piece sends length 0.
        const TSpan& piece = FModel->Pieces()[static_cast<std::size_t>(AIndex.row())];
        emit selectInText(piece.Start, piece.Length);
    });
    RetranslateUi();
}

QString TSplitPane::Title() const {
    return tr("Split");
}

void TSplitPane::RetranslateUi() {
    tvPieces->setToolTip(
        tr("Pieces are numbered from 1 and their index is the position in the text, "
           "1-based as everywhere in the window. Double-click a piece to select it in the "
           "text."));
    // The header titles are translated on each request, so the view only has to be told to ask
    // again.
    emit FModel->headerDataChanged(Qt::Horizontal, 0, TSplitModel::colCount - 1);
    // Repaints the cells, since the text of empty pieces depends on the language too.
    tvPieces->viewport()->update();
    ShowNote();
}

// Keeps the input so that a language change can build the note again without a new search. The
// model is filled before ShowNote, which counts its pieces.
void TSplitPane::SetInput(const TToolInput& AInput) {
    FInput = AInput;
    FModel->SetResult(AInput.Pattern.empty() ? nullptr : AInput.Result);
    tvPieces->resizeColumnsToContents();
    tvPieces->horizontalHeader()->setStretchLastSection(true);
    ShowNote();
}

// The order of the cases matters: the null test comes before any use of result, and a compile
// error is taken out before the general test for an unfinished search. Matches are counted only
// once the search is known to be done.
void TSplitPane::ShowNote() {
    using TOutcome = TLiveResult::TOutcome;
    const TLiveResult* result = FInput.Result.get();
    QString note;
    QString tip;
    if (FInput.Pattern.empty() || result == nullptr) {
        note = tr("Type a pattern to see the pieces Split cuts the text into.");
    } else if (result->Outcome == TOutcome::CompileError) {
        note = tr("The pattern does not compile; its error shows under it.");
    } else if (result->Outcome != TOutcome::Done) {
        note =
            tr("The search did not finish, so there are no pieces; the reason shows under "
               "the pattern.");
        // The engine's own reason goes into the tooltip, while the label keeps the translated
        // sentence.
        tip = QString::fromStdU16String(result->Message);
    } else if (result->MatchCount() == 0) {
        note = tr("No match: Split gives no pieces at all.");
    } else {
        const int count = static_cast<int>(FModel->Pieces().size());
        // One piece has its own string because Qt picks plural forms for %n from a loaded
        // translation; without one, the source text would read "1 pieces".
        note = count == 1 ? tr("1 piece") : tr("%n pieces", nullptr, count);
        if (result->Capped)
            note += QStringLiteral(" \u00B7 ") +
                    tr("the match list stops at %1 matches: the pieces up to there, without "
                       "the rest of the text")
                        .arg(QLocale::c().toString(kMatchCap));
    }
    lblNote->setText(note);
    // Without a separate reason the tooltip repeats the note, which the label may show cut off.
    lblNote->setToolTip(tip.isEmpty() ? note : tip);
}

}  // namespace matchwright::app
