#pragma once

#include "platform/format/format_settings.h"

#include <QString>
#include <QStringView>

namespace platform::format {

// Writes a value through an edit mask "picture;save;blank" the way the edit control shows it.
// The value holds only the characters typed into the mask's places (the literals are not
// saved, as with a save field of 0): the mask's literals are put in between, and places the
// value does not reach are written as spaces; characters beyond the last place are kept at the
// end. Characters are not checked against their places. A mask starting with '!' fills from
// the right. In the picture, '\' makes the next character literal, '/' and ':' are the date
// and time separators, '_' a space, '>' and '<' (case) are not written.
// Example: "99.999.999/9999-99;0;_" and "12345678000195" give "12.345.678/0001-95".
QString formatMaskText(QStringView mask, QStringView value,
                       const FormatSettings& settings = FormatSettings::current());

} // namespace platform::format
