// The railroad layout; declared in railroadlayout.h.
#include "railroadlayout.h"

#include <QFontMetricsF>
#include <algorithm>

#include "explaintext.h"

namespace matchwright::app {

namespace {

using namespace engine;

// Distances in scene units (pixels at 100 %).
constexpr double kBoxH = 24;       // a box's height
constexpr double kPadX = 9;        // text to a box's side
constexpr double kMinBox = 28;     // narrowest box
constexpr double kGapX = 16;       // between the items of a sequence
constexpr double kGapY = 10;       // between stacked alternatives
constexpr double kRail = 22;       // the curves into and out of a stack
constexpr double kLoopPadX = 18;   // room for a loop's turns
constexpr double kSkip = 14;       // room for a bypass above
constexpr double kLoopDepth = 12;  // the loop's run below its body
constexpr double kBadgeH = 16;     // a repeat's count
constexpr double kFrameTop = 20;   // a frame's title
constexpr double kFramePad = 8;    // a frame to its content
constexpr double kMargin = 14;     // around the diagram
constexpr double kTerminal = 22;   // the start and end rails with their dots
constexpr int kMaxLabel = 40;      // characters of a box's text

// How a node is drawn, whatever its kind. Measure and Place both switch on it, so a new form needs
// a case in each.
enum class TForm : std::uint8_t { fmBox, fmLine, fmRow, fmStack, fmRepeat, fmFrame };
using enum TForm;

TForm FormOf(TPatternNodeKind AKind) {
    switch (AKind) {
        case pnkEmpty: return fmLine;
        case pnkSequence: return fmRow;
        case pnkAlternation: return fmStack;
        case pnkRepeat: return fmRepeat;
        case pnkGroup:
        case pnkNonCapturing:
        case pnkBranchReset:
        case pnkInlineOptions:
        case pnkAtomic:
        case pnkLookAhead:
        case pnkLookBehind:
        case pnkKeep:
        case pnkDefine:
        case pnkConditional: return fmFrame;
        default: return fmBox;
    }
}

TRailShape ShapeOf(TPatternNodeKind AKind) {
    switch (AKind) {
        case pnkLiteral: return rsLiteral;
        case pnkAnyChar:
        case pnkClass:
        case pnkShorthand: return rsClass;
        case pnkAnchor:
        case pnkWordBoundary:
        case pnkCondition: return rsAssertion;
        case pnkGroup: return rsGroup;
        case pnkLookAhead:
        case pnkLookBehind: return rsLookAround;
        default: return FormOf(AKind) == fmFrame ? rsFrame : rsOther;
    }
}

// One node's size and its children's places relative to its top left.
struct TGeom {
    double W = 0;
    double H = 0;
    double Base = 0;  // the rail's height from the top
    std::vector<QPointF> Offsets;
    QString Label;
    double LabelW = 0;
    // Frames: where the content starts and its size; a conditional's
    // content also places a stack of branches at StackX.
    QPointF Content;
    double ContentW = 0;
    double StackX = 0;
    double StackW = 0;
    double StackBase = 0;  // from the content's top
};

QPainterPath Rail(QPointF A, QPointF B) {
    QPainterPath path(A);
    if (qFuzzyCompare(A.y(), B.y())) {
        path.lineTo(B);
    } else {
        // Both control points lie halfway across, at the height of their own end, so the curve
        // leaves A and reaches B horizontally: from (0, 0) to (22, 30) they are (11, 0) and (11,
        // 30).
        const double mid = (A.x() + B.x()) / 2;
        path.cubicTo(QPointF(mid, A.y()), QPointF(mid, B.y()), B);
    }
    return path;
}

// Lays the tree out in two passes over the node list. Measure gives each node its size, rail
// height and the offsets of its children; Place turns offsets into positions and adds boxes and
// lines to FLayout. Both go by index instead of recursing, which needs every child to stand after
// its parent in FTree.Nodes. An object serves for one Run, which moves FLayout out.
class TLayouter {
public:
    TLayouter(const TPatternTree& ATree, const QFont& AFont) : FTree(ATree), FMetrics(AFont) {}

