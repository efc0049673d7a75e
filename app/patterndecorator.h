// TPatternDecorator: the pattern edit's colouring. It colours the pattern
// from the engine's own tokens (PatternTokens: groups by depth, classes,
// quantifiers, escapes, anchors, verbs), marks the bracket that pairs with
// the one at the caret, draws a red wavy underline under the character a
// compile error points at, and marks the group whose captures the mouse is
// over in the memo. It also reports which capture group the mouse is over in
// the pattern.
//
// A QLineEdit has no character formats of its own; the formats travel to
// its text layout in an input-method event carrying only attributes, which
// changes neither the text nor the caret.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QTextLayout>
#include <vector>

#include "patterntokens.h"

namespace matchwright::app {

class TPatternDecorator : public QObject {
    Q_OBJECT

public:
    // Decorates AEdit from now on; becomes its child.
    explicit TPatternDecorator(QLineEdit* AEdit);

    // The options the pattern is read under (roExtended changes the tokens).
    void SetOptions(engine::TREOptions AOptions);
    // Underlines the character at AIndex; -1 removes the underline.
    void SetErrorIndex(int AIndex);
    // Marks the bracket an unclosed-bracket error left open; -1 for none.
    void SetOpenIndex(int AIndex);
    int ErrorIndex() const { return FErrorIndex; }
    // Marks capture group AGroup; 0 for none.
    void SetHoveredGroup(int AGroup);
    // The formats applied last, in pattern indexes; for tests.
    const QList<QTextLayout::FormatRange>& Formats() const { return FFormats; }
    // The capture group whose brackets enclose pattern index AIndex most
    // narrowly; 0 for none.
    int GroupAt(int AIndex) const;

signals:
    void groupHovered(int AGroup);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void Retokenize();
    void Apply();

    QLineEdit* FEdit;  // owns this decorator
    engine::TREOptions FOptions;
    std::vector<engine::TPatternSpan> FSpans;
    int FErrorIndex = -1;
    int FOpenIndex = -1;
    int FHoveredGroup = 0;
    int FMouseGroup = 0;
    QList<QTextLayout::FormatRange> FFormats;
};

}  // namespace matchwright::app
