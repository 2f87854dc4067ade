#pragma once

#include <QByteArray>

namespace platform::report {

// How the temporary files of a WholeFile are named and owned, so that a later run can tell
// its own leftovers from the files of others and of live runs.

// The template (for mkostemp) of a temporary file for `fileName` in `folder`:
// "FOLDER/.NAME.livros-fiscais-XXXXXX", the name cut so that the suffix and a companion's fit a
// file name.
QByteArray temporaryTemplate(const QByteArray& folder, const QByteArray& fileName);

// Whether `name` is a name that temporaryTemplate makes for `fileName` (companions excluded).
bool isTemporaryName(const QByteArray& name, const QByteArray& fileName);

// Takes the owner's lock on a temporary file open for writing: an open-file-description lock,
// held while any descriptor of that opening lives and let go by the system when its process
// ends, however it ends.
enum class OwnerLock {
    Taken,
    // Another opening holds it: a live owner, or a run removing the file as stale.
    Held,
    // The file system has no such locks: nobody can tell whether the owner is alive.
    Unavailable,
};
OwnerLock takeOwnerLock(int descriptor);

// Whether the descriptor and the name in `path` are one file (the name was not removed or
// replaced since it was opened).
bool isSameFile(int descriptor, const QByteArray& path);

// Removes a temporary file and the companions a database engine kept beside it.
void removeTemporary(const QByteArray& path);

// Removes from `folder` the temporary files whose owner is gone (no lock held on them), with
// the companions a database engine kept beside them (and companions left without theirs).
// Files of other programs, live runs' files, links and anything else than a regular file are
// left alone.
void removeStaleTemporaries(const QByteArray& folder);

} // namespace platform::report
