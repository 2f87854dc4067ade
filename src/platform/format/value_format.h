#pragma once

#include "platform/format/format_settings.h"

#include <QString>
#include <QVariant>

namespace platform::format {

// A value as the library writes it as text: floating-point numbers to 15 significant digits
// with the decimal separator, dates in the short date format (with the time when it is not
// midnight), whole numbers in plain digits, text as it is; a null value is empty.
QString formatValue(const QVariant& value,
                    const FormatSettings& settings = FormatSettings::current());

} // namespace platform::format
