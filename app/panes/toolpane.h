// TToolPane: one tool of the tools dock (replace preview, explanation,
// diagram, debugger, ...). The window hands every pane the same input after
// each live search and carries out what a pane asks of it through the
// signals below; a pane never reaches into the window's controls.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "enginemessages.h"
#include "livesearch.h"
#include "velregularexpressions.h"

class QSettings;
class QToolButton;

namespace matchwright::app {

// What the window searched last: the pattern, its options, the memo's text
// (index i is position i of the memo) and the live search's result.
struct TToolInput {
    std::u16string Pattern;
    engine::TREOptions Options;
    facade::TSharedText Text;  // never null
    // Null for an empty pattern; otherwise matches or an error.
    std::shared_ptr<const TLiveResult> Result;
};

class TToolPane : public QWidget {
    Q_OBJECT

public:
    explicit TToolPane(QWidget* AParent = nullptr) : QWidget(AParent) {}

    // The text of the pane's tab and of its entry in the Tools menu.
    virtual QString Title() const = 0;
    // After every live search, and when the pattern becomes empty; on the
    // window's thread. Heavy work belongs on a worker of the pane's own.
    virtual void SetInput(const TToolInput& AInput) = 0;
    // The caret of the pattern edit moved to APos (0-based).
    virtual void PatternCaretMoved(int APos);
    // A pane selected [AStart, AStart + ALength) of the pattern (through
    // selectInPattern); every pane hears this instead of the caret move it
    // caused, so panes that show constructs can follow one another exactly.
    // The default hears it as the caret move (to the selection's end).
    virtual void PatternSelected(int AStart, int ALength);
    // The pane's part of the session; ASettings is already inside the
    // pane's own group.
    virtual void SaveSession(QSettings& ASettings) const;
    virtual void RestoreSession(QSettings& ASettings);

protected:
    // Puts every text the pane shows into the interface's language: called
    // on QEvent::LanguageChange (the pane's constructor calls its own). Texts
    // made from the last input are made again from it.
    virtual void RetranslateUi() {}
    void changeEvent(QEvent* AEvent) override;

signals:
    // Select [AStart, AStart + ALength) of the pattern edit.
    void selectInPattern(int AStart, int ALength);
    // Select [AStart, AStart + ALength) of the memo (positions of the text
    // the pane was given).
    void selectInText(int AStart, int ALength);
    // Insert AText into the pattern at its caret, then put the caret
    // ACaret units into the inserted text (-1: after it) and select
    // ASelect units from there: the construct's first slot, a placeholder
    // selected for typing over ((?<=|), (?<[name]>)).
    void insertIntoPattern(const QString& AText, int ACaret = -1, int ASelect = 0);
};

// An engine message in the interface's language, with the marked pattern a
// compile error carries ("; ab( <-- "), for a pane without a pattern field
// of its own beside it.
QString EngineMessageText(const TEngineMessage& AMessage);
// AMessage's engine text whole, as a tooltip shows it beside the text above.
QString EngineMessageTip(const TEngineMessage& AMessage);

// A tool button of a pane: its object name (by which tests find it), text
// and tooltip.
QToolButton* NewToolButton(QWidget* AParent, const char* AName, const QString& AText,
                           const QString& ATip);

}  // namespace matchwright::app
