// Anchoring of controls placed at fixed positions inside a parent, the way a
// form designer lays them out: a control keeps its distance to each edge of
// the parent it is anchored to while the parent is resized.
//
// TAnchorKeeper watches one parent widget. Each control is placed with its
// rectangle at the parent's design size and a set of anchors; whenever the
// parent is resized the keeper moves and stretches the control accordingly.
// A control anchored to neither of two opposite edges keeps its size and
// keeps its centre at the same proportion of the parent.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "platform.h"

namespace matchwright::app {

enum class TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
using enum TAnchorKind;
using TAnchors = TSet<TAnchorKind>;

class TAnchorKeeper : public QObject {
public:
    // AParent is laid out for ADesignSize; the keeper becomes its child.
    TAnchorKeeper(QWidget* AParent, QSize ADesignSize);

    // Puts AControl (a child of the parent) at ARect, given for the design
    // size, and keeps it anchored from now on.
    void Place(QWidget* AControl, const QRect& ARect, TAnchors AAnchors = {akLeft, akTop});

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    struct TEntry {
        QPointer<QWidget> Control;  // null once the control is gone
        QRect DesignRect;
        TAnchors Anchors;
    };
    void Arrange(const TEntry& AEntry) const;

    QWidget* FParent;  // not owned; owns this keeper
    QSize FDesignSize;
    std::vector<TEntry> FEntries;
};

}  // namespace matchwright::app
