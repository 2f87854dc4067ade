#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <utility>

// Header-only, like server_address.h: the host, the command line's option reader and the
// library show server addresses the same way.
namespace platform::db {

// A "postgresql://" (or "postgres://") URL names a PostgreSQL database; anything else a file.
inline bool isPostgresqlAddress(const QString& serverName) {
    return serverName.startsWith(QLatin1String("postgresql://")) ||
           serverName.startsWith(QLatin1String("postgres://"));
}

namespace detail {

// Where the user information of a URL lies: after "://", up to the first "@" (a "/" first
// means there is none, as libpq reads it). {-1, -1} when the URL has none.
inline std::pair<qsizetype, qsizetype> userInfoSpan(const QString& url) {
    const qsizetype start = url.indexOf(QLatin1String("://"));
    if (start < 0)
        return {-1, -1};
    for (qsizetype i = start + 3; i < url.size(); ++i) {
        if (url.at(i) == u'/')
            break;
        if (url.at(i) == u'@')
            return {start + 3, i};
    }
    return {-1, -1};
}

inline bool isSecretParameter(const QString& item) {
    const QString name = QUrl::fromPercentEncoding(item.section(u'=', 0, 0).toUtf8());
    return name == u"password" || name == u"sslpassword";
}

// The password of the URL's user information, as typed (still percent-encoded).
inline QString typedPassword(const QString& url) {
    const auto [start, end] = userInfoSpan(url);
    const qsizetype colon = start < 0 ? -1 : url.indexOf(u':', start);
    return colon < 0 || colon > end ? QString() : url.mid(colon + 1, end - colon - 1);
}

} // namespace detail

// The target as messages, logs and titles show it: a PostgreSQL URL without its password (the
// user information's and the password parameters of its query); anything else as it is.
inline QString withoutPassword(const QString& target) {
    if (!isPostgresqlAddress(target))
        return target;
    QString shown = target;
    const auto [start, end] = detail::userInfoSpan(shown);
    const qsizetype colon = start < 0 ? -1 : shown.indexOf(u':', start);
    if (colon >= 0 && colon < end)
        shown.remove(colon, end - colon);
    const qsizetype question = shown.indexOf(u'?');
    if (question < 0)
        return shown;
    QStringList items = shown.mid(question + 1).split(u'&');
    items.removeIf(detail::isSecretParameter);
    return shown.left(question) + (items.isEmpty() ? QString() : u'?' + items.join(u'&'));
}

} // namespace platform::db
