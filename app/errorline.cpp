// The inline error line; declared in errorline.h.
#include "errorline.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>

namespace matchwright::app {

// Shows one message in a rich-text label that hides itself while the message is empty. The Show
// methods store the message and its positions, and Render rebuilds the text, links and tooltip
// from them, again after each resize or language change. Positions count from 0, and -1 means no
// link. A clicked link sends the stored position through goToError, and the context menu copies
// what CopyText builds from the last Render.
TErrorLine::TErrorLine(QWidget* AParent) : QLabel(AParent) {
    setObjectName(QStringLiteral("lblError"));
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setWordWrap(false);
    connect(this, &QLabel::linkActivated, this, [this](const QString& ALink) {
        emit goToError(ALink == QLatin1String("#open") ? FOpenIndex : FIndex);
    });
    auto* copy = new QAction(this);
    copy->setObjectName(QStringLiteral("actCopyError"));
    connect(copy, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(CopyText()); });
    addAction(copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    hide();
}

void TErrorLine::ShowCompileError(const TEngineMessage& AMessage, int AIndex, int AOpenIndex) {
    FEngine = AMessage;
    FIndex = AIndex;
    FOpenIndex = AOpenIndex;
    FHint = false;
    Render();
}

void TErrorLine::ShowCompileError(const std::u16string& AMessage, const std::u16string& APattern,
                                  int AIndex) {
    std::u16string text = AMessage;
    // The engine ends the message with "; " and the pattern marked by " <-- ".
    if (AIndex >= 0) {
        // The mark goes behind the faulty character: pattern "ab(c" with index 2 splits at 3,
        // giving "; ab( <-- c". The minimum keeps substr in range when the index is at or past the
        // end.
        const std::size_t split = std::min(APattern.size(), static_cast<std::size_t>(AIndex) + 1);
        const std::u16string marked =
            u"; " + APattern.substr(0, split) + u" <-- " + APattern.substr(split);
        if (text.ends_with(marked)) text.resize(text.size() - marked.size());
    }
    ShowCompileError(PlainMessage(QString::fromStdU16String(text)), AIndex);
}

void TErrorLine::ShowEngineNote(const TEngineMessage& AMessage) {
    ShowCompileError(AMessage, -1);
}

void TErrorLine::ShowNote(const QString& AText) {
    ShowCompileError(PlainMessage(AText), -1);
}

void TErrorLine::ShowHint(const QString& AText) {
    FEngine = PlainMessage(AText);
    FIndex = FOpenIndex = -1;
    FHint = true;
    Render();
}

void TErrorLine::ClearMessage() {
    ShowNote(QString());
}

QString TErrorLine::CopyText() const {
    // A second line is added only when the engine's own text differs from the one shown.
    if (FOriginal.isEmpty() || FOriginal == FMessage) return FMessage;
    return FMessage + QLatin1Char('\n') + FOriginal;
}

void TErrorLine::resizeEvent(QResizeEvent* AEvent) {
    QLabel::resizeEvent(AEvent);
    Render();
}

void TErrorLine::changeEvent(QEvent* AEvent) {
    QLabel::changeEvent(AEvent);
    if (AEvent->type() == QEvent::LanguageChange) Render();
}

void TErrorLine::Render() {
    if (QAction* copy = findChild<QAction*>(QStringLiteral("actCopyError")))
        copy->setText(tr("Copy error"));
    FMessage = LocalisedMessage(FEngine);
    // A plain message has number 0 and so no separate original to repeat in the tooltip or the
    // copy.
    FOriginal = FEngine.Id != 0 ? QString::fromStdU16String(FEngine.Original) : QString();
    if (FMessage.isEmpty()) {
        clear();
        setToolTip(QString());
        hide();
        return;
    }
    QString link;
    QString plainLink;
    if (FIndex >= 0) {
        const QString at = tr("at character %1").arg(FIndex + 1);
        plainLink = QStringLiteral("  ") + at;
        link = QStringLiteral("  <a href=\"#error\" style=\"color:#8cb4ff\">%1</a>").arg(at);
    }
    if (FOpenIndex >= 0) {
        const QString opened = tr("opened at character %1").arg(FOpenIndex + 1);
        plainLink += QStringLiteral(", ") + opened;
        link += QStringLiteral(", <a href=\"#open\" style=\"color:#8cb4ff\">%1</a>").arg(opened);
    }
    // A long message is cut to the line; the tooltip holds all of it, and
    // the engine's own text where the line shows it in another language.
    const QFontMetrics metrics(font());
    // Measures the link without its markup, which takes no room on screen. At width 300 with a 120
    // pixel link, 172 remain for the message; the floor of 40 keeps room positive in a very narrow
    // label.
    const int room = std::max(40, width() - metrics.horizontalAdvance(plainLink) - 8);
    const QString shown = metrics.elidedText(FMessage, Qt::ElideRight, room);
    const char* colour = FHint ? "#ffd27a" : "#ff7b7b";
    // The message is escaped because it may quote a pattern such as (?<n>a), which rich text would
    // read as a tag. Eliding comes first, so no escape sequence is cut in half.
    setText(QStringLiteral("<span style=\"color:%1\">%2</span>%3")
                .arg(QLatin1String(colour), shown.toHtmlEscaped(), link));
    QString tip = FMessage + plainLink;
    if (!FOriginal.isEmpty() && FOriginal != FMessage) tip += QStringLiteral("\n\n") + FOriginal;
    setToolTip(tip);
    show();
}

}  // namespace matchwright::app
