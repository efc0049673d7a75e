// TAnchorKeeper: moves and stretches anchored controls when their parent is
// resized. Declared in anchors.h.
#include "anchors.h"

#include <QEvent>
#include <algorithm>

namespace matchwright::app {

namespace {

// One axis: the control's start and extent for a parent that grew by
// ADelta, given whether it is anchored to the near and to the far edge.
void Stretch(int& AStart, int& AExtent, int ADelta, int ADesignParent, bool ANear, bool AFar) {
    if (ANear && AFar) {
        AExtent = std::max(0, AExtent + ADelta);
    } else if (AFar) {
        AStart += ADelta;
    } else if (!ANear && ADesignParent > 0) {
        const int centre = AStart + AExtent / 2;
        AStart = centre * (ADesignParent + ADelta) / ADesignParent - AExtent / 2;
    }
}

}  // namespace

TAnchorKeeper::TAnchorKeeper(QWidget* AParent, QSize ADesignSize)
    : QObject(AParent), FParent(AParent), FDesignSize(ADesignSize) {
    AParent->installEventFilter(this);
}

void TAnchorKeeper::Place(QWidget* AControl, const QRect& ARect, TAnchors AAnchors) {
    FEntries.push_back({AControl, ARect, AAnchors});
    Arrange(FEntries.back());
}

bool TAnchorKeeper::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == FParent && AEvent->type() == QEvent::Resize) {
        for (const TEntry& entry : FEntries) Arrange(entry);
    }
    return false;
}

void TAnchorKeeper::Arrange(const TEntry& AEntry) const {
    if (AEntry.Control.isNull()) return;
    int x = AEntry.DesignRect.x(), w = AEntry.DesignRect.width();
    int y = AEntry.DesignRect.y(), h = AEntry.DesignRect.height();
    Stretch(x, w, FParent->width() - FDesignSize.width(), FDesignSize.width(),
            AEntry.Anchors.Contains(akLeft), AEntry.Anchors.Contains(akRight));
    Stretch(y, h, FParent->height() - FDesignSize.height(), FDesignSize.height(),
            AEntry.Anchors.Contains(akTop), AEntry.Anchors.Contains(akBottom));
    AEntry.Control->setGeometry(x, y, w, h);
}

}  // namespace matchwright::app
