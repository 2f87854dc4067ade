#pragma once

#include "platform/error.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace platform::db {

// What the engine says about an error: the server's own text, or the driver's without it.
inline QString engineText(const QSqlError& error) {
    const QString database = error.databaseText().trimmed();
    return database.isEmpty() ? error.driverText().trimmed() : database;
}

// Whether the engine failed because another session holds what the statement needs: SQLite's
// busy or locked database, PostgreSQL's lock that did not come within its lock timeout.
bool isBusy(const QSqlError& error);

// An error of the database engine or of the database layer, worded for the user: a busy
// database with what to do, else the engine's own text.
class DatabaseError : public Error {
public:
    using Error::Error;
    explicit DatabaseError(const QSqlError& error);
};

// A PostgreSQL server as messages name it, from the connection's own parameters (never its
// password): "postgresql://user@host:port/database".
QString serverShown(const QSqlDatabase& connection);

// Whether the connection is a PostgreSQL one that the server or the network ended.
bool connectionLost(const QSqlDatabase& connection);

// The error of a statement that failed on the connection: a lost connection says so with what
// was being done (DatabaseActivity), a busy database names it; else as DatabaseError(error).
DatabaseError statementError(const QSqlDatabase& connection, const QSqlError& error);

// The error of a statement that waited for the server longer than the statement timeout.
DatabaseError statementTimedOut(const QSqlDatabase& connection);

} // namespace platform::db
