// The application object and the exception report; declared in
// application.h.
#include "application.h"

#include <QFont>
#include <QMessageBox>

#include "enginemessages.h"
#include "platform.h"

namespace matchwright::app {

TEngineMessage ExceptionEngineMessage(std::exception_ptr AException) {
    try {
        std::rethrow_exception(AException);
    } catch (const Exception& e) {
        return EngineMessageOf(e);
    } catch (const std::exception& e) {
        return PlainMessage(QString::fromUtf8(e.what()));
    } catch (...) {
        return PlainMessage(QCoreApplication::translate("TApplication", "Unknown exception"));
    }
}

QString ExceptionMessage(std::exception_ptr AException) {
    const TEngineMessage message = ExceptionEngineMessage(AException);
    QString text = LocalisedMessage(message);
    // A compile error keeps its marked pattern in the report, which has no
    // pattern edit beside it to mark the character.
    if (!message.Context.empty())
        text += QStringLiteral("; ") + QString::fromStdU16String(message.Context);
    return text;
}

void ShowException(std::exception_ptr AException) noexcept {
    try {
        // Parented to the active window, the box takes that window's style.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Matchwright"),
                        ExceptionMessage(AException), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setObjectName(kExceptionReportName);
        box.exec();
    } catch (...) {
        // Nothing is left to report with; the program goes on.
    }
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Matchwright"));
    // QSettings keeps the window's session under this name.
    setOrganizationName(QStringLiteral("Matchwright"));
    setApplicationDisplayName(QStringLiteral("Matchwright"));
    // Latin text first from DejaVu, Japanese from IPA Gothic: a Japanese
    // font would draw a backslash as a yen sign in a line that mixes the
    // two (a pattern quoted in a Japanese message, say).
    QFont text = font();
    text.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("IPAGothic")});
    setFont(text);
}

bool TApplication::notify(QObject* AReceiver, QEvent* AEvent) {
    try {
        return QApplication::notify(AReceiver, AEvent);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

}  // namespace matchwright::app
