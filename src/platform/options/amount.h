#pragma once

#include <QString>

namespace platform::options {

// The largest amount the books print: 9.999.999.999.999,99, in cents.
constexpr qint64 largestAmount = 999'999'999'999'999;

// An amount as a Brazilian writes it ("1.234,56", "1234,5", "150"), never negative, read digit
// by digit into exact cents. A text of another form is a UsageError, an amount past
// largestAmount an InputRefused; both name the option and the value.
qint64 amountInCents(const QString& name, const QString& text);

} // namespace platform::options
