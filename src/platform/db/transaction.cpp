#include "platform/db/transaction.h"

#include "platform/db/database.h"
#include "platform/db/database_error.h"

#include <QSqlError>
#include <QSqlQuery>

namespace platform::db {

Transaction::Transaction(Database& database, Exclusion exclusion)
    : m_connection(database.connection()) {
    if (exclusion == Exclusion::Writers && database.profile().engine() == Engine::Sqlite) {
        // The driver's commit() and rollback() end it as they end their own.
        QSqlQuery begin(m_connection);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw DatabaseError(begin.lastError());
    } else if (!m_connection.transaction()) {
        throw DatabaseError(m_connection.lastError());
    }
    m_open = true;
}

Transaction::~Transaction() {
    if (m_open)
        m_connection.rollback();
}

void Transaction::commit() {
    if (!m_connection.commit())
        throw DatabaseError(m_connection.lastError());
    m_open = false;
}

} // namespace platform::db
