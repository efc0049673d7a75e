// The Replace tool pane; declared in replacepane.h.
#include "replacepane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "darkstyle.h"
#include "errorline.h"
#include "searchworker.h"
#include "velregexpconst.h"

namespace matchwright::app {

namespace {

// Previews a replacement: the template and the window's input go to a worker, and the result fills
// the output, its marks, the warnings and the note. New input runs at once through Schedule, while
// typing in the template waits for FDelay; both end in Run. While the pane is hidden Run just
// marks the preview stale, and showEvent catches up. Otherwise it starts the job, whose result
// reaches Show, or clears the pane and lets ShowState say why. FResult keeps the last result,
// which RetranslateUi and the warning link read again.
constexpr int kTemplateDelayMs = 150;

// Counts as the rest of the window writes them (1,234,567).
QString Count(std::size_t AValue) {
    return QLocale::c().toString(static_cast<qulonglong>(AValue));
}

}  // namespace

TReplacePane::TReplacePane(QWidget* AParent)
    : TToolPane(AParent), FWorker(std::make_unique<TSearchWorker>()) {
    setObjectName(QStringLiteral("ReplacePane"));
    edTemplate = new QLineEdit(this);
    edTemplate->setObjectName(QStringLiteral("edReplaceTemplate"));
    lblTemplateError = new TErrorLine(this);
    lblTemplateError->setObjectName(QStringLiteral("lblReplaceError"));
    lblTemplateWarning = new QLabel(this);
    lblTemplateWarning->setObjectName(QStringLiteral("lblReplaceWarning"));
    lblTemplateWarning->setWordWrap(true);
    lblTemplateWarning->setTextFormat(Qt::RichText);
    lblTemplateWarning->setStyleSheet(QStringLiteral("color: #ffcc66;"));
    lblTemplateWarning->hide();
    lblNote = new QLabel(this);
    // A long line (a longer language) must not widen the dock: it is cut,
    // and its tooltip holds it whole.
    lblNote->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblNote->setObjectName(QStringLiteral("lblReplaceNote"));
    btnStop = new QToolButton(this);
    btnStop->setObjectName(QStringLiteral("btnReplaceStop"));
    btnStop->hide();
    meOutput = new QPlainTextEdit(this);
    meOutput->setObjectName(QStringLiteral("meReplaceOutput"));
    meOutput->setReadOnly(true);
    meOutput->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(lblNote, 1);
    noteRow->addWidget(btnStop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(edTemplate);
    layout->addWidget(lblTemplateError);
    layout->addWidget(lblTemplateWarning);
    layout->addLayout(noteRow);
    layout->addWidget(meOutput, 1);

    FDelay = new QTimer(this);
    FDelay->setSingleShot(true);
    FDelay->setInterval(kTemplateDelayMs);
    connect(FDelay, &QTimer::timeout, this, [this] { Run(); });
    // Starting a running timer restarts it, so a burst of typing gives one run, 150 ms after the
    // last change. The signal goes out without that wait.
    connect(edTemplate, &QLineEdit::textChanged, this, [this](const QString& AText) {
        emit templateChanged(AText);
        FDelay->start();
    });
    connect(lblTemplateError, &TErrorLine::goToError, this, [this](int AIndex) {
        edTemplate->setFocus();
        edTemplate->setSelection(AIndex, 1);
    });
    // The link is made for the first warning alone, hence front. Index 4 with the six characters
    // of ${nme} selects 4 to 9.
    connect(lblTemplateWarning, &QLabel::linkActivated, this, [this] {
        if (!FResult || FResult->Warnings.empty()) return;
        const TTemplateWarning& first = FResult->Warnings.front();
        if (first.Index < 0) return;
        edTemplate->setFocus();
        edTemplate->setSelection(first.Index, static_cast<int>(first.Reference.size()));
    });
    connect(btnStop, &QToolButton::clicked, this, [this] { FWorker->Stop(); });
    connect(FWorker.get(), &TSearchWorker::busyChanged, btnStop, &QWidget::setVisible);
    RetranslateUi();
}

void TReplacePane::RetranslateUi() {
    edTemplate->setPlaceholderText(
        tr("Template: %1")
            .arg(QStringLiteral("$1  ${name}  $&  $`  $'  $+  $$  @-  @+  \\t  \\x{41}")));
    edTemplate->setToolTip(
        tr("The replacement for each match: $0..$9 a group, ${name} a named group, "
           "$& the match, $` and $' the text before and after it, $_ the whole text, "
           "$+ the last group that took part, $$ a dollar sign, @- and @+ every "
           "group's position and length; escapes \\t \\n \\r \\xHH \\x{H..H} "
           "\\cX \\0oo are decoded first."));
    btnStop->setText(tr("Stop"));
    btnStop->setToolTip(tr("Stop the preview's search"));
    meOutput->setPlaceholderText(tr("The text after Replace shows here."));
    // The note and the warnings hold translated words, so the last result is shown anew rather
    // than computed again. With no result, the note about the input is what needs translating.
    if (FResult)
        Show(FResult);
    else if (FHaveInput)
        ShowState();
}

TReplacePane::~TReplacePane() = default;

QString TReplacePane::Title() const {
    return tr("Replace");
}

QString TReplacePane::Template() const {
    return edTemplate->text();
}

bool TReplacePane::Pending() const {
    return FDelay->isActive() || FWorker->Busy();
}

void TReplacePane::SetInput(const TToolInput& AInput) {
    FInput = AInput;
    FHaveInput = true;
    Schedule();
}

void TReplacePane::SaveSession(QSettings& ASettings) const {
    ASettings.setValue(QStringLiteral("template"), edTemplate->text());
}

void TReplacePane::RestoreSession(QSettings& ASettings) {
    // A text that differs from the current one fires textChanged, so restoring also emits
    // templateChanged and starts the delay.
    edTemplate->setText(ASettings.value(QStringLiteral("template")).toString());
}

void TReplacePane::showEvent(QShowEvent* AEvent) {
    TToolPane::showEvent(AEvent);
    // Qt already counts the widget as visible here, so Run gets past its own check.
    if (FStale) Schedule();
}

void TReplacePane::Schedule() {
    // A waiting template edit needs no run of its own: Run reads the field as it is now.
    FDelay->stop();
    Run();
}

void TReplacePane::Run() {
    if (!FHaveInput || !FInput.Text) return;
    if (!isVisible()) {
        // Hidden, the pane costs no search however often the input changes; one run on showing
        // covers them all, as FInput holds the latest.
        FStale = true;
        return;
    }
    FStale = false;
    lblTemplateError->ClearMessage();
    // With no live result the preview goes ahead; with one, the search must be Done.
    const bool ready = !FInput.Pattern.empty() &&
                       (!FInput.Result || FInput.Result->Outcome == TLiveResult::TOutcome::Done);
    if (!ready) {
        FWorker->Drop();
        // Has to come before ShowWarnings, which hides its label when FResult is null.
        FResult.reset();
        meOutput->clear();
        ShowWarnings();
        ShowState();
        return;
    }
    // The job gets its input by value, the template's text included, so it reads no widget and no
    // member while the user types on.
    const TReplaceRequest request{FInput.Pattern, FInput.Options, FInput.Text,
                                  edTemplate->text().toStdU16String()};
    // Carries the result from the job to the callback; both lambdas share it, so it lives until
    // the later of them is gone. The callback touches widgets and so belongs on the GUI thread.
    auto slot = std::make_shared<std::shared_ptr<const TReplaceResult>>();
    FWorker->Start(
        [request, slot](const std::atomic<bool>& ACancel) {
            *slot = RunReplacePreview(request, ACancel);
        },
        [this, slot] { Show(*slot); });
}

// Sets the first reason that applies. When none does, the note is left as it is, as in a language
// change while the first search runs.
void TReplacePane::ShowState() {
    if (FInput.Pattern.empty()) {
        ShowNote(tr("Type a pattern to see the text after Replace."));
    } else if (FInput.Result && FInput.Result->Outcome == TLiveResult::TOutcome::CompileError) {
        ShowNote(tr("The pattern does not compile; its error shows under it."));
    } else if (FInput.Result && FInput.Result->Outcome != TLiveResult::TOutcome::Done) {
        // What stopped the live search would stop the preview as well; the
        // window says what it was under the pattern.
        ShowNote(tr("The search did not finish, so there is no preview; the reason shows "
                    "under the pattern."),
                 QString::fromStdU16String(FInput.Result->Message));
    }
}

void TReplacePane::ShowNote(const QString& AText, const QString& ATip) {
    lblNote->setText(AText);
    lblNote->setToolTip(ATip.isEmpty() ? AText : ATip);
}

void TReplacePane::ShowWarnings() {
    using TKind = TTemplateWarning::TKind;
    if (!FResult || FResult->Warnings.empty()) {
        lblTemplateWarning->clear();
        lblTemplateWarning->hide();
        return;
    }
    QStringList lines;
    for (const TTemplateWarning& w : FResult->Warnings) {
        // The label reads rich text, so a less-than sign from the template would start a tag if it
        // were not escaped.
        const QString reference = QString::fromStdU16String(w.Reference).toHtmlEscaped();
        const QString group = QString::fromStdU16String(w.Group).toHtmlEscaped();
        QString why;
        switch (w.Kind) {
            case TKind::NoGroupNumber:
                why = tr("the pattern has no group %1, so this writes nothing").arg(group);
                break;
            case TKind::NoGroupName:
                why = tr("the pattern has no group named \u201c%1\u201d, so this writes nothing")
                          .arg(group);
                break;
            case TKind::NumberInBraces:
                why = tr("braces take a group name, not a number, so this writes nothing; "
                         "$%1 is group %1")
                          .arg(group);
                break;
            case TKind::Unclosed:
                why =
                    tr("the { is not closed, so the rest of the template is read as a group "
                       "name and writes nothing");
                break;
        }
        // Index counts from 0 and the user from 1, so 4 reads as character 5; a negative index has
        // no place to name.
        const QString where = w.Index >= 0 ? tr("at character %1").arg(w.Index + 1) : QString();
        // One call with three arguments fills all places at once. Chained calls would take a %1
        // typed in the template for a place to fill.
        lines << tr("\u26A0 %1 %2: %3").arg(reference, where, why);
    }
    // The first one is a link that selects it in the field.
    const TTemplateWarning& first = FResult->Warnings.front();
    if (first.Index >= 0)
        lines.front() = QStringLiteral("<a href=\"#warning\" style=\"color:#ffcc66\">%1</a>")
                            .arg(lines.front());
    lblTemplateWarning->setText(lines.join(QStringLiteral("<br>")));
    lblTemplateWarning->show();
}

void TReplacePane::Show(std::shared_ptr<const TReplaceResult> AResult) {
    using TOutcome = TReplaceResult::TOutcome;
    FResult = std::move(AResult);
    const TReplaceResult& r = *FResult;
    ShowWarnings();
    if (r.Outcome == TOutcome::TemplateError) {
        meOutput->clear();
        // The decoder's message opens with the template up to the error and
        // " <-- "; the field shows the template, the link the position. The
        // English text leaves the copy out when it has no argument to show.
        TEngineMessage shown = r.Error;
        if (engine::LoadResString(shown.Id).starts_with(u"%s")) shown.Args.clear();
        const std::u16string typed = edTemplate->text().toStdU16String();
        std::u16string message = LocalisedMessage(shown).toStdU16String();
        if (r.ErrorIndex >= 0) {
            // The same copy is cut from a translated message. With ab\xZ typed and error index 4,
            // the opening is all five characters and the arrow. It stays when nothing follows it,
            // so the message cannot end up empty.
            const std::u16string marked =
                typed.substr(0, static_cast<std::size_t>(r.ErrorIndex) + 1) + u" <-- ";
            if (message.starts_with(marked) && message.size() > marked.size())
                message.erase(0, marked.size());
        }
        lblTemplateError->ShowCompileError(message, typed, r.ErrorIndex);
        ShowNote(QString());
        return;
    }
    meOutput->setPlainText(QString::fromStdU16String(r.Output));

    // The document keeps a CR LF as one line break: every CR LF before a
    // position of the output moves it one place back in the document.
    std::vector<int> crlf;
    // Adding 1 to i avoids size - 1, which would wrap around on an empty output. The positions
    // come out ascending, as lower_bound needs.
    for (std::size_t i = 0; i + 1 < r.Output.size(); ++i)
        if (r.Output[i] == u'\r' && r.Output[i + 1] == u'\n') crlf.push_back(static_cast<int>(i));
    // Counts the pairs whose LF lies before APos. In a, CR, LF, b the pair starts at 1 and b is at
    // 3; one pair starts before 2, so b is at 2 in the document.
    auto position = [&crlf](int APos) {
        return APos - static_cast<int>(std::lower_bound(crlf.begin(), crlf.end(), APos - 1) -
                                       crlf.begin());
    };
    QList<QTextEdit::ExtraSelection> marks;
    QTextDocument* document = meOutput->document();
    const int shown = std::min(static_cast<int>(r.Spans.size()), kReplaceHighlightCap);
    for (int i = 0; i < shown; ++i) {
        const TSpan& span = r.Spans[static_cast<std::size_t>(i)];
        // An empty replacement has nothing to colour but still counts as one, and it uses up its
        // colour number.
        if (span.Length == 0) continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(document);
        mark.cursor.setPosition(position(span.Start));
        mark.cursor.setPosition(position(span.End()), QTextCursor::KeepAnchor);
        mark.format.setBackground(MatchColor(i));
        marks.append(mark);
    }
    meOutput->setExtraSelections(marks);

    const int count = static_cast<int>(r.Spans.size());
    const QString dot = QStringLiteral(" \u00B7 ");
    QString note = count == 1 ? tr("1 replacement") : tr("%n replacements", nullptr, count);
    note += dot + tr("%1 ms").arg(r.Milliseconds, 0, 'f', 1);
    // Capped covers two limits. The count is tested first, so a run that reached both is said to
    // have stopped at the count.
    if (r.Capped)
        note += dot + (count >= kReplaceCountCap
                           ? tr("stopped after the first %n replacements", nullptr, count)
                           : tr("preview cut at %1 characters").arg(Count(kReplaceOutputCap)));
    if (count > kReplaceHighlightCap)
        note += dot + tr("the first %1 highlighted").arg(Count(kReplaceHighlightCap));
    QString tip;
    // A stopped run or a runtime error keeps the figures behind the reason; a compile error
    // replaces them.
    switch (r.Outcome) {
        case TOutcome::Stopped: note = tr("Stopped") + dot + note; break;
        case TOutcome::RuntimeError:
            note = EngineMessageText(r.Error) + dot + note;
            tip = EngineMessageTip(r.Error);
            break;
        case TOutcome::CompileError:
            note = EngineMessageText(r.Error);
            tip = EngineMessageTip(r.Error);
            break;
        default: break;
    }
    ShowNote(note, tip);
}

}  // namespace matchwright::app
