#pragma once

#include <QSqlDatabase>
#include <QString>
#include <chrono>
#include <memory>

namespace platform::db {

// A session's exclusive hold on a named resource, against every other session of any process
// on the same database: PostgreSQL's advisory lock of the session; on SQLite a lock on a file
// beside the database file, which the system releases when the process ends. Released when
// destroyed.
class ResourceLock {
public:
    virtual ~ResourceLock() = default;

protected:
    ResourceLock() = default;
};

// Takes the lock, asking again until `wait` has passed while another session holds it;
// nullptr when it is still held then. `holder` says who takes it, where the engine keeps it
// for others to read (SQLite).
std::unique_ptr<ResourceLock> takeLock(const QSqlDatabase& connection, const QString& resource,
                                       const QString& holder, std::chrono::milliseconds wait);

// Who holds the lock, as far as the engine can tell; empty when nobody or unknown.
QString lockHolder(const QSqlDatabase& connection, const QString& resource);

// The engines' one-attempt forms, for their profiles.
std::unique_ptr<ResourceLock> tryAdvisoryLock(const QSqlDatabase& connection,
                                              const QString& resource);
QString advisoryLockHolder(const QSqlDatabase& connection, const QString& resource);
std::unique_ptr<ResourceLock> tryFileLock(const QString& databaseFile, const QString& resource,
                                          const QString& holder);
QString fileLockHolder(const QString& databaseFile, const QString& resource);

} // namespace platform::db
