/*
 * Builds a file URL from a local path and launches the first of three viewer programs found on the
 * search path, detached from this process.
 */
#include "platform/xlsx/spreadsheet_opener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform::xlsx {

SpreadsheetOpener::SpreadsheetOpener(QStringList searchPath)
    : m_searchPath(std::move(searchPath)) {}

QString SpreadsheetOpener::find(const QString& program) const {
    return QStandardPaths::findExecutable(program, m_searchPath);
}

QString SpreadsheetOpener::fileUrl(const QString& path) {
    QString local = path;
    local.replace(u'\\', u'/');
    while (local.startsWith(u'/'))
        local.remove(0, 1);
    return QStringLiteral("file:///") +
           QString::fromUtf8(QUrl::toPercentEncoding(local, QByteArrayLiteral("/:")));
}

bool SpreadsheetOpener::open(const QString& path) const {
    const QString url = fileUrl(path);
    struct Attempt {
        QString program;
        QStringList arguments;
    };
    const Attempt attempts[] = {
        {QStringLiteral("localc"), {url}},
        {QStringLiteral("libreoffice"), {QStringLiteral("--calc"), url}},
        {QStringLiteral("xdg-open"), {url}},
    };
    for (const Attempt& attempt : attempts) {
        const QString program = find(attempt.program);
        // A program not found on the path, or one that fails to start, moves on to the next
        // attempt.
        if (!program.isEmpty() && QProcess::startDetached(program, attempt.arguments))
            return true;
    }
    return false;
}

} // namespace platform::xlsx
