// TTraceStepModel: the steps of one traced attempt as a list, one row per
// step in words ("try b+ at 3", "back to b+ at 2", "memo: b+ at 2 failed
// before"), the memo's cuts in their own colour.
#pragma once

#include <QAbstractListModel>
#include <cstddef>
#include <memory>
#include <string>

#include "tracerun.h"

namespace matchwright::app {

// The step in words; positions 1-based, as the match list shows them.
QString DescribeStep(const engine::TRETraceStep& AStep, const std::u16string& APattern);
// The construct's text, shortened for a line.
QString ConstructText(const std::u16string& APattern, int AStart, int AEnd);
// [AFrom, ATo) of AText as rich text on one line: markup escaped, line
// breaks and tabs drawn as symbols.
QString RichText(const std::u16string& AText, std::size_t AFrom, std::size_t ATo);
// AHtml in a span of the CSS style AStyle.
QString Styled(const QString& AStyle, const QString& AHtml);

class TTraceStepModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Shows AAttempt of ARecord; the record is shared with the pane.
    void SetAttempt(std::shared_ptr<const TTraceRecord> ARecord, int AAttempt,
                    std::u16string APattern);
    const engine::TRETraceStep* Step(int ARow) const;

    int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& AIndex, int ARole) const override;

private:
    std::shared_ptr<const TTraceRecord> FRecord;
    TTraceAttempt FAttempt;
    std::u16string FPattern;
};

}  // namespace matchwright::app
