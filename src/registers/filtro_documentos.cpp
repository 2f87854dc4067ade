/*
 * Builds the SQL conditions the books share, as text only. The state is a bound parameter, and the
 * lists are the session's CLAUSULA_IN rows keyed 1, 2 and 9, so no user value is written into a
 * statement.
 */
#include "registers/filtro_documentos.h"

namespace livros {

using platform::db::SqlLines;
using platform::db::SqlText;

SqlText regraUf(const SqlText& colunaUf) {
    // The casts give :UF a type, so it can be compared with ''. When :UF is null or empty, the
    // column is compared with itself.
    return colunaUf + SqlText(" = CASE WHEN COALESCE(CAST(:UF AS VARCHAR), '') = '' THEN ") +
           colunaUf + SqlText(" ELSE CAST(:UF AS VARCHAR) END");
}

SqlText regraListas(const SqlText& v) {
    // Each list passes a row when its value is in the list or when the list holds 0; the two lists
    // are joined with AND.
    return SqlText("(") + v +
           SqlText(".CFOP IN (SELECT NUMERO FROM CLAUSULA_IN WHERE CHAVE = 1)"
                   " OR 0 IN (SELECT NUMERO FROM CLAUSULA_IN WHERE CHAVE = 1))"
                   " AND (") +
           v +
           SqlText(".CATEGORIA IN (SELECT NUMERO FROM CLAUSULA_IN WHERE CHAVE = 2)"
                   " OR 0 IN (SELECT NUMERO FROM CLAUSULA_IN WHERE CHAVE = 2))");
}

SqlLines filtroDocumentos(const SqlText& colunaData) {
    // The first line has no AND because it follows the caller's WHERE.
    return {
        "       NFE.CODIGO_EMPRESA IN (SELECT NUMERO FROM CLAUSULA_IN WHERE CHAVE = 9)",
        SqlText("   AND NFE.") + colunaData + SqlText(" BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
        SqlText("   AND ") + regraUf("NFE.UF"),
        SqlText("   AND ") + regraListas("NFE"),
    };
}

} // namespace livros
