#pragma once

#include <csignal>
#include <sys/resource.h>

namespace support {

// While it lives, no file of the process may grow past `bytes`: a write beyond fails with
// EFBIG ("File too large"), as on a full disk, instead of raising SIGXFSZ. The limit and the
// signal's handling are put back when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    struct sigaction m_handling {};
};

} // namespace support
