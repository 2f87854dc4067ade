#pragma once

#include <QString>

namespace livros {

// The library's short date format, set at start-up: day, month, four-digit year.
inline QString formatoDataCurta() {
    return QStringLiteral("dd/MM/yyyy");
}

} // namespace livros
