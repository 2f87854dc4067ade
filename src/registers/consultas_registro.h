#pragma once

#include "platform/db/sql_text.h"

namespace livros {

// Statement pieces both books build from, each over the book's own fiscal view.

// The tax lines of the documents the condition picks from `origem` (the book's fiscal view as
// V, alone or joined to what numbers the documents), grouped by document key, tax and rate,
// ICMS and, where the document has IPI amounts, IPI: the key (`chave`, one value per
// document), CFOP (none for a cancelled or denied document), TIPO, BASE_CALCULO, ALIQUOTA,
// VALOR_IMPOSTO, VALOR_ISENTAS, VALOR_OUTRAS (0 as NULL, so they print blank) and ORDEM_CFOP,
// which keeps the lines of a cancelled document in a fixed order.
platform::db::SqlLines linhasImposto(const platform::db::SqlText& chave,
                                     const platform::db::SqlText& origem,
                                     const platform::db::SqlText& condicao);

// The name of the company group's lowest company code, as the column RAZAO_SOCIAL.
platform::db::SqlText razaoSocialGrupo();

// The rows of `origem` (FROM ... WHERE ..., view alias NFE) per company and day of
// `colunaData`: DIA and LINHAS.
platform::db::SqlLines linhasPorDia(const platform::db::SqlText& colunaData,
                                    const platform::db::SqlLines& origem);

// A summary: the rows of `origem` (FROM ... WHERE ..., view alias NFE) grouped and ordered by
// one column, with the sums the summary sections print.
platform::db::SqlLines resumoPor(const platform::db::SqlText& coluna,
                                 const platform::db::SqlLines& origem);

} // namespace livros
