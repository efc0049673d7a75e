// The memo's match highlighting; declared in matchhighlighter.h.
#include "matchhighlighter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "darkstyle.h"

namespace matchwright::app {

namespace {

// More selections than this are never on one screen; the bound keeps a
// pathological text (one long line full of matches) cheap to paint.
constexpr int kMaxSelections = 4000;

// Paints a bar two pixels wide before each empty match; lies over the
// memo's viewport and lets the mouse through.
class TEmptyMatchMarks : public QWidget {
public:
    // AMarks is kept by reference, so the highlighter can refill its list and only has to call
    // update(). FMarks is initialised before FEmptyMarks there, which means this constructor may
    // bind the reference but must not read the list.
    TEmptyMatchMarks(QPlainTextEdit* AMemo, const QList<int>& AMarks)
        : QWidget(AMemo->viewport()), FMemo(AMemo), FMarks(AMarks) {
        setObjectName(QStringLiteral("EmptyMatchMarks"));
        // Without this the overlay would take the mouse moves that the highlighter's event filter
        // waits for on the viewport beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (FMarks.isEmpty()) return;
        QPainter painter(this);
        // characterCount() includes the closing paragraph separator, so the last position a cursor
        // can take is one less: 3 for "abc", 0 for an empty memo.
        const int end = FMemo->document()->characterCount() - 1;
        QTextCursor cursor(FMemo->document());
        for (int pos : FMarks) {
            cursor.setPosition(std::clamp(pos, 0, end));
            // cursorRect answers in viewport coordinates, which serve here unchanged because the
            // overlay is laid over the viewport's whole rectangle. A caret at x = 40 gives a bar
            // over columns 39 and 40.
            const QRect caret = FMemo->cursorRect(cursor);
            painter.fillRect(QRect(caret.left() - 1, caret.top(), 2, caret.height()),
                             EmptyMatchColor());
        }
    }

private:
    QPlainTextEdit* FMemo;
    const QList<int>& FMarks;
};

}  // namespace

TMatchHighlighter::TMatchHighlighter(QPlainTextEdit* AMemo)
    : QObject(AMemo), FMemo(AMemo), FMarks(new TEmptyMatchMarks(AMemo, FEmptyMarks)) {
    setObjectName(QStringLiteral("MatchHighlighter"));
    // Without tracking, moves arrive only while a button is held, and hovering would go unnoticed.
    FMemo->viewport()->setMouseTracking(true);
    FMemo->viewport()->installEventFilter(this);
    // The selections cover just the screenful they were built for, so each scroll step has to
    // build them anew.
    connect(FMemo->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Refresh(); });
    connect(FMemo->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Refresh(); });
}

// The range matches belong to the result they extend, so they go with it. Resetting the asked
// range to -1 as well lets the new result ask for a range with the same numbers as the last one.
void TMatchHighlighter::SetResult(std::shared_ptr<const TLiveResult> AResult) {
    FResult = std::move(AResult);
    FRange.reset();
    FRangeFrom = FRangeTo = FRangeAsked = FRangeAskedTo = -1;
    Refresh();
}

void TMatchHighlighter::SetRangeResult(int AFrom, int ATo,
                                       std::shared_ptr<const TLiveResult> AResult) {
    if (!FResult || !AResult || AResult->Text != FResult->Text) return;  // for an older text
    FRange = std::move(AResult);
    FRangeFrom = AFrom;
    FRangeTo = ATo;
    Refresh();
}

// Returning early on an unchanged group saves rebuilding every selection on screen.
void TMatchHighlighter::SetHoveredGroup(int AGroup) {
    if (FHoveredGroup == AGroup) return;
    FHoveredGroup = AGroup;
    Refresh();
}

bool TMatchHighlighter::eventFilter(QObject* AWatched, QEvent* AEvent) {
    switch (AEvent->type()) {
        case QEvent::Resize:
            // No layout manages the overlay, so it must be resized by hand whenever the viewport
            // changes.
            FMarks->setGeometry(FMemo->viewport()->rect());
            Refresh();
            break;
        case QEvent::MouseMove:
            TrackMouse(static_cast<QMouseEvent*>(AEvent)->position().toPoint());
            break;
        case QEvent::Leave:
            // FMouseGroup is assigned before the signal goes out, so a slot that leads back here
            // already finds the new value.
            if (FMouseGroup != 0) emit groupHovered(FMouseGroup = 0);
            break;
        default: break;
    }
    return QObject::eventFilter(AWatched, AEvent);
}

