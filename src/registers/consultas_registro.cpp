/*
 * Builds the text of SQL statements from pieces the caller supplies, without running them: each
 * function returns SqlText or SqlLines for a query elsewhere to execute. linhasImposto joins an
 * ICMS branch and an IPI branch over the same source and condition. linhasPorDia and resumoPor
 * wrap a caller's FROM ... WHERE block with a SELECT head and a GROUP BY tail, so that block must
 * use the alias NFE.
 */
#include "registers/consultas_registro.h"

namespace livros {

using platform::db::SqlLines;
using platform::db::SqlText;

// Only the ICMS branch names its columns, because a UNION ALL takes its column names from the
// first SELECT, so both branches must keep the same column order. Grouping by rate splits a
// document into one line per tax and rate: ICMS at 12 and at 18 gives two ICMS lines. The IPI
// branch adds a filter, so a document whose three IPI amounts sum to 0 gives no IPI line.
SqlLines linhasImposto(const SqlText& chave, const SqlText& origem, const SqlText& condicao) {
    return {
        SqlText("SELECT ") + chave + SqlText(","),
        "       CASE WHEN V.SITUACAO_NFE IN ('C', 'G') THEN NULL ELSE V.CFOP END AS CFOP,",
        "       'ICMS' AS TIPO,",
        "       NULLIF(SUM(V.BASE_CALCULO_ICMS), 0) AS BASE_CALCULO,",
        "       NULLIF(V.ALIQUOTA_ICMS, 0) AS ALIQUOTA,",
        "       NULLIF(SUM(V.VALOR_ICMS), 0) AS VALOR_IMPOSTO,",
        "       NULLIF(SUM(V.VALOR_ICMS_ISENTAS), 0) AS VALOR_ISENTAS,",
        "       NULLIF(SUM(V.VALOR_ICMS_OUTRAS), 0) AS VALOR_OUTRAS,",
        "       V.CFOP AS ORDEM_CFOP",
        SqlText("  FROM ") + origem,
        SqlText(" WHERE ") + condicao,
        SqlText(" GROUP BY ") + chave + SqlText(", V.SITUACAO_NFE, V.CFOP, V.ALIQUOTA_ICMS"),
        " UNION ALL",
        SqlText("SELECT ") + chave + SqlText(","),
        "       CASE WHEN V.SITUACAO_NFE IN ('C', 'G') THEN NULL ELSE V.CFOP END,",
        "       'IPI',",
        "       NULLIF(SUM(V.BASE_CALCULO_IPI), 0),",
        "       NULLIF(V.ALIQUOTA_IPI, 0),",
        "       NULLIF(SUM(V.VLR_IPI_ITEM), 0),",
        "       NULLIF(SUM(V.VALOR_IPI_ISENTAS), 0),",
        "       NULLIF(SUM(V.VALOR_IPI_OUTRAS), 0),",
        "       V.CFOP",
        SqlText("  FROM ") + origem,
        SqlText(" WHERE ") + condicao,
        "   AND V.VLR_IPI_ITEM + V.VALOR_IPI_ISENTAS + V.VALOR_IPI_OUTRAS > 0",
        SqlText(" GROUP BY ") + chave + SqlText(", V.SITUACAO_NFE, V.CFOP, V.ALIQUOTA_IPI"),
    };
}

// A scalar subquery. MIN picks the lowest company code among the CLAUSULA_IN rows with CHAVE 9
// that join to an EMPRESA. When there are no such rows, MIN is NULL and so is RAZAO_SOCIAL.
SqlText razaoSocialGrupo() {
    return "(SELECT ER.RAZAO_SOCIAL FROM EMPRESA ER"
           " WHERE ER.CODIGO_EMPRESA = (SELECT MIN(CODIGO_EMPRESA) FROM CLAUSULA_IN CI"
           " JOIN EMPRESA EG ON EG.CODIGO_EMPRESA = CI.NUMERO WHERE CI.CHAVE = 9)) AS RAZAO_SOCIAL";
}

// Only DIA is selected, but the grouping also takes the company, so two companies with rows on the
// same day give two rows with that DIA.
SqlLines linhasPorDia(const SqlText& colunaData, const SqlLines& origem) {
    // Grouped as the period index orders the rows, so that no sort is needed.
    return SqlLines{SqlText("SELECT NFE.") + colunaData + SqlText(" AS DIA, COUNT(*) AS LINHAS")} +
           origem + SqlLines{SqlText(" GROUP BY NFE.CODIGO_EMPRESA, NFE.") + colunaData};
}

// Each SUM is NULL for a group whose values are all NULL, except VALOR_CONTABIL, which COALESCE
// turns into 0. VALOR_TOTAL is the sum of BASE_CALCULO_IPI.
SqlLines resumoPor(const SqlText& coluna, const SqlLines& origem) {
    return SqlLines{SqlText("SELECT NFE.") + coluna + SqlText(","),
                    "       SUM(NFE.BASE_CALCULO_IPI) AS VALOR_TOTAL,",
                    "       SUM(NFE.BASE_CALCULO_ICMS) AS BASE_CALC_ICMS,",
                    "       SUM(NFE.VALOR_ICMS) AS VALOR_ICMS,",
                    "       SUM(NFE.VALOR_ICMS_ISENTAS) AS VALOR_ICMS_ISENTAS,",
                    "       SUM(NFE.VALOR_ICMS_OUTRAS) AS VALOR_ICMS_OUTRAS,",
                    "       SUM(NFE.VLR_IPI_ITEM) AS VLR_IPI_ITEM,",
                    "       SUM(NFE.VALOR_ICMS_ST) AS VALOR_ICMS_ST,",
                    "       SUM(COALESCE(NFE.VALOR_CONTABIL, 0)) AS VALOR_CONTABIL"} +
           origem +
           SqlLines{SqlText(" GROUP BY NFE.") + coluna, SqlText(" ORDER BY NFE.") + coluna};
}

} // namespace livros
