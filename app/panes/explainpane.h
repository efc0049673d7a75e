// TExplainPane: the pattern explained, one tree row per construct in plain
// English with the construct's text beside it, the options in force above.
// Selecting a row selects the construct in the pattern; moving the caret in
// the pattern selects the innermost construct around it. A pattern that
// does not compile shows the engine's message instead.
#pragma once

#include <memory>
#include <vector>

#include "toolpane.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace matchwright::app {

struct TExplainTree;

// Object names, by which tests and style rules find the pane's parts.
inline constexpr const char* kExplainPaneName = "paneExplain";
inline constexpr const char* kExplainTreeName = "twExplain";
inline constexpr const char* kExplainStatusName = "lblExplainStatus";

class TExplainPane : public TToolPane {
    Q_OBJECT

public:
    // Rows beyond this many constructs are not made; the status line says so.
    static constexpr int kMaxRows = 5000;

    explicit TExplainPane(QWidget* AParent = nullptr);
    ~TExplainPane() override;

    QString Title() const override { return tr("Explain"); }
    void SetInput(const TToolInput& AInput) override;
    void PatternCaretMoved(int APos) override;
    void PatternSelected(int AStart, int ALength) override;

protected:
    void RetranslateUi() override;

private:
    void Show(std::shared_ptr<const TExplainTree> ATree);
    // Makes node ANode's row (or its nearest ancestor's that has one)
    // current without asking the window to select anything.
    void SelectNode(int ANode);
    void RowSelected();

    QLabel* FStatus;
    QTreeWidget* FView;
    std::shared_ptr<const TExplainTree> FTree;  // what the rows show; null before the first input
    std::vector<QTreeWidgetItem*> FRows;        // by node index; beyond kMaxRows none
    bool FSelecting = false;                    // a row changes because the pattern's caret moved
};

}  // namespace matchwright::app
