/*
 * Turns engine failures into DatabaseError messages for the user. statementError first checks for
 * a lost PostgreSQL connection, then for a busy or locked database, and only then falls back to
 * the engine's own text. statementTimedOut reports a cancelled statement. Both name the server
 * through serverShown, and the lost-connection and timeout messages add the thread's innermost
 * DatabaseActivity.
 */
#include "platform/db/database_error.h"

#include "platform/db/database_activity.h"
#include "platform/db/server_handle.h"
#include "platform/db/statement_deadline.h"

#include <QUrl>
#include <sqlite3.h>

namespace platform::db {
namespace {

// A non-empty name gets a leading space so that an empty one leaves no gap in the sentence.
QString busyText(const QString& database) {
    return QStringLiteral("Outro programa está usando o banco de dados%1 e não o liberou a tempo; "
                          "tente de novo quando ele terminar.")
        .arg(database.isEmpty() ? QString() : u' ' + database);
}

// A null libpq string becomes empty. Percent-encoding stops an '@', ':' or '/' inside a user or
// host name from breaking the URL's shape.
QString percentEncoded(const char* text) {
    return QString::fromUtf8(QUrl::toPercentEncoding(QString::fromUtf8(text ? text : "")));
}

} // namespace

bool isBusy(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (code == u"55P03") // lock_not_available: a lock timeout, or NOWAIT
        return true;
    bool number = false;
    // SQLite extended result codes keep the primary code in the low byte, so masking lets variants
    // such as SQLITE_BUSY_SNAPSHOT count as busy. A non-numeric code leaves number false.
    const int sqlite = code.toInt(&number) & 0xff;
    return number && (sqlite == SQLITE_BUSY || sqlite == SQLITE_LOCKED);
}

DatabaseError::DatabaseError(const QSqlError& error)
    : Error(isBusy(error) ? busyText(QString()) : engineText(error)) {}

QString serverShown(const QSqlDatabase& connection) {
    PGconn* server = serverHandle(connection);
    // Without a libpq handle, the text is built from the parameters set on the QSqlDatabase and
    // has no port.
    if (!server)
        return QStringLiteral("postgresql://%1@%2/%3")
            .arg(connection.userName(), connection.hostName(), connection.databaseName());
    return QStringLiteral("postgresql://%1@%2:%3/%4")
        .arg(percentEncoded(PQuser(server)), percentEncoded(PQhost(server)),
             percentEncoded(PQport(server)), percentEncoded(PQdb(server)));
}

bool connectionLost(const QSqlDatabase& connection) {
    if (!connection.isValid() || connection.driverName() != u"QPSQL")
        return false;
    PGconn* server = serverHandle(connection);
    return !connection.isOpen() || !server || PQstatus(server) == CONNECTION_BAD;
}

DatabaseError statementError(const QSqlDatabase& connection, const QSqlError& error) {
    // This is checked before isBusy, so a lost connection is reported whatever error comes with
    // it. Query::prepared relies on this when it passes an empty QSqlError.
    if (connectionLost(connection))
        return DatabaseError(QStringLiteral("A conexão com o servidor %1 foi perdida durante %2; "
                                            "verifique o servidor e a rede e tente de novo.")
                                 .arg(serverShown(connection), DatabaseActivity::current()));
    if (isBusy(error))
        return DatabaseError(busyText(connection.driverName() == u"QSQLITE"
                                          ? connection.databaseName()
                                          : serverShown(connection)));
    return DatabaseError(error);
}

DatabaseError statementTimedOut(const QSqlDatabase& connection) {
    return DatabaseError(QStringLiteral("O servidor %1 não respondeu em %2 segundos durante %3: "
                                        "a consulta foi cancelada (o tempo de espera é "
                                        "LIVROS_FISCAIS_TEMPO_CONSULTA).")
                             .arg(serverShown(connection))
                             .arg(statementTimeoutSeconds())
                             .arg(DatabaseActivity::current()));
}

} // namespace platform::db
