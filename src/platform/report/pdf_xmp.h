#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace platform::report {

// The XMP metadata packet of a PDF written by this library: the title, the creating tool, the
// producer and the dates that the document's information dictionary also carries (a PDF/A
// asks them alike), the PDF/A-1b identification when `pdfA`, and `identifier` as the Dublin
// Core identifier (dc:identifier), which a reader of the file can look up.
QByteArray xmpMetadata(const QString& title, const QString& creator, const QString& identifier,
                       bool pdfA, const QDateTime& written = QDateTime::currentDateTime());

// The Dublin Core identifier of an XMP packet; empty when it has none.
QString xmpIdentifier(const QByteArray& xmp);

} // namespace platform::report
