#include "runtime_directory.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

void ensureRuntimeDirectory() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray path =
        QFile::encodeName(QDir::temp().filePath(QStringLiteral("livros-runtime-%1").arg(getuid())));
    ::mkdir(path.constData(), 0700);
    // Only a real directory of this user (not a link someone else left there) will do;
    // otherwise Qt's own fallback and its notice stay.
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return;
    if ((info.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", path);
}

} // namespace host
