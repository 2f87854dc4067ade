#include "platform/report/whole_file.h"

#include "platform/report/checked_file_device.h"
#include "platform/report/report_error.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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
    return QStringLiteral("The file '%1' already exists").arg(path);
}

} // namespace

WholeFile::WholeFile(const QString& path, Existing existing) : m_path(path), m_existing(existing) {
    const QFileInfo target(path);
    if (target.fileName().isEmpty())
        throw ReportError(QStringLiteral("'%1' names no file").arg(path));
    m_target = QFile::encodeName(target.absoluteFilePath());
    m_folder = QFile::encodeName(target.absolutePath());
    struct stat found;
    if (::lstat(m_target.constData(), &found) == 0) {
        if (S_ISDIR(found.st_mode))
            throw ReportError(QStringLiteral("'%1' is a folder, not a file").arg(path));
        if (!S_ISREG(found.st_mode))
            throw ReportError(QStringLiteral("'%1' is not a regular file").arg(path));
        if (existing == Existing::Keep)
            throw ReportError(alreadyExists(path));
    }
    // Hidden beside the target, its name cut so that the suffix still fits a file name.
    m_temporary = m_folder + "/." + QFile::encodeName(target.fileName()).left(200) + ".XXXXXX";
    m_descriptor = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_descriptor < 0)
        throw ReportError(cannotWrite(path, errno));
    m_device = std::make_unique<CheckedFileDevice>(m_descriptor, path);
}

WholeFile::~WholeFile() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (!m_committed)
        ::unlink(m_temporary.constData());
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
        throw ReportError(QStringLiteral("The file '%1' is not finished").arg(m_path));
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
    // The new name reaches the disk with the folder.
    const int descriptor = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        const int error = errno;
        if (descriptor >= 0)
            ::close(descriptor);
        throw ReportError(QStringLiteral("The file '%1' is in place, but its folder could not "
                                         "be written to the disk: %2")
                              .arg(m_path, qt_error_string(error)));
    }
    ::close(descriptor);
}

} // namespace platform::report
