#pragma once

#include "platform/error.h"

#include <QSqlError>

namespace platform::db {

// What the engine says about an error: the server's own text, or the driver's without it.
inline QString engineText(const QSqlError& error) {
    const QString database = error.databaseText().trimmed();
    return database.isEmpty() ? error.driverText().trimmed() : database;
}

// An error of the database engine or of the database layer, with the engine's own text.
class DatabaseError : public Error {
public:
    using Error::Error;
    explicit DatabaseError(const QSqlError& error);
};

} // namespace platform::db
