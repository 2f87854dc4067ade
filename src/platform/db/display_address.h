#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <libpq-fe.h>
#include <utility>

// Header-only, like server_address.h: the host, the command line's option reader and the
// library show server addresses the same way.
namespace platform::db {

namespace detail {

// The keywords of libpq's connection parameters.
inline const QSet<QString>& libpqKeywords() {
    static const QSet<QString> keywords = [] {
        QSet<QString> known;
        PQconninfoOption* defaults = PQconndefaults();
        for (const PQconninfoOption* option = defaults; option && option->keyword; ++option)
            known.insert(QString::fromLatin1(option->keyword));
        PQconninfoFree(defaults);
        return known;
    }();
    return keywords;
}

// One "keyword = value" item of a libpq key/value connection string: where it lies (from its
// keyword to the end of its value) and its keyword.
struct KeywordItem {
    qsizetype start;
    qsizetype end;
    QString keyword;
};

// The items of a key/value connection string as libpq reads them: a keyword, "=" (spaces
// around it allowed), and a value in single quotes or up to the next space, backslash
// escaping the next character. An item without "=" ends the list; an unclosed quote runs to
// the end of the text.
inline QList<KeywordItem> keywordItems(const QString& text) {
    QList<KeywordItem> items;
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
    };
    for (;;) {
        skipSpaces();
        if (i >= text.size())
            return items;
        const qsizetype start = i;
        while (i < text.size() && !text.at(i).isSpace() && text.at(i) != u'=')
            ++i;
        const QString keyword = text.mid(start, i - start);
        skipSpaces();
        if (i >= text.size() || text.at(i) != u'=')
            return items;
        ++i;
        skipSpaces();
        const bool quoted = i < text.size() && text.at(i) == u'\'';
        if (quoted)
            ++i;
        while (i < text.size()) {
            const QChar c = text.at(i);
            if (c == u'\\') {
                i += 2;
                continue;
            }
            ++i;
            if (quoted ? c == u'\'' : c.isSpace()) {
                if (!quoted)
                    --i;
                break;
            }
        }
        items.append({start, std::min(i, text.size()), keyword});
    }
}

// A libpq key/value connection string ("host=db dbname=erp"): its first item's keyword is one
// of libpq's.
inline bool isKeywordValueAddress(const QString& serverName) {
    const QList<KeywordItem> items = keywordItems(serverName);
    return !items.isEmpty() && libpqKeywords().contains(items.first().keyword);
}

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

inline bool isSecretKeyword(const QString& keyword) {
    return keyword == u"password" || keyword == u"sslpassword";
}

inline bool isSecretParameter(const QString& item) {
    return isSecretKeyword(QUrl::fromPercentEncoding(item.section(u'=', 0, 0).toUtf8()));
}

// A key/value string without its password items.
inline QString withoutSecretItems(const QString& text) {
    QString shown = text;
    const QList<KeywordItem> items = keywordItems(text);
    for (auto item = items.crbegin(); item != items.crend(); ++item) {
        if (!isSecretKeyword(item->keyword))
            continue;
        qsizetype end = item->end;
        while (end < shown.size() && shown.at(end).isSpace())
            ++end;
        shown.remove(item->start, end - item->start);
    }
    return shown.trimmed();
}

// The password of the URL's user information, as typed (still percent-encoded).
inline QString typedPassword(const QString& url) {
    const auto [start, end] = userInfoSpan(url);
    const qsizetype colon = start < 0 ? -1 : url.indexOf(u':', start);
    return colon < 0 || colon > end ? QString() : url.mid(colon + 1, end - colon - 1);
}

} // namespace detail

// A "postgresql://" (or "postgres://") URL or a libpq key/value string ("host=db dbname=erp")
// names a PostgreSQL database; anything else a file.
inline bool isPostgresqlUrl(const QString& serverName) {
    return serverName.startsWith(QLatin1String("postgresql://")) ||
           serverName.startsWith(QLatin1String("postgres://"));
}
inline bool isPostgresqlAddress(const QString& serverName) {
    return isPostgresqlUrl(serverName) || detail::isKeywordValueAddress(serverName);
}

// The target as messages, logs and titles show it: a PostgreSQL address without its password
// (a URL's user information's and the password parameters of its query, a key/value string's
// password items); anything else as it is.
inline QString withoutPassword(const QString& target) {
    if (!isPostgresqlUrl(target))
        return detail::isKeywordValueAddress(target) ? detail::withoutSecretItems(target) : target;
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

// Whether a PostgreSQL address carries a password (in a URL's user information or a password
// parameter, in a key/value string's password item).
inline bool hasPassword(const QString& target) {
    if (!isPostgresqlAddress(target))
        return false;
    if (!isPostgresqlUrl(target)) {
        const QList<detail::KeywordItem> items = detail::keywordItems(target);
        return std::any_of(items.cbegin(), items.cend(), [](const detail::KeywordItem& item) {
            return detail::isSecretKeyword(item.keyword);
        });
    }
    const qsizetype question = target.indexOf(u'?');
    const QStringList items =
        question < 0 ? QStringList() : target.mid(question + 1).split(u'&', Qt::SkipEmptyParts);
    return !detail::typedPassword(target).isEmpty() ||
           std::any_of(items.cbegin(), items.cend(), detail::isSecretParameter);
}

} // namespace platform::db
