/*
 * Reads a text written in the current platform format settings as a number or as a date-time,
 * returning nothing when it does not fit that form.
 */
#include "forms/exportacao_texto_local.h"

#include "platform/format/format_settings.h"

#include <QRegularExpression>

namespace livros {

using platform::format::FormatSettings;

std::optional<double> numeroLocal(const QString& texto) {
    const FormatSettings& local = FormatSettings::current();
    const QString milhar = QRegularExpression::escape(QString(local.thousandSeparator));
    const QString decimal = QRegularExpression::escape(QString(local.decimalSeparator));
    // The integer part is either 1 to 3 digits followed by groups of exactly three, or plain
    // digits. With "." for thousands and "," for decimals, "1.234,5" reads as 1234.5, while
    // "12.34" does not match.
    const QRegularExpression numero(
        QStringLiteral("^([+-]?)(\\d{1,3}(?:%1\\d{3})+|\\d*)(?:%2(\\d*))?([eE][+-]?\\d+)?$")
            .arg(milhar, decimal));
    const QRegularExpressionMatch partes = numero.match(texto.trimmed());
    // A text with neither integer nor decimal digits, such as "-" or ",", is rejected.
    if (!partes.hasMatch() || (partes.captured(2).isEmpty() && partes.captured(3).isEmpty()))
        return std::nullopt;
    QString c = partes.captured(1) + partes.captured(2).remove(local.thousandSeparator);
    if (!partes.captured(3).isEmpty())
        c += u'.' + partes.captured(3);
    c += partes.captured(4);
    bool ok = false;
    const double valor = c.toDouble(&ok);
    return ok ? std::optional<double>(valor) : std::nullopt;
}

std::optional<QDateTime> dataLocal(const QString& texto) {
    const FormatSettings& local = FormatSettings::current();
    const QRegularExpression data(
        QStringLiteral(
            "^(\\d{1,2})%1(\\d{1,2})%1(\\d{4})(?: +(\\d{1,2})%2(\\d{2})(?:%2(\\d{2}))?)?$")
            .arg(QRegularExpression::escape(QString(local.dateSeparator)),
                 QRegularExpression::escape(QString(local.timeSeparator))));
    const QRegularExpressionMatch partes = data.match(texto.trimmed());
    if (!partes.hasMatch())
        return std::nullopt;
    // The day always comes first. "31/02/2024" yields an invalid date and so nothing, and missing
    // time parts read as 0, which gives midnight.
    const QDate dia(partes.captured(3).toInt(), partes.captured(2).toInt(),
                    partes.captured(1).toInt());
    const QTime hora(partes.captured(4).toInt(), partes.captured(5).toInt(),
                     partes.captured(6).toInt());
    if (!dia.isValid() || !hora.isValid())
        return std::nullopt;
    return QDateTime(dia, hora);
}

} // namespace livros
