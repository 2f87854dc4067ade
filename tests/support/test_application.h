#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace support {

// The tests' application object. A modal window that a test did not expect would wait for a
// user until ctest's timeout; here it fails the test at once, naming the window, and is closed.
// A modal window counts as unexpected when it stays open while nothing drives it: no timer or
// queued call of the test has run for a few seconds, and none is running inside its loop.
class TestApplication : public QApplication {
public:
    TestApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void watch();

    QTimer m_watchdog;
    // For each timer or queued call under way, the modal window active when it started.
    std::vector<QPointer<QWidget>> m_running;
    bool m_ran = false;
    QPointer<QWidget> m_modal;
    int m_idleTicks = 0;
};

} // namespace support
