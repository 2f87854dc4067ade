#pragma once

#include "livrosfiscais.h"
#include "platform/db/host_connection.h"

namespace livros {

// The host's connection as DBSync hands it, read into what the library's database attaches
// to. A null handle, one without the magic number or without a connection name is refused
// (DatabaseError "Identificador de conexão inválido").
platform::db::HostConnection conexaoDoHost(LfConnectionHandle handle);

} // namespace livros
