#include "forms/num_text.h"

namespace livros {

double valorDoTexto(const QString& texto, QChar separadorDecimal) {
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

QString textoDoValor(double valor, int decimais, bool comMilhar, QLocale locale) {
    QLocale::NumberOptions opcoes = locale.numberOptions();
    opcoes.setFlag(QLocale::OmitGroupSeparator, !comMilhar);
    locale.setNumberOptions(opcoes);
    return locale.toString(valor == 0.0 ? 0.0 : valor, 'f', decimais);
}

} // namespace livros
