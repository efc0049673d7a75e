// The inline error line; declared in errorline.h.
#include "errorline.h"

#include <QFontMetrics>

namespace matchwright::app {

TErrorLine::TErrorLine(QWidget* AParent) : QLabel(AParent) {
    setObjectName(QStringLiteral("lblError"));
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setWordWrap(false);
    connect(this, &QLabel::linkActivated, this, [this] { emit goToError(FIndex); });
    hide();
}

void TErrorLine::ShowCompileError(const std::u16string& AMessage, const std::u16string& APattern,
                                  int AIndex) {
    std::u16string text = AMessage;
    // The engine ends the message with "; " and the pattern marked by " <-- ".
    if (AIndex >= 0) {
        const std::size_t split = std::min(APattern.size(), static_cast<std::size_t>(AIndex) + 1);
        const std::u16string marked =
            u"; " + APattern.substr(0, split) + u" <-- " + APattern.substr(split);
        if (text.ends_with(marked)) text.resize(text.size() - marked.size());
    }
    FIndex = AIndex;
    FMessage = QString::fromStdU16String(text);
    Render();
}

void TErrorLine::ShowNote(const QString& AText) {
    FIndex = -1;
    FMessage = AText;
    Render();
}

void TErrorLine::ClearMessage() {
    FMessage.clear();
    FIndex = -1;
    Render();
}

void TErrorLine::resizeEvent(QResizeEvent* AEvent) {
    QLabel::resizeEvent(AEvent);
    Render();
}

void TErrorLine::Render() {
    if (FMessage.isEmpty()) {
        clear();
        setToolTip(QString());
        hide();
        return;
    }
    QString link;
    QString plainLink;
    if (FIndex >= 0) {
        plainLink = QStringLiteral("  at character %1").arg(FIndex + 1);
        link = QStringLiteral("  <a href=\"#error\" style=\"color:#8cb4ff\">at character %1</a>")
                   .arg(FIndex + 1);
    }
    // A long message is cut to the line; the tooltip holds all of it.
    const QFontMetrics metrics(font());
    const int room = std::max(40, width() - metrics.horizontalAdvance(plainLink) - 8);
    const QString shown = metrics.elidedText(FMessage, Qt::ElideRight, room);
    setText(QStringLiteral("<span style=\"color:#ff7b7b\">%1</span>%2")
                .arg(shown.toHtmlEscaped(), link));
    setToolTip(FMessage + plainLink);
    show();
}

}  // namespace matchwright::app
