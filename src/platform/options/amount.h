#pragma once

#include <QString>

namespace platform::options {

// An amount as a Brazilian writes it ("1.234,56", "1234,5", "150"), never negative, read digit
// by digit into exact cents. A text of another form is a UsageError, a negative amount or one
// past the largest the books print (platform::format::largestCents) an InputRefused; all name
// the option and the value.
qint64 amountInCents(const QString& name, const QString& text);

} // namespace platform::options
