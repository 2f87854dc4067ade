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

// The watcher of one thread's statements: armed for one statement at a time.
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
        {
            const std::lock_guard lock(m_mutex);
            m_armed = true;
            ++m_statement;
            m_expired = false;
            m_socket = socket;
            m_cancel = cancel;
            m_deadline = deadline;
        }
        m_changed.notify_all();
    }
    void disarm() {
        {
            const std::lock_guard lock(m_mutex);
            m_armed = false;
            PQfreeCancel(m_cancel);
            m_cancel = nullptr;
        }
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
            m_changed.wait(lock, [this] { return m_quit || m_armed; });
            if (m_quit)
                return;
            // Ended, or ended and followed by the next one before this thread woke.
            const auto ended = [this, statement = m_statement] {
                return m_quit || !m_armed || m_statement != statement;
            };
            if (m_changed.wait_until(lock, m_deadline, ended))
                continue;
            m_expired = true;
            if (m_cancel)
                sendCancel(std::exchange(m_cancel, nullptr));
            if (m_changed.wait_for(lock, cancelGrace, ended))
                continue;
            // The call then reads the end of the connection and fails; the descriptor stays
            // libpq's.
            ::shutdown(m_socket, SHUT_RDWR);
            m_changed.wait(lock, ended);
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_quit = false;
    bool m_armed = false;
    quint64 m_statement = 0;
    bool m_expired = false;
    int m_socket = -1;
    pg_cancel* m_cancel = nullptr;
    Clock::time_point m_deadline;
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
