/*
 * Builds the SQL of the entry register's queries as SqlLines, one public function per query.
 * Shared private pieces are spliced into several queries, so the listing, its totals and its tax
 * lines agree on which documents and ranges appear and in what place: the filtered view rows, the
 * voided ranges, the document sums and grouping, and the register order. Voided ranges join the
 * documents by UNION ALL, with zero amounts and placeholders in the same column positions. Date
 * truncation and list aggregation come from the EngineProfile.
 */
#include "registers/registro_entrada_sql.h"

#include "platform/db/engine_profile.h"
#include "registers/consultas_registro.h"
#include "registers/filtro_documentos.h"

namespace livros::entrada {

using platform::db::EngineProfile;
using platform::db::SqlLines;
using platform::db::SqlText;

namespace {

// The view's rows that pass the register's filter, with their company.
SqlLines linhasFiltradas() {
    // Opens at FROM and stops inside the WHERE, so the caller writes the SELECT list before it and
    // may append more AND conditions and a GROUP BY after it, as sqlSubstituicao does.
    return SqlLines{"  FROM V_NOTA_ENTRADA_ICMS NFE",
                    "  JOIN EMPRESA E ON E.CODIGO_EMPRESA = NFE.CODIGO_EMPRESA", " WHERE"} +
           filtroDocumentos("DATA_SAIDA_ENTRADA");
}

// Voided number ranges of the entry series: protocolled, of a group company, created in the
// period, in a series of raw material or of returned sales and in none of the other series.
SqlLines faixasInutilizadas(const EngineProfile& engine) {
    const SqlText dia = engine.truncateDate("I.DATA_CRIACAO");
    // Like linhasFiltradas, this opens at FROM, so the caller supplies the range's SELECT list.
    // Each series parameter is wrapped in COALESCE with '' because a NULL inside NOT IN makes the
    // test unknown for every row and would drop all ranges.
    return {
        "  FROM INUTILIZACAO_NFE I",
        "  JOIN EMPRESA E ON E.CODIGO_EMPRESA = I.CODIGO_EMPRESA",
        "  JOIN PARAMETROS P ON P.CODIGO_EMPRESA = I.CODIGO_EMPRESA",
        " WHERE I.CODIGO_EMPRESA IN (SELECT NUMERO FROM CLAUSULA_IN WHERE CHAVE = 9)",
        SqlText("   AND ") + dia + SqlText(" BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
        "   AND I.NUMERO_PROTOCOLO IS NOT NULL",
        "   AND I.SERIE IN (COALESCE(P.SERIE_MATERIA_PRIMA, ''), COALESCE(P.SERIE_DEVOLUCAO_SAIDA, "
        "''))",
        "   AND I.SERIE NOT IN (COALESCE(P.SERIE_NOTA_FRETE, ''), "
        "COALESCE(P.SERIE_DEVOLUCAO_ENTRADA, ''),",
        "                       COALESCE(P.SERIE_DEV_MATERIA_PRIMA, ''))",
        SqlText("   AND ") + regraUf("E.UF"),
    };
}

// A document's amounts: its lines summed, DOC_VALOR_CONTABIL 0 when it has none.
SqlLines somasDocumento() {
    // These must stay the last select columns, with no trailing comma because FROM follows. They
    // must keep their order and count of eleven, since somasFaixa gives the range rows' values by
    // position. Only the accounting value is coalesced; the other sums stay NULL when all of a
    // document's lines are NULL there.
    return {
        "               COALESCE(SUM(NFE.VALOR_CONTABIL), 0) AS DOC_VALOR_CONTABIL,",
        "               SUM(NFE.BASE_CALCULO_ICMS) AS DOC_BASE_ICMS,",
        "               SUM(NFE.VALOR_ICMS) AS DOC_ICMS,",
        "               SUM(NFE.VALOR_ICMS_ISENTAS) AS DOC_ICMS_ISENTAS,",
        "               SUM(NFE.VALOR_ICMS_OUTRAS) AS DOC_ICMS_OUTRAS,",
        "               SUM(NFE.BASE_CALCULO_IPI) AS DOC_BASE_IPI,",
        "               SUM(NFE.VLR_IPI_ITEM) AS DOC_IPI,",
        "               SUM(NFE.VALOR_IPI_ISENTAS) AS DOC_IPI_ISENTAS,",
        "               SUM(NFE.VALOR_IPI_OUTRAS) AS DOC_IPI_OUTRAS,",
        "               SUM(NFE.VALOR_ICMS_DIFERENCIAL) AS DOC_ICMS_DIFERENCIAL,",
        "               SUM(NFE.VALOR_ICMS_ST) AS DOC_ICMS_ST",
    };
}

// A voided range's amounts, in the columns of somasDocumento().
const SqlText somasFaixa = "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0";

// One row per document.
SqlLines grupoDocumento() {
    // Lists every plain column that the document branch of sqlRelatorio selects or reads in its
    // CASE expressions, so a column added there must be added here. A document whose view rows
    // differ in any of these columns gives one row per distinct combination.
    return {
        " GROUP BY NFE.ID_NOTA_FISCAL, NFE.DATA_EMISSAO, NFE.ESPECIE, NFE.SERIE, NFE.DOCUMENTO,",
        "          NFE.MODELO, NFE.CHAVE_ACESSO, NFE.CPF_CNPJ, NFE.RG_INSCRICAO, "
        "NFE.VALOR_TOTAL,",
        "          NFE.OBSERVACOES_LIVROS, NFE.CODIGO_EMPRESA, NFE.UF, E.CGC,",
        "          E.INSCRICAO_ESTADUAL, E.UF, NFE.DATA_SAIDA_ENTRADA, NFE.RAZAO_SOCIAL,",
        "          NFE.SITUACAO_NFE"};
}

// Shared by the DENSE_RANK of sqlRelatorio and the ROW_NUMBER of chaves, which makes their SEQ
// values meet. Example: document A is split into two rows by a differing header column and is
// followed by document B. They rank 1, 1, 2 in the listing, while chaves holds A and B once each
// and numbers them 1, 2.
const SqlText ordemRegistro = "ORDER BY R.DATA_SAIDA_ENTRADA, R.DOCUMENTO_NUMERO, R.UF, "
                              "R.ID_NOTA_FISCAL, R.ID_INUTILIZACAO_NFE";

// After the register order, the rows of a document whose view rows differ in a header column
// in the same order however the period is cut.
const SqlText ordemLinhasDocumento =
    "R.DATA_EMISSAO, R.ESPECIE, R.SERIE, R.DOCUMENTO, R.CHAVE_ACESSO, R.CPF_CNPJ, "
    "R.RG_INSCRICAO, R.VALOR_TOTAL, R.OBSERVACOES_LIVROS, R.CODIGO_EMPRESA, R.CGC, "
    "R.INSCRICAO_ESTADUAL, R.RAZAO_SOCIAL_EMITENTE, R.VALOR_CONTABIL";

// Document and range keys in register order, numbered as Q_Relatorio's places (one per
// distinct value of the order, whatever else differs between a document's view rows): what
// the tax lines are merged by.
SqlLines chaves(const EngineProfile& engine) {
    // Groups document rows by the order columns only, giving one key row per distinct order value.
    // The trailing ") R)" closes the WITH clause, so a SELECT reading CHAVES must follow it.
    const SqlText dia = engine.truncateDate("I.DATA_CRIACAO");
    return SqlLines{
               "WITH CHAVES AS (",
               SqlText("SELECT ROW_NUMBER() OVER (") + ordemRegistro + SqlText(") AS SEQ,"),
               "       R.ID_NOTA_FISCAL, R.ID_INUTILIZACAO_NFE",
               "  FROM (SELECT NFE.ID_NOTA_FISCAL, CAST(NULL AS INTEGER) AS ID_INUTILIZACAO_NFE,",
               "               NFE.DATA_SAIDA_ENTRADA, CAST(NFE.DOCUMENTO AS BIGINT) AS "
               "DOCUMENTO_NUMERO,",
               "               NFE.UF"} +
           linhasFiltradas() +
           SqlLines{" GROUP BY NFE.ID_NOTA_FISCAL, NFE.DATA_SAIDA_ENTRADA, CAST(NFE.DOCUMENTO AS "
                    "BIGINT),",
                    "          NFE.UF", " UNION ALL", "SELECT 0, I.ID_INUTILIZACAO_NFE,",
                    SqlText("       ") + dia + SqlText(", I.NUMERO_INICIAL, E.UF")} +
           faixasInutilizadas(engine) + SqlLines{") R)"};
}

} // namespace

// The DENSE_RANK SEQ is each row's place in the register, matched by C.SEQ in sqlLinhas.
// VALOR_CONTABIL is NULL for situations 'C' and 'G' or a zero sum. CFOP joins, space-separated,
// the distinct CFOPs of the lines outside those situations. The access key is shown for models 55
// and 57 only.
SqlLines sqlRelatorio(const EngineProfile& engine) {
    const SqlText dia = engine.truncateDate("I.DATA_CRIACAO");
    // The range branch fills the document columns by position: 0 as ID_NOTA_FISCAL and 'NFe' as
    // species. Its number text is "120 a 125" for 120 to 125 and "120" for 120 to 120, followed by
    // the creation day as both dates and NULL VALOR_CONTABIL and CFOP. A column added to one
    // branch needs its counterpart in the other.
    return SqlLines{
               "SELECT R.*,",
               SqlText("       ") + razaoSocialGrupo() + SqlText(","),
               SqlText("       DENSE_RANK() OVER (") + ordemRegistro + SqlText(") AS SEQ"),
               "  FROM (SELECT NFE.ID_NOTA_FISCAL, CAST(NULL AS INTEGER) AS ID_INUTILIZACAO_NFE,",
               "               NFE.DATA_EMISSAO, NFE.ESPECIE, NFE.SERIE, NFE.DOCUMENTO,",
               "               CAST(NFE.DOCUMENTO AS BIGINT) AS DOCUMENTO_NUMERO,",
               "               CASE WHEN NFE.MODELO IN ('55', '57')",
               "                    THEN COALESCE(NFE.CHAVE_ACESSO, '') || ' ' ELSE ' ' END AS "
               "CHAVE_ACESSO,",
               "               NFE.CPF_CNPJ, NFE.RG_INSCRICAO, NFE.VALOR_TOTAL,",
               "               substr(NFE.OBSERVACOES_LIVROS, 1, 255) AS OBSERVACOES_LIVROS,",
               "               NFE.CODIGO_EMPRESA, NFE.UF, E.CGC,",
               "               formata_rg_inscricao(E.INSCRICAO_ESTADUAL, 'J', E.UF) AS "
               "INSCRICAO_ESTADUAL,",
               "               NFE.DATA_SAIDA_ENTRADA, NFE.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMITENTE,",
               "               CASE WHEN NFE.SITUACAO_NFE IN ('C', 'G') OR SUM(NFE.VALOR_CONTABIL) "
               "= 0",
               "                    THEN NULL ELSE SUM(NFE.VALOR_CONTABIL) END AS VALOR_CONTABIL,",
               SqlText("               (SELECT ") + engine.listAggregate("C.CFOP", "' '"),
               "                  FROM (SELECT DISTINCT V.CFOP FROM V_NOTA_ENTRADA_ICMS V",
               "                         WHERE V.ID_NOTA_FISCAL = NFE.ID_NOTA_FISCAL",
               "                           AND V.SITUACAO_NFE NOT IN ('C', 'G')",
               "                         ORDER BY V.CFOP) C) AS CFOP,"} +
           somasDocumento() + linhasFiltradas() + grupoDocumento() +
           SqlLines{" UNION ALL",
                    "SELECT 0, I.ID_INUTILIZACAO_NFE,",
                    SqlText("       ") + dia + SqlText(", 'NFe', I.SERIE,"),
                    "       CASE WHEN I.NUMERO_INICIAL = I.NUMERO_FINAL",
                    "            THEN CAST(I.NUMERO_INICIAL AS VARCHAR(20))",
                    "            ELSE CAST(I.NUMERO_INICIAL AS VARCHAR(20)) || ' a ' ||",
                    "                 CAST(I.NUMERO_FINAL AS VARCHAR(20)) END,",
                    "       I.NUMERO_INICIAL, ' ', '', '', 0, 'Inutilizada',",
                    "       I.CODIGO_EMPRESA, E.UF, E.CGC,",
                    "       formata_rg_inscricao(E.INSCRICAO_ESTADUAL, 'J', E.UF),",
                    SqlText("       ") + dia + SqlText(", '',"),
                    SqlText("       NULL, NULL, ") + somasFaixa} +
           faixasInutilizadas(engine) +
           SqlLines{") R", ordemRegistro + SqlText(", ") + ordemLinhasDocumento};
}

// Counts one row per grouped document and one per voided range, whose amounts are all zero. Three
// documents and one range therefore give TOTAL_NOTAS 4 and add nothing for the range.
SqlLines sqlTotais(const EngineProfile& engine) {
    return SqlLines{"SELECT COUNT(*) AS TOTAL_NOTAS,",
                    "       SUM(R.DOC_VALOR_CONTABIL) AS TOTAL_VALOR_CONTABIL_GERAL,",
                    "       SUM(R.DOC_BASE_ICMS) AS TOTAL_BASE_ICMS,",
                    "       SUM(R.DOC_ICMS) AS TOTAL_ICMS,",
                    "       SUM(R.DOC_ICMS_ISENTAS) AS TOTAL_ICMS_ISENTAS,",
                    "       SUM(R.DOC_ICMS_OUTRAS) AS TOTAL_ICMS_OUTRAS,",
                    "       SUM(R.DOC_BASE_IPI) AS TOTAL_BASE_IPI,",
                    "       SUM(R.DOC_IPI) AS TOTAL_IPI,",
                    "       SUM(R.DOC_IPI_ISENTAS) AS TOTAL_IPI_ISENTAS,",
                    "       SUM(R.DOC_IPI_OUTRAS) AS TOTAL_IPI_OUTRAS,",
                    "       SUM(R.DOC_ICMS_DIFERENCIAL) AS TOTAL_ICMS_DIFERENCIAL,",
                    "       SUM(R.DOC_ICMS_ST) AS TOTAL_ICMS_ST",
                    "  FROM (SELECT"} +
           somasDocumento() + linhasFiltradas() + grupoDocumento() +
           SqlLines{" UNION ALL", SqlText("SELECT ") + somasFaixa} + faixasInutilizadas(engine) +
           SqlLines{") R"};
}

// The placeholder row gives each range one empty line at its place, with nine columns to match
// linhasImposto's, which the positions 1, 2, 3, 9 and 5 refer to. C.ID_NOTA_FISCAL > 0 keeps range
// keys, whose id is 0, out of the view join.
SqlLines sqlLinhas(const EngineProfile& engine) {
    // Each document's lines grouped under its place, read through CHAVES in register order.
    return chaves(engine) +
           linhasImposto(
               "C.SEQ",
               "CHAVES C JOIN V_NOTA_ENTRADA_ICMS V ON V.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL",
               "C.ID_NOTA_FISCAL > 0") +
           SqlLines{" UNION ALL", "SELECT C.SEQ, NULL, '', NULL, NULL, NULL, NULL, NULL, NULL",
                    "  FROM CHAVES C", " WHERE C.ID_INUTILIZACAO_NFE IS NOT NULL",
                    " ORDER BY 1, 2, 3, 9, 5"};
}

// Both ids are bound: the document branch returns that document's tax lines, and the range branch
// returns one empty line when :ID_INUTILIZACAO_NFE names a range. Rows sort by CFOP, TIPO,
// ORDEM_CFOP, then ALIQUOTA.
SqlLines sqlLinhasDocumento() {
    return SqlLines{"SELECT L.CFOP, L.TIPO, L.BASE_CALCULO, L.ALIQUOTA, L.VALOR_IMPOSTO,",
                    "       L.VALOR_ISENTAS, L.VALOR_OUTRAS, L.ORDEM_CFOP", "  FROM ("} +
           linhasImposto("V.ID_NOTA_FISCAL", "V_NOTA_ENTRADA_ICMS V",
                         "V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL") +
           SqlLines{"       ) L",
                    " UNION ALL",
                    "SELECT NULL, '', NULL, NULL, NULL, NULL, NULL, NULL",
                    "  FROM INUTILIZACAO_NFE I",
                    " WHERE I.ID_INUTILIZACAO_NFE = :ID_INUTILIZACAO_NFE",
                    " ORDER BY 1, 2, 8, 4"};
}

// Daily lines by the entry date, the same column the filter uses.
SqlLines sqlLinhasPorDia() {
    return linhasPorDia("DATA_SAIDA_ENTRADA", linhasFiltradas());
}

SqlLines sqlResumoUf() {
    return resumoPor("UF", linhasFiltradas());
}

SqlLines sqlResumoCfop() {
    return resumoPor("CFOP", linhasFiltradas());
}

SqlLines sqlSubstituicao() {
    return SqlLines{"SELECT NFE.CFOP,", "       SUM(NFE.BASE_CALCULO_ICMS_ST) AS BASE_CALCULO,",
                    "       SUM(NFE.VALOR_ICMS_ST) AS ICMS"} +
           linhasFiltradas() +
           SqlLines{"   AND NFE.VALOR_ICMS_ST > 0", " GROUP BY NFE.CFOP", " ORDER BY NFE.CFOP"};
}

// The company heading for a period with no movement, read by :CODIGO_EMPRESA alone.
SqlLines sqlSemMovimentacao() {
    return {
        "SELECT RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA, CGC AS CNPJ_EMPRESA,",
        "       formata_rg_inscricao(INSCRICAO_ESTADUAL, 'J', UF) AS INSCRICAO_ESTADUAL_EMPRESA",
        "  FROM EMPRESA", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"};
}

} // namespace livros::entrada
