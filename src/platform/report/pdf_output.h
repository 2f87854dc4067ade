#pragma once

#include <QPagedPaintDevice>
#include <QString>

namespace platform::report {

class ReportDocument;

// How a PDF file is written: its title, the resolution it is painted at, its version, and the
// pages (from 1, both included; `to` 0 for the last page).
struct PdfSettings {
    QString title;
    int resolution = 1200;
    QPagedPaintDevice::PdfVersion version = QPagedPaintDevice::PdfVersion_A1b;
    int from = 1;
    int to = 0;
};

// Writes the pages of the settings to a PDF file, each in its own paper size, producing them
// as it goes. Nothing in the range, or a file that cannot be written, is a ReportError. False
// when the document's production was cancelled: the file is then incomplete, for the caller to
// discard.
bool writePdfPages(ReportDocument& document, const QString& path, const PdfSettings& settings);

// Writes every page of the document to a PDF/A-1b file, its fonts embedded, producing the
// pages as it goes (without the page cache the memory stays flat however long the report).
// A file that cannot be written is a ReportError.
void writePdf(ReportDocument& document, const QString& path, const QString& title);

} // namespace platform::report
