#pragma once

#include "platform/report/live_temporaries.h"

#include <QIODevice>
#include <QString>
#include <memory>

namespace platform::report {

class CheckedFileDevice;

// A file written whole or not at all. Its bytes go to a temporary file of its own beside the
// target (created exclusively, readable by its owner only while written, named
// ".TARGET.livros-fiscais-XXXXXX"), through device(): every write is checked and the first
// failure fails the file. finish() makes sure every byte reached the disk and gives the file
// its mode: that of the file it replaces, or the one the process's umask leaves for a new file.
// commit() puts it in place of the target in one step. Destroyed without a commit, the
// temporary file goes and the target is left as it was. Every failure is a ReportError that
// names the target and the system's reason.
//
// Nothing is left behind by a run that ends meanwhile: while it lives the temporary file is
// kept for the program's signal handler (LiveTemporary), and its owner holds a lock on it (an
// open-file-description lock, which ends with the process however it ends). Making one
// removes the temporary files of owners that are gone from the target's folder, with the files
// a database engine kept beside them.
class WholeFile {
public:
    // What commit() does with a file found at the target: replaces it, or keeps it and
    // refuses.
    enum class Existing { Replace, Keep };

    // A folder or anything else than a regular file at `path` is refused; with Keep, so is a
    // file. A folder that takes no new file fails naming the folder.
    explicit WholeFile(const QString& path, Existing existing = Existing::Replace);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    const QString& path() const { return m_path; }
    // The temporary file, for a writer that opens it by its name (a database engine) in place
    // of device(); what it keeps beside it (-journal, -wal, -shm) goes with the file.
    QString temporaryPath() const;
    // Open for writing until finish().
    QIODevice& device();
    // Sends what is gathered, checks that every write succeeded, syncs the file to the disk,
    // sets its mode and closes it. A second call does nothing; after a failure it fails again.
    void finish();
    // The lower-case hex SHA-256 of the file's bytes, once finished.
    QString sha256() const;
    // Finishes the file if it is not yet, puts it in place of the target and syncs the folder.
    void commit();

private:
    void createTemporary();

    QString m_path;
    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_temporary;
    Existing m_existing;
    int m_descriptor = -1;
    // Holds the owner's lock on the temporary file until it is committed or gone.
    int m_ownerLock = -1;
    std::unique_ptr<LiveTemporary> m_live;
    std::unique_ptr<CheckedFileDevice> m_device;
    QString m_sha256;
    bool m_committed = false;
};

} // namespace platform::report
