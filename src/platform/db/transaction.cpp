/*
 * Begins a transaction on the database's connection when the object is made, and rolls it back in
 * the destructor unless commit() ran. Begin and commit run through StatementCancelling::execute.
 * The rollback on destruction runs under a StatementDeadline, so a PostgreSQL server that stopped
 * answering cannot hold the destructor forever.
 */
#include "platform/db/transaction.h"

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/statement_cancelling.h"
#include "platform/db/statement_deadline.h"

#include <QSqlError>
#include <QSqlQuery>

namespace platform::db {

Transaction::Transaction(Database& database, Exclusion exclusion)
    : m_connection(database.connection()) {
    if (exclusion == Exclusion::Writers && database.profile().engine() == Engine::Sqlite) {
        // The driver's commit() and rollback() end it as they end their own.
        QSqlQuery begin(m_connection);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw statementError(m_connection, begin.lastError());
    } else {
        StatementCancelling::execute(
            m_connection, [this] { return m_connection.transaction(); },
            [this] { return m_connection.lastError(); });
    }
    m_open = true;
}

Transaction::~Transaction() {
    // A connection that is gone took its transaction with it.
    if (!m_open || connectionLost(m_connection))
        return;
    // The rollback's result is ignored. The deadline only bounds how long the blocking call can
    // wait.
    const StatementDeadline deadline(m_connection);
    m_connection.rollback();
}

void Transaction::commit() {
    StatementCancelling::execute(
        m_connection, [this] { return m_connection.commit(); },
        [this] { return m_connection.lastError(); });
    // Cleared only once execute returns. If the commit throws, m_open stays true and the
    // destructor rolls the transaction back.
    m_open = false;
}

} // namespace platform::db
