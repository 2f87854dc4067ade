#pragma once

#include "platform/format/format_settings.h"

#include <QString>
#include <QStringView>

namespace platform::format {

// Writes a number with a picture format of up to three sections separated by ';' (positive;
// negative;zero). In a section '0' is a digit always written, '#' a digit written only when
// significant, the first '.' the decimal separator, a ',' before it asks for thousand
// separators, and any other text (or text in quotes) is written as it stands. The value is
// taken to 15 significant digits and rounded half away from zero to the section's decimals.
// A negative value without a negative section is written with the first section and a leading
// '-'; a value that rounds to zero takes the zero section, else the first one, without sign.
QString formatFloat(QStringView format, double value,
                    const FormatSettings& settings = FormatSettings::current());

} // namespace platform::format
