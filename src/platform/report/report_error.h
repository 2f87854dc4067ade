#pragma once

#include "platform/error.h"

namespace platform::report {

// A report that cannot be produced or written: an unknown component, a file that cannot be
// written, a device that does not open.
class ReportError : public Error {
public:
    using Error::Error;
};

} // namespace platform::report
