// TComparePane, the Compare tool pane: the live pattern, options and text
// run through this engine, PCRE2 (QRegularExpression), ICU (RegexMatcher)
// and std::regex (ECMAScript), one column each with its match count, the
// matches lined up by position (compareengines.h). Under the table, each
// engine's options it lacks, its own error text or the limit it hit; where
// the lists differ, the first differing row is marked, the stretch of text
// shown with the difference in red, the likely causes named
// (comparecauses.h), and "Mark in text" selects it in the memo.
//
// The other engines run on the pane's worker, each under its own limits; a
// hidden pane runs nothing and catches up when shown. This engine's column
// is the live search's own result, not a second run.
#pragma once

#include <memory>

#include "compareengines.h"
#include "toolpane.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace matchwright::app {

class TSearchWorker;

class TComparePane : public TToolPane {
    Q_OBJECT

public:
    explicit TComparePane(QWidget* AParent = nullptr);
    ~TComparePane() override;

    QString Title() const override;
    void SetInput(const TToolInput& AInput) override;

    // A comparison waits to run, or runs.
    bool Pending() const;
    // The last comparison shown; null before the first.
    const TComparison* Comparison() const { return FComparison.get(); }
    // The limits of the peer engines' runs (tests make them small).
    void SetLimits(const TPeerLimits& ALimits) { FLimits = ALimits; }

    // The name of an engine (EngineName), and the short one of its column.
    static QString EngineName(TPeerEngine AEngine);
    static QString ShortName(TPeerEngine AEngine);

protected:
    void showEvent(QShowEvent* AEvent) override;
    void RetranslateUi() override;

private:
    void Run();
    void Show();
    void ShowTable();
    QString EngineState(const TPeerRun& ARun) const;
    QString CausesText() const;
    QString Excerpt() const;
    void MarkInText();

    QLabel* lblSummary = nullptr;
    QTableWidget* tvCompare = nullptr;
    QLabel* lblDetails = nullptr;
    QLabel* lblExcerpt = nullptr;
    QPushButton* btnMark = nullptr;
    TToolInput FInput;
    bool FHaveInput = false;
    bool FStale = false;  // the input changed while the pane was hidden
    TPeerLimits FLimits;
    std::shared_ptr<const TComparison> FComparison;
    facade::TSharedText FComparedText;       // the text FComparison was made from
    std::unique_ptr<TSearchWorker> FWorker;  // last: joined before the rest goes
};

}  // namespace matchwright::app
