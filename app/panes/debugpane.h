// TDebugPane: the step-through debugger. It traces the first search of the
// live pattern over the text from a chosen position (every attempt up to
// the first match) and replays one attempt step by step: the construct
// being tried is marked in the pattern, the stretch of text the attempt has
// consumed in the text, with the backtracking stack's depth and the steps
// the runaway memo cut short. Back, forward, first, last, a slider and the
// list of steps move through it.
#pragma once

#include <memory>
#include <string>

#include "toolpane.h"
#include "tracerun.h"

class QComboBox;
class QLabel;
class QListView;
class QSlider;
class QSpinBox;
class QToolButton;

namespace matchwright::app {

class TSearchWorker;
class TTraceStepModel;

class TDebugPane : public TToolPane {
    Q_OBJECT

public:
    explicit TDebugPane(QWidget* AParent = nullptr);
    ~TDebugPane() override;

    QString Title() const override { return tr("Debug"); }
    void SetInput(const TToolInput& AInput) override;

    // The step shown (0-based within the attempt) and how many there are.
    int CurrentStep() const { return FStep; }
    int StepCount() const;
    void GoToStep(int AStep);
    // The trace shown; null before the first or for an invalid pattern.
    const TTraceRecord* Record() const { return FRecord.get(); }

protected:
    void RetranslateUi() override;

private:
    // The attempts' entries and the note line, from the input and FRecord.
    void NameAttempts();
    void ShowNote();
    void StartTrace();
    void ShowTrace(std::shared_ptr<const TTraceRecord> ARecord);
    void ShowAttempt(int AAttempt);
    void ShowStep();

    QLabel* lblFrom = nullptr;
    QSpinBox* sbFrom = nullptr;
    QComboBox* cbAttempt = nullptr;
    QLabel* lblPattern = nullptr;
    QLabel* lblText = nullptr;
    QToolButton* btnFirst = nullptr;
    QToolButton* btnBack = nullptr;
    QSlider* slStep = nullptr;
    QToolButton* btnForward = nullptr;
    QToolButton* btnLast = nullptr;
    QLabel* lblStep = nullptr;
    QListView* lvSteps = nullptr;
    QLabel* lblNote = nullptr;

    TTraceStepModel* FModel = nullptr;
    TToolInput FInput;
    std::shared_ptr<const TTraceRecord> FRecord;
    int FAttempt = -1;
    int FStep = 0;
    bool FMoving = false;  // a step change is being shown: its own signals are echoes
    std::unique_ptr<TSearchWorker> FWorker;
};

}  // namespace matchwright::app
