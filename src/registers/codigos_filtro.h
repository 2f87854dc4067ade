#pragma once

#include "registers/parametros_registro.h"
#include "registers/validacao_registro.h"

#include <QStringList>
#include <optional>

namespace livros {

// The CFOP codes a register is filtered by, as typed: codes of four digits whose first digit
// fits the book (1 to 3 for an entry, 5 to 7 for an exit), or the whole list "0", every CFOP.
// The first code that does not fit is named with the reason.
std::optional<FalhaValidacao> validaCodigosCfop(Livro livro, const QStringList& codigos);

// The categories a register is filtered by: each a code of the host's table of the book's
// categories (of the entry notes, or of the orders for the exits).
std::optional<FalhaValidacao> validaCodigosCategoria(Livro livro, const QStringList& codigos);

} // namespace livros
