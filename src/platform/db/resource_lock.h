#pragma once

#include <QSqlDatabase>
#include <QString>
#include <chrono>
#include <memory>

namespace platform::db {

// A session's exclusive hold on a named resource, against every other session of any process
// on the same database: PostgreSQL's advisory lock of the session; on SQLite an open file
// description's lock on one byte of the database file itself, far past the bytes SQLite locks,
// which the system releases when the file is closed or the process ends, with a second byte
// that tells the holder's process. No other file is made, nothing is written. Released when
// destroyed.
class ResourceLock {
public:
    virtual ~ResourceLock() = default;
    // Whether the lock is still held: the session that took it is alive and holds it (the
    // server is asked), or the file it locks is still the database file. A DatabaseError when
    // the server cannot be asked.
    virtual bool held() const = 0;

protected:
    ResourceLock() = default;
};

// Takes the lock, asking again until `wait` has passed while another session holds it;
// nullptr when it is still held then.
std::unique_ptr<ResourceLock> takeLock(const QSqlDatabase& connection, const QString& resource,
                                       std::chrono::milliseconds wait);

// Who holds the lock, as far as the engine can tell: PostgreSQL names the holder's session,
// SQLite its process (and its user, on this machine); empty when nobody.
QString lockHolder(const QSqlDatabase& connection, const QString& resource);

// Excludes, until the connection's open transaction ends, every other transaction that asks
// the same of the resource: PostgreSQL's transaction advisory lock, waited for; on SQLite a
// transaction begun with Transaction::Exclusion::Writers already excludes every writer.
void lockForTransaction(const QSqlDatabase& connection, const QString& resource);

// Where the locks takeLock() takes come from: the engine, unless a stand-in is set, as a test
// sets one to play a run whose lock was lost. Returns the one set before; nullptr restores
// the engine's.
class LockSource {
public:
    virtual ~LockSource() = default;
    virtual std::unique_ptr<ResourceLock> tryLock(const QSqlDatabase& connection,
                                                  const QString& resource) = 0;
};
LockSource* setLockSource(LockSource* source);

// The engines' one-attempt forms, for their profiles.
std::unique_ptr<ResourceLock> tryAdvisoryLock(const QSqlDatabase& connection,
                                              const QString& resource);
QString advisoryLockHolder(const QSqlDatabase& connection, const QString& resource);
std::unique_ptr<ResourceLock> tryFileLock(const QString& databaseFile, const QString& resource);
QString fileLockHolder(const QString& databaseFile, const QString& resource);

} // namespace platform::db
