#pragma once

#include "platform/db/sql_text.h"

namespace livros {

// The conditions both books put on the fiscal view's rows (alias NFE) after their WHERE: the
// group's companies (IN-list 9), the period on the book's date column, the state bound as :UF
// (empty: every state) and the CFOP and category IN-lists (a 0 in a list: every value).
platform::db::SqlLines filtroDocumentos(const platform::db::SqlText& colunaData);

// The CFOP and category IN-lists on a view row (alias `v`): its CFOP in list 1 and its
// category in list 2, a 0 in a list taking every value. A filtered register prints and adds
// up the same rows: the tax lines it lists pass this rule as the documents' amounts do.
platform::db::SqlText regraListas(const platform::db::SqlText& v);

// The state rule on any state column: an empty :UF imposes nothing, otherwise the column must
// equal it. The state is only ever bound, never written into the statement.
platform::db::SqlText regraUf(const platform::db::SqlText& colunaUf);

} // namespace livros
