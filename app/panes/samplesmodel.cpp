// The sample table's model; declared in samplesmodel.h.
#include "samplesmodel.h"

#include <QColor>

#include "toolpane.h"

namespace matchwright::app {

// Serves two parallel vectors, FSamples and FOutcomes, to a Qt view as a four-column table. The
// samples change through SetSamples, AddSample, RemoveSample and setData, which keep one outcome
// per sample, give a new or changed sample a default outcome and emit samplesChanged once both
// vectors agree again. The listener has the samples judged and hands the verdicts back through
// SetOutcomes. That method emits only dataChanged, since samplesChanged there would start the next
// run from the end of the last.
TSamplesModel::TSamplesModel(QObject* AParent) : QAbstractTableModel(AParent) {}

QColor TSamplesModel::PassColor() {
    return {0x2e, 0x7d, 0x32};
}

// Errors take this colour too: data() tells only pass from not pass once a verdict is in.
QColor TSamplesModel::FailColor() {
    return {0xb0, 0x3a, 0x3a};
}

// The outcomes are sized from FSamples after the move, as ASamples has been moved from by then.
// Both vectors change inside the reset, so a view that reads again at its end finds them the same
// length.
void TSamplesModel::SetSamples(std::vector<TSample> ASamples) {
    beginResetModel();
    FSamples = std::move(ASamples);
    FOutcomes.assign(FSamples.size(), TSampleOutcome());
    endResetModel();
    emit samplesChanged();
}

// The new row is the size before the append: with three samples it is row 3. Listeners run inside
// the last emit, before the row is returned to the caller.
int TSamplesModel::AddSample(const TSample& ASample) {
    const int row = static_cast<int>(FSamples.size());
    beginInsertRows({}, row, row);
    FSamples.push_back(ASample);
    FOutcomes.emplace_back();
    endInsertRows();
    emit samplesChanged();
    return row;
}

void TSamplesModel::RemoveSample(int ARow) {
    // The pane passes the row of the current index, which is -1 when no cell is current.
    if (ARow < 0 || ARow >= rowCount()) return;
    beginRemoveRows({}, ARow, ARow);
    FSamples.erase(FSamples.begin() + ARow);
    FOutcomes.erase(FOutcomes.begin() + ARow);
    endRemoveRows();
    emit samplesChanged();
}

void TSamplesModel::SetOutcomes(std::vector<TSampleOutcome> AOutcomes) {
    if (AOutcomes.size() != FSamples.size()) return;
    FOutcomes = std::move(AOutcomes);
    // An empty table has no last row to name. Only the verdict column is announced, since the
    // sample texts did not change.
    if (!FSamples.empty())
        emit dataChanged(index(0, colVerdict), index(rowCount() - 1, colVerdict));
}

// Unlike data(), this checks the row: at() raises std::out_of_range for a bad one.
const TSampleOutcome& TSamplesModel::Outcome(int ARow) const {
    return FOutcomes.at(static_cast<std::size_t>(ARow));
}

// Fails, errors and pending verdicts all add nothing, so the count equals rowCount() only when
// every sample has passed.
int TSamplesModel::PassCount() const {
    int passed = 0;
    for (const TSampleOutcome& outcome : FOutcomes) passed += outcome.Verdict == svPass ? 1 : 0;
    return passed;
}

// Qt asks a table model for the children of its cells too; a valid parent must answer 0, or the
// table would look like a tree.
int TSamplesModel::rowCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : static_cast<int>(FSamples.size());
}

int TSamplesModel::columnCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : colCount;
}

QVariant TSamplesModel::data(const QModelIndex& AIndex, int ARole) const {
    if (!AIndex.isValid()) return {};
    const TSample& sample = FSamples[static_cast<std::size_t>(AIndex.row())];
    const TSampleOutcome& outcome = FOutcomes[static_cast<std::size_t>(AIndex.row())];
    switch (AIndex.column()) {
        case colVerdict:
            if (ARole == Qt::DisplayRole) {
                switch (outcome.Verdict) {
                    case svPass: return QStringLiteral("\u2713 ") + tr("pass");
                    case svFail: return QStringLiteral("\u2717 ") + tr("fail");
                    case svError: return QStringLiteral("\u26A0 ") + tr("error");
                    case svPending: return QStringLiteral("\u2026");
                }
            }
            // A pending verdict falls through to the empty answer, which leaves the cell in the
            // view's own colours.
            if (ARole == Qt::BackgroundRole && outcome.Verdict != svPending)
                return outcome.Verdict == svPass ? PassColor() : FailColor();
            if (ARole == Qt::ForegroundRole && outcome.Verdict != svPending)
                return QColor(Qt::white);
            if (ARole == Qt::ToolTipRole) return VerdictTip(AIndex.row());
            return {};
        case colMustMatch:
            if (ARole == Qt::CheckStateRole) return sample.MustMatch ? Qt::Checked : Qt::Unchecked;
            if (ARole == Qt::DisplayRole)
                return sample.MustMatch ? tr("must match") : tr("must not match");
            return {};
        // The editor gets the same text as the cell shows, so an edit starts from the present
        // value.
        case colSample:
            if (ARole == Qt::DisplayRole || ARole == Qt::EditRole)
                return QString::fromStdU16String(sample.Text);
            return {};
        default:
            if (ARole == Qt::DisplayRole || ARole == Qt::EditRole)
                return QString::fromStdU16String(sample.Expected);
            return {};
    }
}

