#include "support/file_size_limit.h"

#include <gtest/gtest.h>

namespace support {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    EXPECT_EQ(sigaction(SIGXFSZ, &ignore, &m_handling), 0);
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_previous), 0);
    const rlimit limit{bytes, m_previous.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit() {
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &m_previous), 0);
    EXPECT_EQ(sigaction(SIGXFSZ, &m_handling, nullptr), 0);
}

} // namespace support
