#pragma once

#include <QByteArray>

namespace platform::report {

// The files a database engine keeps beside a database file it writes: they go with it.
inline constexpr const char* companionSuffixes[] = {"-journal", "-wal", "-shm"};

// A temporary file of this process being written, kept where a signal handler can reach it
// until it is released: removeLiveTemporaries() removes it (and its companions) with
// async-signal-safe calls only, so a program ended by a signal leaves none behind. A process
// keeps up to 32 at once; past them a temporary is not kept, and only the next issue into its
// folder removes it if the process dies.
class LiveTemporary {
public:
    explicit LiveTemporary(const QByteArray& path);
    ~LiveTemporary() { release(); }
    LiveTemporary(const LiveTemporary&) = delete;
    LiveTemporary& operator=(const LiveTemporary&) = delete;

    // The file took its place or is gone: it is no longer removed.
    void release();

private:
    int m_slot = -1;
};

// Whether `path` is a live temporary file of this process.
bool isLiveTemporary(const QByteArray& path);

// Removes every live temporary file of the process and its companions. Async-signal-safe: for
// a signal handler, before the process ends.
void removeLiveTemporaries() noexcept;

} // namespace platform::report
