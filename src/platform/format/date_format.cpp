/*
 * Writes a date and a time of day from a picture by walking it once. Each run of one letter
 * becomes a zero-padded field, and '/' and ':' come from the FormatSettings passed in.
 * formatShortDate supplies midnight as the time, since its picture has no time fields.
 */
#include "platform/format/date_format.h"

namespace platform::format {

namespace {

QString number(int value, qsizetype width) {
    return QString::number(value).rightJustified(width, u'0');
}

// The picture over a date and a time of day, with no time zone to consult.
QString formatParts(QStringView format, const QDate& date, const QTime& time,
                    const FormatSettings& settings) {
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar lower = c.toLower();
        if (c == u'\'' || c == u'"') {
            // An unclosed quote takes the rest of the picture as text.
            qsizetype close = format.indexOf(c, i + 1);
            if (close < 0)
                close = format.size();
            out.append(format.mid(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run].toLower() == lower)
            ++run;
        // Any run of two or more pads to two digits, and a single letter pads nothing: day 5 gives
        // "5" for "d" and "05" for "dd" or "ddd".
        const qsizetype width = run >= 2 ? 2 : 1;
        if (lower == u'd') {
            out.append(number(date.day(), width));
        } else if (lower == u'm') {
            // 'm' means minutes only when the last letter field was an hour, so "hh:mm" writes
            // minutes and "dd/mm" the month.
            out.append(afterHour ? number(time.minute(), width) : number(date.month(), width));
        } else if (lower == u'y') {
            // Three or more y's write the full year padded to four; one or two write its last two
            // digits, so 2024 gives "24".
            out.append(run >= 3 ? number(date.year(), 4) : number(date.year() % 100, 2));
        } else if (lower == u'h') {
            out.append(number(time.hour(), width));
        } else if (lower == u'n') {
            out.append(number(time.minute(), width));
        } else if (lower == u's') {
            out.append(number(time.second(), width));
        } else {
            // Separators and literals: one character at a time.
            run = 1;
            if (c == u'/')
                out.append(settings.dateSeparator);
            else if (c == u':')
                out.append(settings.timeSeparator);
            else
                out.append(c);
        }
        // Only letters change afterHour, so the separator in "hh:mm" keeps it set. Quoted text
        // skips this line through the continue above.
        if (lower.isLetter())
            afterHour = lower == u'h';
        i += run;
    }
    return out;
}

} // namespace

QString formatDateTime(QStringView format, const QDateTime& value, const FormatSettings& settings) {
    return formatParts(format, value.date(), value.time(), settings);
}

QString formatShortDate(const QDate& date, const FormatSettings& settings) {
    if (!date.isValid())
        return QString();
    return formatParts(shortDateFormat, date, QTime(0, 0), settings);
}

} // namespace platform::format
