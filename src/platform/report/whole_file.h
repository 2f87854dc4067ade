#pragma once

#include <QString>
#include <functional>

namespace platform::report {

// Writes a file whole or not at all: `write` fills a temporary file beside `path`, which then
// replaces `path` in one step. When `write` throws, the temporary file goes and `path` (if it
// existed) is left as it was.
void writeWholeFile(const QString& path, const std::function<void(const QString&)>& write);

} // namespace platform::report
