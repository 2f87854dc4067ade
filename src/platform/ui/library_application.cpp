#include "platform/ui/library_application.h"

#include "platform/error.h"
#include "platform/ui/message_box.h"
#include "platform/ui/silent_abort.h"

#include <utility>

namespace platform::ui {

namespace {

LibraryApplication* g_instance = nullptr;

// Runs when the QApplication is being destroyed, while it still works: the library's windows
// must go before it.
void destroyBeforeQApplication() {
    LibraryApplication::destroyInstance();
}

// Runs when the library is unloaded (or the process ends) if the QApplication is still there.
struct UnloadGuard {
    ~UnloadGuard() { LibraryApplication::destroyInstance(); }
};

} // namespace

LibraryApplication::LibraryApplication(QApplication* ownApplication)
    : m_ownApplication(ownApplication) {
    setObjectName(QStringLiteral("Application"));
}

LibraryApplication::~LibraryApplication() {
    while (!m_owned.empty()) {
        QPointer<QObject> object = m_owned.back();
        m_owned.pop_back();
        delete object.data();
    }
}

LibraryApplication& LibraryApplication::instance() {
    if (!g_instance) {
        QApplication* own = nullptr;
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "livrosfiscais";
            static char* argv[] = {name, nullptr};
            own = new QApplication(argc, argv);
        }
        // Made after the QApplication, so that at process exit it runs before Qt's own
        // clean-up of what the QApplication set up.
        static UnloadGuard unloadGuard;
        g_instance = new LibraryApplication(own);
        qAddPostRoutine(destroyBeforeQApplication);
    }
    return *g_instance;
}

void LibraryApplication::destroyInstance() {
    LibraryApplication* application = std::exchange(g_instance, nullptr);
    if (!application)
        return;
    if (QCoreApplication::instance())
        qRemovePostRoutine(destroyBeforeQApplication);
    QApplication* own = application->m_ownApplication;
    delete application;
    delete own;
}

void LibraryApplication::checkApplicationObject() const {
    if (m_ownApplication && QCoreApplication::instance() != m_ownApplication)
        throw Error(QStringLiteral(
            "The host made its QApplication after loading the library, which had made its own; "
            "a process has one QApplication: make it before loading the library"));
}

void LibraryApplication::adopt(QObject* object) {
    std::erase_if(m_owned, [](const QPointer<QObject>& owned) { return owned.isNull(); });
    m_owned.emplace_back(object);
}

void LibraryApplication::setExceptionHandler(ExceptionHandler handler) {
    m_exceptionHandler = std::move(handler);
}

void LibraryApplication::reportException(const std::exception& error) noexcept {
    try {
        if (m_exceptionHandler)
            m_exceptionHandler(error);
        else
            showError(errorMessage(error));
    } catch (const SilentAbort&) {
    } catch (...) {
        try {
            showError(errorMessage(error));
        } catch (...) {
        }
    }
}

} // namespace platform::ui
