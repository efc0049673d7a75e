// The Compare tool pane; declared in comparepane.h.
#include "comparepane.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "comparecauses.h"
#include "searchworker.h"

namespace matchwright::app {

namespace {

// UTF-16 units that Excerpt shows on each side of the marked part.
constexpr int kTextContext = 30;
constexpr const char* kDiffStyle = "background:#a8432f;color:#ffffff";
constexpr const char* kDiffRowBack = "#6b2c22";
constexpr const char* kWarnColor = "#ffb070";

// Takes the half-open range from AFrom to ATo and clamps its end, so callers may ask past the end
// of the text: with 10 units, 5 to 35 gives the last five, and 11 to 41 gives an empty string.
QString Html(const std::u16string& AText, std::size_t AFrom, std::size_t ATo) {
    ATo = std::min(ATo, AText.size());
    if (AFrom >= ATo) return {};
    QString s = QString::fromUtf16(AText.data() + AFrom, static_cast<qsizetype>(ATo - AFrom));
    // Rich text would fold line breaks and tabs into plain spaces, so each is replaced by a
    // visible sign. Escaping comes last and covers whatever markup characters the text holds.
    s.replace(QLatin1Char('\n'), QChar(0x21B5));
    s.replace(QLatin1Char('\r'), QChar(0x240D));
    s.replace(QLatin1Char('\t'), QChar(0x2192));
    return s.toHtmlEscaped();
}

// Names the options listed in TPeerRun::Lacking. Any option without a case here is shown as
// IgnoreCase, so another option that can be lacking needs its own case.
QString OptionName(engine::TREOption AOption) {
    switch (AOption) {
        case engine::roSingleLine: return TComparePane::tr("SingleLine");
        case engine::roExtended: return TComparePane::tr("IgnorePatternSpace");
        case engine::roNamedGroupOnly: return TComparePane::tr("ExplicitCapture");
        case engine::roIgnoreWidth: return TComparePane::tr("IgnoreWidth");
        case engine::roIgnoreKana: return TComparePane::tr("IgnoreKana");
        case engine::roDefinedCharClassLegacy: return TComparePane::tr("ASCII classes");
        default: return TComparePane::tr("IgnoreCase");
    }
}

}  // namespace

// Creates the widgets without their texts and connects them. The texts come from RetranslateUi at
// the end, which also calls Show and so needs the worker and all the widgets in place.
TComparePane::TComparePane(QWidget* AParent)
    : TToolPane(AParent), FWorker(std::make_unique<TSearchWorker>()) {
    setObjectName(QStringLiteral("ComparePane"));
    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblCompareSummary"));
    lblSummary->setWordWrap(true);
    tvCompare = new QTableWidget(0, kPeerCount, this);
    tvCompare->setObjectName(QStringLiteral("tvCompare"));
    tvCompare->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvCompare->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvCompare->setSelectionMode(QAbstractItemView::SingleSelection);
    tvCompare->setWordWrap(false);
    tvCompare->verticalHeader()->hide();
    // Rows get one fixed height of a single text line plus a small margin, which fits because word
    // wrap is off.
    tvCompare->verticalHeader()->setDefaultSectionSize(tvCompare->fontMetrics().height() + 6);
    tvCompare->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lblDetails = new QLabel(this);
    lblDetails->setObjectName(QStringLiteral("lblCompareDetails"));
    lblExcerpt = new QLabel(this);
    lblExcerpt->setObjectName(QStringLiteral("lblCompareExcerpt"));
    lblExcerpt->setFont(QFont(QStringLiteral("monospace")));
    for (QLabel* label : {lblDetails, lblExcerpt}) {
        // The format is set rather than detected, so whatever goes into these labels must already
        // be escaped, as Html and EngineState do.
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        // A long line must not widen the dock.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    btnMark = new QPushButton(this);
    btnMark->setObjectName(QStringLiteral("btnCompareMark"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblSummary);
    layout->addWidget(tvCompare, 1);
    layout->addWidget(lblDetails);
    layout->addWidget(lblExcerpt);
    layout->addWidget(btnMark, 0, Qt::AlignLeft);

    connect(btnMark, &QPushButton::clicked, this, [this] { MarkInText(); });
    connect(tvCompare, &QTableWidget::cellDoubleClicked, this, [this](int ARow, int AColumn) {
        // The row is checked against the comparison, not the table, because the comparison is what
        // gets indexed below.
        if (!FComparison || ARow >= static_cast<int>(FComparison->Rows.size())) return;
        const TCompareRow& row = FComparison->Rows[static_cast<std::size_t>(ARow)];
        const TSpan& cell = row.Cells[static_cast<std::size_t>(AColumn)];
        // A cell without a match still leads somewhere: it places an empty selection at the row's
        // start, where the other engine's match begins.
        if (cell.Took())
            emit selectInText(cell.Start, cell.Length);
        else
            emit selectInText(row.Start, 0);
    });
    RetranslateUi();
}

// Defined here because destroying the worker needs the complete TSearchWorker from searchworker.h.
TComparePane::~TComparePane() = default;

QString TComparePane::Title() const {
    return tr("Compare");
}

// The switch has no default, so a compiler can warn when an engine is added without a name. This
// engine's own name is the fall-through result.
QString TComparePane::EngineName(TPeerEngine AEngine) {
    switch (AEngine) {
        case pePcre2: return tr("PCRE2 (QRegularExpression)");
        case peIcu: return tr("ICU (RegexMatcher)");
        case peStd: return tr("std::regex (ECMAScript)");
        case peThis: break;
    }
    return tr("Matchwright");
}

QString TComparePane::ShortName(TPeerEngine AEngine) {
    switch (AEngine) {
        case pePcre2: return tr("PCRE2");
        case peIcu: return tr("ICU");
        case peStd: return tr("std::regex");
        case peThis: break;
    }
    return tr("Matchwright");
}

// Ends with Show because the summary, column headers and details are translated as they are built;
// setting only the fixed texts would leave those in the old language.
void TComparePane::RetranslateUi() {
    btnMark->setText(tr("Mark in text"));
    btnMark->setToolTip(tr("Select the first match on which the engines differ in the text"));
    tvCompare->setToolTip(
        tr("One column per engine, the matches lined up by position (1-based); rows where the "
           "engines differ are red. Double-click a match to select it in the text."));
    lblExcerpt->setToolTip(tr("The text around the first difference; red: the match in question"));
    Show();
}

bool TComparePane::Pending() const {
    return FWorker->Busy();
}

void TComparePane::SetInput(const TToolInput& AInput) {
    FInput = AInput;
    FHaveInput = true;
    Run();
}

// Makes up for the run that Run put off while the pane was hidden. Without a stale mark nothing is
// repeated, so hiding and showing the pane keeps the finished comparison.
void TComparePane::showEvent(QShowEvent* AEvent) {
    TToolPane::showEvent(AEvent);
    if (FStale) Run();
}

// Compares the stored input on the worker. A hidden pane only notes that it is stale, so several
// inputs arriving meanwhile cost a single run, with the last of them, once it is shown.
void TComparePane::Run() {
    if (!isVisible()) {
        FStale = true;
        return;
    }
    FStale = false;
    // Without a pattern or a live result there is nothing to compare, so the previous comparison
    // is discarded rather than left beside an input it does not belong to.
    if (!FHaveInput || FInput.Pattern.empty() || !FInput.Result) {
        FWorker->Drop();
        FComparison.reset();
        Show();
        return;
    }
    // The job captures these locals by value. Naming the members inside it would capture this
    // instead, and the worker would read FInput and FLimits while SetInput may be replacing them.
    const std::u16string pattern = FInput.Pattern;
    const engine::TREOptions options = FInput.Options;
    const facade::TSharedText text = FInput.Text;
    const std::shared_ptr<const TLiveResult> live = FInput.Result;
    const TPeerLimits limits = FLimits;
    // Both closures share the slot: the job fills it and the second closure publishes it, so the
    // pane never shows a half-built comparison.
    auto slot = std::make_shared<TComparison>();
    FWorker->Start(
        [=](const std::atomic<bool>& ACancel) {
            *slot = CompareAll(pattern, options, text, live, ACancel, limits);
        },
        [this, slot, text] {
            // The comparison and its text are replaced together, since the spans are positions in
            // exactly this text. FInput.Text may already be a newer one, and indexing that with
            // these spans could run past its end.
            FComparison = slot;
            FComparedText = text;
            Show();
        });
    // Shows the busy state at once. An earlier comparison stays in the table and details until the
    // new one is published.
    Show();
}

// Builds one engine's line as HTML: how the run ended, then the options it lacked and whether its
// text was cut. The state stays plain text until it is escaped as a whole, because an engine's
// message may contain markup characters.
QString TComparePane::EngineState(const TPeerRun& ARun) const {
    QString state;
    switch (ARun.Outcome) {
        case poDone:
            // Here tr fills %n with the match count and picks the plural form; a capped list says
            // "the first" because more matches may follow.
            state = ARun.Capped
                        ? tr("the first %n matches", nullptr, static_cast<int>(ARun.Matches.size()))
                        : tr("%n matches", nullptr, static_cast<int>(ARun.Matches.size()));
            break;
        case poCompileError:
            state = tr("refuses the pattern: %1").arg(QString::fromStdU16String(ARun.Message));
            break;
        case poTimeLimit:
            state = tr("stopped at its time limit of %1 ms after %n matches", nullptr,
                       static_cast<int>(ARun.Matches.size()))
                        .arg(FLimits.TimeLimitMs);
            break;
        case poStepLimit:
            state = tr("stopped at its step or stack limit after %n matches", nullptr,
                       static_cast<int>(ARun.Matches.size()));
            if (!ARun.Message.empty())
                state += QStringLiteral(" (%1)").arg(QString::fromStdU16String(ARun.Message));
            break;
        case poRuntimeError:
            state = tr("failed: %1").arg(QString::fromStdU16String(ARun.Message));
            break;
        case poCancelled: state = tr("stopped"); break;
    }
    QString html = QStringLiteral("<b>%1</b>: %2")
                       .arg(EngineName(ARun.Engine).toHtmlEscaped(), state.toHtmlEscaped());
    if (ARun.HitLimit() || ARun.Outcome == poCompileError)
        html = QStringLiteral("<span style=\"color:%1\">%2</span>")
                   .arg(QLatin1String(kWarnColor), html);
    QStringList lacking;
    for (engine::TREOption option : ARun.Lacking) lacking << OptionName(option);
    if (!lacking.isEmpty())
        html +=
            QStringLiteral("; ") +
            tr("has no %1: ran without it").arg(lacking.join(QStringLiteral(", "))).toHtmlEscaped();
    // Only std::regex is given less than the whole text, so StdTextCap is the number to name.
    if (ARun.TextCut)
        html += QStringLiteral("; ") +
                tr("given only the first %1 characters of the text (it recurses per character)")
                    .arg(QLocale().toString(FLimits.StdTextCap))
                    .toHtmlEscaped();
    return html;
}

// Needs a comparison to be present; Show calls it only then.
QString TComparePane::CausesText() const {
    // Each cause once, with the engines it likely explains; then the engines
    // that differ for no known cause.
    const TComparison& c = *FComparison;
    // A vector searched by pointer keeps the causes in the order they first appear. When PCRE2 and
    // ICU both point to the same cause, it gets one line that names "PCRE2, ICU".
    std::vector<std::pair<const TCompareCause*, QStringList>> named;
    QStringList unexplained;
    // Starts at 1 because entry 0 is this engine, which the others are measured against.
    for (std::size_t e = 1; e < kPeerCount; ++e) {
        if (!c.DiffersFromThis[e]) continue;
        const std::vector<const TCompareCause*>& causes = c.Causes[e];
        if (causes.empty()) unexplained << ShortName(kPeerEngines[e]);
        for (const TCompareCause* cause : causes) {
            auto it = std::find_if(named.begin(), named.end(),
                                   [&](const auto& AEntry) { return AEntry.first == cause; });
            // insert returns the position of the new entry, so the iterator stays valid even when
            // the vector has to move its elements.
            if (it == named.end()) it = named.insert(named.end(), {cause, {}});
            it->second << ShortName(kPeerEngines[e]);
        }
    }
    QStringList lines;
    // A cause holds untranslated strings, which are looked up here under the CompareCause context
    // and then escaped.
    for (const auto& [cause, engines] : named)
        lines << tr("Likely cause for %1: %2 \u2013 %3")
                     .arg(engines.join(QStringLiteral(", ")).toHtmlEscaped(),
                          QStringLiteral("<i>%1</i>")
                              .arg(QCoreApplication::translate("CompareCause", cause->Title)
                                       .toHtmlEscaped()),
                          QCoreApplication::translate("CompareCause", cause->Explanation)
                              .toHtmlEscaped());
    if (!unexplained.isEmpty())
        lines << tr("%1 differs for no known cause.")
                     .arg(unexplained.join(QStringLiteral(", ")))
                     .toHtmlEscaped();
    return lines.join(QStringLiteral("<br>"));
}

// Shows the first difference with its surroundings. For a row at 100 whose longest match ends at
// 107, it marks 100 to 107 and adds 70 to 100 before and 107 to 137 after. It needs a comparison
// and the text that belongs to it.
QString TComparePane::Excerpt() const {
    const TComparison& c = *FComparison;
    if (c.FirstDifference < 0) return {};
    const TCompareRow& row = c.Rows[static_cast<std::size_t>(c.FirstDifference)];
    int end = row.Start;
    for (const TSpan& cell : row.Cells)
        if (cell.Took()) end = std::max(end, cell.End());
    const std::u16string& text = *FComparedText;
    const auto from = static_cast<std::size_t>(row.Start);
    // Marks at least one unit, so that a row with only empty matches still shows where it is: at
    // position 5 it marks 5 to 6.
    const auto to = static_cast<std::size_t>(std::max(end, row.Start + 1));
    // The subtraction is unsigned, so near the start of the text it would wrap round to a huge
    // number without this test.
    const std::size_t before = from > kTextContext ? from - kTextContext : 0;
    // An empty match can sit right behind the last character, where there is nothing to mark, so a
    // word stands in for it.
    const QString marked = from < text.size() ? Html(text, from, to) : tr("(end)").toHtmlEscaped();
    // An ellipsis appears only on a side where text was left out. Html returns nothing for a range
    // behind the end, so the tail needs no check of its own.
    return (before > 0 ? QStringLiteral("\u2026") : QString()) + Html(text, before, from) +
           QStringLiteral("<span style=\"%1\">%2</span>").arg(QLatin1String(kDiffStyle), marked) +
           Html(text, to, to + kTextContext) +
           (to + kTextContext < text.size() ? QStringLiteral("\u2026") : QString());
}

// Rebuilds the headers and all cells from the current comparison, or empties the table when there
// is none. The table owns the items it is given and deletes those they replace.
void TComparePane::ShowTable() {
    const TComparison* c = FComparison.get();
    for (std::size_t e = 0; e < kPeerCount; ++e) {
        QString count;
        if (c != nullptr) {
            const TPeerRun& run = c->Runs[e];
            const int n = static_cast<int>(run.Matches.size());
            // The first condition that holds decides: a refused pattern shows no count, a run
            // stopped by a limit after 12 matches shows "limit: 12+", and a list capped at 1000
            // shows "1000+".
            count = run.Outcome == poCompileError ? tr("error")
                    : run.HitLimit()              ? tr("limit: %1+").arg(n)
                    : run.Capped                  ? tr("%1+").arg(n)
                                                  : QLocale().toString(n);
        }
        auto* header = new QTableWidgetItem(
            count.isEmpty() ? ShortName(kPeerEngines[e])
                            : QStringLiteral("%1\n%2").arg(ShortName(kPeerEngines[e]), count));
        header->setToolTip(
            kPeerEngines[e] == peStd
                ? tr("std::regex (ECMAScript) on std::wstring: one element per code point, at "
                     "most %1 of them")
                      .arg(QLocale().toString(FLimits.StdTextCap))
                : EngineName(kPeerEngines[e]));
        tvCompare->setHorizontalHeaderItem(static_cast<int>(e), header);
    }
    const int rows = c == nullptr ? 0 : static_cast<int>(c->Rows.size());
    tvCompare->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const TCompareRow& row = c->Rows[static_cast<std::size_t>(r)];
        for (std::size_t e = 0; e < kPeerCount; ++e) {
            const TSpan& cell = row.Cells[e];
            QString shown;
            if (cell.Took()) {
                // Shows at most 80 units of a match, to keep long ones from filling cell and
                // tooltip. An empty match gets a word, as a blank cell means that the engine has
                // no match here.
                const QString value = cell.Length == 0
                                          ? tr("(empty)")
                                          : QString::fromUtf16(FComparedText->data() + cell.Start,
                                                               std::min(cell.Length, 80));
                // Positions are shown from 1, so a match at 0 reads "1: abc". The matched text
                // goes in last; otherwise a "%2" inside it would be taken for a place marker.
                shown = QStringLiteral("%1: %2").arg(cell.Start + 1).arg(value);
            }
            auto* item = new QTableWidgetItem(shown);
            item->setToolTip(shown);
            if (row.Differs) {
                item->setBackground(QColor(QLatin1String(kDiffRowBack)));
                item->setForeground(QColor(Qt::white));
            }
            tvCompare->setItem(r, static_cast<int>(e), item);
        }
    }
    // Selecting the row also scrolls it into view, which matters when many agreeing rows come
    // before it.
    if (c != nullptr && c->FirstDifference >= 0) {
        tvCompare->selectRow(c->FirstDifference);
        tvCompare->scrollToItem(tvCompare->item(c->FirstDifference, 0));
    }
}

// Brings every widget in line with the input, the worker and the comparison; it changes none of
// them, so it can be called after any change of state.
void TComparePane::Show() {
    const TComparison* c = FComparison.get();
    QString summary;
    if (!FHaveInput || FInput.Pattern.empty()) {
        // The busy test comes before those on the comparison, because during a run FComparison may
        // still hold the previous result and its verdict would be out of date.
        summary = tr("Type a pattern to compare the engines.");
    } else if (FWorker->Busy()) {
        summary = tr("Comparing\u2026");
    } else if (c != nullptr && c->Agree() &&
               std::none_of(c->DiffersFromThis.begin(), c->DiffersFromThis.end(),
                            [](bool ADiffers) { return ADiffers; })) {
        // No differing row is not enough for agreement: an engine that refuses the pattern takes
        // no part in the rows and shows up only in DiffersFromThis. That case ends in the last
        // branch.
        summary = tr("The engines agree.");
    } else if (c != nullptr && c->FirstDifference >= 0) {
        summary = tr("The engines differ: first at position %1 (marked in red).")
                      .arg(c->Rows[static_cast<std::size_t>(c->FirstDifference)].Start + 1);
    } else if (c != nullptr) {
        summary = tr("The engines differ: not all of them take the pattern.");
    }
    lblSummary->setText(summary);
    ShowTable();
    QStringList details;
    if (c != nullptr) {
        for (const TPeerRun& run : c->Runs) details << EngineState(run);
        const QString causes = CausesText();
        if (!causes.isEmpty()) details << causes;
    }
    lblDetails->setText(details.join(QStringLiteral("<br>")));
    const QString excerpt = c != nullptr ? Excerpt() : QString();
    lblExcerpt->setText(excerpt);
    // Hidden when empty, so that the label takes no room in the layout.
    lblExcerpt->setVisible(!excerpt.isEmpty());
    btnMark->setEnabled(c != nullptr && c->FirstDifference >= 0);
}

// Selects from the row's start to the furthest end of its matches: with matches of 3 and 5 units
// at 10, it selects 5 units from 10. If the row has only empty matches, the selection is empty
// too.
void TComparePane::MarkInText() {
    const TComparison* c = FComparison.get();
    if (c == nullptr || c->FirstDifference < 0) return;
    const TCompareRow& row = c->Rows[static_cast<std::size_t>(c->FirstDifference)];
    // The longest of the differing matches, so that every engine's is inside.
    int end = row.Start;
    for (const TSpan& cell : row.Cells)
        if (cell.Took()) end = std::max(end, cell.End());
    emit selectInText(row.Start, end - row.Start);
}

}  // namespace matchwright::app
