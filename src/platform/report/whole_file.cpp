#include "platform/report/whole_file.h"

#include "platform/report/checked_file_device.h"
#include "platform/report/report_error.h"
#include "platform/report/temporary_owner.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::report {

namespace {

// The mode a new file gets: 0666 less the process's umask, read without setting it, since
// other threads may be creating files meanwhile.
mode_t newFileMode() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            bool read = false;
            const uint mask =
                line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&read, 8) : 0;
            if (read)
                return 0666 & ~mask;
        }
    }
    // A system that does not tell it: it is read by setting it and putting it back.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// The mode of the file at `target`, when it is one, or that of a new file.
mode_t modeFor(const QByteArray& target) {
    struct stat found;
    if (::lstat(target.constData(), &found) == 0 && S_ISREG(found.st_mode))
        return found.st_mode & 07777;
    return newFileMode();
}

// Gives `temporary` the name `target` unless something has that name.
bool placeBeside(const QByteArray& temporary, const QByteArray& target) {
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(),
                    RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    // A file system that cannot rename without replacing: a second name is made, which the
    // system refuses when the target exists, and the temporary one goes.
    return ::link(temporary.constData(), target.constData()) == 0 &&
           ::unlink(temporary.constData()) == 0;
}

QString alreadyExists(const QString& path) {
    return QStringLiteral("O arquivo %1 já existe").arg(path);
}

// Holds back, in this thread, the signals that end a run while it lives: a temporary file
// made meanwhile is kept for the signal handler before the handler can run.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t ending;
        sigemptyset(&ending);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&ending, signal);
        pthread_sigmask(SIG_BLOCK, &ending, &m_previous);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t m_previous;
};

} // namespace

WholeFile::WholeFile(const QString& path, Existing existing) : m_path(path), m_existing(existing) {
    const QFileInfo target(path);
    if (target.fileName().isEmpty())
        throw ReportError(QStringLiteral("%1 não nomeia um arquivo").arg(path));
    m_target = QFile::encodeName(target.absoluteFilePath());
    m_folder = QFile::encodeName(target.absolutePath());
    struct stat found;
    if (::lstat(m_target.constData(), &found) == 0) {
        if (S_ISDIR(found.st_mode))
            throw ReportError(QStringLiteral("%1 é uma pasta, não um arquivo").arg(path));
        if (!S_ISREG(found.st_mode))
            throw ReportError(QStringLiteral("%1 não é um arquivo comum").arg(path));
        if (existing == Existing::Keep)
            throw ReportError(alreadyExists(path));
    }
    removeStaleTemporaries(m_folder);
    createTemporary();
    m_device = std::make_unique<CheckedFileDevice>(m_descriptor, path);
}

void WholeFile::createTemporary() {
    const EndingSignalsHeld held;
    // A run that removes stale temporary files may take a new one's name between its making
    // and its lock: it is left to that run and another is made.
    for (;;) {
        m_temporary = temporaryTemplate(m_folder, QFile::encodeName(QFileInfo(m_path).fileName()));
        const int descriptor = ::mkostemp(m_temporary.data(), O_CLOEXEC);
        if (descriptor < 0) {
            const int error = errno;
            throw ReportError(
                QStringLiteral("Não foi possível criar o arquivo %1: a pasta %2 não "
                               "aceita arquivos novos (%3)")
                    .arg(m_path, QFile::decodeName(m_folder), qt_error_string(error)));
        }
        if (takeOwnerLock(descriptor) != OwnerLock::Held && isSameFile(descriptor, m_temporary)) {
            m_descriptor = descriptor;
            break;
        }
        ::close(descriptor);
    }
    m_live = std::make_unique<LiveTemporary>(m_temporary);
    // The lock lives with the opening, which this second descriptor keeps once the file is
    // finished and its first descriptor closed.
    m_ownerLock = ::fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0);
}

WholeFile::~WholeFile() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (!m_committed)
        removeTemporary(m_temporary);
    m_live.reset();
    if (m_ownerLock >= 0)
        ::close(m_ownerLock);
}

QString WholeFile::temporaryPath() const {
    return QFile::decodeName(m_temporary);
}

QIODevice& WholeFile::device() {
    return *m_device;
}

void WholeFile::finish() {
    if (!m_sha256.isEmpty())
        return;
    if (!m_device->failed() && m_device->sendGathered() && ::fsync(m_descriptor) == 0 &&
        ::fchmod(m_descriptor, modeFor(m_target)) == 0 &&
        ::close(std::exchange(m_descriptor, -1)) == 0) {
        m_device->close();
        m_sha256 = m_device->sha256();
        return;
    }
    m_device->fail(errno);
    m_device->close();
    if (m_descriptor >= 0)
        ::close(std::exchange(m_descriptor, -1));
    throw ReportError(m_device->errorString());
}

QString WholeFile::sha256() const {
    if (m_sha256.isEmpty())
        throw ReportError(QStringLiteral("O arquivo %1 não foi terminado").arg(m_path));
    return m_sha256;
}

void WholeFile::commit() {
    finish();
    if (m_committed)
        return;
    const bool placed = m_existing == Existing::Replace
                            ? ::rename(m_temporary.constData(), m_target.constData()) == 0
                            : placeBeside(m_temporary, m_target);
    if (!placed)
        throw ReportError(errno == EEXIST ? alreadyExists(m_path) : cannotWrite(m_path, errno));
    m_committed = true;
    m_live->release();
    ::close(std::exchange(m_ownerLock, -1));
    // The new name reaches the disk with the folder.
    const int descriptor = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        const int error = errno;
        if (descriptor >= 0)
            ::close(descriptor);
        throw ReportError(QStringLiteral("O arquivo %1 está no lugar, mas a pasta %2 não pôde ser "
                                         "gravada no disco: %3")
                              .arg(m_path, QFile::decodeName(m_folder), qt_error_string(error)));
    }
    ::close(descriptor);
}

} // namespace platform::report
