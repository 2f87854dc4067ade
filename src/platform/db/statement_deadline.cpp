#include "platform/db/statement_deadline.h"

#include "platform/db/server_handle.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace platform::db {
namespace {

using Clock = std::chrono::steady_clock;

// How long the server may take to act on the cancel request before the socket is shut.
constexpr std::chrono::seconds cancelGrace{2};

// PQcancel waits for the server to close the cancel connection, which a server that stopped
// answering never does: the request goes from a thread of its own that nobody waits for.
void sendCancel(pg_cancel* cancel) {
    std::thread([cancel] {
        char reason[256];
        PQcancel(cancel, reason, sizeof reason);
        PQfreeCancel(cancel);
    }).detach();
}

// The watcher of one thread's statements, armed for one statement at a time. Arming and
// disarming only mark the statement: the watcher, asleep until the deadline of the statement
// it last saw (or woken by one with an earlier deadline), then looks at the one running, so
// that a statement costs no switch of threads.
class Watcher {
public:
    Watcher() : m_thread(&Watcher::watch, this) {}
    ~Watcher() {
        {
            const std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    bool armed() const {
        const std::lock_guard lock(m_mutex);
        return m_armed;
    }
    void arm(int socket, pg_cancel* cancel, Clock::time_point deadline) {
        bool wake = false;
        {
            const std::lock_guard lock(m_mutex);
            m_armed = true;
            ++m_statement;
            m_expired = false;
            m_socket = socket;
            m_cancel = cancel;
            m_deadline = deadline;
            // Awake only when idle, or asleep towards a later deadline.
            wake = m_idle || deadline < m_sleepingUntil;
        }
        if (wake)
            m_changed.notify_all();
    }
    void disarm() {
        bool wake = false;
        {
            const std::lock_guard lock(m_mutex);
            m_armed = false;
            PQfreeCancel(std::exchange(m_cancel, nullptr));
            wake = m_expired;
        }
        if (wake)
            m_changed.notify_all();
    }
    bool expired() const {
        const std::lock_guard lock(m_mutex);
        return m_expired;
    }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_idle = true;
            m_changed.wait(lock, [this] { return m_quit || m_armed; });
            m_idle = false;
            const quint64 statement = m_statement;
            m_sleepingUntil = m_deadline;
            const bool woken = m_changed.wait_until(
                lock, m_sleepingUntil, [&] { return m_quit || m_deadline < m_sleepingUntil; });
            m_sleepingUntil = Clock::time_point::max();
            if (m_quit)
                return;
            if (woken)
                continue; // a statement with an earlier deadline came meanwhile
            const auto running = [this, statement] { return m_armed && m_statement == statement; };
            if (!running())
                continue; // it ended: the next one, if any, has a deadline of its own
            m_expired = true;
            if (m_cancel)
                sendCancel(std::exchange(m_cancel, nullptr));
            if (m_changed.wait_for(lock, cancelGrace, [&] { return m_quit || !running(); }))
                continue;
            // The call then reads the end of the connection and fails; the descriptor stays
            // libpq's.
            ::shutdown(m_socket, SHUT_RDWR);
            m_changed.wait(lock, [&] { return m_quit || !running(); });
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_quit = false;
    bool m_idle = false;
    bool m_armed = false;
    quint64 m_statement = 0;
    bool m_expired = false;
    int m_socket = -1;
    pg_cancel* m_cancel = nullptr;
    Clock::time_point m_deadline;
    Clock::time_point m_sleepingUntil = Clock::time_point::max();
    std::thread m_thread;
};

Watcher& watcherOfThisThread() {
    thread_local Watcher watcher;
    return watcher;
}

} // namespace

int statementTimeoutSeconds() {
    bool valid = false;
    const int seconds = qEnvironmentVariableIntValue("LIVROS_FISCAIS_TEMPO_CONSULTA", &valid);
    return valid && seconds > 0 ? seconds : 120;
}

StatementDeadline::StatementDeadline(const QSqlDatabase& connection) {
    PGconn* server = serverHandle(connection);
    if (!server || PQstatus(server) != CONNECTION_OK)
        return;
    Watcher& watcher = watcherOfThisThread();
    if (watcher.armed())
        return;
    watcher.arm(PQsocket(server), PQgetCancel(server),
                Clock::now() + std::chrono::seconds(statementTimeoutSeconds()));
    m_armed = true;
}

StatementDeadline::~StatementDeadline() {
    if (m_armed)
        watcherOfThisThread().disarm();
}

bool StatementDeadline::expired() const {
    return m_armed && watcherOfThisThread().expired();
}

} // namespace platform::db
