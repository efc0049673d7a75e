// The application object and its one report of exceptions.
//
// Qt must never see an exception cross its event loop: every handler the
// window connects runs inside Guarded, which hands whatever escapes it to
// ShowException, the application-wide report (a modal error box with the
// exception's message, for a compile error the pattern marked by " <-- ").
// TApplication::notify is the last line behind that, for an exception raised
// in an event that no handler guarded.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>

#include "enginemessages.h"

namespace matchwright::app {

// Object name of the report box, by which tests find it.
inline constexpr const char* kExceptionReportName = "ExceptionReport";

// The text the report shows for AException: the message of a
// matchwright::Exception, what() of any other std::exception.
QString ExceptionMessage(std::exception_ptr AException);

// The same as an engine message, to show in the interface's language.
TEngineMessage ExceptionEngineMessage(std::exception_ptr AException);

// Shows the report of AException modally over the active window and returns
// when the user has closed it. Never raises.
void ShowException(std::exception_ptr AException) noexcept;

// Runs AHandler; an exception that leaves it goes to the report instead of
// further up.
template <typename F>
void Guarded(F&& AHandler) noexcept {
    try {
        AHandler();
    } catch (...) {
        ShowException(std::current_exception());
    }
}

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* AReceiver, QEvent* AEvent) override;
};

}  // namespace matchwright::app
