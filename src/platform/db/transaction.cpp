#include "platform/db/transaction.h"

#include "platform/db/database.h"
#include "platform/db/database_error.h"

#include <QSqlError>

namespace platform::db {

Transaction::Transaction(Database& database) : m_connection(database.connection()) {
    if (!m_connection.transaction())
        throw DatabaseError(m_connection.lastError());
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
