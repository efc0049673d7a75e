// TReplacePane, the Replace tool pane: a template field and a read-only view
// of the whole text after Replace with that template, each replacement
// highlighted where it landed. A template error shows under the field with
// its position (a link selects the character), like a pattern error; a
// reference to a group the pattern does not have ($9, ${nope}, an unclosed
// ${2) gets a warning there with its position, while the preview shows what
// the engine makes of it.
//
// The preview runs on the pane's own worker (RunReplacePreview), superseded
// by every change and stoppable; a hidden pane does not search and catches up
// when it is shown. Output and replacements are capped (replacepreview.h),
// and the note line says so.
#pragma once

#include <memory>

#include "replacepreview.h"
#include "toolpane.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QToolButton;

namespace matchwright::app {

class TErrorLine;
class TSearchWorker;

// Highlights beyond this many are left out (the note says so): each is an
// extra selection the view lays out.
inline constexpr int kReplaceHighlightCap = 5000;

class TReplacePane : public TToolPane {
    Q_OBJECT

public:
    explicit TReplacePane(QWidget* AParent = nullptr);
    ~TReplacePane() override;

    QString Title() const override;
    void SetInput(const TToolInput& AInput) override;
    void SaveSession(QSettings& ASettings) const override;
    void RestoreSession(QSettings& ASettings) override;

    QString Template() const;
    // The preview shown at present; null before the first.
    const TReplaceResult* Result() const { return FResult.get(); }
    // A preview waits to run, or runs.
    bool Pending() const;

signals:
    // The template changed (typed or restored).
    void templateChanged(const QString& ATemplate);

protected:
    void showEvent(QShowEvent* AEvent) override;
    void RetranslateUi() override;

private:
    void Schedule();
    void Run();
    // Shows why there is no preview (AWhy), or, without one, what the
    // input's state says.
    void ShowState();
    void Show(std::shared_ptr<const TReplaceResult> AResult);
    void ShowWarnings();
    void ShowNote(const QString& AText, const QString& ATip = QString());

    QLineEdit* edTemplate = nullptr;
    TErrorLine* lblTemplateError = nullptr;
    QLabel* lblTemplateWarning = nullptr;
    QLabel* lblNote = nullptr;
    QToolButton* btnStop = nullptr;
    QPlainTextEdit* meOutput = nullptr;
    QTimer* FDelay = nullptr;  // the pause after typing in the template
    TToolInput FInput;
    bool FHaveInput = false;
    bool FStale = false;  // the input changed while the pane was hidden
    std::shared_ptr<const TReplaceResult> FResult;
    std::unique_ptr<TSearchWorker> FWorker;  // last: joined before the rest goes
};

}  // namespace matchwright::app
