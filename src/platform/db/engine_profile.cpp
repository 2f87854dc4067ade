/*
 * Provides the two engine profiles as stateless singletons. of picks one by the driver of an open
 * connection, and forServerName picks one by the form of the server name. Statements then ask the
 * chosen profile for engine-specific SQL, locking and date handling. The base class holds the
 * shared rules: dates are bound as ISO text, and text read from date columns is converted through
 * the subclass's toDateTime.
 */
#include "platform/db/engine_profile.h"

#include "platform/db/resource_lock.h"
#include "platform/db/server_address.h"
#include "platform/error.h"

#include <QSqlResult>
#include <sqlite3.h>

namespace platform::db {
namespace {

class SqliteProfile final : public EngineProfile {
public:
    Engine engine() const override { return Engine::Sqlite; }
    QString driverName() const override { return QStringLiteral("QSQLITE"); }
    void configure(QSqlDatabase& connection, const QString& serverName, const QString&,
                   const QString&) const override {
        // SQLite ignores user and password; the server name is the file path.
        connection.setDatabaseName(serverName);
    }
    bool interleavesStreamedResults() const override { return true; }
    SqlText currentTimestamp() const override { return "datetime('now', 'localtime')"; }
    std::unique_ptr<ResourceLock> tryLock(const QSqlDatabase& connection,
                                          const QString& resource) const override {
        // The lock is keyed by the database file path together with the resource name.
        return tryFileLock(connection.databaseName(), resource);
    }
    QString lockHolder(const QSqlDatabase& connection, const QString& resource) const override {
        return fileLockHolder(connection.databaseName(), resource);
    }
    SqlText truncateNumber(const SqlText& expression) const override {
        return SqlText("CAST(") + expression + SqlText(" AS INTEGER)");
    }
    SqlText truncateDate(const SqlText& expression) const override {
        return SqlText("date(") + expression + SqlText(")");
    }
    SqlText listAggregate(const SqlText& expression, const SqlText& separator) const override {
        return SqlText("group_concat(") + expression + SqlText(", ") + separator + SqlText(")");
    }
    SqlText generatedKey() const override { return "INTEGER PRIMARY KEY"; }
    bool keepsFunctions() const override { return false; }
    SqlText findFunction() const override {
        // Both columns count the same rows, because every function registered on the connection is
        // callable; narg = 0 keeps only functions without arguments.
        return "SELECT COUNT(*), COUNT(*) FROM pragma_function_list"
               " WHERE name = :name AND narg = 0";
    }
    SqlText findRole() const override { return "SELECT 0"; }
    QList<QMetaType::Type> declaredTypes(const QSqlQuery& query) const override {
        const QVariant handle = query.result() ? query.result()->handle() : QVariant();
        // The driver exposes the statement as a QVariant of sqlite3_stmt*. Any other handle, or no
        // result at all, gives no declared types.
        if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
            return {};
        sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
        QList<QMetaType::Type> types;
        const int columns = statement ? sqlite3_column_count(statement) : 0;
        for (int column = 0; column < columns; ++column) {
            const QByteArray declared =
                QByteArray(sqlite3_column_decltype(statement, column)).toUpper();
            // TIMESTAMP and DATETIME are tested before DATE because "DATETIME" also starts with
            // "DATE". An expression column has no declaration, so its empty text gives
            // UnknownType.
            if (declared.startsWith("TIMESTAMP") || declared.startsWith("DATETIME"))
                types << QMetaType::QDateTime;
            else if (declared.startsWith("DATE"))
                types << QMetaType::QDate;
            else
                types << QMetaType::UnknownType;
        }
        return types;
    }
    QDateTime toDateTime(const QVariant& value) const override {
        if (value.isNull())
            return {};
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime();
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().startOfDay();
        const QString text = value.toString();
        // Tries the "yyyy-MM-dd HH:mm:ss" text that bindValue and the SQLite timestamp produce,
        // then ISO with a 'T', then a bare date at midnight. If none parses, the result is an
        // invalid QDateTime.
        QDateTime result = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!result.isValid())
            result = QDateTime::fromString(text, Qt::ISODate);
        if (!result.isValid())
            result = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        return result;
    }
};

class PostgresqlProfile final : public EngineProfile {
public:
    Engine engine() const override { return Engine::Postgresql; }
    QString driverName() const override { return QStringLiteral("QPSQL"); }
    void configure(QSqlDatabase& connection, const QString& serverName, const QString& userName,
                   const QString& password) const override {
        configurePostgresql(connection, serverName, userName, password);
    }
    bool interleavesStreamedResults() const override { return false; }
    SqlText currentTimestamp() const override { return "LOCALTIMESTAMP(0)"; }
    std::unique_ptr<ResourceLock> tryLock(const QSqlDatabase& connection,
                                          const QString& resource) const override {
        return tryAdvisoryLock(connection, resource);
    }
    QString lockHolder(const QSqlDatabase& connection, const QString& resource) const override {
        return advisoryLockHolder(connection, resource);
    }
    SqlText truncateNumber(const SqlText& expression) const override {
        // TRUNC cuts towards zero before the cast because PostgreSQL's integer cast rounds: -2.7
        // gives -2, not -3.
        return SqlText("CAST(TRUNC(") + expression + SqlText(") AS INTEGER)");
    }
    SqlText truncateDate(const SqlText& expression) const override {
        return SqlText("CAST(") + expression + SqlText(" AS DATE)");
    }
    SqlText listAggregate(const SqlText& expression, const SqlText& separator) const override {
        // The expression is repeated in ORDER BY so the values are joined in its order. It is cast
        // to VARCHAR because string_agg joins text.
        return SqlText("string_agg(CAST(") + expression + SqlText(" AS VARCHAR), ") + separator +
               SqlText(" ORDER BY ") + expression + SqlText(")");
    }
    SqlText generatedKey() const override {
        return "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    }
    bool keepsFunctions() const override { return true; }
    SqlText findFunction() const override {
        // The second count keeps only the functions the session may EXECUTE, and
        // pg_function_is_visible limits both counts to the search path.
        return "SELECT COUNT(*), COUNT(CASE WHEN has_function_privilege(oid, 'EXECUTE') THEN 1 END)"
               "  FROM pg_proc"
               " WHERE proname = :name AND pronargs = 0 AND pg_function_is_visible(oid)";
    }
    SqlText findRole() const override {
        return "SELECT COUNT(*) FROM pg_roles WHERE rolname = :name";
    }
    QDateTime toDateTime(const QVariant& value) const override {
        return value.isNull() ? QDateTime() : value.toDateTime();
    }
};

// of and forServerName return references to these, which live for the whole program.
const SqliteProfile sqliteProfile;
const PostgresqlProfile postgresqlProfile;

} // namespace

const EngineProfile& EngineProfile::of(const QSqlDatabase& connection) {
    const QString driver = connection.driverName();
    if (driver == sqliteProfile.driverName())
        return sqliteProfile;
    if (driver == postgresqlProfile.driverName())
        return postgresqlProfile;
    throw Error(QStringLiteral("O controlador de banco de dados %1 não é suportado").arg(driver));
}

const EngineProfile& EngineProfile::forServerName(const QString& serverName) {
    // Any name that is neither a PostgreSQL URL nor a libpq key/value string, including an empty
    // one, is treated as a SQLite file path.
    if (isPostgresqlAddress(serverName))
        return postgresqlProfile;
    return sqliteProfile;
}

QList<QMetaType::Type> EngineProfile::declaredTypes(const QSqlQuery&) const {
    return {};
}

QVariant EngineProfile::typedValue(const QVariant& value, QMetaType::Type declared) const {
    // Only text needs converting. Nulls and values the driver already typed pass through
    // unchanged.
    if (value.isNull() || value.typeId() != QMetaType::QString)
        return value;
    switch (declared) {
    case QMetaType::QDate:
        // A plain "yyyy-MM-dd" is read as it stands, with no time zone to consult.
        if (const QString text = value.toString(); text.size() == 10) {
            if (const QDate date = QDate::fromString(text, Qt::ISODate); date.isValid())
                return date;
        }
        // Longer text, such as a date-time, goes through toDateTime and keeps only its day; text
        // that cannot be parsed gives an invalid QDate.
        return toDateTime(value).date();
    case QMetaType::QDateTime:
        return toDateTime(value);
    default:
        return value;
    }
}

SqlText EngineProfile::callProcedure(const SqlText& name, const SqlText& arguments) const {
    return SqlText("SELECT ") + name + SqlText("(") + arguments + SqlText(")");
}

QVariant EngineProfile::bindValue(const QVariant& value) const {
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        // Drops milliseconds and the time spec, which gives the first text form that SQLite's
        // toDateTime tries.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return value;
    }
}

} // namespace platform::db
