#pragma once

#include "platform/report/font_table.h"

#include <QStringList>

namespace platform::report {

// The text's lines within a width: paragraphs split at line breaks, words carried to the next
// line when they do not fit, and a word wider than the whole width broken where it must be.
QStringList wrapText(FontTable& fonts, int font, const QString& text, double width);

// The longest start of the text that fits in the width.
QString fittingPrefix(FontTable& fonts, int font, const QString& text, double width);

} // namespace platform::report
