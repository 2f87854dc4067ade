#pragma once

#include <QString>

namespace livros {

// Reads the host's session parameters ("*BDE*" rows of the session table, in their order) as
// name=value lines, each ended by CR LF, and deletes the rows once all of them were read.
QString ParametrosSessaoBDE();

} // namespace livros
