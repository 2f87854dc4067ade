#include "platform/db/resource_lock.h"

#include "platform/db/database_error.h"
#include "platform/db/engine_profile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform::db {

namespace {

QSqlQuery run(const QSqlDatabase& connection, const char* sql, const QString& resource) {
    QSqlQuery query(connection);
    query.prepare(QString::fromLatin1(sql));
    query.bindValue(QStringLiteral(":recurso"), resource);
    if (!query.exec())
        throw DatabaseError(query.lastError().text());
    return query;
}

class AdvisoryLock final : public ResourceLock {
public:
    AdvisoryLock(QSqlDatabase connection, QString resource)
        : m_connection(std::move(connection)), m_resource(std::move(resource)) {}
    ~AdvisoryLock() override {
        try {
            run(m_connection, "SELECT pg_advisory_unlock(1818850673, hashtext(:recurso))",
                m_resource);
        } catch (const std::exception&) {
            // A connection that is gone has released its locks with it.
        }
    }

private:
    QSqlDatabase m_connection;
    QString m_resource;
};

// Held by the only process that can open the database.
class PrivateLock final : public ResourceLock {};

class FileLock final : public ResourceLock {
public:
    explicit FileLock(int descriptor) : m_descriptor(descriptor) {}
    ~FileLock() override {
        // Nobody holds it once the holder's name is gone; closing the file releases the lock.
        [[maybe_unused]] const int emptied = ::ftruncate(m_descriptor, 0);
        ::close(m_descriptor);
    }

private:
    int m_descriptor;
};

// Beside the database file, one per resource: ".demo.sqlite.lock-1a2b3c4d5e6f7a8b".
QString lockFilePath(const QString& databaseFile, const QString& resource) {
    const QFileInfo database(databaseFile);
    const QByteArray name =
        QCryptographicHash::hash(resource.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return database.absolutePath() + QStringLiteral("/.") + database.fileName() +
           QStringLiteral(".lock-") + QString::fromLatin1(name);
}

// A database that no other process can open has nothing to share.
bool isPrivateDatabase(const QString& databaseFile) {
    return databaseFile.isEmpty() || databaseFile == u":memory:" ||
           databaseFile.startsWith(u"file:");
}

} // namespace

std::unique_ptr<ResourceLock> tryAdvisoryLock(const QSqlDatabase& connection,
                                              const QString& resource) {
    // The first key is the library's own, so that its locks never meet the host's.
    QSqlQuery query =
        run(connection, "SELECT pg_try_advisory_lock(1818850673, hashtext(:recurso))", resource);
    if (!query.next() || !query.value(0).toBool())
        return nullptr;
    return std::make_unique<AdvisoryLock>(connection, resource);
}

QString advisoryLockHolder(const QSqlDatabase& connection, const QString& resource) {
    QSqlQuery query =
        run(connection,
            "SELECT a.usename, COALESCE(host(a.client_addr), ''), a.pid, a.application_name"
            "  FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid"
            " WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2"
            "   AND l.classid::bigint = 1818850673"
            "   AND l.objid::bigint = (hashtext(:recurso)::bigint & 4294967295)",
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

std::unique_ptr<ResourceLock> tryFileLock(const QString& databaseFile, const QString& resource,
                                          const QString& holder) {
    if (isPrivateDatabase(databaseFile))
        return std::make_unique<PrivateLock>();
    const QString path = lockFilePath(databaseFile, resource);
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        throw DatabaseError(QStringLiteral("O arquivo de trava '%1' não pôde ser aberto: %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // An open file description's lock: two connections of one process exclude each other too.
    if (::fcntl(descriptor, F_OFD_SETLK, &whole) != 0) {
        const int error = errno;
        ::close(descriptor);
        if (error == EAGAIN || error == EACCES)
            return nullptr;
        throw DatabaseError(QStringLiteral("O arquivo de trava '%1' não pôde ser travado: %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    auto lock = std::make_unique<FileLock>(descriptor);
    const QByteArray name = holder.toUtf8();
    if (::ftruncate(descriptor, 0) != 0 ||
        ::pwrite(descriptor, name.constData(), size_t(name.size()), 0) != name.size())
        throw DatabaseError(QStringLiteral("O arquivo de trava '%1' não pôde ser gravado: %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    return lock;
}

QString fileLockHolder(const QString& databaseFile, const QString& resource) {
    if (isPrivateDatabase(databaseFile))
        return {};
    QFile file(lockFilePath(databaseFile, resource));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(4096)).trimmed();
}

std::unique_ptr<ResourceLock> takeLock(const QSqlDatabase& connection, const QString& resource,
                                       const QString& holder, std::chrono::milliseconds wait) {
    const EngineProfile& profile = EngineProfile::of(connection);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (std::unique_ptr<ResourceLock> lock = profile.tryLock(connection, resource, holder))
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

} // namespace platform::db
