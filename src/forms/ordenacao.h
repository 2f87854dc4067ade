#pragma once

#include "platform/db/sql_text.h"

namespace livros {

// A rewritable statement sorted by one column, ascending: whatever follows the last
// "/* Clausula ORDER BY */" line (not counting the first line) is replaced, so a WHERE clause
// placed between the two marker lines stays in force. A statement without the marker gets the
// "/* Clausula WHERE */" marker first. The column name goes in double quotes and must be a
// plain identifier.
platform::db::SqlLines ordenaPorColuna(platform::db::SqlLines sql, const QString& coluna);

} // namespace livros
