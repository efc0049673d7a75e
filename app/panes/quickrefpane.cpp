// The Quick reference tool pane; declared in quickrefpane.h.
#include "quickrefpane.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "quickrefdata.h"

namespace matchwright::app {

namespace {

// The kind is hidden: the filter still finds it, and the tooltips show it.
enum TColumn { colConstruct, colExample, colMeaning, colKind, colCount };
constexpr int kInsertRole = Qt::UserRole + 1;

QString Q(std::u16string_view AText) {
    return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
}

}  // namespace

TQuickRefPane::TQuickRefPane(QWidget* AParent) : TToolPane(AParent) {
    setObjectName(QStringLiteral("QuickRefPane"));
    edFilter = new QLineEdit(this);
    edFilter->setObjectName(QStringLiteral("edQuickRefFilter"));
    edFilter->setPlaceholderText(QStringLiteral("Filter: look-behind, \\p, lazy, (?<\u2026"));
    edFilter->setClearButtonEnabled(true);

    FModel = new QStandardItemModel(0, colCount, this);
    FModel->setHorizontalHeaderLabels({QStringLiteral("Construct"), QStringLiteral("Example"),
                                       QStringLiteral("Meaning"), QStringLiteral("Kind")});
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const TQuickRefEntry& entry : QuickRefEntries()) {
        auto* construct = new QStandardItem(Q(entry.Construct));
        construct->setData(Q(entry.InsertText()), kInsertRole);
        construct->setFont(fixed);
        construct->setToolTip(
            QStringLiteral("Double-click to insert %1 at the caret").arg(Q(entry.InsertText())));
        auto* meaning = new QStandardItem(Q(entry.Meaning));
        meaning->setToolTip(Q(entry.Category) + QStringLiteral(": ") + Q(entry.Meaning));
        auto* example = new QStandardItem(Q(entry.Example));
        example->setFont(fixed);
        example->setToolTip(Q(entry.Example));
        auto* kind = new QStandardItem(Q(entry.Category));
        QList<QStandardItem*> row{construct, example, meaning, kind};
        for (QStandardItem* item : row) item->setEditable(false);
        FModel->appendRow(row);
    }
    FFilter = new QSortFilterProxyModel(this);
    FFilter->setSourceModel(FModel);
    FFilter->setFilterKeyColumn(-1);  // every column
    FFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);

    tvReference = new QTableView(this);
    tvReference->setObjectName(QStringLiteral("tvQuickRef"));
    tvReference->setModel(FFilter);
    tvReference->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvReference->setSelectionMode(QAbstractItemView::SingleSelection);
    tvReference->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvReference->setWordWrap(false);
    tvReference->setAlternatingRowColors(true);
    tvReference->verticalHeader()->hide();
    tvReference->verticalHeader()->setDefaultSectionSize(tvReference->fontMetrics().height() + 6);
    tvReference->setColumnHidden(colKind, true);
    tvReference->horizontalHeader()->setStretchLastSection(true);
    tvReference->resizeColumnsToContents();
    const int digit = tvReference->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    tvReference->setColumnWidth(colExample,
                                std::min(tvReference->columnWidth(colExample), digit * 18));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(edFilter);
    layout->addWidget(tvReference, 1);

    connect(edFilter, &QLineEdit::textChanged, FFilter,
            &QSortFilterProxyModel::setFilterFixedString);
    // A double-click activates the row as Enter does (both would insert
    // twice if doubleClicked were connected too).
    connect(tvReference, &QTableView::activated, this, &TQuickRefPane::InsertRow);
}

QString TQuickRefPane::Title() const {
    return QStringLiteral("Reference");
}

void TQuickRefPane::SetInput(const TToolInput&) {}

int TQuickRefPane::VisibleCount() const {
    return FFilter->rowCount();
}

void TQuickRefPane::InsertRow(const QModelIndex& AIndex) {
    if (!AIndex.isValid()) return;
    const QModelIndex construct = FFilter->index(AIndex.row(), colConstruct);
    emit insertIntoPattern(construct.data(kInsertRole).toString());
}

}  // namespace matchwright::app
