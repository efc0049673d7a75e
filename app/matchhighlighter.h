// TMatchHighlighter: paints the live search's matches into the memo as
// extra selections, every match in one of two alternating colours and its
// captured groups in their own lighter tints, and reports which group the
// mouse is over.
//
// Only the matches on screen get a selection: the highlighter follows
// scrolling and resizing, so a text of megabytes with ten thousand matches
// costs no more than a screenful. The memo's own selection (the match of
// Match, NextMatch or the list) is painted over these by the memo itself.
#pragma once

#include <QObject>
#include <memory>

#include "livesearch.h"

class QPlainTextEdit;

namespace matchwright::app {

class TMatchHighlighter : public QObject {
    Q_OBJECT

public:
    // Watches AMemo from now on; becomes its child.
    explicit TMatchHighlighter(QPlainTextEdit* AMemo);

    // The matches to show; null shows none.
    void SetResult(std::shared_ptr<const TLiveResult> AResult);
    // Marks the captures of group AGroup more strongly; 0 for none.
    void SetHoveredGroup(int AGroup);
    int HoveredGroup() const { return FHoveredGroup; }

signals:
    // The mouse moved onto a capture of group AGroup in the memo (0: off
    // every group).
    void groupHovered(int AGroup);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void Refresh();
    void TrackMouse(const QPoint& APos);

    QPlainTextEdit* FMemo;  // owns this highlighter
    std::shared_ptr<const TLiveResult> FResult;
    int FHoveredGroup = 0;
    int FMouseGroup = 0;  // what groupHovered last said
};

}  // namespace matchwright::app
