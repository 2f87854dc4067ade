#pragma once

#include <QSqlDatabase>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

struct pg_cancel;

namespace platform::db {

// LIVROS_FISCAIS_TEMPO_CONSULTA: seconds a statement waits for a PostgreSQL server (120 when
// unset or not a positive whole number).
int statementTimeoutSeconds();

// While it lives, the blocking call of one statement on a PostgreSQL connection has the
// statement timeout to end. Then a watcher asks the server to cancel the statement and, when
// the call has not returned a few seconds later (a server or a link that stopped answering
// while the connection stays up, which neither TCP keepalives nor the user timeout notice),
// shuts the connection's socket down, so that the call returns and the connection is closed.
// A SQLite connection is left alone.
class StatementDeadline {
public:
    explicit StatementDeadline(const QSqlDatabase& connection);
    ~StatementDeadline();
    StatementDeadline(const StatementDeadline&) = delete;
    StatementDeadline& operator=(const StatementDeadline&) = delete;

    // Whether the statement ran out of time (its call failed for it).
    bool expired() const { return m_expired; }

private:
    void watch(int socket, pg_cancel* cancel, std::chrono::seconds limit);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ended = false;
    std::atomic<bool> m_expired = false;
    std::thread m_watcher;
};

} // namespace platform::db
