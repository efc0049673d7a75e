// The railroad diagram's items and colours; declared in railroadscene.h.
// The colours follow the dark style sheet (darkstyle.cpp): the edit fields'
// background, its text grey and its selection blue.
#include "railroadscene.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace matchwright::app {

namespace {

// Turns a finished layout into scene items and gives each shape its colours. PaintRailroad adds
// the lines, then one TRailItem per box with its label as a child, and returns a table from node
// to item. Stacking is by height and not by the order of adding: frames at 0, lines at 1, boxes
// and badges at 2. Lines and boxes carry their node and role as data, so code that holds a mere
// QGraphicsItem can tell what it stands for. TRailItem paints its own selected look and leaves the
// unselected one to Qt.
struct TShapeColours {
    QColor Fill;
    QColor Border;
    QColor Text;
};

TShapeColours ColoursOf(TRailShape AShape) {
    switch (AShape) {
        case rsLiteral:
            return {QColor(0x24, 0x3d, 0x2c), QColor(0x6c, 0xbf, 0x7f), QColor(0xe6, 0xf4, 0xe8)};
        case rsClass:
            return {QColor(0x22, 0x34, 0x50), QColor(0x5b, 0x8f, 0xd0), QColor(0xe3, 0xee, 0xfb)};
        case rsAssertion:
            return {QColor(0x3a, 0x2d, 0x4c), QColor(0xa8, 0x86, 0xd8), QColor(0xee, 0xe6, 0xfa)};
        case rsOther:
            return {QColor(0x46, 0x37, 0x20), QColor(0xd0, 0xa0, 0x50), QColor(0xf6, 0xea, 0xd6)};
        // Frame fills are nearly clear, alpha 0x14 being 20 of 255, so nested frames stay visible
        // instead of covering each other.
        case rsGroup:
            return {QColor(0xd0, 0xa0, 0x50, 0x14), QColor(0xd0, 0xa0, 0x50),
                    QColor(0xe8, 0xc0, 0x78)};
        case rsFrame:
            return {QColor(0xff, 0xff, 0xff, 0x08), QColor(0x7c, 0x80, 0x88),
                    QColor(0xc0, 0xc4, 0xca)};
        case rsLookAround:
            return {QColor(0xa8, 0x86, 0xd8, 0x10), QColor(0xa8, 0x86, 0xd8),
                    QColor(0xc8, 0xb4, 0xea)};
        case rsBadge:
            return {QColor(0x2a, 0x2b, 0x2e), QColor(0xd8, 0x9a, 0x40), QColor(0xf0, 0xc0, 0x70)};
    }
    return {};
}

const QColor kRailColour(0x9a, 0xa0, 0xa8);
const QColor kLoopColour(0xd8, 0x9a, 0x40);
const QColor kSelectionColour(0x5b, 0x8f, 0xd0);

bool IsFrame(TRailShape AShape) {
    return AShape == rsGroup || AShape == rsFrame || AShape == rsLookAround;
}

}  // namespace

QColor RailroadBackground() {
    return {0x1e, 0x1f, 0x21};
}

TRailItem::TRailItem(const TRailBox& ABox, QGraphicsItem* AParent)
    : QGraphicsPathItem(AParent), FShape(ABox.Shape) {
    QPainterPath path;
    const double radius = ABox.Shape == rsLiteral || ABox.Shape == rsBadge ? 8 : 4;
    path.addRoundedRect(ABox.Rect, radius, radius);
    setPath(path);
    const TShapeColours colours = ColoursOf(ABox.Shape);
    QPen pen(colours.Border, IsFrame(ABox.Shape) ? 1.2 : 1.4);
    if (ABox.Shape == rsLookAround) pen.setStyle(Qt::DashLine);
    setPen(pen);
    setBrush(colours.Fill);
    setFlag(ItemIsSelectable);
    setData(kRailNodeKey, ABox.Node);
    setData(kRailLabelKey, ABox.Label);
    setData(kRailRoleKey, IsFrame(ABox.Shape)     ? QStringLiteral("frame")
                          : ABox.Shape == rsBadge ? QStringLiteral("badge")
                                                  : QStringLiteral("box"));
    setToolTip(ABox.Label);
}

