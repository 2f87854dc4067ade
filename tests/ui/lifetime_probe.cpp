#include "platform/error.h"
#include "platform/ui/library_application.h"

#include "runtime_directory.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <cstring>

using platform::ui::LibraryApplication;

namespace {

// The host owns the QApplication and destroys it while the library is still loaded: the
// library's windows must go while the QApplication still works.
int hostDestroysItsApplicationFirst(int argc, char** argv) {
    auto* host = new QApplication(argc, argv);
    QPointer<QWidget> window = LibraryApplication::instance().create<QWidget>();
    window->show();
    bool destroyedWithApplicationAlive = false;
    QObject::connect(window, &QObject::destroyed,
                     [&] { destroyedWithApplicationAlive = QApplication::instance() != nullptr; });
    delete host;
    if (!window.isNull() || !destroyedWithApplicationAlive) {
        std::fputs("the library's window outlived the QApplication\n", stderr);
        return 1;
    }
    return 0; // unloading afterwards finds nothing left to destroy
}

// No host QApplication: the library makes one and takes it down with its windows at exit.
int libraryMakesItsOwnApplication() {
    LibraryApplication& application = LibraryApplication::instance();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fputs("no QApplication was made\n", stderr);
        return 1;
    }
    application.create<QWidget>()->show();
    return 0;
}

// The host makes its QApplication after the library made its own: the library says so instead
// of going on with an application object that is not its own.
int hostMakesItsApplicationTooLate(int argc, char** argv) {
    LibraryApplication& application = LibraryApplication::instance();
    application.checkApplicationObject();
    auto* host = new QApplication(argc, argv);
    try {
        application.checkApplicationObject();
    } catch (const platform::Error& error) {
        if (error.message().contains(QStringLiteral("before loading the library")))
            return 0;
    }
    std::fputs("a QApplication made after the library's own went unnoticed\n", stderr);
    delete host;
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    host::ensureRuntimeDirectory();
    if (argc > 1 && std::strcmp(argv[1], "host") == 0)
        return hostDestroysItsApplicationFirst(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "own") == 0)
        return libraryMakesItsOwnApplication();
    if (argc > 1 && std::strcmp(argv[1], "late") == 0)
        return hostMakesItsApplicationTooLate(argc, argv);
    std::fputs("usage: ui_lifetime_probe host|own|late\n", stderr);
    return 2;
}
