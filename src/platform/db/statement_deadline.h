#pragma once

#include <QSqlDatabase>
#include <chrono>

struct pg_cancel;

namespace platform::db {

// LIVROS_FISCAIS_TEMPO_CONSULTA: seconds a statement waits for a PostgreSQL server (120 when
// unset or not a positive whole number).
int statementTimeoutSeconds();

namespace detail {

// A statement as the watcher sees it; touched only under the watcher's lock.
struct WatchedStatement {
    int socket = -1;
    pg_cancel* cancel = nullptr;
    std::chrono::steady_clock::time_point deadline;
    std::chrono::steady_clock::time_point shutdownAt;
    bool expired = false;
    bool shut = false;
};

} // namespace detail

// While it lives, the blocking call of one statement on a PostgreSQL connection has the
// statement timeout to end. Then a watcher thread (one for the library, ended with it) asks
// the server to cancel the statement and, when the call has not returned a few seconds later
// (a server or a link that stopped answering while the connection stays up, which neither TCP
// keepalives nor the user timeout notice), shuts the connection's socket down, so that the call
// returns and the connection is closed. A SQLite connection is left alone.
class StatementDeadline {
public:
    explicit StatementDeadline(const QSqlDatabase& connection);
    ~StatementDeadline();
    StatementDeadline(const StatementDeadline&) = delete;
    StatementDeadline& operator=(const StatementDeadline&) = delete;

    // Whether the statement ran out of time (its call failed for it).
    bool expired() const;

private:
    detail::WatchedStatement m_watched;
    bool m_armed = false;
};

} // namespace platform::db