// Picks the shortest capture under the mouse, so the innermost of nested groups wins: for (a(b)c)
// on "abc", position 1 lies in group 1 (length 3) and group 2 (length 1), and 2 is reported.
// Captures of equal length go to the lower number. An empty capture cannot pass the half-open
// test.
void TMatchHighlighter::TrackMouse(const QPoint& APos) {
    int group = 0;
    if (FResult) {
        const int pos = FMemo->cursorForPosition(APos).position();
        const int m = FResult->MatchAt(pos);
        int narrowest = -1;
        for (int g = 1; m >= 0 && g <= FResult->GroupCount; ++g) {
            const TSpan& s = FResult->Group(m, g);
            if (s.Took() && s.Start <= pos && pos < s.End() &&
                (narrowest < 0 || s.Length < narrowest)) {
                group = g;
                narrowest = s.Length;
            }
        }
    }
    if (group != FMouseGroup) emit groupHovered(FMouseGroup = group);
}

// Rebuilds selections and marks from nothing, reading FResult, FRange and FHoveredGroup; every
// setter that changes one of these ends by calling it.
void TMatchHighlighter::Refresh() {
    QList<QTextEdit::ExtraSelection> selections;
    FEmptyMarks.clear();
    if (FResult && FResult->MatchCount() > 0) {
        const QRect area = FMemo->viewport()->rect();
        const int first = FMemo->cursorForPosition(area.topLeft()).block().position();
        const QTextBlock lastBlock = FMemo->cursorForPosition(area.bottomRight()).block();
        // A block's length counts its separator, so for the last block this lies one past the
        // largest cursor position: 4 against 3 for "abc". The clamping in add takes care of that.
        const int last = lastBlock.position() + lastBlock.length();
        // The result may be one keystroke old; nothing may point past the end.
        const int end = FMemo->document()->characterCount() - 1;
        const auto add = [&](const TSpan& ASpan, const QColor& AColor, bool AUnderline) {
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(FMemo->document());
            selection.cursor.setPosition(std::min(ASpan.Start, end));
            // The first setPosition moves anchor and caret together; KeepAnchor then moves the
            // caret alone, which makes the selection.
            selection.cursor.setPosition(std::min(ASpan.End(), end), QTextCursor::KeepAnchor);
            selection.format.setBackground(AColor);
            if (AUnderline) selection.format.setFontUnderline(true);
            selections.append(selection);
        };
        // ANumberBase carries the colour numbering on from the list: after 10000 listed matches,
        // match 0 of the range is coloured as number 10000.
        const auto paint = [&](const TLiveResult& AResult, int AFrom, int ANumberBase) {
            // The bound is tested between matches, so the groups of a match already begun are
            // still added in full.
            for (int m = AResult.FirstMatchFrom(AFrom);
                 m < AResult.MatchCount() && selections.size() < kMaxSelections; ++m) {
                const TSpan& whole = AResult.Group(m, 0);
                if (whole.Start > last) break;
                if (whole.Start < AFrom) continue;
                if (whole.Length > 0)
                    add(whole, MatchColor(ANumberBase + m), false);
                else
                    FEmptyMarks.append(whole.Start);
                // Groups are appended after their whole match, in rising number, so their tints
                // lie over its colour and an inner group's over its outer one's.
                for (int g = 1; g <= AResult.GroupCount; ++g) {
                    const TSpan& s = AResult.Group(m, g);
                    if (s.Took() && s.Length > 0)
                        add(s, g == FHoveredGroup ? HoverColor() : GroupColor(g),
                            g == FHoveredGroup);
                }
            }
        };
        paint(*FResult, first, 0);
        // Past the last listed match of a capped list, the range search's
        // matches; the screen asks for one when it shows text beyond them.
        const int listedEnd = FResult->Group(FResult->MatchCount() - 1, 0).End();
        if (FResult->Capped && last > listedEnd) {
            const int from = std::max(first, listedEnd);
            // A range that starts early enough but ends too soon is painted for the part it has,
            // while the rest is asked for below.
            if (FRange && FRangeFrom <= from) paint(*FRange, from, FResult->MatchCount());
            const bool covered = FRange && FRangeFrom <= from && last <= FRangeTo;
            // Asks once per stretch: after asking for 5000 to 5100, a screen ending at 5080 stays
            // quiet and one ending at 5200 asks again. The request is noted before the signal, so
            // a slot that answers at once does not cause a second one.
            if (!covered && (FRangeAsked != from || FRangeAskedTo < last)) {
                FRangeAsked = from;
                FRangeAskedTo = last;
                emit rangeNeeded(from, last);
            }
        }
    }
    // Reached without a result too: the empty list is what removes the old highlighting.
    FMemo->setExtraSelections(selections);
    FMarks->update();
}

}  // namespace matchwright::app
