#pragma once

#include "registers/parametros_registro.h"

#include <QHash>

namespace livros {

// The library's own settings for a company group (table LIVRO_CONFIGURACAO, key and value by
// company code): a row of company 0 holds for every group; a row of any company code of the
// group takes its place (when several codes of the group have one, the lowest code's). A host
// database without the table has no settings. Keys missing from the result are not set.
QHash<QString, QString> configuracaoLivro(const GrupoEmpresa& grupo);

} // namespace livros
