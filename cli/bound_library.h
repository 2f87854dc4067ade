#pragma once

#include "host_database.h"

#include <functional>

namespace platform::options {
class Arguments;
}

namespace cli {

using platform::options::Arguments;

// The library bound to a host database as the host binds it: the host's session opened for the
// user and company, the session rows written (the server without its password, the default
// company, the language), the library's start-up run and DBSync called. LibExit runs when it
// goes.
class BoundLibrary {
public:
    BoundLibrary(const QString& target, const QString& user, int company, int language);
    ~BoundLibrary();
    BoundLibrary(const BoundLibrary&) = delete;
    BoundLibrary& operator=(const BoundLibrary&) = delete;

private:
    host::HostDatabase m_database;
};

// The company the library is bound with: the required option --empresa (its absence is refused
// with the positional values).
int requiredCompany(Arguments& arguments);

// Runs a command's work on the bound library, saying what it does (atividade: "a emissão do
// Registro de Entradas") when the server's connection is lost or the server stops answering:
// parameters the library refuses become InputRefused (exit code 2), its other errors a failure
// that gives the database's wording before the technical message (exit code 1).
int runOnLibrary(const QString& atividade, const std::function<int()>& work);

} // namespace cli
