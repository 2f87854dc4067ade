#pragma once

#include "host_database.h"

#include <QString>
#include <functional>

namespace cli {

// The library at work on a host database as the host runs it: the session opened for a user
// and company with its rows written, the library started and handed the connection; the
// library is shut down when this goes out of scope.
class SessaoBiblioteca {
public:
    SessaoBiblioteca(const QString& banco, const QString& usuario, int empresa, int idioma = 1);
    ~SessaoBiblioteca();
    SessaoBiblioteca(const SessaoBiblioteca&) = delete;
    SessaoBiblioteca& operator=(const SessaoBiblioteca&) = delete;

private:
    host::HostDatabase m_database;
};

// Runs a command's work and words what stops it as the windows do: refused parameters are
// refused input (exit code 2), a database error is worded by the database's messages.
int executaComMensagens(const std::function<int()>& trabalho);

} // namespace cli
