/*
 * Converts between a numeric edit's text and its number. valorDoTexto rebuilds a plain numeric
 * string from the digits and the first separator. textoDoValor builds a fixed-notation pattern for
 * formatFloat.
 */
#include "forms/num_text.h"

#include "platform/format/float_format.h"

namespace livros {

double valorDoTexto(const QString& texto, QChar separadorDecimal) {
    // The leading "0" makes a text without digits read as 0, and turns "-,5" into "0.5" and then
    // into -0.5.
    QString numero = QStringLiteral("0");
    bool temSeparador = false;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9') {
            numero += c;
        } else if (c == separadorDecimal && !temSeparador) {
            numero += u'.';
            temSeparador = true;
        }
    }
    const double valor = numero.toDouble();
    if (valor != 0.0 && texto.startsWith(u'-'))
        return -valor;
    return valor == 0.0 ? 0.0 : valor;
}

QString textoDoValor(double valor, int decimais, bool comMilhar,
                     const platform::format::FormatSettings& separadores) {
    // With group separators and 2 decimals, the pattern is ",0.00"; without them and with 0
    // decimals it is "0".
    QString formato = comMilhar ? QStringLiteral(",0") : QStringLiteral("0");
    if (decimais > 0)
        formato += u'.' + QString(decimais, u'0');
    return platform::format::formatFloat(formato, valor, separadores);
}

} // namespace livros
