#pragma once

#include <QString>

namespace platform::format {

// The longest file name the file systems take, in bytes of UTF-8.
inline constexpr int maxFileNameBytes = 255;

// `name` made a file name that every file system the product writes to takes as one name, with
// `suffix` (".pdf") after it: every '/', '\', ':', '*', '?', '"', '<', '>', '|' and control
// character becomes '-', runs of white space become one space, spaces and dots go from both
// ends, and the name is cut between whole characters so that with the suffix it fits in
// maxFileNameBytes. A name left empty (or "." or "..") becomes "sem nome".
QString validFileName(const QString& name, const QString& suffix = {});

} // namespace platform::format
