#pragma once

#include <QSqlDatabase>

namespace platform::db {

// LIVROS_FISCAIS_TEMPO_CONSULTA: seconds a statement waits for a PostgreSQL server (120 when
// unset or not a positive whole number).
int statementTimeoutSeconds();

// While it lives, the blocking call of one statement on a PostgreSQL connection has the
// statement timeout to end. Then a watcher thread (one per thread that runs statements, kept
// until that thread ends) asks the server to cancel the statement and, when the call has not
// returned a few seconds later (a server or a link that stopped answering while the connection
// stays up, which neither TCP keepalives nor the user timeout notice), shuts the connection's
// socket down, so that the call returns and the connection is closed. A SQLite connection, or
// a statement started while another one of the thread waits, is left alone.
class StatementDeadline {
public:
    explicit StatementDeadline(const QSqlDatabase& connection);
    ~StatementDeadline();
    StatementDeadline(const StatementDeadline&) = delete;
    StatementDeadline& operator=(const StatementDeadline&) = delete;

    // Whether the statement ran out of time (its call failed for it).
    bool expired() const;

private:
    bool m_armed = false;
};

} // namespace platform::db