void TRailItem::paint(QPainter* APainter, const QStyleOptionGraphicsItem* AOption,
                      QWidget* AWidget) {
    QStyleOptionGraphicsItem option(*AOption);
    option.state &= ~QStyle::State_Selected;
    if (!isSelected()) {
        QGraphicsPathItem::paint(APainter, &option, AWidget);
        return;
    }
    APainter->setRenderHint(QPainter::Antialiasing);
    QColor fill = brush().color();
    fill.setAlpha(std::max(fill.alpha(), 0x60));
    // A frame gets a thin blue wash so that what it holds stays readable; other shapes get their
    // own fill, 60 % brighter.
    APainter->setBrush(IsFrame(FShape) ? QColor(0x2f, 0x65, 0xa8, 0x40) : fill.lighter(160));
    APainter->setPen(QPen(kSelectionColour.lighter(130), 2.6));
    APainter->drawPath(path());
}

std::vector<QGraphicsItem*> PaintRailroad(QGraphicsScene& AScene, const TRailLayout& ALayout,
                                          const QFont& AFont, int ANodeCount) {
    // Deletes all items of the scene, so pointers from an earlier call are dead from here on.
    AScene.clear();
    AScene.setBackgroundBrush(RailroadBackground());
    std::vector<QGraphicsItem*> items(static_cast<std::size_t>(std::max(ANodeCount, 0)), nullptr);
    for (const TRailLine& line : ALayout.Lines) {
        auto* item = AScene.addPath(
            line.Path, QPen(line.Node >= 0 ? kLoopColour : kRailColour, line.Loop ? 1.6 : 1.4,
                            Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        item->setData(kRailNodeKey, line.Node);
        // Loop is tested first because a loop arc has a node as well: node 4 with Loop is a loop,
        // node 4 without it a bypass, node -1 a rail.
        item->setData(kRailRoleKey, line.Loop        ? QStringLiteral("loop")
                                    : line.Node >= 0 ? QStringLiteral("bypass")
                                                     : QStringLiteral("rail"));
        item->setZValue(1);  // over frames, under boxes
    }
    QFont titleFont = AFont;
    // 9 points become 8.1. AFont must have its size in points: pointSizeF answers -1 for a font
    // sized in pixels.
    titleFont.setPointSizeF(AFont.pointSizeF() * 0.9);
    for (const TRailBox& box : ALayout.Boxes) {
        auto* item = new TRailItem(box);
        const bool frame = IsFrame(box.Shape);
        item->setZValue(frame ? 0 : 2);
        AScene.addItem(item);
        // As a child the label moves with its box and is deleted with it.
        auto* text = new QGraphicsSimpleTextItem(box.Label, item);
        text->setFont(frame || box.Shape == rsBadge ? titleFont : AFont);
        text->setBrush(ColoursOf(box.Shape).Text);
        // A press on the text falls through to the box, which is the item that can be selected.
        text->setAcceptedMouseButtons(Qt::NoButton);
        // Centre is set on centre: a box centred at (50, 20) and a text of 30 by 12 from the
        // origin, centred at (15, 6), give the position (35, 14).
        const QRectF bounds = text->boundingRect();
        if (frame)
            text->setPos(box.Rect.left() + 6, box.Rect.top() + 2);
        else
            text->setPos(box.Rect.center() - bounds.center());
        // A repeat has a loop, a bypass and a badge: the badge is its item.
        if (box.Node >= 0 && box.Node < ANodeCount)
            items[static_cast<std::size_t>(box.Node)] = item;
    }
    // A set rectangle keeps the scene from growing its own from the items; the Fit button measures
    // this one.
    AScene.setSceneRect(ALayout.Bounds);
    return items;
}

}  // namespace matchwright::app
