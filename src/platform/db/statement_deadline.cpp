#include "platform/db/statement_deadline.h"

#include "platform/db/server_handle.h"

#include <QList>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace platform::db {
namespace {

using Clock = std::chrono::steady_clock;
using detail::WatchedStatement;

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

// When the watcher must next look at a statement: its deadline, or once expired the moment
// its socket is shut; never again once shut.
Clock::time_point nextLook(const WatchedStatement& statement) {
    if (!statement.expired)
        return statement.deadline;
    return statement.shut ? Clock::time_point::max() : statement.shutdownAt;
}

// The watcher of the statements that run, whatever their thread. Arming and disarming only
// add and remove the statement: the watcher, asleep until the earliest moment it must look
// (or woken by a statement with an earlier deadline), costs a statement no switch of threads.
// It lives as long as the library's code: a static object, ended (its thread joined) when the
// library is unloaded or the program ends.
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

    void arm(WatchedStatement* statement) {
        bool wake = false;
        {
            const std::lock_guard lock(m_mutex);
            m_statements.append(statement);
            wake = statement->deadline < m_sleepingUntil;
        }
        if (wake)
            m_changed.notify_all();
    }
    void disarm(WatchedStatement* statement) {
        const std::lock_guard lock(m_mutex);
        m_statements.removeOne(statement);
        PQfreeCancel(std::exchange(statement->cancel, nullptr));
    }
    bool expired(const WatchedStatement* statement) const {
        const std::lock_guard lock(m_mutex);
        return statement->expired;
    }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_quit) {
            m_sleepingUntil = Clock::time_point::max();
            for (const WatchedStatement* statement : std::as_const(m_statements))
                m_sleepingUntil = std::min(m_sleepingUntil, nextLook(*statement));
            const Clock::time_point until = m_sleepingUntil;
            if (until == Clock::time_point::max())
                m_changed.wait(lock);
            else
                m_changed.wait_until(lock, until);
            const Clock::time_point now = Clock::now();
            for (WatchedStatement* statement : std::as_const(m_statements)) {
                if (!statement->expired && now >= statement->deadline) {
                    statement->expired = true;
                    statement->shutdownAt = now + cancelGrace;
                    if (statement->cancel)
                        sendCancel(std::exchange(statement->cancel, nullptr));
                } else if (statement->expired && !statement->shut && now >= statement->shutdownAt) {
                    // The call then reads the end of the connection and fails; the descriptor
                    // stays libpq's.
                    ::shutdown(statement->socket, SHUT_RDWR);
                    statement->shut = true;
                }
            }
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_quit = false;
    QList<WatchedStatement*> m_statements;
    Clock::time_point m_sleepingUntil = Clock::time_point::max();
    std::thread m_thread;
};

Watcher& watcher() {
    static Watcher theWatcher;
    return theWatcher;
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
    m_watched.socket = PQsocket(server);
    m_watched.cancel = PQgetCancel(server);
    m_watched.deadline = Clock::now() + std::chrono::seconds(statementTimeoutSeconds());
    watcher().arm(&m_watched);
    m_armed = true;
}

StatementDeadline::~StatementDeadline() {
    if (m_armed)
        watcher().disarm(&m_watched);
}

bool StatementDeadline::expired() const {
    return m_armed && watcher().expired(&m_watched);
}

} // namespace platform::db
