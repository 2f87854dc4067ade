#include "platform/report/whole_file.h"

#include "platform/report/report_error.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace platform::report {

WholeFile::WholeFile(const QString& path) : m_path(path) {
    const QFileInfo target(path);
    if (target.isDir())
        throw ReportError(QStringLiteral("'%1' is a folder, not a file").arg(path));
    m_temporary.setFileTemplate(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                QStringLiteral(".XXXXXX"));
    if (!m_temporary.open())
        throw ReportError(
            QStringLiteral("Cannot write the file '%1': %2").arg(path, m_temporary.errorString()));
    m_temporary.close();
}

void WholeFile::commit() {
    const QByteArray from = QFile::encodeName(m_temporary.fileName());
    const QByteArray to = QFile::encodeName(QFileInfo(m_path).absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0)
        throw ReportError(QStringLiteral("Cannot write the file '%1'").arg(m_path));
    m_temporary.setAutoRemove(false);
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::ReadOther);
}

void writeWholeFile(const QString& path, const std::function<void(const QString&)>& write) {
    WholeFile file(path);
    write(file.temporaryPath());
    file.commit();
}

} // namespace platform::report
