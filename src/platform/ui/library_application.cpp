#include "platform/ui/library_application.h"

#include <QApplication>

namespace platform::ui {

LibraryApplication::LibraryApplication() {
    setObjectName(QStringLiteral("Application"));
}

LibraryApplication& LibraryApplication::instance() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "livrosfiscais";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    static LibraryApplication application;
    return application;
}

void LibraryApplication::setExceptionHandler(ExceptionHandler handler) {
    m_exceptionHandler = std::move(handler);
}

void LibraryApplication::handleException(const std::exception& error) {
    if (!m_exceptionHandler)
        throw;
    m_exceptionHandler(error);
}

} // namespace platform::ui
