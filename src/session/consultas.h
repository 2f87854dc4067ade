#pragma once

#include "platform/db/sql_text.h"

#include <QDateTime>
#include <QVariant>

namespace livros {

// One-row look-ups over the session's connection.

// The server's clock, to the second.
QDateTime DataHoraServidor();
// The session's current company (0 when none is set).
QVariant EmpresaSessao();
// A company's name in capitals, accented letters too; "<Todas>" for a code of 0 or below,
// without asking the database; empty for an unknown code.
QString NomeEmpresa(double codigo);
// A column of the installation's configuration; null without a row.
QVariant BuscaConfiguracao(const platform::db::SqlText& coluna);
// A column of the row whose key column equals the key value (bound, never written into the
// statement), with an optional extra condition; null without a row.
QVariant BuscaValor(const platform::db::SqlText& tabela, const platform::db::SqlText& coluna,
                    const platform::db::SqlText& colunaChave, const platform::db::SqlText& extra,
                    const QVariant& valorChave);

} // namespace livros
