// The Quick reference tool pane; declared in quickrefpane.h.
#include "quickrefpane.h"

#include <QCoreApplication>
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
constexpr int kEntryRole = Qt::UserRole + 1;  // the row's index in QuickRefEntries()

QString Q(std::u16string_view AText) {
    return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
}

QString Translated(const char* AText) {
    return QCoreApplication::translate("QuickRef", AText);
}

// AText folded for the filter: case aside, and hyphens, underscores and
// spaces taken out, so that "look-behind", "look behind" and "lookbehind"
// are one word.
QString Folded(const QString& AText) {
    QString folded = AText.toCaseFolded();
    folded.remove(QLatin1Char('-'));
    folded.remove(QLatin1Char('_'));
    folded.remove(QLatin1Char(' '));
    return folded;
}

}  // namespace

// Lets a row through when every word of the filter is in the entry's text:
// its construct, example, meaning, kind and names, in English and in the
// interface's language.
class TQuickRefFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Splits at spaces before folding, so "look behind" becomes two words that must both occur,
    // while "look-behind" stays one and is folded to "lookbehind". A word of hyphens alone folds
    // to nothing and matches every entry; an empty filter leaves no words and shows all rows.
    void SetWords(const QString& AFilter) {
        FWords.clear();
        for (const QString& word : AFilter.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            FWords << Folded(word);
        invalidateFilter();
    }
    // The words of every entry, again after the language changed.
    void Rebuild() {
        // Built in table order, so that a haystack's place is the number kEntryRole holds for its
        // row.
        FHaystacks.clear();
        for (const TQuickRefEntry& entry : QuickRefEntries()) {
            QString text;
            // The newline after each part survives Folded, so a word cannot match across the end
            // of one part and the start of the next.
            for (const QString& part :
                 {Q(entry.Construct), Q(entry.Example), QString::fromLatin1(entry.Category),
                  QString::fromLatin1(entry.Meaning), QString::fromLatin1(entry.Names),
                  Translated(entry.Category), Translated(entry.Meaning), Translated(entry.Names)})
                text += part + QLatin1Char('\n');
            FHaystacks << Folded(text);
        }
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int ARow, const QModelIndex& AParent) const override {
        const QModelIndex index = sourceModel()->index(ARow, colConstruct, AParent);
        const int entry = index.data(kEntryRole).toInt();
        // Before the first Rebuild there are no haystacks, yet the constructor already attaches
        // the source model; such rows pass until RetranslateUi builds them.
        if (entry < 0 || entry >= FHaystacks.size()) return true;
        const QString& haystack = FHaystacks[entry];
        for (const QString& word : FWords)
            if (!haystack.contains(word)) return false;
        return true;
    }

private:
    QStringList FWords;      // folded
    QStringList FHaystacks;  // by entry, folded
};

// Builds the rows and widgets without the translated texts and ends with RetranslateUi, which
// fills those in. That call uses edFilter, FModel, FFilter and tvReference, so it has to stay
// after they are created.
TQuickRefPane::TQuickRefPane(QWidget* AParent) : TToolPane(AParent) {
    setObjectName(QStringLiteral("QuickRefPane"));
    edFilter = new QLineEdit(this);
    edFilter->setObjectName(QStringLiteral("edQuickRefFilter"));
    edFilter->setClearButtonEnabled(true);

    FModel = new QStandardItemModel(0, colCount, this);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const auto entries = QuickRefEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TQuickRefEntry& entry = entries[i];
        auto* construct = new QStandardItem(Q(entry.Construct));
        // The view's row number changes with the filter, so each row carries its entry's index
        // itself; InsertRow and the filter read it back.
        construct->setData(static_cast<int>(i), kEntryRole);
        construct->setFont(fixed);
        auto* example = new QStandardItem(Q(entry.Example));
        example->setFont(fixed);
        example->setToolTip(Q(entry.Example));
        // The order follows TColumn. The two empty items must exist, since RetranslateUi sets
        // their texts through FModel->item(), which gives null for a cell without one.
        QList<QStandardItem*> row{construct, example, new QStandardItem, new QStandardItem};
        for (QStandardItem* item : row) item->setEditable(false);
        FModel->appendRow(row);
    }
    FFilter = new TQuickRefFilter(this);
    FFilter->setSourceModel(FModel);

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
    // Needs the model set first, as the header has no sections to hide before that. With the kind
    // hidden, the meaning is the last visible column and takes the spare width.
    tvReference->setColumnHidden(colKind, true);
    tvReference->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(edFilter);
    layout->addWidget(tvReference, 1);

    connect(edFilter, &QLineEdit::textChanged, this,
            [this](const QString& AText) { FFilter->SetWords(AText); });
    // A double-click activates the row as Enter does (both would insert
    // twice if doubleClicked were connected too).
    connect(tvReference, &QTableView::activated, this, &TQuickRefPane::InsertRow);
    RetranslateUi();
}

