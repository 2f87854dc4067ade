#pragma once

#include <QChar>
#include <QLocale>

namespace platform::format {

// The separators every format writes. The default is the Brazilian locale's (decimal comma,
// thousands point, date separator '/', time separator ':').
struct FormatSettings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';

    static FormatSettings fromLocale(const QLocale& locale);
    // The workstation's separators, read from its locale; an unconfigured machine's C (POSIX)
    // locale gives the Brazilian ones.
    static FormatSettings ofWorkstation(const QLocale& system = QLocale::system());
    // The settings in force for the whole library (the library reads the workstation's at
    // start-up); pt_BR until changed.
    static const FormatSettings& current();
    static void setCurrent(const FormatSettings& settings);
};

} // namespace platform::format
