// The explanation pane; declared in explainpane.h.
#include "explainpane.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "explaintext.h"
#include "explaintree.h"

namespace matchwright::app {

namespace {

// The construct's text in its column, shortened past this many units.
constexpr int kMaxSourceShown = 80;

// The node's span is half-open, [Start, End), in UTF-16 units of the pattern, so the length is End
// - Start. Start must not lie past the pattern's end, or substr throws.
QString SourceOf(const std::u16string& APattern, const engine::TPatternNode& ANode) {
    QString text = QString::fromStdU16String(APattern.substr(
        static_cast<std::size_t>(ANode.Start), static_cast<std::size_t>(ANode.End - ANode.Start)));
    // A text of exactly 80 units stays whole; one of 81 becomes 80 units and an ellipsis.
    if (text.size() > kMaxSourceShown) text = text.left(kMaxSourceShown) + QChar(0x2026);
    return text;
}

}  // namespace

TExplainPane::TExplainPane(QWidget* AParent)
    : TToolPane(AParent), FStatus(new QLabel(this)), FView(new QTreeWidget(this)) {
    setObjectName(kExplainPaneName);
    FStatus->setObjectName(kExplainStatusName);
    FStatus->setWordWrap(true);
    FStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FView->setObjectName(kExplainTreeName);
    FView->setColumnCount(2);
    // Lets the view measure one row instead of each, which counts with thousands of rows; it holds
    // only while all rows are equally high.
    FView->setUniformRowHeights(true);
    FView->setAlternatingRowColors(true);
    // The words take the room; the construct's text keeps a column of its
    // own that the user may widen.
    FView->header()->setStretchLastSection(false);
    FView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    FView->header()->setSectionResizeMode(1, QHeaderView::Interactive);
    FView->setColumnWidth(1, 120);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(FStatus);
    layout->addWidget(FView, 1);
    connect(FView, &QTreeWidget::itemSelectionChanged, this, &TExplainPane::RowSelected);
    // FTree is still null here, so this call sets the header labels and makes no rows.
    RetranslateUi();
}

void TExplainPane::RetranslateUi() {
    FView->setHeaderLabels({tr("Construct"), tr("Pattern")});
    if (FTree) {
        // The rows are made again: keep the construct the user is on.
        const QTreeWidgetItem* current = FView->currentItem();
        // The index must be read before Show, whose clear() deletes the row that current points
        // to.
        const int node = current != nullptr ? current->data(0, Qt::UserRole).toInt() : -1;
        Show(FTree);
        if (node >= 0) SelectNode(node);
    }
}

// The parts go after the pane's own destructor has run: they must not
// report to it on their way out.
TExplainPane::~TExplainPane() {
    disconnect(FView, nullptr, this, nullptr);
}

void TExplainPane::SetInput(const TToolInput& AInput) {
    std::shared_ptr<const TExplainTree> tree = ExplainTreeFor(AInput.Pattern, AInput.Options);
    // Comparing pointers is enough: ExplainTreeFor hands back the same object while pattern and
    // options stay the same. The rows, the selection and what the user has folded then survive a
    // repeated search.
    if (tree != FTree) Show(std::move(tree));
}

// Replaces status and rows with those of ATree, which must not be null. The pointer comes by
// value, so RetranslateUi can pass FTree itself.
void TExplainPane::Show(std::shared_ptr<const TExplainTree> ATree) {
    FTree = std::move(ATree);
    // Clearing the view may change its selection, and RowSelected would then look up an old row's
    // index in the new tree.
    const QSignalBlocker blocker(FView);
    FView->clear();
    FRows.clear();
    if (!FTree->Error.Empty()) {
        FStatus->setText(EngineMessageText(FTree->Error));
        FStatus->setToolTip(EngineMessageTip(FTree->Error));
        FStatus->setStyleSheet(QStringLiteral("color: #ff8a80;"));
        return;
    }
    // Undoes the colour and tip that an earlier failing pattern left on the label.
    FStatus->setStyleSheet(QString());
    FStatus->setToolTip(QString());
    const auto& nodes = FTree->Tree.Nodes;
    QString status = tr("Options: %1").arg(OptionsText(FTree->Options));
    if (static_cast<int>(nodes.size()) > kMaxRows)
        status += QLatin1Char('\n') + tr("The pattern has %1 constructs; the first %2 are shown.")
                                          .arg(nodes.size())
                                          .arg(kMaxRows);
    FStatus->setText(status);
    // Nodes come in pre-order: a parent's row exists before its children's.
    const int rows = std::min(static_cast<int>(nodes.size()), kMaxRows);
    FRows.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const engine::TPatternNode& node = nodes[static_cast<std::size_t>(i)];
        const QStringList texts{ExplainNode(FTree->Tree, i), SourceOf(FTree->Pattern, node)};
        auto* row = node.Parent >= 0
                        ? new QTreeWidgetItem(FRows[static_cast<std::size_t>(node.Parent)], texts)
                        : new QTreeWidgetItem(FView, texts);
        // The node's index is the way back from a row to its construct; RowSelected,
        // PatternSelected and RetranslateUi read it from column 0.
        row->setData(0, Qt::UserRole, i);
        row->setToolTip(0, texts[0]);
        FRows.push_back(row);
    }
    FView->expandAll();
}

void TExplainPane::SelectNode(int ANode) {
    // Climbs from a node without a row to its nearest ancestor with one: with 5000 rows, node 6200
    // under node 40 selects row 40. Parents have lower indexes, so the climb ends.
    while (ANode >= static_cast<int>(FRows.size()) && FTree)
        ANode = FTree->Tree.Nodes[static_cast<std::size_t>(ANode)].Parent;
    // setCurrentItem reports the new selection at once, through RowSelected; the flag stops that
    // from turning the user's caret move into a selection in the pattern.
    FSelecting = true;
    if (ANode < 0) {
        FView->clearSelection();
    } else {
        QTreeWidgetItem* row = FRows[static_cast<std::size_t>(ANode)];
        FView->setCurrentItem(row);
        FView->scrollToItem(row);
    }
    FSelecting = false;
}

void TExplainPane::PatternCaretMoved(int APos) {
    if (FTree && FTree->Error.Empty()) SelectNode(FTree->Tree.NodeAt(APos));
}

void TExplainPane::PatternSelected(int AStart, int ALength) {
    if (!FTree || !FTree->Error.Empty()) return;
    // The row that asked for this selection stays, though an outer
    // construct may have the same text.
    if (QTreeWidgetItem* current = FView->currentItem()) {
        const auto& node =
            FTree->Tree.Nodes[static_cast<std::size_t>(current->data(0, Qt::UserRole).toInt())];
        // A row spanning 3 to 7 asks for start 3, length 4, and 3 + 4 gives 7 again, so the row is
        // kept. NodeForSelection would pick the outermost node of that span.
        if (node.Start == AStart && node.End == AStart + ALength) return;
    }
    SelectNode(NodeForSelection(FTree->Tree, AStart, ALength));
}

void TExplainPane::RowSelected() {
    if (FSelecting || !FTree) return;
    const QList<QTreeWidgetItem*> selected = FView->selectedItems();
    // Deselecting the row also lands here; the pattern's selection is then left alone.
    if (selected.isEmpty()) return;
    const auto& node =
        FTree->Tree
            .Nodes[static_cast<std::size_t>(selected.front()->data(0, Qt::UserRole).toInt())];
    emit selectInPattern(node.Start, node.End - node.Start);
}

}  // namespace matchwright::app
