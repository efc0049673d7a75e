// The memo's match highlighting; declared in matchhighlighter.h.
#include "matchhighlighter.h"

#include <QEvent>
#include <QMouseEvent>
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

}  // namespace

TMatchHighlighter::TMatchHighlighter(QPlainTextEdit* AMemo) : QObject(AMemo), FMemo(AMemo) {
    setObjectName(QStringLiteral("MatchHighlighter"));
    FMemo->viewport()->setMouseTracking(true);
    FMemo->viewport()->installEventFilter(this);
    connect(FMemo->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Refresh(); });
    connect(FMemo->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Refresh(); });
}

void TMatchHighlighter::SetResult(std::shared_ptr<const TLiveResult> AResult) {
    FResult = std::move(AResult);
    Refresh();
}

void TMatchHighlighter::SetHoveredGroup(int AGroup) {
    if (FHoveredGroup == AGroup) return;
    FHoveredGroup = AGroup;
    Refresh();
}

bool TMatchHighlighter::eventFilter(QObject* AWatched, QEvent* AEvent) {
    switch (AEvent->type()) {
        case QEvent::Resize: Refresh(); break;
        case QEvent::MouseMove:
            TrackMouse(static_cast<QMouseEvent*>(AEvent)->position().toPoint());
            break;
        case QEvent::Leave:
            if (FMouseGroup != 0) emit groupHovered(FMouseGroup = 0);
            break;
        default: break;
    }
    return QObject::eventFilter(AWatched, AEvent);
}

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

void TMatchHighlighter::Refresh() {
    QList<QTextEdit::ExtraSelection> selections;
    if (FResult && FResult->MatchCount() > 0) {
        const QRect area = FMemo->viewport()->rect();
        const int first = FMemo->cursorForPosition(area.topLeft()).block().position();
        const QTextBlock lastBlock = FMemo->cursorForPosition(area.bottomRight()).block();
        const int last = lastBlock.position() + lastBlock.length();
        // The result may be one keystroke old; nothing may point past the end.
        const int end = FMemo->document()->characterCount() - 1;
        const auto add = [&](const TSpan& ASpan, const QColor& AColor, bool AUnderline) {
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(FMemo->document());
            selection.cursor.setPosition(std::min(ASpan.Start, end));
            selection.cursor.setPosition(std::min(ASpan.End(), end), QTextCursor::KeepAnchor);
            selection.format.setBackground(AColor);
            if (AUnderline) selection.format.setFontUnderline(true);
            selections.append(selection);
        };
        for (int m = FResult->FirstMatchFrom(first);
             m < FResult->MatchCount() && selections.size() < kMaxSelections; ++m) {
            const TSpan& whole = FResult->Group(m, 0);
            if (whole.Start > last) break;
            if (whole.Length > 0) add(whole, MatchColor(m), false);
            for (int g = 1; g <= FResult->GroupCount; ++g) {
                const TSpan& s = FResult->Group(m, g);
                if (s.Took() && s.Length > 0)
                    add(s, g == FHoveredGroup ? HoverColor() : GroupColor(g), g == FHoveredGroup);
            }
        }
    }
    FMemo->setExtraSelections(selections);
}

}  // namespace matchwright::app
