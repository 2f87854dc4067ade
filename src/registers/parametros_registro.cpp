#include "registers/parametros_registro.h"

#include "platform/format/date_format.h"

namespace livros {

QString nomeLivro(Livro livro) {
    return livro == Livro::Entrada ? QStringLiteral("Registro de Entradas")
                                   : QStringLiteral("Registro de Saídas");
}

QString ParametrosRegistro::periodo() const {
    using platform::format::formatShortDate;
    return formatShortDate(inicial) + QStringLiteral(" a ") + formatShortDate(final);
}

} // namespace livros
