#pragma once

#include "registers/parametros_registro.h"

namespace livros {

// What makes a book of these parameters less than its establishment's whole book, as the
// heading of its pages says it: "Emissão parcial: " and its CFOP, category and state filters
// ("CFOP 1102, 5102", "categoria 3", "UF SP") and, when the group's establishment has
// companies the session may not see, "empresas do estabelecimento não permitidas ao usuário"
// (never their codes). Empty for the whole book. The lists are read as their IN-lists take
// them: a 0 among the codes means every code.
QString emissaoParcialDe(const ParametrosRegistro& parametros);

// What the user hears before a partial book is issued: it is printed, and takes no folios.
QString avisoEmissaoParcial(const QString& emissaoParcial);

} // namespace livros
