#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <vector>

namespace platform::ui {

// The library's own application object: it owns the library's windows and data module and
// carries the handler that every exception leaving an event handler of the library reaches.
// The process's QApplication belongs to the host, which makes it before loading the library;
// for a host without one, the library makes its own when it loads. A host cannot make its
// QApplication afterwards: Qt allows one per process.
//
// Lifetime: the object is made on first use and destroyed, with everything it owns (last
// adopted first), whichever comes first of the library being unloaded and the QApplication
// being destroyed; a QApplication that the library created goes with it.
class LibraryApplication : public QObject {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(const std::exception&)>;

    static LibraryApplication& instance();
    // Destroys the object and what it owns now (what unloading the library does); the next
    // instance() makes a new one.
    static void destroyInstance();

    // Takes ownership of a window or any other object; one destroyed earlier is simply gone.
    void adopt(QObject* object);
    template <typename T, typename... Args> T* create(Args&&... args) {
        T* object = new T(std::forward<Args>(args)...);
        adopt(object);
        return object;
    }

    // Refuses to go on when the process's QApplication is not the one the library started with
    // (a host made its own after loading the library, which cannot work), with an error that
    // says so.
    void checkApplicationObject() const;

    void setExceptionHandler(ExceptionHandler handler);
    bool hasExceptionHandler() const { return static_cast<bool>(m_exceptionHandler); }
    // Where the event guard sends an exception: the installed handler, or without one (or when
    // the handler itself fails) the standard error message box. Never throws.
    void reportException(const std::exception& error) noexcept;

private:
    explicit LibraryApplication(QApplication* ownApplication);
    ~LibraryApplication() override;

    ExceptionHandler m_exceptionHandler;
    std::vector<QPointer<QObject>> m_owned;
    QApplication* m_ownApplication;
};

} // namespace platform::ui
