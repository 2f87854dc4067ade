/*
 * Reads typed days and months with a strict pattern, and leaves it to QDate to reject impossible
 * dates.
 */
#include "platform/options/dates.h"

#include <QRegularExpression>

namespace platform::options {

QDate readDay(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^([0-9]{2})/([0-9]{2})/([0-9]{4})\\z"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    // QDate(year, month, day) is invalid for an impossible combination, so 31/02/2026 yields an
    // invalid date.
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

QDate readMonth(const QString& text) {
    // "02/2026" becomes "01/02/2026", so the same pattern and checks apply; "2/2026" fails.
    return readDay(QStringLiteral("01/") + text);
}

} // namespace platform::options
