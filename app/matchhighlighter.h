// TMatchHighlighter: paints the live search's matches into the memo as
// extra selections, every match in one of two alternating colours and its
// captured groups in their own lighter tints, and reports which group the
// mouse is over.
//
// Only the matches on screen get a selection: the highlighter follows
// scrolling and resizing, so a text of megabytes with ten thousand matches
// costs no more than a screenful. The memo's own selection (the match of
// Match, NextMatch or the list) is painted over these by the memo itself.
// An empty match has no text to colour: it shows as a thin bar before the
// character it stands at.
//
// When the live search stopped listing at its cap, the part of the text on
// screen beyond the last listed match asks for a search of its own
// (rangeNeeded); its matches, given back by SetRangeResult, are painted the
// same way.
#pragma once

#include <QList>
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
    // The matches that begin in [AFrom, ATo), found for a capped result.
    void SetRangeResult(int AFrom, int ATo, std::shared_ptr<const TLiveResult> AResult);
    // Where the empty matches on screen are marked (memo positions).
    const QList<int>& EmptyMarks() const { return FEmptyMarks; }
    // Marks the captures of group AGroup more strongly; 0 for none.
    void SetHoveredGroup(int AGroup);
    int HoveredGroup() const { return FHoveredGroup; }

signals:
    // The mouse moved onto a capture of group AGroup in the memo (0: off
    // every group).
    void groupHovered(int AGroup);
    // The screen shows [AFrom, ATo) of a capped result's text past its
    // last listed match.
    void rangeNeeded(int AFrom, int ATo);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void Refresh();
    void TrackMouse(const QPoint& APos);

    QPlainTextEdit* FMemo;  // owns this highlighter
    QWidget* FMarks;        // the bars of the empty matches, over the memo's viewport
    std::shared_ptr<const TLiveResult> FResult;
    // The range search's matches, which begin in [FRangeFrom, FRangeTo).
    std::shared_ptr<const TLiveResult> FRange;
    int FRangeFrom = -1;
    int FRangeTo = -1;
    int FRangeAsked = -1;  // the range last asked for
    int FRangeAskedTo = -1;
    QList<int> FEmptyMarks;
    int FHoveredGroup = 0;
    int FMouseGroup = 0;  // what groupHovered last said
};

}  // namespace matchwright::app
