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
    // The settings in force for the whole library; pt_BR until changed.
    static const FormatSettings& current();
    static void setCurrent(const FormatSettings& settings);
};

} // namespace platform::format
