#pragma once

#include <QString>
#include <QStringList>

namespace platform::xlsx {

// Opens a written sheet for the user in the spreadsheet program that is installed: the office
// suite's spreadsheet (localc / libreoffice --calc) when there is one, else the desktop's
// default program for the file (xdg-open).
class SpreadsheetOpener {
public:
    // Programs are looked up in these folders (the PATH by default).
    explicit SpreadsheetOpener(QStringList searchPath = {});

    // Starts the first program that can open the file; false when none could be started.
    bool open(const QString& path) const;

    // The file as a URL: "file:///" followed by the path with forward slashes only.
    static QString fileUrl(const QString& path);

private:
    QString find(const QString& program) const;

    QStringList m_searchPath;
};

} // namespace platform::xlsx
