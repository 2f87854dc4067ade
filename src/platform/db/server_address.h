#pragma once

#include "platform/error.h"

#include <QSqlDatabase>
#include <QString>
#include <QUrl>

// Header-only, so that the stand-in host connects to a server the way the library does
// without linking the library's code.
namespace platform::db {

// A "postgresql://" (or "postgres://") URL names a PostgreSQL database; anything else a file.
inline bool isPostgresqlAddress(const QString& serverName) {
    return serverName.startsWith(QLatin1String("postgresql://")) ||
           serverName.startsWith(QLatin1String("postgres://"));
}

// LIVROS_FISCAIS_TEMPO_CONEXAO: seconds to wait for a server to answer a connection (10 when
// unset or not a positive number).
inline int connectTimeoutSeconds() {
    bool valid = false;
    const int seconds = qEnvironmentVariableIntValue("LIVROS_FISCAIS_TEMPO_CONEXAO", &valid);
    return valid && seconds > 0 ? seconds : 10;
}

// Prepares a connection to "postgresql://user:password@host:port/database"; a user name or
// password given replaces the URL's. A server that accepts the connection and never answers
// fails it after the connection timeout instead of hanging the caller.
inline void configurePostgresql(QSqlDatabase& connection, const QString& serverName,
                                const QString& userName, const QString& password) {
    const QUrl url(serverName);
    if (!url.isValid() || url.path().size() < 2)
        throw Error(QStringLiteral("Endereço PostgreSQL inválido: %1")
                        .arg(url.toString(QUrl::RemovePassword)));
    connection.setHostName(url.host().isEmpty() ? QStringLiteral("localhost") : url.host());
    connection.setPort(url.port(5432));
    connection.setDatabaseName(url.path().mid(1));
    connection.setUserName(userName.isEmpty() ? url.userName() : userName);
    connection.setPassword(password.isEmpty() ? url.password() : password);
    connection.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(connectTimeoutSeconds()));
}

} // namespace platform::db