    TRailLayout Run() {
        const int n = static_cast<int>(FTree.Nodes.size());
        FGeom.assign(static_cast<std::size_t>(n), TGeom());
        // Backwards, so that a node's children are measured before it adds up their sizes.
        for (int i = n - 1; i >= 0; --i) Measure(i);
        const TGeom& root = FGeom[0];
        FPos.assign(static_cast<std::size_t>(n), QPointF());
        // The root starts right of the margin and the start rail, at (36, 14). Its children get
        // their places from it in the forward loop, where a parent comes before its children.
        FPos[0] = QPointF(kMargin + kTerminal, kMargin);
        for (int i = 0; i < n; ++i) Place(i);
        // The start and end of the line, with a dot at each.
        const double y = kMargin + root.Base;
        const double endX = kMargin + kTerminal + root.W;
        QPainterPath ends;
        ends.addEllipse(QPointF(kMargin, y), 4, 4);
        ends.moveTo(kMargin + 4, y);
        ends.lineTo(kMargin + kTerminal, y);
        ends.moveTo(endX, y);
        ends.lineTo(endX + kTerminal - 4, y);
        ends.addEllipse(QPointF(endX + kTerminal, y), 4, 4);
        // The -1 marks a line that belongs to no single node; PlaceRepeat gives its node's index
        // instead.
        FLayout.Lines.push_back({ends, -1, false});
        // The width adds margin and terminal on both sides, 72 in all, and the height two margins,
        // 28: a root of 20 by 24 gives 92 by 52.
        FLayout.Bounds = QRectF(0, 0, root.W + 2 * (kMargin + kTerminal), root.H + 2 * kMargin);
        return std::move(FLayout);
    }

private:
    const TPatternNode& Node(int AIndex) const {
        return FTree.Nodes[static_cast<std::size_t>(AIndex)];
    }
    TGeom& Geom(int AIndex) { return FGeom[static_cast<std::size_t>(AIndex)]; }

    double TextWidth(const QString& AText) const { return FMetrics.horizontalAdvance(AText); }

    // Stacks AChildren below one another with rails: offsets relative to the
    // stack's top left; answers its width, height and rail.
    void MeasureStack(const std::vector<int>& AChildren, std::vector<QPointF>& AOffsets, double& AW,
                      double& AH, double& ABase) {
        double widest = 0;
        for (int c : AChildren) widest = std::max(widest, Geom(c).W);
        // Two children 24 high are placed at 0 and 34; y ends at 68 and the last gap comes off,
        // which makes the stack 58 high. kRail on the left leaves room for the curves in.
        double y = 0;
        for (int c : AChildren) {
            AOffsets.emplace_back(kRail, y);
            y += Geom(c).H + kGapY;
        }
        AW = widest + 2 * kRail;
        AH = std::max(0.0, y - kGapY);
        // The rail runs at the first child's height, so that child is passed straight through and
        // the others branch off downwards.
        ABase = AChildren.empty() ? 0 : Geom(AChildren.front()).Base;
    }