void TQuickRefPane::RetranslateUi() {
    edFilter->setPlaceholderText(
        tr("Filter: %1").arg(tr("look-behind, \\p, lazy, (?<\u2026", "examples of filter words")));
    FModel->setHorizontalHeaderLabels({tr("Construct"), tr("Example"), tr("Meaning"), tr("Kind")});
    const auto entries = QuickRefEntries();
    // Row and entry numbers agree because the constructor appended the rows in table order; the
    // filter on top of FModel does not move its rows.
    for (int row = 0; row < FModel->rowCount(); ++row) {
        const TQuickRefEntry& entry = entries[static_cast<std::size_t>(row)];
        const QString meaning = Translated(entry.Meaning);
        const QString kind = Translated(entry.Category);
        FModel->item(row, colConstruct)
            ->setToolTip(tr("Double-click to insert %1 at the caret").arg(Q(entry.InsertText())));
        FModel->item(row, colMeaning)->setText(meaning);
        FModel->item(row, colMeaning)->setToolTip(tr("%1: %2").arg(kind, meaning));
        FModel->item(row, colKind)->setText(kind);
    }
    // The haystacks hold translated words too, so they are made anew here; the column widths come
    // after, measured on the new texts.
    FFilter->Rebuild();
    tvReference->resizeColumnsToContents();
    const int digit = tvReference->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Caps the example column at 18 digits' width so that a long pattern leaves room for the
    // meaning: with 8-pixel digits, 200 becomes 144 and 100 stays. The tooltip has the whole
    // example.
    tvReference->setColumnWidth(colExample,
                                std::min(tvReference->columnWidth(colExample), digit * 18));
}

QString TQuickRefPane::Title() const {
    return tr("Reference");
}

void TQuickRefPane::SetInput(const TToolInput&) {}

int TQuickRefPane::VisibleCount() const {
    return FFilter->rowCount();
}

QString TQuickRefPane::VisibleConstruct(int ARow) const {
    return FFilter->index(ARow, colConstruct).data().toString();
}

void TQuickRefPane::InsertVisibleRow(int ARow) {
    InsertRow(FFilter->index(ARow, colConstruct));
}

void TQuickRefPane::InsertRow(const QModelIndex& AIndex) {
    if (!AIndex.isValid()) return;
    // AIndex is an index of the filter and may lie in another column than the construct, the one
    // with the entry number. So the first visible row can yield entry 12, say.
    const int index = FFilter->index(AIndex.row(), colConstruct).data(kEntryRole).toInt();
    const TQuickRefEntry& entry = QuickRefEntries()[static_cast<std::size_t>(index)];
    // A slot of {3, 4} emits offset 3 and length 4, so that four characters can be selected; with
    // the default slot, a two-character text emits 2 and 0, the caret after it.
    emit insertIntoPattern(Q(entry.InsertText()), entry.CaretOffset(), entry.Slot.Length);
}

}  // namespace matchwright::app
