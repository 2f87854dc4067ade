/*
 * Turns a variant into display text by its type, handing dates and date-times to the short-date
 * and date-time formatters so they share the same settings.
 */
#include "platform/format/value_format.h"

#include "platform/format/date_format.h"

namespace platform::format {

QString formatValue(const QVariant& value, const FormatSettings& settings) {
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The number is written in 'g' form with 15 significant digits, then every dot becomes the
        // settings' separator: 1234.5 with a comma separator gives "1234,5".
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', settings.decimalSeparator);
    case QMetaType::QDate:
        return formatShortDate(value.toDate(), settings);
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // A date-time at exactly midnight prints as its date alone, so a date held as a date-time
        // shows no zero time.
        if (moment.time() == QTime(0, 0))
            return formatShortDate(moment.date(), settings);
        return formatDateTime(u"dd/mm/yyyy hh:nn:ss", moment, settings);
    }
    default:
        return value.toString();
    }
}

} // namespace platform::format