    void Measure(int AIndex) {
        const TPatternNode& node = Node(AIndex);
        TGeom& g = Geom(AIndex);
        switch (FormOf(node.Kind)) {
            case fmLine:
                g.W = 20;
                g.H = kBoxH;
                g.Base = kBoxH / 2;
                return;
            case fmBox: {
                g.Label = DiagramLabel(FTree, AIndex);
                // Cut before it is measured, so that the box fits the text shown: 40 characters
                // and the ellipsis.
                if (g.Label.size() > kMaxLabel) g.Label = g.Label.left(kMaxLabel) + QChar(0x2026);
                g.W = std::max(kMinBox, TextWidth(g.Label) + 2 * kPadX);
                g.H = kBoxH;
                g.Base = kBoxH / 2;
                return;
            }
            case fmRow: {
                // The children are lined up on their rails, not their tops. With a 24-high box
                // (base 12) and a 52-high frame (base 32), above is 32 and below 20; the box is
                // put at 20, the frame at 0, and both rails run at 32.
                double above = 0;
                double below = 0;
                for (int c : node.Children) {
                    above = std::max(above, Geom(c).Base);
                    below = std::max(below, Geom(c).H - Geom(c).Base);
                }
                double x = 0;
                for (int c : node.Children) {
                    g.Offsets.emplace_back(x, above - Geom(c).Base);
                    x += Geom(c).W + kGapX;
                }
                g.W = std::max(0.0, x - kGapX);
                g.H = above + below;
                g.Base = above;
                return;
            }
            case fmStack: MeasureStack(node.Children, g.Offsets, g.W, g.H, g.Base); return;
            case fmRepeat: {
                // A repeat must have a child; front() on an empty list is undefined.
                const TGeom& c = Geom(node.Children.front());
                g.Label = RepeatLabel(node);
                g.LabelW = TextWidth(g.Label) + 12;
                // Min 0 needs the bypass above, and a Max over 1 or negative (no limit) the loop
                // below. For a child 24 high with base 12, Min 0 without a limit gives a height of
                // 14 + 24 + 12 + 16 + 2 = 68 and a base of 26; Min 0 with Max 1 has no loop and
                // gives 60. PlaceRepeat repeats these tests and distances, so the two change
                // together.
                const double top = node.Min == 0 ? kSkip : 0;
                const bool loop = node.Max < 0 || node.Max > 1;
                g.W = std::max(c.W + 2 * kLoopPadX, g.LabelW + 8);
                g.Offsets.emplace_back((g.W - c.W) / 2, top);
                g.Base = top + c.Base;
                g.H = top + c.H + (loop ? kLoopDepth : 4) + kBadgeH + 2;
                return;
            }
            case fmFrame: MeasureFrame(AIndex, node, g); return;
        }
    }

    void MeasureFrame(int AIndex, const TPatternNode& ANode, TGeom& AGeom) {
        AGeom.Label = DiagramLabel(FTree, AIndex);
        AGeom.LabelW = TextWidth(AGeom.Label) + 8;
        double w = 0;
        double h = 0;
        double base = 0;
        std::vector<QPointF> inner;
        if (ANode.Kind == pnkConditional && ANode.Children.size() >= 2) {
            // The condition, then its branches stacked.
            const TGeom& cond = Geom(ANode.Children.front());
            const std::vector<int> branches(ANode.Children.begin() + 1, ANode.Children.end());
            std::vector<QPointF> stack;
            double sw = 0;
            double sh = 0;
            double sb = 0;
            MeasureStack(branches, stack, sw, sh, sb);
            // The condition and the stack share the lower of the two rails, and whichever has the
            // higher one is moved down: condition base 12 and stack base 32 give 32, with the
            // condition at 20 and the stack at 0.
            base = std::max(cond.Base, sb);
            const double stackY = base - sb;
            inner.emplace_back(0, base - cond.Base);
            AGeom.StackX = cond.W + kGapX;
            for (const QPointF& p : stack) inner.push_back(p + QPointF(AGeom.StackX, stackY));
            AGeom.StackW = sw;
            // Counted from the content's top, not the stack's, because Place hands PlaceStack an
            // origin at the content's top.
            AGeom.StackBase = base;
            w = AGeom.StackX + sw;
            h = std::max(base - cond.Base + cond.H, stackY + sh);
        } else if (!ANode.Children.empty()) {
            const TGeom& c = Geom(ANode.Children.front());
            inner.emplace_back(0, 0);
            w = c.W;
            h = c.H;
            base = c.Base;
        }
        // A long title can widen the frame beyond its content, which is then centred: content 28
        // wide under a LabelW of 100 gives a width of 116 and a content start of 44.
        AGeom.W = std::max(w, AGeom.LabelW) + 2 * kFramePad;
        AGeom.H = kFrameTop + h + kFramePad;
        AGeom.Base = kFrameTop + base;
        AGeom.Content = QPointF((AGeom.W - w) / 2, kFrameTop);
        AGeom.ContentW = w;
        // So far the offsets count from the content; Place adds them to the frame's own corner.
        for (const QPointF& p : inner) AGeom.Offsets.push_back(AGeom.Content + p);
    }

