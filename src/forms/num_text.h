#pragma once

#include "platform/format/format_settings.h"

#include <QString>

namespace livros {

// The number a numeric edit's text stands for: its digits and its first decimal separator,
// everything else (group separators, signs, letters) skipped; negative when the text begins
// with "-" and holds a digit. A text without digits is 0.
double valorDoTexto(const QString& texto, QChar separadorDecimal);

// A value in fixed notation with the given decimals and the library's separators, with or
// without group separators.
QString textoDoValor(double valor, int decimais, bool comMilhar,
                     const platform::format::FormatSettings& separadores =
                         platform::format::FormatSettings::current());

} // namespace livros
