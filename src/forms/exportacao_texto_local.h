#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace livros {

// A text read as a number in the local format (digits, optional thousands separators in
// groups of three, the decimal separator, an exponent): "1.234,56" in Brazil.
std::optional<double> numeroLocal(const QString& texto);
// A text read as a date in the local short format, with an optional time: "30/11/2026",
// "30/11/2026 14:05".
std::optional<QDateTime> dataLocal(const QString& texto);

} // namespace livros
