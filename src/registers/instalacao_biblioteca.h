#pragma once

#include "platform/db/host_connection.h"

#include <QStringList>

namespace livros {

// The library's own objects in the host database, defined here alone: the log of issued
// registers (LIVRO_EMISSAO, with the SITUACAO of each issue: 'P' pending while its file is
// written or its job sent, 'E' issued, the DONO_ columns that name a pending issue's run and the
// ANULADA_EM, ANULADA_POR and MOTIVO_ANULACAO of an issue marked void), the bound volumes of
// the books (LIVRO_VOLUME, LIVRO_VOLUME_EMISSAO), the
// library's settings (LIVRO_CONFIGURACAO) and, where the database keeps functions (PostgreSQL), the
// session user's function USUARIO_SESSAO() that the log records, made only when the host has none
// of its own. On SQLite the host registers USUARIO_SESSAO() on its connection. On PostgreSQL the
// library's role (VORDA_USER), when the database has it, may use what is made here.

// Whether the log of issued registers can be written over the library's connection: the table
// has every column the library reads and writes, and USUARIO_SESSAO() can be called. Reads the
// catalogue only (two queries); a missing object answers false.
bool registroEmissoesInstalado();

// Whether the log also has the tables of the books' bound volumes (livro_volume and the issues
// each holds, livro_volume_emissao).
bool volumesInstalados();

// Makes what is missing over the library's connection, in one transaction of its own: the
// tables (with the log's index), the log's SITUACAO column on a log made before it (its rows
// become issued, 'E'), its DONO_ and void columns on a log made before them (empty) and
// USUARIO_SESSAO(). One line per object made or changed ("tabela
// livro_emissao", "coluna livro_emissao.situacao", "função usuario_sessao()"), none when
// everything was there. Nothing else of an existing table is changed.
QStringList instalaObjetosBiblioteca();

// The same over a host connection the library is not bound to (a host database being built),
// inside the transaction the host has open there: the host commits it or rolls it back.
QStringList instalaObjetosBiblioteca(const platform::db::HostConnection& conexao);

} // namespace livros
