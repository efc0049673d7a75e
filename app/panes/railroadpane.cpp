// The diagram pane; declared in railroadpane.h.
#include "railroadpane.h"

#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "explaintree.h"
#include "railroadexport.h"
#include "railroadlayout.h"
#include "railroadscene.h"

namespace matchwright::app {

namespace {

// Draws a pattern's syntax tree as a diagram and keeps the selected box and the pattern's
// selection in step. SetInput fetches the tree and Show rebuilds the scene from it: layout first,
// then painting, which fills FItems with an item pointer or null for each tree node. Positions in
// the pattern come in through PatternCaretMoved and PatternSelected and end in SelectNode, which
// looks up that table; a click goes out through ItemSelected as a signal. FSelecting and the
// comparison in PatternSelected keep the two directions from answering each other. Buttons and
// wheel share Zoom, so its limits hold for both.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;

// A view that zooms with Ctrl and the wheel and scrolls without it.
class TRailroadView : public QGraphicsView {
public:
    TRailroadView(QGraphicsScene* AScene, TRailroadPane* APane)
        : QGraphicsView(AScene, APane), FPane(APane) {}

protected:
    void wheelEvent(QWheelEvent* AEvent) override {
        if ((AEvent->modifiers() & Qt::ControlModifier) == 0) {
            QGraphicsView::wheelEvent(AEvent);
            return;
        }
        const int steps = AEvent->angleDelta().y();
        // The sign of the turn decides, not its size. The factors 1.25 and 0.8 multiply to 1, so a
        // step out undoes a step in unless a limit was reached.
        if (steps != 0) FPane->Zoom(steps > 0 ? kZoomStep : 1 / kZoomStep);
        AEvent->accept();
    }

private:
    TRailroadPane* FPane;
};

}  // namespace

TRailroadPane::TRailroadPane(QWidget* AParent)
    : TToolPane(AParent), FNote(new QLabel(this)), FScene(new QGraphicsScene(this)) {
    setObjectName(kRailroadPaneName);
    // The layout measures with this font and the scene draws with it, so a change here resizes the
    // boxes along with their labels.
    FFont = font();
    FFont.setFamily(QStringLiteral("DejaVu Sans"));
    FFont.setPointSizeF(9);
    FView = new TRailroadView(FScene, this);
    FView->setObjectName(kRailroadViewName);
    FView->setRenderHint(QPainter::Antialiasing);
    FView->setRenderHint(QPainter::TextAntialiasing);
    FView->setDragMode(QGraphicsView::ScrollHandDrag);
    FView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FView->setBackgroundBrush(RailroadBackground());
    FNote->setObjectName(kRailroadNoteName);
    FNote->setWordWrap(true);
    FNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FNote->hide();

    auto* bar = new QHBoxLayout;
    btnZoomOut = NewToolButton(this, "btnRailZoomOut", QStringLiteral("\u2212"), QString());
    btnZoomIn = NewToolButton(this, "btnRailZoomIn", QStringLiteral("+"), QString());
    btnFit = NewToolButton(this, "btnRailFit", QString(), QString());
    btnSvg = NewToolButton(this, "btnRailSvg", QString(), QString());
    btnPng = NewToolButton(this, "btnRailPng", QString(), QString());
    for (QToolButton* b : {btnZoomOut, btnZoomIn, btnFit}) bar->addWidget(b);
    bar->addStretch(1);
    bar->addWidget(btnSvg);
    bar->addWidget(btnPng);
    connect(btnZoomOut, &QToolButton::clicked, this, [this] { Zoom(1 / kZoomStep); });
    connect(btnZoomIn, &QToolButton::clicked, this, [this] { Zoom(kZoomStep); });
    connect(btnFit, &QToolButton::clicked, this, &TRailroadPane::FitToView);
    connect(btnSvg, &QToolButton::clicked, this, [this] { Export(true); });
    connect(btnPng, &QToolButton::clicked, this, [this] { Export(false); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(FNote);
    layout->addWidget(FView, 1);
    connect(FScene, &QGraphicsScene::selectionChanged, this, &TRailroadPane::ItemSelected);
    RetranslateUi();
}

void TRailroadPane::RetranslateUi() {
    btnZoomOut->setToolTip(tr("Zoom out (Ctrl+wheel)"));
    btnZoomIn->setToolTip(tr("Zoom in (Ctrl+wheel)"));
    btnFit->setText(tr("Fit"));
    btnFit->setToolTip(tr("Show the whole diagram"));
    btnSvg->setText(QStringLiteral("SVG\u2026"));
    btnSvg->setToolTip(tr("Save the diagram as SVG"));
    btnPng->setText(QStringLiteral("PNG\u2026"));
    btnPng->setToolTip(tr("Save the diagram as PNG"));
    // The labels of the boxes are words too: the scene is drawn again, at
    // the zoom the user chose.
    if (FTree) {
        const QTransform zoom = FView->transform();
        Show(FTree);
        FView->setTransform(zoom);
    }
}

// The parts go after the pane's own destructor has run: they must not
// report to it on their way out.
TRailroadPane::~TRailroadPane() {
    // Deleting a selected item can make the scene emit selectionChanged, and ItemSelected would
    // then read members that are already destroyed.
    disconnect(FScene, nullptr, this, nullptr);
}

void TRailroadPane::SetInput(const TToolInput& AInput) {
    std::shared_ptr<const TExplainTree> tree = ExplainTreeFor(AInput.Pattern, AInput.Options);
    // The same pointer means the scene already shows this tree; skipping Show keeps its items and
    // the selection.
    if (tree != FTree) Show(std::move(tree));
}

void TRailroadPane::Show(std::shared_ptr<const TExplainTree> ATree) {
    FTree = std::move(ATree);
    // Deleting the old items can change the selection; blocked, the scene cannot call ItemSelected
    // while FTree is new and the items are old.
    const QSignalBlocker blocker(FScene);
    // Clearing the scene deletes the items, so the pointers to them go first.
    FItems.clear();
    FScene->clear();
    const int nodes = static_cast<int>(FTree->Tree.Nodes.size());
    QString note;
    if (!FTree->Error.Empty())
        note = EngineMessageText(FTree->Error);
    else if (nodes > kMaxDiagramNodes)
        note = tr("This pattern has %1 constructs, too many to draw (the diagram "
                  "shows up to %2). The Explain tab lists them.")
                   .arg(nodes)
                   .arg(kMaxDiagramNodes);
    // Text, tip and colour are all set on each pass, since the label may still hold an error from
    // the last tree or from Export.
    FNote->setText(note);
    FNote->setToolTip(FTree->Error.Empty() ? QString() : EngineMessageTip(FTree->Error));
    FNote->setStyleSheet(FTree->Error.Empty() ? QString() : QStringLiteral("color: #ff8a80;"));
    FNote->setVisible(!note.isEmpty());
    // A tree with no nodes and no error leaves a blank scene without a note.
    if (!note.isEmpty() || nodes == 0) {
        FScene->setSceneRect(QRectF());
        return;
    }
    FItems = PaintRailroad(*FScene, LayoutRailroad(FTree->Tree, FFont), FFont, nodes);
}

double TRailroadPane::ZoomLevel() const {
    return FView->transform().m11();
}

void TRailroadPane::Zoom(double AFactor) {
    // At 7.0 a step in asks for 8.75 and gets 8.0.
    const double target = std::clamp(ZoomLevel() * AFactor, kMinZoom, kMaxZoom);
    FView->setTransform(QTransform::fromScale(target, target));
}

void TRailroadPane::FitToView() {
    if (FScene->sceneRect().isEmpty()) return;
    FView->fitInView(FScene->sceneRect(), Qt::KeepAspectRatio);
    // A tiny diagram that would fit at 12.0 is brought back to 8.0; a huge one that fits at 0.05
    // goes up to 0.1.
    Zoom(1.0);  // into the allowed range
}

// Climbs from ANode to the nearest node with an item. If node 5 is a sequence inside group 2,
// FItems[5] is null and the frame of group 2 is selected. An index below 0 ends the climb and just
// clears the selection.
void TRailroadPane::SelectNode(int ANode) {
    // Sequences and alternations have no box: the box around them stands in.
    while (ANode >= 0 && (ANode >= static_cast<int>(FItems.size()) ||
                          FItems[static_cast<std::size_t>(ANode)] == nullptr))
        ANode = FTree->Tree.Nodes[static_cast<std::size_t>(ANode)].Parent;
    // clearSelection and setSelected can both signal; the flag stops ItemSelected from changing
    // the selection in the pattern in reply.
    FSelecting = true;
    FScene->clearSelection();
    if (ANode >= 0) {
        QGraphicsItem* item = FItems[static_cast<std::size_t>(ANode)];
        item->setSelected(true);
        FView->ensureVisible(item, 20, 20);
    }
    FSelecting = false;
}

void TRailroadPane::PatternCaretMoved(int APos) {
    if (FTree && !FItems.empty()) SelectNode(FTree->Tree.NodeAt(APos));
}

void TRailroadPane::PatternSelected(int AStart, int ALength) {
    if (!FTree || FItems.empty()) return;
    const QList<QGraphicsItem*> selected = FScene->selectedItems();
    if (!selected.isEmpty()) {
        const int node = selected.front()->data(kRailNodeKey).toInt();
        const auto& n = FTree->Tree.Nodes[static_cast<std::size_t>(node)];
        // A node from 3 to 7 went out as start 3, length 4 and comes back the same. Looking it up
        // again could pick another node with that range and move the selection off the clicked
        // box.
        if (n.Start == AStart && n.End == AStart + ALength) return;  // this pane asked
    }
    SelectNode(NodeForSelection(FTree->Tree, AStart, ALength));
}

void TRailroadPane::ItemSelected() {
    if (FSelecting || !FTree) return;
    const QList<QGraphicsItem*> selected = FScene->selectedItems();
    // A cleared selection here leaves the one in the pattern alone.
    if (selected.isEmpty()) return;
    const int node = selected.front()->data(kRailNodeKey).toInt();
    if (node < 0 || node >= static_cast<int>(FTree->Tree.Nodes.size())) return;
    const auto& n = FTree->Tree.Nodes[static_cast<std::size_t>(node)];
    emit selectInPattern(n.Start, n.End - n.Start);
}

void TRailroadPane::Export(bool ASvg) {
    if (FItems.empty()) return;
    const QString filter = ASvg ? tr("SVG images (*.svg)") : tr("PNG images (*.png)");
    QString path = QFileDialog::getSaveFileName(
        this, ASvg ? tr("Save diagram as SVG") : tr("Save diagram as PNG"),
        ASvg ? QStringLiteral("pattern.svg") : QStringLiteral("pattern.png"), filter);
    if (path.isEmpty()) return;
    QString error;
    const bool written =
        ASvg ? ExportRailroadSvg(*FScene, path, error) : ExportRailroadPng(*FScene, path, error);
    if (!written) {
        FNote->setText(error);
        FNote->setStyleSheet(QStringLiteral("color: #ff8a80;"));
        FNote->show();
    }
}

}  // namespace matchwright::app
