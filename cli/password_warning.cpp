/*
 * Writes a single warning to err, flushed at once, when platform::db::hasPassword recognizes a
 * password in any argument; otherwise nothing is written.
 */
#include "password_warning.h"

#include "platform/db/display_address.h"

#include <algorithm>

namespace cli {

void warnOfPasswordInArguments(const QStringList& arguments, QTextStream& err) {
    if (std::none_of(arguments.cbegin(), arguments.cend(), platform::db::hasPassword))
        return;
    err << "livros-fiscais: aviso: a senha escrita na linha de comando fica visível a todo "
           "usuário da máquina na lista de processos (ps); prefira PGPASSWORD, o arquivo de "
           "senhas (~/.pgpass ou PGPASSFILE) ou um serviço (PGSERVICE)\n";
    err.flush();
}

} // namespace cli
