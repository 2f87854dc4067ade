#include "platform/db/database_error.h"

namespace platform::db {

DatabaseError::DatabaseError(const QSqlError& error) : Error(engineText(error)) {}

} // namespace platform::db