    void AddRail(QPointF A, QPointF B) { FLayout.Lines.push_back({Rail(A, B), -1, false}); }

    // The rails into and out of a stack whose top left is at AOrigin.
    void PlaceStack(const std::vector<int>& AChildren, QPointF AOrigin, double AW, double ABase) {
        // Needs the positions of AChildren, which Place sets before it draws the node.
        const QPointF in(AOrigin.x(), AOrigin.y() + ABase);
        const QPointF out(AOrigin.x() + AW, AOrigin.y() + ABase);
        for (int c : AChildren) {
            const QPointF p = FPos[static_cast<std::size_t>(c)];
            const double y = p.y() + Geom(c).Base;
            AddRail(in, QPointF(p.x(), y));
            QPainterPath exit(QPointF(p.x() + Geom(c).W, y));
            // A child narrower than the widest goes on level to the right-hand curve's start, so
            // the exits bend together.
            exit.lineTo(out.x() - kRail, y);
            exit.connectPath(Rail(QPointF(out.x() - kRail, y), out));
            FLayout.Lines.push_back({exit, -1, false});
        }
    }

    void Place(int AIndex) {
        const TPatternNode& node = Node(AIndex);
        const TGeom& g = Geom(AIndex);
        const QPointF at = FPos[static_cast<std::size_t>(AIndex)];
        // The children's positions come first, since the drawing below reads them. A box measures
        // no offsets, and a frame may have fewer than it has children, hence the second bound.
        for (std::size_t i = 0; i < node.Children.size() && i < g.Offsets.size(); ++i)
            FPos[static_cast<std::size_t>(node.Children[i])] = at + g.Offsets[i];
        const double y = at.y() + g.Base;
        switch (FormOf(node.Kind)) {
            case fmLine: AddRail(QPointF(at.x(), y), QPointF(at.x() + g.W, y)); return;
            case fmBox:
                FLayout.Boxes.push_back(
                    {AIndex, ShapeOf(node.Kind), QRectF(at, QSizeF(g.W, g.H)), g.Label});
                return;
            case fmRow:
                for (std::size_t i = 1; i < node.Children.size(); ++i) {
                    const int prev = node.Children[i - 1];
                    const QPointF from = FPos[static_cast<std::size_t>(prev)];
                    const QPointF to = FPos[static_cast<std::size_t>(node.Children[i])];
                    AddRail(QPointF(from.x() + Geom(prev).W, y), QPointF(to.x(), y));
                }
                return;
            case fmStack: PlaceStack(node.Children, at, g.W, g.Base); return;
            case fmRepeat: PlaceRepeat(AIndex, node, g, at); return;
            case fmFrame: {
                FLayout.Boxes.push_back(
                    {AIndex, ShapeOf(node.Kind), QRectF(at, QSizeF(g.W, g.H)), g.Label});
                const QPointF content = at + g.Content;
                // The frame's padding and any extra width from its title are bridged by a rail on
                // each side. Without content ContentW is 0 and the two meet in the middle.
                AddRail(QPointF(at.x(), y), QPointF(content.x(), y));
                AddRail(QPointF(content.x() + g.ContentW, y), QPointF(at.x() + g.W, y));
                // The same test as in MeasureFrame, which sets the stack's values in this case
                // only.
                if (node.Kind == pnkConditional && node.Children.size() >= 2) {
                    const int cond = node.Children.front();
                    const double condExit = FPos[static_cast<std::size_t>(cond)].x() + Geom(cond).W;
                    const QPointF stack(content.x() + g.StackX, content.y());
                    AddRail(QPointF(condExit, y), QPointF(stack.x(), y));
                    PlaceStack(std::vector<int>(node.Children.begin() + 1, node.Children.end()),
                               stack, g.StackW, g.StackBase);
                }
                return;
            }
        }
    }

