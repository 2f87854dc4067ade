#include "platform/report/whole_file.h"

#include "platform/report/report_error.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace platform::report {

void writeWholeFile(const QString& path, const std::function<void(const QString&)>& write) {
    const QFileInfo target(path);
    if (target.isDir())
        throw ReportError(QStringLiteral("'%1' is a folder, not a file").arg(path));
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw ReportError(
            QStringLiteral("Cannot write the file '%1': %2").arg(path, temporary.errorString()));
    temporary.close();
    write(temporary.fileName());
    const QByteArray from = QFile::encodeName(temporary.fileName());
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0)
        throw ReportError(QStringLiteral("Cannot write the file '%1'").arg(path));
    temporary.setAutoRemove(false);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::ReadOther);
}

} // namespace platform::report
