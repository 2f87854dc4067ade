/*
 * A line edit that takes dates through a "99/99/9999" mask, read back with the "dd/MM/yyyy"
 * pattern and written with the platform's short-date format.
 */
#include "forms/date_edit.h"

#include "platform/format/date_format.h"

namespace livros {

TDateEdit::TDateEdit(QWidget* parent) : Guarded<QLineEdit>(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    // The width fits "00/00/00000", one character more than the mask holds, plus 12 pixels.
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
}

// Any digit counts, whatever its place in the text.
bool nadaDigitado(const QString& texto) {
    for (const QChar c : texto)
        if (c.isDigit())
            return false;
    return true;
}

bool TDateEdit::vazio() const {
    return nadaDigitado(text());
}

QDate TDateEdit::date() const {
    return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
}

void TDateEdit::setDate(const QDate& date) {
    setText(platform::format::formatShortDate(date));
}

} // namespace livros
