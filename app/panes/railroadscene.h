// The railroad diagram painted: turns a TRailLayout (railroadlayout.h) into
// the items of a QGraphicsScene in the window's dark colours. Every box,
// frame and repeat badge is one selectable item that knows its tree node;
// rails and loop arcs are plain path items.
#pragma once

#include <QGraphicsPathItem>
#include <vector>

#include "railroadlayout.h"

class QGraphicsScene;

namespace matchwright::app {

// What each item of the scene carries (QGraphicsItem::data).
inline constexpr int kRailNodeKey = 0;   // int: the tree node; -1 for rails
inline constexpr int kRailLabelKey = 1;  // QString: the label drawn
inline constexpr int kRailRoleKey =
    2;  // QString: "box", "frame", "badge", "loop", "bypass", "rail"

// A box or frame of the diagram. Selected, it is outlined in the window's
// selection colour instead of Qt's dashed rectangle.
class TRailItem : public QGraphicsPathItem {
public:
    TRailItem(const TRailBox& ABox, QGraphicsItem* AParent = nullptr);
    void paint(QPainter* APainter, const QStyleOptionGraphicsItem* AOption,
               QWidget* AWidget) override;

private:
    TRailShape FShape;
};

// Clears AScene and fills it with ALayout in AFont; answers the selectable
// item of each node (null where a node has none: sequences, alternations,
// empty alternatives), indexed by node.
std::vector<QGraphicsItem*> PaintRailroad(QGraphicsScene& AScene, const TRailLayout& ALayout,
                                          const QFont& AFont, int ANodeCount);

// The colour behind the diagram, on screen and in exported images.
QColor RailroadBackground();

}  // namespace matchwright::app
