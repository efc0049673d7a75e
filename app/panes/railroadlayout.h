// The geometry of the pattern drawn as a railroad diagram, computed from the
// engine's syntax tree (patterntree.h) without drawing anything: boxes for
// what matches text, frames for groups (dashed for look-around), rails
// between them, alternatives stacked, and for repeats a loop arc below the
// repeated part, a bypass above it when it may be skipped, and a badge with
// the count ("1 or more, lazy"). railroadscene.h turns it into items.
//
// Both passes run over the flat tree in index order (children follow their
// parent), sizes from the last node back and positions from the first
// forward, so nesting of any depth needs no recursion.
#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

#include "patterntree.h"

namespace matchwright::app {

// How a box is drawn.
enum class TRailShape : std::uint8_t {
    rsLiteral,     // literal text
    rsClass,       // a class, shorthand or the dot
    rsAssertion,   // anchors, boundaries, conditions: match no text
    rsOther,       // references, calls, verbs, callouts
    rsGroup,       // the frame of a capturing group
    rsFrame,       // the frame of any other bracket
    rsLookAround,  // the dashed frame of a look-ahead or look-behind
    rsBadge,       // the count of a repeat, under its loop
};
using enum TRailShape;

struct TRailBox {
    int Node = -1;  // the tree node the box stands for
    TRailShape Shape = rsLiteral;
    QRectF Rect;
    QString Label;  // drawn inside a box, at the top of a frame
};

struct TRailLine {
    QPainterPath Path;
    int Node = -1;      // the repeat of a loop arc or bypass; -1 for rails
    bool Loop = false;  // the arc that takes a repeat round again
};

struct TRailLayout {
    std::vector<TRailBox> Boxes;  // frames before what they hold
    std::vector<TRailLine> Lines;
    QRectF Bounds;
};

// The diagram of ATree with labels measured in AFont. The tree must hold at
// most kMaxDiagramNodes nodes; larger ones get an empty layout.
TRailLayout LayoutRailroad(const engine::TPatternTree& ATree, const QFont& AFont);

inline constexpr int kMaxDiagramNodes = 2000;

}  // namespace matchwright::app
