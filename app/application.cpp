// The application object and the exception report; declared in
// application.h.
#include "application.h"

#include <QMessageBox>

#include "platform.h"

namespace matchwright::app {

QString ExceptionMessage(std::exception_ptr AException) {
    try {
        std::rethrow_exception(AException);
    } catch (const Exception& e) {
        return QString::fromStdU16String(e.Message());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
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
