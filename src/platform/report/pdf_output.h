#pragma once

#include <QIODevice>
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
    // What the file's XMP metadata names as its identifier (see xmpMetadata); empty: none.
    QString identifier = QString();
};

// Writes the pages of the settings as a PDF to an open device, each in its own paper size,
// producing them as it goes. Nothing in the range, or a device that cannot be written, is a
// ReportError; a checked file that failed ends the writing at the page where it is noticed.
// False when the document's production was cancelled: what was written is then incomplete,
// for the caller to discard.
bool writePdfPages(ReportDocument& document, QIODevice& device, const PdfSettings& settings);

// Writes every page of the document as a PDF/A-1b to an open device, its fonts embedded,
// producing the pages as it goes (without the page cache the memory stays flat however long
// the report), its XMP metadata naming `identifier` when one is given. A device that cannot be
// written is a ReportError.
void writePdf(ReportDocument& document, QIODevice& device, const QString& title,
              const QString& identifier = {});
// The same into a file written whole (WholeFile), put in place unless the production was
// cancelled.
void writePdf(ReportDocument& document, const QString& path, const QString& title);

} // namespace platform::report
