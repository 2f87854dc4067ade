/*
 * Gives the printed names of a run's parameters: the book's title, and the period as two short
 * dates joined by " a ".
 */
#include "registers/parametros_registro.h"

#include "platform/format/date_format.h"

namespace livros {

QString nomeLivro(Livro livro) {
    switch (livro) {
    case Livro::Entrada:
        return QStringLiteral("Registro de Entradas");
    case Livro::Saida:
        return QStringLiteral("Registro de Saídas");
    case Livro::Apuracao:
        // Apuracao, and any value not listed, reaches the final return.
        break;
    }
    return QStringLiteral("Registro de Apuração do ICMS");
}

QString ParametrosRegistro::periodo() const {
    using platform::format::formatShortDate;
    return formatShortDate(inicial) + QStringLiteral(" a ") + formatShortDate(final);
}

} // namespace livros
