#include "support/test_application.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace support {
namespace {

// Ticks of the watchdog a modal window may stay open with nothing driving it.
constexpr int idleTicksAllowed = 3;

bool drivesTheTest(const QObject* receiver, const QEvent* event, const QTimer& watchdog) {
    if (event->type() == QEvent::MetaCall)
        return true;
    return event->type() == QEvent::Timer && receiver != &watchdog &&
           (receiver->inherits("QTimer") || receiver->inherits("QSingleShotTimer"));
}

} // namespace

TestApplication::TestApplication(int& argc, char** argv) : QApplication(argc, argv) {
    m_watchdog.setInterval(1000);
    QObject::connect(&m_watchdog, &QTimer::timeout, [this] { watch(); });
    m_watchdog.start();
}

bool TestApplication::notify(QObject* receiver, QEvent* event) {
    if (!drivesTheTest(receiver, event, m_watchdog))
        return QApplication::notify(receiver, event);
    m_ran = true;
    m_running.emplace_back(activeModalWidget());
    const bool handled = QApplication::notify(receiver, event);
    m_running.pop_back();
    m_ran = true;
    return handled;
}

void TestApplication::watch() {
    QWidget* modal = activeModalWidget();
    bool driven = m_ran;
    for (const QPointer<QWidget>& startedIn : m_running)
        driven = driven || startedIn == modal;
    m_ran = false;
    if (!modal || modal != m_modal || driven) {
        m_modal = modal;
        m_idleTicks = 0;
        return;
    }
    if (++m_idleTicks < idleTicksAllowed)
        return;
    ADD_FAILURE() << "an unexpected modal window stayed open: " << modal->metaObject()->className()
                  << " \"" << modal->objectName().toStdString() << "\", titled \""
                  << modal->windowTitle().toStdString() << "\"";
    m_idleTicks = 0;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}

} // namespace support
