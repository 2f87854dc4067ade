#pragma once

#include <QObject>
#include <exception>
#include <functional>

namespace platform::ui {

// The library's own application object: it owns the library's windows and data module and
// carries the handler that every exception leaving an event handler of the library reaches.
// The process's QApplication belongs to the host (one is created when the host has none).
class LibraryApplication : public QObject {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(const std::exception&)>;

    static LibraryApplication& instance();

    void setExceptionHandler(ExceptionHandler handler);
    bool hasExceptionHandler() const { return static_cast<bool>(m_exceptionHandler); }
    // Hands the error to the installed handler; without one it is rethrown to the caller.
    void handleException(const std::exception& error);

private:
    LibraryApplication();
    ExceptionHandler m_exceptionHandler;
};

} // namespace platform::ui
