#include "platform/report/temporary_owner.h"

#include "platform/report/live_temporaries.h"

#include <QList>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::report {

namespace {

constexpr char marker[] = ".livros-fiscais-";
// The characters mkostemp puts in place of XXXXXX.
constexpr int uniqueLength = 6;

// The byte the owner locks: far past any byte that a database engine writing the file by its
// name locks (SQLite's locks start at 1 GiB).
constexpr off_t ownerByte = off_t(1) << 40;

bool isUniqueCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The length of the temporary file's name that `name` is or is a companion of; 0 when it is
// none of ours.
qsizetype temporaryLength(const QByteArray& name) {
    if (!name.startsWith('.'))
        return 0;
    const qsizetype at = name.lastIndexOf(marker);
    if (at <= 1)
        return 0;
    const qsizetype length = at + qsizetype(sizeof marker - 1) + uniqueLength;
    if (name.size() < length)
        return 0;
    for (qsizetype i = length - uniqueLength; i < length; ++i)
        if (!isUniqueCharacter(name[i]))
            return 0;
    if (name.size() == length)
        return length;
    for (const char* suffix : companionSuffixes)
        if (name.mid(length) == suffix)
            return length;
    return 0;
}

bool isRegularFile(const QByteArray& path) {
    struct stat found;
    return ::lstat(path.constData(), &found) == 0 && S_ISREG(found.st_mode);
}

// Removes the temporary file and its companions when no owner holds its lock, holding the
// lock meanwhile: an owner that opens it after cannot take it and makes another.
void removeIfStale(const QByteArray& path) {
    // This process's own are alive; and closing a descriptor of a file would let go the locks
    // a database engine of this process holds on it.
    if (isLiveTemporary(path))
        return;
    const int descriptor =
        ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat found;
    if (::fstat(descriptor, &found) == 0 && S_ISREG(found.st_mode) &&
        takeOwnerLock(descriptor) == OwnerLock::Taken && isSameFile(descriptor, path)) {
        removeTemporary(path);
    }
    ::close(descriptor);
}

} // namespace

QByteArray temporaryTemplate(const QByteArray& folder, const QByteArray& fileName) {
    return folder + "/." + fileName.left(200) + marker + QByteArray(uniqueLength, 'X');
}

bool isTemporaryName(const QByteArray& name, const QByteArray& fileName) {
    const QByteArray prefix = '.' + fileName.left(200) + marker;
    return name.startsWith(prefix) && temporaryLength(name) == name.size() &&
           name.size() == prefix.size() + uniqueLength;
}

void removeTemporary(const QByteArray& path) {
    ::unlink(path.constData());
    for (const char* suffix : companionSuffixes)
        if (isRegularFile(path + suffix))
            ::unlink((path + suffix).constData());
}

OwnerLock takeOwnerLock(int descriptor) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = ownerByte;
    lock.l_len = 1;
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) == 0)
        return OwnerLock::Taken;
    return errno == EAGAIN || errno == EACCES ? OwnerLock::Held : OwnerLock::Unavailable;
}

bool isSameFile(int descriptor, const QByteArray& path) {
    struct stat opened;
    struct stat named;
    return ::fstat(descriptor, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void removeStaleTemporaries(const QByteArray& folder) {
    DIR* listing = ::opendir(folder.constData());
    if (!listing)
        return;
    QList<QByteArray> temporaries;
    QList<QByteArray> companions;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        const qsizetype length = temporaryLength(name);
        if (length == 0)
            continue;
        (length == name.size() ? temporaries : companions).append(folder + '/' + name);
    }
    ::closedir(listing);
    for (const QByteArray& path : temporaries)
        removeIfStale(path);
    // A companion whose temporary file is gone has no owner left.
    for (const QByteArray& path : companions) {
        const qsizetype cut = path.lastIndexOf('-');
        struct stat found;
        if (::lstat(path.left(cut).constData(), &found) != 0 && errno == ENOENT &&
            isRegularFile(path))
            ::unlink(path.constData());
    }
}

} // namespace platform::report
