#pragma once

#include "platform/db/display_address.h"
#include "platform/error.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <libpq-fe.h>

// Header-only, so that the stand-in host connects to a server the way the library does
// without linking the library's code.
namespace platform::db {

// LIVROS_FISCAIS_TEMPO_CONEXAO: seconds to wait for a server to answer a connection (10 when
// unset or not a positive number).
inline int connectTimeoutSeconds() {
    bool valid = false;
    const int seconds = qEnvironmentVariableIntValue("LIVROS_FISCAIS_TEMPO_CONEXAO", &valid);
    return valid && seconds > 0 ? seconds : 10;
}

namespace detail {

// A value as a libpq connection string takes it: in single quotes, with backslash escapes.
inline QString quotedValue(QString value) {
    value.replace(u'\\', QLatin1String("\\\\"));
    value.replace(u'\'', QLatin1String("\\'"));
    return u'\'' + value + u'\'';
}

} // namespace detail

// One parameter of a server connection, by libpq's keyword.
struct ConnectionParameter {
    QByteArray keyword;
    QString value;
};

// The parameters a "postgresql://" URL or a key/value string sets, read as libpq reads them
// (percent-decoding, a list of hosts, no host meaning the local socket, the query's
// parameters). A parameter that libpq does not know is refused by name; a malformed address is
// refused with libpq's reason. No message shows the password.
inline QList<ConnectionParameter> readServerAddress(const QString& url) {
    const QString shown = withoutPassword(url);
    QStringList keywords;
    if (!isPostgresqlUrl(url)) {
        for (const detail::KeywordItem& item : detail::keywordItems(url))
            keywords << item.keyword;
    } else if (const qsizetype question = url.indexOf(u'?'); question >= 0) {
        for (const QString& item : url.mid(question + 1).split(u'&', Qt::SkipEmptyParts))
            keywords << QUrl::fromPercentEncoding(item.section(u'=', 0, 0).toUtf8());
    }
    for (const QString& name : keywords) {
        // "ssl" is libpq's alias of sslmode=require in a URL.
        if (!detail::libpqKeywords().contains(name) && name != u"ssl")
            throw Error(
                QStringLiteral("Parâmetro de conexão desconhecido em %1: %2").arg(shown, name));
    }
    char* reason = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(url.toUtf8().constData(), &reason);
    if (!parsed) {
        QString why = reason ? QString::fromUtf8(reason).trimmed() : QString();
        PQfreemem(reason);
        why.replace(url, shown);
        const QString password = detail::typedPassword(url);
        // libpq's reason may quote any part of a key/value string.
        if ((!password.isEmpty() && why.contains(password)) ||
            (!isPostgresqlUrl(url) && shown != url.trimmed()))
            why.clear();
        throw Error(QStringLiteral("Endereço PostgreSQL inválido: %1%2")
                        .arg(shown, why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why)));
    }
    QList<ConnectionParameter> parameters;
    for (const PQconninfoOption* option = parsed; option->keyword; ++option) {
        if (option->val)
            parameters.append({option->keyword, QString::fromUtf8(option->val)});
    }
    PQconninfoFree(parsed);
    return parameters;
}

// Prepares a connection to a "postgresql://" URL with every parameter it sets; a user name or
// password given replaces the URL's. Without a password the connection takes it from
// PGPASSWORD or the password file, and without a host it goes through the local socket (or
// PGHOST, or a service's), as every PostgreSQL tool does. Unless the URL says otherwise, a
// server that accepts the connection and never answers fails it after the connection timeout,
// and TCP keepalives find a server or network that went away during a statement within about
// a minute instead of never.
inline void configurePostgresql(QSqlDatabase& connection, const QString& serverName,
                                const QString& userName, const QString& password) {
    QStringList options;
    QSet<QByteArray> given;
    for (const auto& [keyword, value] : readServerAddress(serverName)) {
        given.insert(keyword);
        if (keyword == "host")
            connection.setHostName(value);
        else if (keyword == "dbname")
            connection.setDatabaseName(value);
        else if (keyword == "user")
            connection.setUserName(value);
        else if (keyword == "password")
            connection.setPassword(value);
        else if (value.contains(u';')) // the driver reads ';' as a separator of options
            throw Error(QStringLiteral("O parâmetro %1 de %2 não pode conter ';'")
                            .arg(QString::fromLatin1(keyword), withoutPassword(serverName)));
        else
            options << QString::fromLatin1(keyword) + u'=' + detail::quotedValue(value);
    }
    if (!userName.isEmpty())
        connection.setUserName(userName);
    if (!password.isEmpty())
        connection.setPassword(password);
    const std::pair<const char*, QString> fallbacks[] = {
        {"connect_timeout", QString::number(connectTimeoutSeconds())},
        {"keepalives", QStringLiteral("1")},
        {"keepalives_idle", QStringLiteral("30")},
        {"keepalives_interval", QStringLiteral("10")},
        {"keepalives_count", QStringLiteral("3")},
        // Data sent and not acknowledged for a minute ends the connection too.
        {"tcp_user_timeout", QStringLiteral("60000")},
    };
    for (const auto& [keyword, value] : fallbacks) {
        if (!given.contains(keyword))
            options << QString::fromLatin1(keyword) + u'=' + value;
    }
    connection.setConnectOptions(options.join(u' '));
}

} // namespace platform::db
