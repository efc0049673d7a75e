// TSamplesPane, the Samples tool pane: sample lines that must match the
// pattern (optionally with a given first match) or must not, each marked
// pass or fail in green or red as the pattern and options change, with a
// summary ("3 of 4 pass"). Rows are added, removed and edited in place; the
// samples are kept with the session.
//
// The samples are judged on the pane's own worker (EvaluateSamples), each
// search under a time limit, so a runaway sample shows as an error and the
// window never waits. A hidden pane does not judge and catches up when shown.
#pragma once

#include <memory>

#include "sampletests.h"
#include "toolpane.h"

class QLabel;
class QPushButton;
class QTableView;

namespace matchwright::app {

class TSamplesModel;
class TSearchWorker;

class TSamplesPane : public TToolPane {
    Q_OBJECT

public:
    explicit TSamplesPane(QWidget* AParent = nullptr);
    ~TSamplesPane() override;

    QString Title() const override;
    void SetInput(const TToolInput& AInput) override;
    void SaveSession(QSettings& ASettings) const override;
    void RestoreSession(QSettings& ASettings) override;

    TSamplesModel* Model() const { return FModel; }
    // A judgement waits to run, or runs.
    bool Pending() const;

protected:
    void showEvent(QShowEvent* AEvent) override;
    void RetranslateUi() override;

private:
    void Run();
    void ShowSummary();

    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QLabel* lblSummary = nullptr;
    QTableView* tvSamples = nullptr;
    TSamplesModel* FModel = nullptr;
    TToolInput FInput;
    bool FHaveInput = false;
    bool FStale = false;                     // something changed while the pane was hidden
    std::unique_ptr<TSearchWorker> FWorker;  // last: joined before the rest goes
};

}  // namespace matchwright::app
