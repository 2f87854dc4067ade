#pragma once

#include "registers/parametros_registro.h"

namespace livros {

// Rewrites the session's IN-lists the register statements filter by: key 2 the categories,
// key 1 the CFOP codes (a single 0 when none is given: every code), key 9 every company of the
// group. A line that is not a whole number stops with an error; the lists already rewritten
// stay as written.
void gravaListasRegistro(const ParametrosRegistro& parametros);

} // namespace livros
