#pragma once

#include <QString>

namespace platform::xlsx {

// The first part of the workbook file at `path` (a zip package of XML parts) that is not whole
// XML, or an empty string when every part is whole. libxlsxwriter writes each part to a
// temporary file of its own without checking those writes, so a part cut short by a full disk
// reaches the workbook unnoticed: reading every part back to its end is what finds it. A
// package whose index cannot be read answers with what could not be read.
QString partNotWhole(const QString& path);

} // namespace platform::xlsx
