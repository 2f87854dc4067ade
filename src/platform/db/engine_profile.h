#pragma once

#include "platform/db/sql_text.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <memory>

namespace platform::db {

class ResourceLock;

enum class Engine { Sqlite, Postgresql };

// Everything that differs between the database engines the system runs on. Statements and
// callers ask the profile of their connection instead of testing the engine themselves.
class EngineProfile {
public:
    virtual ~EngineProfile() = default;

    // The profile of an open connection, by its Qt driver.
    static const EngineProfile& of(const QSqlDatabase& connection);
    // The profile for a server name: a "postgresql://" URL, else a SQLite file.
    static const EngineProfile& forServerName(const QString& serverName);

    virtual Engine engine() const = 0;
    virtual QString driverName() const = 0;
    // Prepares a connection from a server name ("postgresql://user@host:port/db" or a file).
    virtual void configure(QSqlDatabase& connection, const QString& serverName,
                           const QString& userName, const QString& password) const = 0;

    // Whether several queries of one connection can each be read row by row as the rows come
    // (SQLite). The PostgreSQL driver streams one result at a time: another query run meanwhile
    // breaks it, so there results are fetched whole.
    virtual bool interleavesStreamedResults() const = 0;

    // The server's local clock, to the second.
    virtual SqlText currentTimestamp() const = 0;
    // The whole part of a number, cut towards zero.
    virtual SqlText truncateNumber(const SqlText& expression) const = 0;
    // The day of a date-time expression, comparable with bound dates.
    virtual SqlText truncateDate(const SqlText& expression) const = 0;
    // An aggregate joining an expression's values as text with a separator literal, in the
    // expression's order (SQLite: in the order the rows come, so feed it ordered rows).
    virtual SqlText listAggregate(const SqlText& expression, const SqlText& separator) const = 0;
    // One attempt at the session's lock on a named resource (resource_lock.h): nullptr when
    // another session holds it.
    virtual std::unique_ptr<ResourceLock> tryLock(const QSqlDatabase& connection,
                                                  const QString& resource) const = 0;
    virtual QString lockHolder(const QSqlDatabase& connection, const QString& resource) const = 0;
    // A host procedure is a function called with SELECT: "SELECT name(arguments)".
    SqlText callProcedure(const SqlText& name, const SqlText& arguments) const;

    // The definition of a whole-number key column that the database numbers when a row is
    // inserted without it.
    virtual SqlText generatedKey() const = 0;
    // Whether the database keeps functions written in SQL. A SQLite file keeps none: the
    // program that opens it registers its functions on the connection.
    virtual bool keepsFunctions() const = 0;
    // A statement answering one row for the functions without arguments of the bound name
    // :name (in lower case): the first column counts those the session finds, the second those
    // it may also call. SQLite: the functions registered on the connection.
    virtual SqlText findFunction() const = 0;
    // A statement answering one row whose one column counts the database's roles of the bound
    // name :name (in lower case); SQLite has no roles and answers 0.
    virtual SqlText findRole() const = 0;

    // A value as it is bound: dates and times travel as ISO text without a zone, which both
    // engines compare and convert as the host's columns expect.
    QVariant bindValue(const QVariant& value) const;
    // A date-time column as read back (SQLite keeps them as text).
    virtual QDateTime toDateTime(const QVariant& value) const = 0;
    // The types of an executed query's columns where the driver leaves them to the engine's
    // declarations (SQLite: DATE and TIMESTAMP columns come back as text); empty when the
    // driver types every column itself.
    virtual QList<QMetaType::Type> declaredTypes(const QSqlQuery& query) const;
    // A value as its column is declared: a date or date-time for such columns.
    QVariant typedValue(const QVariant& value, QMetaType::Type declared) const;

protected:
    EngineProfile() = default;
};

} // namespace platform::db
