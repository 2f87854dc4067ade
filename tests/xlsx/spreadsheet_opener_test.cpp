/*
 * Tests SpreadsheetOpener's conversion of local paths into file URLs, and how open chooses a
 * program from the folders it is given. Each test installs small shell scripts that write their
 * own name and arguments to a log. The opener starts them without the test seeing them finish, so
 * the test polls for that log.
 */
#include "platform/xlsx/spreadsheet_opener.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using platform::xlsx::SpreadsheetOpener;

TEST(SpreadsheetOpener, FileUrlsStartWithThreeSlashesAndUseForwardSlashesOnly) {
    // Backslashes become forward slashes, the space becomes %20, and the drive letter gets the
    // third slash.
    EXPECT_EQ(SpreadsheetOpener::fileUrl(QStringLiteral("C:\\Relatorios\\livro entradas.xlsx")),
              QStringLiteral("file:///C:/Relatorios/livro%20entradas.xlsx"));
    // The í is percent-encoded as its two UTF-8 bytes, %C3%AD.
    EXPECT_EQ(SpreadsheetOpener::fileUrl(QStringLiteral("/home/fiscal/saídas.xlsx")),
              QStringLiteral("file:///home/fiscal/sa%C3%ADdas.xlsx"));
}

// Installs a program in a folder that writes its arguments to a file when started.
void installProgram(const QTemporaryDir& folder, const QString& name, const QString& log) {
    QFile program(folder.filePath(name));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The script overwrites the log with one line, "name args". One run is then one line.
    program.write(QStringLiteral("#!/bin/sh\necho %1 \"$@\" > '%2'\n").arg(name, log).toUtf8());
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString waitForLog(const QString& log) {
    // The log is polled up to 100 times 50 ms, about five seconds. If it never appears, the read
    // gives an empty string and the comparison fails.
    for (int i = 0; i < 100 && !QFile::exists(log); ++i)
        QThread::msleep(50);
    QFile file(log);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).trimmed();
}

TEST(SpreadsheetOpener, TheOfficeSpreadsheetComesFirstThenTheDesktopsDefault) {
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("started.txt"));
    installProgram(folder, QStringLiteral("xdg-open"), log);
    const SpreadsheetOpener opener({folder.path()});
    ASSERT_TRUE(opener.open(QStringLiteral("/tmp/livro.xlsx")));
    EXPECT_EQ(waitForLog(log), QStringLiteral("xdg-open file:///tmp/livro.xlsx"));

    // The old log is removed so the wait cannot return the first run's line.
    QFile::remove(log);
    installProgram(folder, QStringLiteral("localc"), log);
    ASSERT_TRUE(opener.open(QStringLiteral("/tmp/livro.xlsx")));
    EXPECT_EQ(waitForLog(log), QStringLiteral("localc file:///tmp/livro.xlsx"));
}

TEST(SpreadsheetOpener, WithoutAnyProgramNothingOpens) {
    QTemporaryDir empty;
    // An empty folder holds neither program, so open reports false.
    EXPECT_FALSE(SpreadsheetOpener({empty.path()}).open(QStringLiteral("/tmp/livro.xlsx")));
}

} // namespace
