#include "forms/date_edit.h"

#include "platform/format/date_format.h"

namespace livros {

TDateEdit::TDateEdit(QWidget* parent) : Guarded<QLineEdit>(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
}

bool TDateEdit::vazio() const {
    for (const QChar c : text())
        if (c.isDigit())
            return false;
    return true;
}

QDate TDateEdit::date() const {
    return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
}

void TDateEdit::setDate(const QDate& date) {
    setText(platform::format::formatShortDate(date));
}

} // namespace livros
