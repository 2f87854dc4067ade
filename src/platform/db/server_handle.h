#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
#include <libpq-fe.h>

namespace platform::db {

// The libpq connection under an open PostgreSQL connection of the Qt driver (its handle is
// the PGconn); nullptr for any other connection.
inline PGconn* serverHandle(const QSqlDatabase& connection) {
    if (!connection.isValid() || connection.driverName() != u"QPSQL")
        return nullptr;
    const QVariant handle = connection.driver()->handle();
    return handle.isValid() ? *static_cast<PGconn* const*>(handle.constData()) : nullptr;
}

} // namespace platform::db
