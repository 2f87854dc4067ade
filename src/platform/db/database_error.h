#pragma once

#include "platform/error.h"

#include <QSqlError>

namespace platform::db {

// An error of the database engine or of the database layer, with the engine's own text.
class DatabaseError : public Error {
public:
    using Error::Error;
    explicit DatabaseError(const QSqlError& error);
};

} // namespace platform::db
