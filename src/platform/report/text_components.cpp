/*
 * Turns a field's value into its printed text by taking the first rule that applies: null, mask,
 * date, number, then plain text.
 */
#include "platform/report/text_components.h"

#include "platform/format/date_format.h"
#include "platform/format/float_format.h"
#include "platform/format/mask_format.h"

namespace platform::report {

QString FieldText::textFor(const QVariant& value) const {
    using namespace platform::format;
    if (value.isNull())
        return QString();
    if (!m_mask.isEmpty())
        return formatMaskText(m_mask, value.toString());
    const int type = value.metaType().id();
    if (type == QMetaType::QDate && m_displayFormat.isEmpty())
        return formatShortDate(value.toDate());
    // A date reaches this point only with a display format. A date-time without one prints just
    // its date part.
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        const QDateTime dateTime = value.toDateTime();
        return m_displayFormat.isEmpty() ? formatShortDate(dateTime.date())
                                         : formatDateTime(m_displayFormat, dateTime);
    }
    // A value that does not convert to a number, such as a text with letters, falls through to its
    // plain text.
    if (!m_displayFormat.isEmpty()) {
        bool numeric = false;
        const double number = value.toDouble(&numeric);
        if (numeric)
            return formatFloat(m_displayFormat, number);
    }
    return value.toString();
}

} // namespace platform::report
