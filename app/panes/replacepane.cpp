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

namespace matchwright::app {

namespace {

constexpr int kTemplateDelayMs = 150;

QString Count(std::size_t AValue) {
    return QLocale::c().toString(static_cast<qulonglong>(AValue));
}

}  // namespace

TReplacePane::TReplacePane(QWidget* AParent)
    : TToolPane(AParent), FWorker(std::make_unique<TSearchWorker>()) {
    setObjectName(QStringLiteral("ReplacePane"));
    edTemplate = new QLineEdit(this);
    edTemplate->setObjectName(QStringLiteral("edReplaceTemplate"));
    edTemplate->setPlaceholderText(
        QStringLiteral("Template: $1  ${name}  $&  $`  $'  $+  $$  @-  @+  \\t  \\x{41}"));
    edTemplate->setToolTip(
        QStringLiteral("The replacement for each match: $0..$9 a group, ${name} a named group, "
                       "$& the match, $` and $' the text before and after it, $_ the whole text, "
                       "$+ the last group that took part, $$ a dollar sign, @- and @+ every "
                       "group's position and length; escapes \\t \\n \\r \\xHH \\x{H..H} "
                       "\\cX \\0oo are decoded first."));
    lblTemplateError = new TErrorLine(this);
    lblTemplateError->setObjectName(QStringLiteral("lblReplaceError"));
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblReplaceNote"));
    btnStop = new QToolButton(this);
    btnStop->setObjectName(QStringLiteral("btnReplaceStop"));
    btnStop->setText(QStringLiteral("Stop"));
    btnStop->setToolTip(QStringLiteral("Stop the preview's search"));
    btnStop->hide();
    meOutput = new QPlainTextEdit(this);
    meOutput->setObjectName(QStringLiteral("meReplaceOutput"));
    meOutput->setReadOnly(true);
    meOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
    meOutput->setPlaceholderText(QStringLiteral("The text after Replace shows here."));

    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(lblNote, 1);
    noteRow->addWidget(btnStop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(edTemplate);
    layout->addWidget(lblTemplateError);
    layout->addLayout(noteRow);
    layout->addWidget(meOutput, 1);

    FDelay = new QTimer(this);
    FDelay->setSingleShot(true);
    FDelay->setInterval(kTemplateDelayMs);
    connect(FDelay, &QTimer::timeout, this, [this] { Run(); });
    connect(edTemplate, &QLineEdit::textChanged, this, [this](const QString& AText) {
        emit templateChanged(AText);
        FDelay->start();
    });
    connect(lblTemplateError, &TErrorLine::goToError, this, [this](int AIndex) {
        edTemplate->setFocus();
        edTemplate->setSelection(AIndex, 1);
    });
    connect(btnStop, &QToolButton::clicked, this, [this] { FWorker->Stop(); });
    connect(FWorker.get(), &TSearchWorker::busyChanged, btnStop, &QWidget::setVisible);
}

TReplacePane::~TReplacePane() = default;

QString TReplacePane::Title() const {
    return QStringLiteral("Replace");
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
    edTemplate->setText(ASettings.value(QStringLiteral("template")).toString());
}

void TReplacePane::showEvent(QShowEvent* AEvent) {
    TToolPane::showEvent(AEvent);
    if (FStale) Schedule();
}

void TReplacePane::Schedule() {
    FDelay->stop();
    Run();
}

void TReplacePane::Run() {
    if (!FHaveInput || !FInput.Text) return;
    if (!isVisible()) {
        FStale = true;
        return;
    }
    FStale = false;
    lblTemplateError->ClearMessage();
    if (FInput.Pattern.empty()) {
        FWorker->Drop();
        FResult.reset();
        meOutput->clear();
        ShowNote(QStringLiteral("Type a pattern to see the text after Replace."));
        return;
    }
    if (FInput.Result && FInput.Result->Outcome == TLiveResult::TOutcome::CompileError) {
        FWorker->Drop();
        FResult.reset();
        meOutput->clear();
        ShowNote(QStringLiteral("The pattern does not compile; its error shows under it."));
        return;
    }
    if (FInput.Result && FInput.Result->Outcome != TLiveResult::TOutcome::Done) {
        // What stopped the live search would stop the preview as well.
        FWorker->Drop();
        FResult.reset();
        meOutput->clear();
        ShowNote(QStringLiteral("The search did not finish, so there is no preview: %1")
                     .arg(QString::fromStdU16String(FInput.Result->Message)));
        return;
    }
    const TReplaceRequest request{FInput.Pattern, FInput.Options, FInput.Text,
                                  edTemplate->text().toStdU16String()};
    auto slot = std::make_shared<std::shared_ptr<const TReplaceResult>>();
    FWorker->Start(
        [request, slot](const std::atomic<bool>& ACancel) {
            *slot = RunReplacePreview(request, ACancel);
        },
        [this, slot] { Show(*slot); });
}

void TReplacePane::ShowNote(const QString& AText) {
    lblNote->setText(AText);
    lblNote->setToolTip(AText);
}

void TReplacePane::Show(std::shared_ptr<const TReplaceResult> AResult) {
    using TOutcome = TReplaceResult::TOutcome;
    FResult = std::move(AResult);
    const TReplaceResult& r = *FResult;
    if (r.Outcome == TOutcome::TemplateError) {
        meOutput->clear();
        // The decoder's message opens with the template up to the error and
        // " <-- "; the field shows the template, the link the position.
        const std::u16string typed = edTemplate->text().toStdU16String();
        std::u16string message = r.Message;
        if (r.ErrorIndex >= 0) {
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
    for (std::size_t i = 0; i + 1 < r.Output.size(); ++i)
        if (r.Output[i] == u'\r' && r.Output[i + 1] == u'\n') crlf.push_back(static_cast<int>(i));
    auto position = [&crlf](int APos) {
        return APos - static_cast<int>(std::lower_bound(crlf.begin(), crlf.end(), APos - 1) -
                                       crlf.begin());
    };
    QList<QTextEdit::ExtraSelection> marks;
    QTextDocument* document = meOutput->document();
    const int shown = std::min(static_cast<int>(r.Spans.size()), kReplaceHighlightCap);
    for (int i = 0; i < shown; ++i) {
        const TSpan& span = r.Spans[static_cast<std::size_t>(i)];
        if (span.Length == 0) continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(document);
        mark.cursor.setPosition(position(span.Start));
        mark.cursor.setPosition(position(span.End()), QTextCursor::KeepAnchor);
        mark.format.setBackground(MatchColor(i));
        marks.append(mark);
    }
    meOutput->setExtraSelections(marks);

    QString note;
    const std::size_t count = r.Spans.size();
    note = count == 1 ? QStringLiteral("1 replacement")
                      : Count(count) + QStringLiteral(" replacements");
    note += QStringLiteral(" \u00B7 %1 ms").arg(r.Milliseconds, 0, 'f', 1);
    if (r.Capped)
        note += static_cast<int>(count) >= kReplaceCountCap
                    ? QStringLiteral(" \u00B7 stopped after the first %1 replacements")
                          .arg(Count(count))
                    : QStringLiteral(" \u00B7 preview cut at %1 characters")
                          .arg(Count(kReplaceOutputCap));
    if (static_cast<int>(count) > kReplaceHighlightCap)
        note += QStringLiteral(" \u00B7 the first %1 highlighted").arg(Count(kReplaceHighlightCap));
    switch (r.Outcome) {
        case TOutcome::Stopped: note = QStringLiteral("Stopped \u00B7 ") + note; break;
        case TOutcome::RuntimeError:
            note = QString::fromStdU16String(r.Message) + QStringLiteral(" \u00B7 ") + note;
            break;
        case TOutcome::CompileError: note = QString::fromStdU16String(r.Message); break;
        default: break;
    }
    ShowNote(note);
}

}  // namespace matchwright::app
