// TRailroadPane: the pattern drawn as a railroad diagram (railroadlayout.h,
// railroadscene.h) in a zoomable view: Ctrl+wheel or the - and + buttons
// zoom, Fit shows the whole diagram; SVG and PNG write it to a file.
// Selecting a box selects its construct in the pattern, and the caret in the
// pattern selects the box around it. A pattern that does not compile, or
// one too large to draw, shows a note instead.
#pragma once

#include <QFont>
#include <memory>
#include <vector>

#include "toolpane.h"

class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QToolButton;

namespace matchwright::app {

struct TExplainTree;

// Object names, by which tests and style rules find the pane's parts.
inline constexpr const char* kRailroadPaneName = "paneRailroad";
inline constexpr const char* kRailroadViewName = "gvRailroad";
inline constexpr const char* kRailroadNoteName = "lblRailroadNote";

class TRailroadPane : public TToolPane {
    Q_OBJECT

public:
    explicit TRailroadPane(QWidget* AParent = nullptr);
    ~TRailroadPane() override;

    QString Title() const override { return tr("Diagram"); }
    void SetInput(const TToolInput& AInput) override;
    void PatternCaretMoved(int APos) override;
    void PatternSelected(int AStart, int ALength) override;

    QGraphicsScene* Scene() const { return FScene; }
    // Multiplies the view's scale by AFactor, within 10 % .. 800 %.
    void Zoom(double AFactor);
    void FitToView();
    double ZoomLevel() const;

protected:
    void RetranslateUi() override;

private:
    void Show(std::shared_ptr<const TExplainTree> ATree);
    void SelectNode(int ANode);
    void ItemSelected();
    void Export(bool ASvg);

    QLabel* FNote;
    QGraphicsView* FView;
    QGraphicsScene* FScene;
    QFont FFont;
    QToolButton* btnZoomOut = nullptr;
    QToolButton* btnZoomIn = nullptr;
    QToolButton* btnFit = nullptr;
    QToolButton* btnSvg = nullptr;
    QToolButton* btnPng = nullptr;
    std::shared_ptr<const TExplainTree> FTree;  // what the scene shows
    std::vector<QGraphicsItem*> FItems;         // by node; null where a node has no box
    bool FSelecting = false;                    // the selection follows the pattern's caret
};

}  // namespace matchwright::app