    void PlaceRepeat(int AIndex, const TPatternNode& ANode, const TGeom& AGeom, QPointF AAt) {
        const int child = ANode.Children.front();
        const TGeom& c = Geom(child);
        const QPointF body = FPos[static_cast<std::size_t>(child)];
        const double y = AAt.y() + AGeom.Base;
        const double xl = body.x();
        const double xr = body.x() + c.W;
        AddRail(QPointF(AAt.x(), y), QPointF(xl, y));
        AddRail(QPointF(xr, y), QPointF(AAt.x() + AGeom.W, y));
        const bool loop = ANode.Max < 0 || ANode.Max > 1;
        // The way back runs 7 units below the body, clear of the badge, which starts at 12.
        const double bottom = body.y() + c.H + kLoopDepth / 2 + 1;
        if (loop) {
            QPainterPath arc(QPointF(xr, y));
            arc.cubicTo(QPointF(xr + 12, y), QPointF(xr + 12, bottom), QPointF(xr, bottom));
            arc.lineTo(xl, bottom);
            arc.cubicTo(QPointF(xl - 12, bottom), QPointF(xl - 12, y), QPointF(xl, y));
            // A chevron on the way back shows the direction.
            const double mid = (xl + xr) / 2;
            arc.moveTo(mid + 4, bottom - 4);
            arc.lineTo(mid, bottom);
            arc.lineTo(mid + 4, bottom + 4);
            FLayout.Lines.push_back({arc, AIndex, true});
        }
        if (ANode.Min == 0) {
            // Halfway up the 14 units that Measure kept free above the body for Min 0.
            const double top = AAt.y() + kSkip / 2;
            const double xa = AAt.x() + 4;
            const double xb = AAt.x() + AGeom.W - 4;
            QPainterPath skip(QPointF(xa, y));
            skip.cubicTo(QPointF(xa + 8, y), QPointF(xa + 8, top), QPointF(xa + 16, top));
            skip.lineTo(xb - 16, top);
            skip.cubicTo(QPointF(xb - 8, top), QPointF(xb - 8, y), QPointF(xb, y));
            FLayout.Lines.push_back({skip, AIndex, false});
        }
        // Has to match the height Measure adds up: after the badge's 16 units, 2 are left at the
        // bottom.
        const double badgeY = body.y() + c.H + (loop ? kLoopDepth : 4);
        FLayout.Boxes.push_back(
            {AIndex, rsBadge,
             QRectF(AAt.x() + (AGeom.W - AGeom.LabelW) / 2, badgeY, AGeom.LabelW, kBadgeH),
             AGeom.Label});
    }

    const TPatternTree& FTree;
    QFontMetricsF FMetrics;
    std::vector<TGeom> FGeom;
    std::vector<QPointF> FPos;
    TRailLayout FLayout;
};

}  // namespace

TRailLayout LayoutRailroad(const TPatternTree& ATree, const QFont& AFont) {
    // Run takes the root from FGeom[0], so an empty tree must not reach it. A tree over the limit
    // gives an empty layout too, not a part of the diagram.
    if (ATree.Nodes.empty() || static_cast<int>(ATree.Nodes.size()) > kMaxDiagramNodes) return {};
    return TLayouter(ATree, AFont).Run();
}

}  // namespace matchwright::app
