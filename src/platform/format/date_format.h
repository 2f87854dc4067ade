#pragma once

#include "platform/format/format_settings.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace platform::format {

// The short date format set at start-up.
inline constexpr QStringView shortDateFormat = u"dd/mm/yyyy";

// Writes a date and time with a picture: d/dd day, m/mm month (minutes right after an hour),
// yy/yyyy year, h/hh hour, n/nn minutes, s/ss seconds, '/' and ':' the locale's separators,
// text in quotes and any other character as it stands.
QString formatDateTime(QStringView format, const QDateTime& value,
                       const FormatSettings& settings = FormatSettings::current());

// The date in the short date format ("dd/mm/yyyy"); an invalid date gives "".
QString formatShortDate(const QDate& date,
                        const FormatSettings& settings = FormatSettings::current());

} // namespace platform::format
