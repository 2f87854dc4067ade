/*
 * Validates the host's connection handle and copies its session and connection strings into a
 * HostConnection.
 */
#include "plugin/conexao_host.h"

#include "platform/db/database_error.h"

namespace livros {

platform::db::HostConnection conexaoDoHost(LfConnectionHandle handle) {
    if (!handle || handle->magic != LF_CONNECTION_MAGIC || !handle->connection)
        throw platform::db::DatabaseError(QStringLiteral("Identificador de conexão inválido"));
    // A null session becomes an empty string.
    return {QString::fromUtf8(handle->session ? handle->session : ""),
            QString::fromUtf8(handle->connection)};
}

} // namespace livros
