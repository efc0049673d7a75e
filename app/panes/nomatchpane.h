// TNoMatchPane: why the pattern matches nothing. When the live search finds
// no match, a traced search finds the furthest text position any attempt
// reached and the construct it was trying there; the pane shows the part of
// the pattern before that construct and the text the attempt got through,
// and marks both in the window's fields on request.
#pragma once

#include <memory>

#include "toolpane.h"
#include "tracerun.h"

class QLabel;
class QPushButton;

namespace matchwright::app {

class TSearchWorker;

class TNoMatchPane : public TToolPane {
    Q_OBJECT

public:
    explicit TNoMatchPane(QWidget* AParent = nullptr);
    ~TNoMatchPane() override;

    QString Title() const override { return tr("Why no match"); }
    void SetInput(const TToolInput& AInput) override;
    // The report shown; null while there is none (a match, no pattern).
    const TNoMatchReport* Report() const { return FReport.get(); }
    // Marks the construct in the pattern and the text the attempt got through.
    void MarkInFields();

protected:
    void RetranslateUi() override;

private:
    // The summary line when there is no report to show.
    void ShowState();
    void ShowReport(std::shared_ptr<const TNoMatchReport> AReport);

    QLabel* lblSummary = nullptr;
    QLabel* lblPattern = nullptr;
    QLabel* lblText = nullptr;
    QPushButton* btnMark = nullptr;
    TToolInput FInput;
    std::shared_ptr<const TNoMatchReport> FReport;
    std::unique_ptr<TSearchWorker> FWorker;
};

}  // namespace matchwright::app
