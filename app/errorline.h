// TErrorLine: the line under the pattern edit that shows what went wrong
// with the live search, without a modal box: a compile error with its
// position (and a link that moves the caret there), a backtracking-limit or
// nesting error of the engine, or that a search was stopped. Empty and
// hidden when all is well.
#pragma once

#include <QLabel>
#include <string>

namespace matchwright::app {

class TErrorLine : public QLabel {
    Q_OBJECT

public:
    explicit TErrorLine(QWidget* AParent);

    // The engine's compile error AMessage for APattern, pointing at AIndex
    // (-1: nowhere). The message's copy of the marked pattern is left out,
    // since the pattern edit marks the character itself.
    void ShowCompileError(const std::u16string& AMessage, const std::u16string& APattern,
                          int AIndex);
    // Any other message, e.g. an engine limit or a stop.
    void ShowNote(const QString& AText);
    void ClearMessage();
    // The message shown, without the link; empty when none.
    const QString& Message() const { return FMessage; }

signals:
    // The user asked to go to the error's position.
    void goToError(int AIndex);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void Render();

    QString FMessage;
    int FIndex = -1;
};

}  // namespace matchwright::app
