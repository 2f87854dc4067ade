#pragma once

#include <QtGlobal>

namespace platform::format {

// The largest amount the books print and store: 9.999.999.999.999,99, in cents.
constexpr qint64 largestCents = 999'999'999'999'999;

// a + b in cents; an Error when the sum passes largestCents either way.
qint64 addCents(qint64 a, qint64 b);

} // namespace platform::format
