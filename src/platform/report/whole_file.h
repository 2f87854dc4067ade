#pragma once

#include <QString>
#include <QTemporaryFile>
#include <functional>

namespace platform::report {

// A file written whole or not at all: it is written under a temporary name beside `path`,
// which `commit` puts in place of `path` in one step. Destroyed without a commit, the
// temporary file goes and `path` (if it existed) is left as it was.
class WholeFile {
public:
    explicit WholeFile(const QString& path);
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    QString temporaryPath() const { return m_temporary.fileName(); }
    void commit();

private:
    QString m_path;
    QTemporaryFile m_temporary;
};

// Writes a file whole or not at all: `write` fills the temporary file, which then replaces
// `path`. When `write` throws, `path` is left as it was.
void writeWholeFile(const QString& path, const std::function<void(const QString&)>& write);

} // namespace platform::report
