#include "platform/db/database_error.h"

namespace platform::db {
namespace {

QString describe(const QSqlError& error) {
    const QString database = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (database.isEmpty())
        return driver;
    return database;
}

} // namespace

DatabaseError::DatabaseError(const QSqlError& error) : Error(describe(error)) {}

} // namespace platform::db
