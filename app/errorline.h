// TErrorLine: the line under the pattern edit that shows what went wrong
// with the live search, without a modal box: a compile error with its
// position (and a link that moves the caret there), for an unclosed bracket
// also where it was opened, a backtracking-limit or nesting error of the
// engine, or that a search was stopped; when all is well, a hint about the
// pattern (in a calmer colour). Empty and hidden when there is nothing to
// say.
//
// Engine messages are shown in the interface's language; the engine's own
// text is in the tooltip and in what the context menu's Copy error copies.
#pragma once

#include <QLabel>
#include <string>

#include "enginemessages.h"

namespace matchwright::app {

class TErrorLine : public QLabel {
    Q_OBJECT

public:
    explicit TErrorLine(QWidget* AParent);

    // The engine's compile error AMessage, pointing at AIndex (-1: nowhere)
    // and, for an unclosed bracket, at AOpenIndex where it was opened (-1:
    // none). The message's copy of the marked pattern is left out, since the
    // pattern edit marks the characters itself.
    void ShowCompileError(const TEngineMessage& AMessage, int AIndex, int AOpenIndex = -1);
    // A plain compile-error text AMessage for APattern (a template's, say),
    // pointing at AIndex; its copy of the marked pattern is left out.
    void ShowCompileError(const std::u16string& AMessage, const std::u16string& APattern,
                          int AIndex);
    // An engine error that names no position (a limit of a run).
    void ShowEngineNote(const TEngineMessage& AMessage);
    // Any other message, e.g. a stop.
    void ShowNote(const QString& AText);
    // A hint about a valid pattern.
    void ShowHint(const QString& AText);
    void ClearMessage();
    // The message shown, without the link; empty when none.
    const QString& Message() const { return FMessage; }
    // The engine's own text of the message shown; empty when it is not the
    // engine's.
    const QString& Original() const { return FOriginal; }
    bool IsHint() const { return FHint; }
    // What Copy error puts on the clipboard: the message as shown, and the
    // engine's own text when that differs.
    QString CopyText() const;

signals:
    // The user asked to go to the error's position.
    void goToError(int AIndex);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void Render();

    TEngineMessage FEngine;  // the engine's message shown, if any
    QString FMessage;
    QString FOriginal;
    int FIndex = -1;
    int FOpenIndex = -1;
    bool FHint = false;
};

}  // namespace matchwright::app
