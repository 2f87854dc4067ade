/*
 * Keeps one process-wide FormatSettings, built with the Brazilian defaults on first use, and
 * derives separators from a QLocale. current() hands out a reference to that shared object, so a
 * later setCurrent() changes what every holder of the reference reads.
 */
#include "platform/format/format_settings.h"

namespace platform::format {

namespace {
FormatSettings& inForce() {
    static FormatSettings settings;
    return settings;
}
} // namespace

FormatSettings FormatSettings::fromLocale(const QLocale& locale) {
    FormatSettings settings;
    // Only the first character of each locale string is kept, as each separator here is a single
    // QChar.
    settings.decimalSeparator = locale.decimalPoint().at(0);
    settings.thousandSeparator = locale.groupSeparator().at(0);
    // Qt keeps the separators only inside its date patterns: take the first non-letter.
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && c != u'\'') {
            settings.dateSeparator = c;
            break;
        }
    }
    for (const QChar c : locale.timeFormat(QLocale::ShortFormat)) {
        // Unlike the date loop, spaces are skipped here. A time pattern with no other non-letter
        // leaves the default ':'.
        if (!c.isLetter() && c != u'\'' && !c.isSpace()) {
            settings.timeSeparator = c;
            break;
        }
    }
    return settings;
}

FormatSettings FormatSettings::ofWorkstation(const QLocale& system) {
    return system.language() == QLocale::C ? FormatSettings() : fromLocale(system);
}

const FormatSettings& FormatSettings::current() {
    return inForce();
}

void FormatSettings::setCurrent(const FormatSettings& settings) {
    inForce() = settings;
}

} // namespace platform::format
