// The match list's model; declared in matchlistmodel.h.
#include "matchlistmodel.h"

#include <QCoreApplication>

namespace matchwright::app {

namespace {

// colFirstGroup doubles as the number of fixed columns, so a new fixed column belongs before it
// and needs a case in both data and headerData.
enum TColumn { colNumber, colIndex, colLength, colText, colFirstGroup };
constexpr int kCellLimit = 300;  // units of a match shown in one cell

}  // namespace

TMatchListModel::TMatchListModel(QObject* AParent) : QAbstractTableModel(AParent) {}

// The swap must lie between the two reset calls: views then drop their old indexes and ask for the
// row and column counts again.
void TMatchListModel::SetResult(std::shared_ptr<const TLiveResult> AResult) {
    beginResetModel();
    FResult = std::move(AResult);
    endResetModel();
}

// A valid parent means a cell, and cells of a table have no children.
int TMatchListModel::rowCount(const QModelIndex& AParent) const {
    return AParent.isValid() || !FResult ? 0 : FResult->MatchCount();
}

// Without a result the four fixed columns remain, so the header stays in place.
int TMatchListModel::columnCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : colFirstGroup + (FResult ? FResult->GroupCount : 0);
}

// ASpan must come from AResult, since its Start is used as an offset into that result's text
// without a check.
QString TMatchListModel::CellText(const TLiveResult& AResult, const TSpan& ASpan) {
    if (!ASpan.Took()) return QString::fromUtf16(kNoCapture);
    // A span of 450 units shows its first 300 and an ellipsis. The replacements below swap one
    // unit for one, so they do not change that length.
    const int shown = std::min(ASpan.Length, kCellLimit);
    QString text = QString::fromUtf16(AResult.Text->data() + ASpan.Start, shown);
    text.replace(QLatin1Char('\n'), QChar(0x21B5));   // ↵
    text.replace(QLatin1Char('\r'), QChar(0x240D));   // ␍
    text.replace(QLatin1Char('\t'), QChar(0x2192));   // →
    if (shown < ASpan.Length) text += QChar(0x2026);  // …
    return text;
}

QVariant TMatchListModel::data(const QModelIndex& AIndex, int ARole) const {
    if (!FResult || !AIndex.isValid()) return {};
    const int m = AIndex.row();
    const int column = AIndex.column();
    if (ARole == Qt::TextAlignmentRole)
        return column < colText ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    // An empty QVariant leaves fonts, colours and other roles to the view's defaults.
    if (ARole != Qt::DisplayRole) return {};
    const TSpan& whole = FResult->Group(m, 0);
    switch (column) {
        case colNumber: return m + 1;
        case colIndex: return whole.Start + 1;
        case colLength: return whole.Length;
        case colText: return CellText(*FResult, whole);
        // Column 4 is the first group column: 4 - 4 + 1 gives group 1.
        default: return CellText(*FResult, FResult->Group(m, column - colFirstGroup + 1));
    }
}

QVariant TMatchListModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
    if (ARole != Qt::DisplayRole || AOrientation != Qt::Horizontal) return {};
    switch (ASection) {
        case colNumber: return QStringLiteral("#");
        case colIndex: return QCoreApplication::translate("TMatchListModel", "Index");
        case colLength: return QCoreApplication::translate("TMatchListModel", "Length");
        case colText: return QCoreApplication::translate("TMatchListModel", "Match");
        default: {
            // GroupNames is indexed by group number, with entry 0 for the whole match. The size
            // test covers a section beyond the names, and an unnamed group shows its number alone;
            // group 2 named year reads "2 year".
            const int g = ASection - colFirstGroup + 1;
            QString header = QString::number(g);
            if (FResult && g < static_cast<int>(FResult->GroupNames.size()) &&
                !FResult->GroupNames[static_cast<std::size_t>(g)].empty())
                header +=
                    QStringLiteral(" ") +
                    QString::fromStdU16String(FResult->GroupNames[static_cast<std::size_t>(g)]);
            return header;
        }
    }
}

}  // namespace matchwright::app
