// The Split pane's pieces and their table; declared in splitmodel.h.
#include "splitmodel.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <algorithm>

#include "matchlistmodel.h"

namespace matchwright::app {

QString EmptyPieceText() {
    return QCoreApplication::translate("SplitModel", "(empty)");
}

// Walks the matches once, with copied marking where the text not yet handed out begins. In
// "a,b,,c" split at each comma the matches start at 1, 3 and 4, so the spans (start, length) are
// (0,1), (2,1), (4,0) and (5,1): adjacent matches leave an empty piece between them. Matches that
// are all empty cut nothing, so an uncapped result then gives the whole text as one piece.
std::vector<TSpan> SplitPieces(const TLiveResult& AResult) {
    std::vector<TSpan> pieces;
    const int count = AResult.MatchCount();
    if (count == 0 || !AResult.Text) return pieces;
    const long long size = static_cast<long long>(AResult.Text->size());
    // Signed, as Split keeps them: \K can put a match's start after its end.
    auto piece = [&](long long AFrom, long long AEnd) {
        // AFrom is clamped first because it is the lower bound for AEnd. A match starting before
        // copied therefore gives an empty piece at copied, not a negative length.
        AFrom = std::clamp(AFrom, 0LL, size);
        AEnd = std::clamp(AEnd, AFrom, size);
        pieces.push_back({static_cast<int>(AFrom), static_cast<int>(AEnd - AFrom)});
    };
    long long copied = 0;
    for (int m = 0; m < count; ++m) {
        const TSpan& whole = AResult.Group(m, 0);
        if (whole.Length == 0) continue;  // empty matches never split
        piece(copied, whole.Start);
        // Never moves back: with copied at 5, a match at 3 of length 1 leaves it at 5, so no text
        // is listed twice.
        copied = std::max(copied, static_cast<long long>(whole.Start) + whole.Length);
    }
    // A match that ends the text leaves an empty last piece: "a," gives (0,1) and (2,0).
    if (!AResult.Capped) piece(copied, size);
    return pieces;
}

TSplitModel::TSplitModel(QObject* AParent) : QAbstractTableModel(AParent) {}

// Result and pieces change together inside one model reset, so a view never reads spans against
// another search's text.
void TSplitModel::SetResult(std::shared_ptr<const TLiveResult> AResult) {
    beginResetModel();
    FResult = std::move(AResult);
    FPieces.clear();
    if (FResult && FResult->Outcome == TLiveResult::TOutcome::Done) FPieces = SplitPieces(*FResult);
    endResetModel();
}

int TSplitModel::rowCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : static_cast<int>(FPieces.size());
}

int TSplitModel::columnCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : colCount;
}

// The row indexes FPieces unchecked, so an index must come from the model's present state and not
// from before a reset.
QVariant TSplitModel::data(const QModelIndex& AIndex, int ARole) const {
    if (!FResult || !AIndex.isValid()) return {};
    const TSpan& piece = FPieces[static_cast<std::size_t>(AIndex.row())];
    const bool empty = piece.Length == 0;
    switch (ARole) {
        case Qt::DisplayRole:
            switch (AIndex.column()) {
                case colIndex: return AIndex.row() + 1;
                // Spans are 0-based and the table 1-based: the span (2,1) shows position 3, length
                // 1.
                case colPosition: return piece.Start + 1;
                case colLength: return piece.Length;
                default:
                    return empty ? EmptyPieceText() : TMatchListModel::CellText(*FResult, piece);
            }
        case Qt::TextAlignmentRole:
            // Relies on colPiece following the numeric columns in TColumn; an empty QVariant
            // leaves the view its default alignment.
            return AIndex.column() < colPiece ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                              : QVariant();
        case Qt::ForegroundRole:
            return empty && AIndex.column() == colPiece ? QVariant(QColor(0xa8, 0xa8, 0xa8))
                                                        : QVariant();
        case Qt::FontRole:
            // With the grey above, italics tell the marker from a piece whose own text reads the
            // same.
            if (empty && AIndex.column() == colPiece) {
                QFont font;
                font.setItalic(true);
                return font;
            }
            return {};
        default: return {};
    }
}

QVariant TSplitModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
    if (ARole != Qt::DisplayRole || AOrientation != Qt::Horizontal) return {};
    switch (ASection) {
        case colIndex: return QStringLiteral("#");
        case colPosition: return QCoreApplication::translate("SplitModel", "Index");
        case colLength: return QCoreApplication::translate("SplitModel", "Length");
        default: return QCoreApplication::translate("SplitModel", "Piece");
    }
}

}  // namespace matchwright::app
