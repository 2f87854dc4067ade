#pragma once

#include <QString>

namespace platform::report {

class ReportDocument;

// Writes every page of the document to a PDF/A-1b file, its fonts embedded, producing the
// pages as it goes (without the page cache the memory stays flat however long the report).
// A file that cannot be written is a ReportError.
void writePdf(ReportDocument& document, const QString& path, const QString& title);

} // namespace platform::report
