/*
 * Turns recorded trace steps into list rows of text and colour, and holds the text helpers for
 * that. SetAttempt picks one attempt out of a shared record; after that a row number is an offset
 * into that attempt's slice of the record's steps. Row lookups go through Step, which does the
 * range check, and the wording comes from DescribeStep, which cuts the construct out of the
 * pattern held beside the record. The pattern must therefore be the one the record was traced
 * with.
 */
#include "tracestepmodel.h"

#include <QColor>
#include <QCoreApplication>

namespace matchwright::app {

using engine::TRETraceEvent;

namespace {

constexpr int kConstructChars = 40;  // longer constructs are shortened with an ellipsis

}  // namespace

QString ConstructText(const std::u16string& APattern, int AStart, int AEnd) {
    // AEnd is exclusive. A span that doesn't fit the pattern, such as the -1 of a step without a
    // construct, gives "?" here, where substr could throw.
    if (AStart < 0 || AEnd < AStart || static_cast<std::size_t>(AEnd) > APattern.size())
        return QStringLiteral("?");
    QString text = QString::fromStdU16String(
        APattern.substr(static_cast<std::size_t>(AStart), static_cast<std::size_t>(AEnd - AStart)));
    // The ellipsis counts towards the limit: 41 characters become 39 and the ellipsis, 40 in all.
    if (text.size() > kConstructChars) text = text.left(kConstructChars - 1) + QChar(0x2026);
    return text;
}

// Goes through the text one UTF-16 unit at a time; the halves of a surrogate pair are appended one
// after the other and so stay a pair. An ATo past the end of the text is cut to its length.
QString RichText(const std::u16string& AText, std::size_t AFrom, std::size_t ATo) {
    QString out;
    for (std::size_t i = AFrom; i < ATo && i < AText.size(); ++i) {
        const char16_t c = AText[i];
        if (c == u'\n')
            out += QStringLiteral("\u23CE");
        else if (c == u'\t')
            out += QStringLiteral("\u2192");
        else
            out += QString(QChar(c)).toHtmlEscaped();
    }
    return out;
}

QString Styled(const QString& AStyle, const QString& AHtml) {
    // The two-argument arg fills both places in one pass, so a "%1" inside AHtml is left alone.
    // AHtml goes in as it is and must already be escaped.
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(AStyle, AHtml);
}

QString DescribeStep(const engine::TRETraceStep& AStep, const std::u16string& APattern) {
    const int pos = AStep.TextPos + 1;
    const QString what = ConstructText(APattern, AStep.PatternStart, AStep.PatternEnd);
    using QCA = QCoreApplication;
    // The construct is the last argument: a pattern's text may hold "%1".
    switch (AStep.Event) {
        case TRETraceEvent::teStart:
            return QCA::translate("TraceStep", "attempt starts at %1").arg(pos);
        case TRETraceEvent::teStep:
            // The one transition without a construct of its own: the end.
            if (AStep.PatternStart < 0)
                return QCA::translate("TraceStep", "reach the pattern's end at %1").arg(pos);
            // Each arg call fills the lowest-numbered place left: the position turns "try %2 at
            // %1" into "try %2 at 3", and the construct then makes it "try b+ at 3".
            return QCA::translate("TraceStep", "try %2 at %1").arg(pos).arg(what);
        case TRETraceEvent::teBacktrack:
            return QCA::translate("TraceStep", "back to %2 at %1").arg(pos).arg(what);
        case TRETraceEvent::teMemoCut:
            return QCA::translate("TraceStep", "memo: %2 at %1 failed before, not tried again")
                .arg(pos)
                .arg(what);
        case TRETraceEvent::teMatch:
            return QCA::translate("TraceStep", "match, ends at %1").arg(pos);
        case TRETraceEvent::teFail:
            return QCA::translate("TraceStep", "attempt at %1 fails").arg(pos);
    }
    return {};
}

void TTraceStepModel::SetAttempt(std::shared_ptr<const TTraceRecord> ARecord, int AAttempt,
                                 std::u16string APattern) {
    // Every row may change, so the whole model is reset; the members must change between the begin
    // and end calls.
    beginResetModel();
    FRecord = std::move(ARecord);
    FPattern = std::move(APattern);
    // A null record or an attempt number out of range selects an empty attempt, whose Count of 0
    // leaves the list without rows.
    FAttempt =
        FRecord && AAttempt >= 0 && static_cast<std::size_t>(AAttempt) < FRecord->Attempts.size()
            ? FRecord->Attempts[static_cast<std::size_t>(AAttempt)]
            : TTraceAttempt{};
    endResetModel();
}

// ARow counts within the attempt: with First 5, row 2 is Steps[7]. The pointer leads into the
// shared record and is good only while that record lives, which a later SetAttempt may end.
const engine::TRETraceStep* TTraceStepModel::Step(int ARow) const {
    if (!FRecord || ARow < 0 || static_cast<std::size_t>(ARow) >= FAttempt.Count) return nullptr;
    return &FRecord->Steps[FAttempt.First + static_cast<std::size_t>(ARow)];
}

int TTraceStepModel::rowCount(const QModelIndex& AParent) const {
    // A list has rows only under the invalid root index; its items have no children.
    return AParent.isValid() ? 0 : static_cast<int>(FAttempt.Count);
}

QVariant TTraceStepModel::data(const QModelIndex& AIndex, int ARole) const {
    const engine::TRETraceStep* step = Step(AIndex.row());
    // Also catches an invalid index, whose row is -1.
    if (step == nullptr) return {};
    switch (ARole) {
        case Qt::DisplayRole:
            // The row number starts at 1 in each attempt. The description is filled in last
            // because it may contain pattern text with a "%1" in it.
            return QStringLiteral("%1  %2")
                .arg(AIndex.row() + 1)
                .arg(DescribeStep(*step, FPattern));
        case Qt::ForegroundRole:
            switch (step->Event) {
                case TRETraceEvent::teMemoCut: return QColor(0xe0, 0xa0, 0x40);
                case TRETraceEvent::teBacktrack: return QColor(0xe0, 0x80, 0x80);
                case TRETraceEvent::teMatch: return QColor(0x80, 0xd0, 0x80);
                // An empty value leaves the view its normal text colour.
                default: return {};
            }
        default: return {};
    }
}

}  // namespace matchwright::app
