#include "platform/db/resource_lock.h"

#include "platform/db/database_error.h"
#include "platform/db/engine_profile.h"
#include "platform/db/statement_cancelling.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::db {

namespace {

// The first key of the library's advisory locks, so that they never meet the host's: one for
// the sessions' locks, one for the transactions'.
constexpr qint64 sessionKey = 1818850673;
constexpr qint64 transactionKey = 1818850674;

LockSource* lockSource = nullptr;

QSqlQuery run(const QSqlDatabase& connection, const QString& sql, const QString& resource) {
    QSqlQuery query(connection);
    const auto error = [&query] { return query.lastError(); };
    StatementCancelling::execute(
        connection, [&query, &sql] { return query.prepare(sql); }, error);
    query.bindValue(QStringLiteral(":recurso"), resource);
    StatementCancelling::execute(
        connection, [&query] { return query.exec(); }, error);
    return query;
}

QString withKey(const char* sql, qint64 key) {
    return QString::fromLatin1(sql).arg(key);
}

class AdvisoryLock final : public ResourceLock {
public:
    AdvisoryLock(QSqlDatabase connection, QString resource)
        : m_connection(std::move(connection)), m_resource(std::move(resource)) {}
    ~AdvisoryLock() override {
        try {
            run(m_connection,
                withKey("SELECT pg_advisory_unlock(%1, hashtext(:recurso))", sessionKey),
                m_resource);
        } catch (const std::exception&) {
            // A connection that is gone has released its locks with it.
        }
    }
    bool held() const override {
        QSqlQuery query = run(m_connection,
                              withKey("SELECT COUNT(*) FROM pg_locks"
                                      " WHERE locktype = 'advisory' AND granted AND objsubid = 2"
                                      "   AND pid = pg_backend_pid() AND classid::bigint = %1"
                                      "   AND objid::bigint = (hashtext(:recurso)::bigint & "
                                      "4294967295)",
                                      sessionKey),
                              m_resource);
        return query.next() && query.value(0).toInt() > 0;
    }

private:
    QSqlDatabase m_connection;
    QString m_resource;
};

// Held by the only process that can open the database.
class PrivateLock final : public ResourceLock {
public:
    bool held() const override { return true; }
};

class FileLock final : public ResourceLock {
public:
    FileLock(int descriptor, QByteArray path) : m_descriptor(descriptor), m_path(std::move(path)) {}
    // Closing the description releases its lock.
    ~FileLock() override { ::close(m_descriptor); }
    // The file locked is the one the database's name still leads to.
    bool held() const override {
        struct stat locked {};
        struct stat named {};
        return ::fstat(m_descriptor, &locked) == 0 && locked.st_nlink > 0 &&
               ::stat(m_path.constData(), &named) == 0 && locked.st_dev == named.st_dev &&
               locked.st_ino == named.st_ino;
    }

private:
    int m_descriptor;
    QByteArray m_path;
};

// One byte per resource from 2^40 on, far past the bytes SQLite locks (from 1 GiB): the file
// never grows there, and locks past its end are locks all the same.
quint32 resourceSlot(const QString& resource) {
    const QByteArray hash = QCryptographicHash::hash(resource.toUtf8(), QCryptographicHash::Sha256);
    quint32 slot = 0;
    for (int i = 0; i < 4; ++i)
        slot = (slot << 8) | quint8(hash[i]);
    return slot;
}

off_t lockedByte(const QString& resource) {
    return (off_t(1) << 40) + off_t(resourceSlot(resource));
}

// The holder also locks, from 2^41 on, the byte of its process number in a range of the
// resource's own, so that another process reads who holds it from the lock itself.
constexpr off_t holderRange = off_t(1) << 22;

off_t holderRangeStart(const QString& resource) {
    return (off_t(1) << 41) + off_t(resourceSlot(resource)) * holderRange;
}

bool lockByte(int descriptor, off_t start) {
    struct flock byte {};
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = start;
    byte.l_len = 1;
    // An open file description's lock: two connections of one process exclude each other too,
    // and SQLite's own locks, of its process's other descriptions, are left alone.
    return ::fcntl(descriptor, F_OFD_SETLK, &byte) == 0;
}

// "processo 4242 do usuário ana nesta máquina"; a process this machine does not have runs on
// another one that shares the file.
QString processHolder(qint64 process) {
    struct stat found {};
    const QByteArray proc = "/proc/" + QByteArray::number(process);
    if (::stat(proc.constData(), &found) != 0)
        return QStringLiteral("processo %1 de outra máquina").arg(process);
    const passwd* user = ::getpwuid(found.st_uid);
    return QStringLiteral("processo %1 do usuário %2 nesta máquina")
        .arg(QString::number(process),
             user ? QString::fromLocal8Bit(user->pw_name) : QString::number(found.st_uid));
}

// A database that no other process can open has nothing to share.
bool isPrivateDatabase(const QString& databaseFile) {
    return databaseFile.isEmpty() || databaseFile == u":memory:" ||
           databaseFile.startsWith(u"file:");
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

std::unique_ptr<ResourceLock> tryAdvisoryLock(const QSqlDatabase& connection,
                                              const QString& resource) {
    QSqlQuery query =
        run(connection, withKey("SELECT pg_try_advisory_lock(%1, hashtext(:recurso))", sessionKey),
            resource);
    if (!query.next() || !query.value(0).toBool())
        return nullptr;
    return std::make_unique<AdvisoryLock>(connection, resource);
}

QString advisoryLockHolder(const QSqlDatabase& connection, const QString& resource) {
    QSqlQuery query =
        run(connection,
            withKey("SELECT a.usename, COALESCE(host(a.client_addr), ''), a.pid, a.application_name"
                    "  FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid"
                    " WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2"
                    "   AND l.classid::bigint = %1"
                    "   AND l.objid::bigint = (hashtext(:recurso)::bigint & 4294967295)",
                    sessionKey),
            resource);
    if (!query.next())
        return {};
    QString holder = QStringLiteral("usuário do banco %1").arg(query.value(0).toString());
    if (!query.value(1).toString().isEmpty())
        holder += QStringLiteral(" em %1").arg(query.value(1).toString());
    holder += QStringLiteral(", processo %1 do servidor").arg(query.value(2).toString());
    if (!query.value(3).toString().isEmpty())
        holder += QStringLiteral(", %1").arg(query.value(3).toString());
    return holder;
}

std::unique_ptr<ResourceLock> tryFileLock(const QString& databaseFile, const QString& resource) {
    if (isPrivateDatabase(databaseFile))
        return std::make_unique<PrivateLock>();
    // The file SQLite opens, as it opens it; never made here.
    const QByteArray path = QFile::encodeName(databaseFile);
    const int descriptor = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        throw DatabaseError(QStringLiteral("O banco de dados '%1' não pôde ser aberto para a "
                                           "trava do livro: %2")
                                .arg(databaseFile, systemReason(errno)));
    if (!lockByte(descriptor, lockedByte(resource))) {
        const int error = errno;
        ::close(descriptor);
        if (error == EAGAIN || error == EACCES)
            return nullptr;
        throw DatabaseError(QStringLiteral("O banco de dados '%1' não pôde ser travado: %2")
                                .arg(databaseFile, systemReason(error)));
    }
    if (!lockByte(descriptor, holderRangeStart(resource) + off_t(::getpid()) % holderRange)) {
        const int error = errno;
        ::close(descriptor);
        throw DatabaseError(QStringLiteral("O banco de dados '%1' não pôde ser travado: %2")
                                .arg(databaseFile, systemReason(error)));
    }
    return std::make_unique<FileLock>(descriptor, path);
}

QString fileLockHolder(const QString& databaseFile, const QString& resource) {
    if (isPrivateDatabase(databaseFile))
        return {};
    const int descriptor = ::open(QFile::encodeName(databaseFile).constData(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = holderRangeStart(resource);
    range.l_len = holderRange;
    const bool asked = ::fcntl(descriptor, F_OFD_GETLK, &range) == 0;
    ::close(descriptor);
    if (!asked || range.l_type == F_UNLCK)
        return {};
    return processHolder(range.l_start - holderRangeStart(resource));
}

std::unique_ptr<ResourceLock> takeLock(const QSqlDatabase& connection, const QString& resource,
                                       std::chrono::milliseconds wait) {
    const EngineProfile& profile = EngineProfile::of(connection);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (std::unique_ptr<ResourceLock> lock = lockSource
                                                     ? lockSource->tryLock(connection, resource)
                                                     : profile.tryLock(connection, resource))
            return lock;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::milliseconds(0))
            return nullptr;
        QThread::msleep(qMin<qint64>(
            200, std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1));
    }
}

QString lockHolder(const QSqlDatabase& connection, const QString& resource) {
    return EngineProfile::of(connection).lockHolder(connection, resource);
}

void lockForTransaction(const QSqlDatabase& connection, const QString& resource) {
    if (EngineProfile::of(connection).engine() == Engine::Postgresql)
        run(connection,
            withKey("SELECT pg_advisory_xact_lock(%1, hashtext(:recurso))", transactionKey),
            resource);
}

LockSource* setLockSource(LockSource* source) {
    return std::exchange(lockSource, source);
}

} // namespace platform::db
