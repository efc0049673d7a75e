// TSamplesModel: the sample lines of the Samples pane as an editable table:
// the verdict (pass, fail, error or pending, coloured), whether the line must
// match (a check box), the line itself and the text its first match must
// have (empty: any). The model holds the samples and the last verdicts; the
// pane judges the samples on its worker and hands the verdicts back.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "sampletests.h"

namespace matchwright::app {

class TSamplesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { colVerdict, colMustMatch, colSample, colExpected, colCount };

    explicit TSamplesModel(QObject* AParent = nullptr);

    const std::vector<TSample>& Samples() const { return FSamples; }
    // Replaces every sample; the verdicts become pending.
    void SetSamples(std::vector<TSample> ASamples);
    // Appends ASample and answers its row.
    int AddSample(const TSample& ASample);
    void RemoveSample(int ARow);
    // The verdicts of the samples as they are now, in order; ignored when
    // the count differs (the samples changed meanwhile, a new run follows).
    void SetOutcomes(std::vector<TSampleOutcome> AOutcomes);
    const TSampleOutcome& Outcome(int ARow) const;
    // Samples that pass, and samples judged at all.
    int PassCount() const;

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole) const override;
    bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) override;
    Qt::ItemFlags flags(const QModelIndex& AIndex) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;

    // What the verdict cell of ARow says on hover: the first match, or for a
    // sample that must match and does not, how far its search got.
    QString VerdictTip(int ARow) const;
    // The texts changed language: every cell and header is asked again.
    void Retranslate();

    // The colours of a passing and a failing (or erring) verdict.
    static QColor PassColor();
    static QColor FailColor();

signals:
    // A sample was added, removed or edited: the verdicts are out of date.
    void samplesChanged();

private:
    std::vector<TSample> FSamples;
    std::vector<TSampleOutcome> FOutcomes;  // one per sample
};

}  // namespace matchwright::app