// Pending and error verdicts return from the switch; pass and fail go on below, where the text is
// chosen by what the search found compared with what the sample asks for.
QString TSamplesModel::VerdictTip(int ARow) const {
    const TSample& sample = FSamples.at(static_cast<std::size_t>(ARow));
    const TSampleOutcome& outcome = FOutcomes.at(static_cast<std::size_t>(ARow));
    const QString found = QString::fromStdU16String(outcome.Found);
    switch (outcome.Verdict) {
        case svPending: return tr("not judged yet");
        case svError:
            // A time limit is told first, in words of its own, without looking at outcome.Error.
            if (outcome.TimedOutMs > 0)
                return tr("stopped after %1 ms: the search runs away on this sample")
                    .arg(outcome.TimedOutMs);
            // The engine's own text too, when the interface words it otherwise.
            if (EngineMessageText(outcome.Error) == EngineMessageTip(outcome.Error))
                return EngineMessageText(outcome.Error);
            return EngineMessageText(outcome.Error) + QLatin1Char('\n') +
                   EngineMessageTip(outcome.Error);
        default: break;
    }
    if (outcome.Matched) {
        if (!sample.MustMatch)
            return tr("matches, though it must not; first match: \u201c%1\u201d").arg(found);
        // Both texts go into one arg() call: with chained calls, a "%2" inside the found text
        // would be taken for the second placeholder.
        if (!sample.Expected.empty() && outcome.Found != sample.Expected)
            return tr("first match: \u201c%1\u201d, not the expected \u201c%2\u201d")
                .arg(found, QString::fromStdU16String(sample.Expected));
        return tr("first match: \u201c%1\u201d").arg(found);
    }
    if (!sample.MustMatch) return tr("no match, as it must be");
    // Positions are 1-based as in the rest of the window; the sample's end
    // is one past its last character.
    const QString trying = QString::fromStdU16String(outcome.Trying);
    // Furthest is 0-based: in a sample of 5 code units, 5 is the end and is shown as position 6.
    // The number is put in before the trying text, so percent signs in that text are not read as
    // placeholders.
    if (outcome.Furthest >= static_cast<int>(sample.Text.size()))
        return tr("no match: the search got to the end of the sample (position %1), trying %2 "
                  "there")
            .arg(outcome.Furthest + 1)
            .arg(trying);
    // Here the search stopped short of the end: a Furthest of 2 is shown as position 3. A negative
    // value means no attempt and goes to the last message.
    if (outcome.Furthest >= 0)
        return tr("no match: the search got as far as position %1, trying %2 there")
            .arg(outcome.Furthest + 1)
            .arg(trying);
    return tr(
        "no match: the search made no attempt, since no position in the sample can "
        "begin a match");
}

// Cell, tip and header texts are made by tr() when asked for, so telling the views to ask again is
// enough; samples and verdicts stay as they are.
void TSamplesModel::Retranslate() {
    emit headerDataChanged(Qt::Horizontal, 0, colCount - 1);
    if (!FSamples.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, colCount - 1));
}

bool TSamplesModel::setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) {
    if (!AIndex.isValid()) return false;
    TSample& sample = FSamples[static_cast<std::size_t>(AIndex.row())];
    // Kept to tell a real edit from an editor closed without a change.
    const TSample before = sample;
    if (AIndex.column() == colMustMatch && ARole == Qt::CheckStateRole)
        sample.MustMatch = AValue.toInt() == Qt::Checked;
    else if (AIndex.column() == colSample && ARole == Qt::EditRole)
        sample.Text = AValue.toString().toStdU16String();
    else if (AIndex.column() == colExpected && ARole == Qt::EditRole)
        sample.Expected = AValue.toString().toStdU16String();
    else
        return false;
    // An unchanged value is accepted but emits nothing, so the verdict stays and no new run
    // starts.
    if (sample == before) return true;
    // The old verdict belongs to the old sample. Only this row becomes pending, and the whole row
    // is announced because the verdict cell changes with the edited one.
    FOutcomes[static_cast<std::size_t>(AIndex.row())] = TSampleOutcome();
    emit dataChanged(index(AIndex.row(), 0), index(AIndex.row(), colCount - 1));
    emit samplesChanged();
    return true;
}

// The check box column is checkable but not editable, so no text editor opens on it; the verdict
// column gets neither flag.
Qt::ItemFlags TSamplesModel::flags(const QModelIndex& AIndex) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(AIndex);
    if (AIndex.column() == colMustMatch) result |= Qt::ItemIsUserCheckable;
    if (AIndex.column() == colSample || AIndex.column() == colExpected)
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant TSamplesModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
    if (ARole != Qt::DisplayRole || AOrientation != Qt::Horizontal) return {};
    switch (ASection) {
        case colVerdict: return tr("Result");
        case colMustMatch: return tr("Kind");
        case colSample: return tr("Sample");
        default: return tr("Expected match");
    }
}

}  // namespace matchwright::app
