// The pattern edit's colouring; declared in patterndecorator.h.
#include "patterndecorator.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QMouseEvent>

#include "darkstyle.h"

namespace matchwright::app {

using namespace engine;

namespace {

// Depths below 1 take the first colour, and the four colours repeat: depth 5 gives (5 - 1) % 4 =
// 0, the first again.
QColor DepthColor(int ADepth) {
    static const QColor kDepths[] = {QColor(0x56, 0xb6, 0xc2), QColor(0xe0, 0xa0, 0x60),
                                     QColor(0xc6, 0x78, 0xdd), QColor(0x98, 0xc3, 0x79)};
    return kDepths[(std::max(ADepth, 1) - 1) % 4];
}

// A literal gets a format without properties, which Apply leaves out of the list.
QTextCharFormat FormatOf(const TPatternSpan& ASpan) {
    QTextCharFormat f;
    switch (ASpan.Kind) {
        case pskLiteral: break;
        case pskEscape: f.setForeground(QColor(0xe5, 0xc0, 0x7b)); break;
        case pskDot:
        case pskClassOpen:
        case pskClassClose: f.setForeground(QColor(0x7e, 0xc6, 0x99)); break;
        case pskClassMember: f.setForeground(QColor(0xb8, 0xdc, 0xa4)); break;
        case pskAnchor: f.setForeground(QColor(0xd0, 0x8c, 0xf0)); break;
        case pskQuantifier: f.setForeground(QColor(0x6c, 0xb6, 0xff)); break;
        case pskAlternation: f.setForeground(QColor(0xff, 0x9a, 0x6c)); break;
        case pskGroupOpen:
        case pskGroupClose:
            f.setForeground(DepthColor(ASpan.Depth));
            f.setFontWeight(QFont::Bold);
            break;
        case pskGroupItem: f.setForeground(QColor(0x56, 0xb6, 0xc2)); break;
        case pskReference: f.setForeground(QColor(0xe0, 0xa0, 0x60)); break;
        case pskVerb: f.setForeground(QColor(0xff, 0x7a, 0x7a)); break;
        case pskComment: f.setForeground(QColor(0x8a, 0x8f, 0x98)); break;
        case pskError: f.setForeground(QColor(0xff, 0x6b, 0x6b)); break;
    }
    return f;
}

}  // namespace

TPatternDecorator::TPatternDecorator(QLineEdit* AEdit) : QObject(AEdit), FEdit(AEdit) {
    setObjectName(QStringLiteral("PatternDecorator"));
    // Without tracking, a widget gets mouse moves only while a button is held, and hovering would
    // go unnoticed.
    FEdit->setMouseTracking(true);
    FEdit->installEventFilter(this);
    // The indexes are cleared before Retokenize because its Apply would otherwise draw the old
    // mark in the new text. They have to be set again after each edit.
    connect(FEdit, &QLineEdit::textChanged, this, [this] {
        FErrorIndex = FOpenIndex = -1;  // the error belonged to the text before
        Retokenize();
    });
    // A caret move leaves the tokens as they are, but it changes which bracket pair is marked and
    // the offsets that Apply sends.
    connect(FEdit, &QLineEdit::cursorPositionChanged, this, [this] { Apply(); });
}

void TPatternDecorator::SetOptions(TREOptions AOptions) {
    FOptions = AOptions;
    Retokenize();
}

void TPatternDecorator::SetErrorIndex(int AIndex) {
    FErrorIndex = AIndex;
    // Removing the error takes the open bracket's mark with it. An open index set while there is
    // no error is kept but not drawn.
    if (AIndex < 0) FOpenIndex = -1;
    Apply();
}

void TPatternDecorator::SetOpenIndex(int AIndex) {
    FOpenIndex = AIndex;
    Apply();
}

void TPatternDecorator::SetHoveredGroup(int AGroup) {
    if (FHoveredGroup == AGroup) return;
    FHoveredGroup = AGroup;
    Apply();
}

// Partner is an index into FSpans, and the closing bracket counts as inside its group. In
// "(a(b)c)", index 3 lies in the outer group, 7 wide, and the inner one, 3 wide, so the result is
// 2. Opening brackets with group number 0 or without a partner are passed over.
int TPatternDecorator::GroupAt(int AIndex) const {
    int group = 0;
    int narrowest = -1;
    for (const TPatternSpan& open : FSpans) {
        if (open.Kind != pskGroupOpen || open.Group == 0 || open.Partner < 0) continue;
        const TPatternSpan& close = FSpans[static_cast<std::size_t>(open.Partner)];
        const int end = close.Start + close.Length;
        if (open.Start <= AIndex && AIndex < end &&
            (narrowest < 0 || end - open.Start < narrowest)) {
            group = open.Group;
            narrowest = end - open.Start;
        }
    }
    return group;
}

// FMouseGroup is the group last reported. Events other than a move or a leave keep it, so the
// signal goes out only on a change, and the base class's result lets the edit handle the event as
// usual.
bool TPatternDecorator::eventFilter(QObject* AWatched, QEvent* AEvent) {
    int group = FMouseGroup;
    if (AEvent->type() == QEvent::MouseMove)
        group = GroupAt(
            FEdit->cursorPositionAt(static_cast<QMouseEvent*>(AEvent)->position().toPoint()));
    else if (AEvent->type() == QEvent::Leave)
        group = 0;
    // The assignment takes place before the slots run, so a slot that causes another mouse event
    // already meets the new value.
    if (group != FMouseGroup) emit groupHovered(FMouseGroup = group);
    return QObject::eventFilter(AWatched, AEvent);
}

// Must run whenever the text or the options change, since the spans' starts and Partner indexes
// hold for one tokenizing only.
void TPatternDecorator::Retokenize() {
    FSpans = PatternTokens(FEdit->text().toStdU16String(), FOptions);
    Apply();
}

// Builds the whole format list anew and sends it to the edit. The order of appending is
// deliberate: token colours first, then the bracket pair, then the error marks, so each comes
// after the ranges it overlaps.
void TPatternDecorator::Apply() {
    FFormats.clear();
    const int length = static_cast<int>(FEdit->text().size());
    // Empty text skips all marks, which also keeps the length - 1 below from becoming -1; the
    // event is still sent, with no formats.
    if (length > 0) {
        for (const TPatternSpan& span : FSpans) {
            QTextCharFormat f = FormatOf(span);
            // Only the opening bracket's span gets the hover background.
            if (span.Kind == pskGroupOpen && span.Group != 0 && span.Group == FHoveredGroup)
                f.setBackground(HoverColor());
            if (f.isValid() && !f.properties().isEmpty())
                FFormats.append({span.Start, span.Length, f});
        }
        // The bracket at the caret (or just before it) and its partner.
        const int caret = FEdit->cursorPosition();
        // The first span that touches the caret and has a partner wins, and the break keeps it to
        // one pair. In "(a)(b)" with the caret at 3, both the ")" before it and the "(" after it
        // touch; with the spans in text order the ")" is taken.
        for (const TPatternSpan& span : FSpans) {
            const bool atCaret = span.Start <= caret && caret <= span.Start + span.Length;
            if (!atCaret || span.Partner < 0) continue;
            const TPatternSpan& partner = FSpans[static_cast<std::size_t>(span.Partner)];
            for (const TPatternSpan* s : {&span, &partner}) {
                QTextCharFormat f = FormatOf(*s);
                f.setBackground(QColor(0x4b, 0x52, 0x63));
                f.setFontUnderline(true);
                FFormats.append({s->Start, s->Length, f});
            }
            break;
        }
        if (FErrorIndex >= 0) {
            QTextCharFormat f;
            f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            f.setUnderlineColor(QColor(0xff, 0x40, 0x40));
            // The thin wavy line alone is easy to miss on the dark field.
            f.setForeground(QColor(0xff, 0x8a, 0x8a));
            f.setBackground(QColor(0x5a, 0x1e, 0x1e));
            // An index at the end (nothing left to read) marks the last character.
            const int at = std::min(FErrorIndex, length - 1);
            // In "abc" an error index of 3 is drawn at 2. The error index is pulled into the text
            // this way, while an open index outside it is ignored.
            FFormats.append({at, 1, f});
            if (FOpenIndex >= 0 && FOpenIndex < length && FOpenIndex != at)
                FFormats.append({FOpenIndex, 1, f});
        }
    }
    // Attribute starts are relative to the caret.
    QList<QInputMethodEvent::Attribute> attributes;
    // A format at index 0 with the caret at 3 is sent with start -3. FFormats itself keeps pattern
    // indexes.
    const int caret = FEdit->cursorPosition();
    for (const QTextLayout::FormatRange& r : FFormats)
        attributes.append({QInputMethodEvent::TextFormat, r.start - caret, r.length, r.format});
    QInputMethodEvent event(QString(), attributes);
    // sendEvent delivers before it returns, so the event can live on the stack.
    QCoreApplication::sendEvent(FEdit, &event);
}

}  // namespace matchwright::app
