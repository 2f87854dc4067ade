#include "registers/registro_saida_sql.h"

#include "platform/db/engine_profile.h"
#include "registers/consultas_registro.h"
#include "registers/filtro_documentos.h"

namespace livros::saida {

using platform::db::EngineProfile;
using platform::db::SqlLines;
using platform::db::SqlText;

namespace {

// The view's rows that pass the register's filter, with their company: consumer receipts are
// never read.
SqlLines linhasFiltradas() {
    return SqlLines{"  FROM V_NOTA_SAIDA_ICMS NFE",
                    "  JOIN EMPRESA E ON E.CODIGO_EMPRESA = NFE.CODIGO_EMPRESA", " WHERE"} +
           filtroDocumentos("DATA_EMISSAO") + SqlLines{"   AND NFE.CUPOM_FISCAL = 0"};
}

// The lines that carry a document's values (not those that only refer to a previous document).
SqlLines linhasDocumentos() {
    return linhasFiltradas() + SqlLines{"   AND NFE.EXIBE_OBS_NOTA_ANTERIOR = 0"};
}

// What the summaries add up: no cancelled or denied document, none without accounting value.
SqlLines linhasResumo() {
    return linhasDocumentos() + SqlLines{"   AND NFE.DOCUMENTO IS NOT NULL",
                                         "   AND NFE.ISENTA_VALOR_CONTABIL <> 1",
                                         "   AND NFE.SITUACAO_NFE NOT IN ('C', 'G')"};
}

// Voided NF-e ranges of the exit series: protocolled or voided at a point of sale, of a group
// company, created in the period, in a freight or return series of the company or in none of
// its series at all.
SqlLines faixasNfe(const EngineProfile& engine) {
    const SqlText dia = engine.truncateDate("I.DATA_CRIACAO");
    return {
        "  FROM INUTILIZACAO_NFE I",
        "  JOIN EMPRESA E ON E.CODIGO_EMPRESA = I.CODIGO_EMPRESA",
        "  JOIN PARAMETROS P ON P.CODIGO_EMPRESA = I.CODIGO_EMPRESA",
        " WHERE I.CODIGO_EMPRESA IN (SELECT NUMERO FROM CLAUSULA_IN WHERE CHAVE = 9)",
        SqlText("   AND ") + dia + SqlText(" BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
        "   AND (I.NUMERO_PROTOCOLO IS NOT NULL OR I.ID_PDV IS NOT NULL)",
        "   AND (I.SERIE IN (COALESCE(P.SERIE_NOTA_FRETE, ''), COALESCE(P.SERIE_DEVOLUCAO_ENTRADA, "
        "''),",
        "                    COALESCE(P.SERIE_DEV_MATERIA_PRIMA, ''))",
        "        OR I.SERIE NOT IN (COALESCE(P.SERIE_NOTA_FRETE, ''),",
        "                           COALESCE(P.SERIE_DEVOLUCAO_ENTRADA, ''),",
        "                           COALESCE(P.SERIE_DEV_MATERIA_PRIMA, ''),",
        "                           COALESCE(P.SERIE_MATERIA_PRIMA, ''),",
        "                           COALESCE(P.SERIE_DEVOLUCAO_SAIDA, '')))",
        SqlText("   AND ") + regraUf("E.UF"),
    };
}

// Voided NFC-e ranges: protocolled, of a group company, created in the period (any series).
SqlLines faixasNfce(const EngineProfile& engine) {
    const SqlText dia = engine.truncateDate("I.DATA_CRIACAO");
    return {
        "  FROM NFCE_INUTILIZACAO I",
        "  JOIN EMPRESA E ON E.CODIGO_EMPRESA = I.CODIGO_EMPRESA",
        " WHERE I.CODIGO_EMPRESA IN (SELECT NUMERO FROM CLAUSULA_IN WHERE CHAVE = 9)",
        SqlText("   AND ") + dia + SqlText(" BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
        "   AND I.NUMERO_PROTOCOLO IS NOT NULL",
        SqlText("   AND ") + regraUf("E.UF"),
    };
}

// A voided range's number: the first number, or "first a last".
const SqlText numerosFaixa = "CASE WHEN I.NUMERO_INICIAL = I.NUMERO_FINAL"
                             "     THEN CAST(I.NUMERO_INICIAL AS VARCHAR(20))"
                             "     ELSE CAST(I.NUMERO_INICIAL AS VARCHAR(20)) || ' a ' ||"
                             "          CAST(I.NUMERO_FINAL AS VARCHAR(20)) END";

// The document number as a number, for the numeric order (99 before 100).
const SqlText numeroDocumento = "CAST(so_numero(NFE.DOCUMENTO) AS BIGINT)";

const SqlText ordemRegistro =
    "ORDER BY R.DATA_EMISSAO, R.DOCUMENTO_NUMERO, R.UF, R.ID_NOTA_FISCAL, "
    "COALESCE(R.ID_INUTILIZACAO_NFE, 0), COALESCE(R.ID_NFCE_INUTILIZACAO, 0)";

// An amount as the database writes a number as text: no thousand separator, a decimal comma
// and no trailing zeros (12.50 gives 12,5; 3.00 gives 3), the same on every engine.
SqlText numeroComoTexto(const SqlText& valor) {
    const SqlText c = SqlText("CAST(ROUND(") + valor + SqlText(" * 100) AS BIGINT)");
    return SqlText("CAST(") + c + SqlText(" / 100 AS VARCHAR(20)) || CASE WHEN ") + c +
           SqlText(" % 100 = 0 THEN '' WHEN ") + c + SqlText(" % 10 = 0 THEN ',' || CAST(") + c +
           SqlText(" % 100 / 10 AS VARCHAR(2)) WHEN ") + c +
           SqlText(" % 100 < 10 THEN ',0' || CAST(") + c +
           SqlText(" % 100 AS VARCHAR(2)) ELSE ',' || CAST(") + c +
           SqlText(" % 100 AS VARCHAR(3)) END");
}

// The remarks of a document: its own, then the previous documents its reference lines name
// (every distinct one, " - NF: number - SERIE:series" each, under the highest CFOP of those
// lines) or one space, then the Fundersul amount when there is one; 255 characters at most.
SqlLines observacoes(const EngineProfile& engine) {
    const SqlText fundersul = "SUM(COALESCE(NFE.VALOR_FUNDERSUL, 0))";
    return {
        "               substr(COALESCE(NFE.OBSERVACOES_LIVROS, '') ||",
        "                      COALESCE(' CFOP: ' ||",
        "                               (SELECT CAST(MAX(A.CFOP) AS VARCHAR(10))",
        "                                  FROM V_NOTA_SAIDA_ICMS A",
        "                                 WHERE A.ID_NOTA_FISCAL = NFE.ID_NOTA_FISCAL",
        "                                   AND A.EXIBE_OBS_NOTA_ANTERIOR = 1) ||",
        SqlText("                               (SELECT ") + engine.listAggregate("REFS.REF", "''"),
        "                                  FROM (SELECT DISTINCT ' - NF: ' || A.DOCUMENTO ||",
        "                                               ' - SERIE:' || COALESCE(A.SERIE, '') AS "
        "REF",
        "                                          FROM V_NOTA_SAIDA_ICMS A",
        "                                         WHERE A.ID_NOTA_FISCAL = NFE.ID_NOTA_FISCAL",
        "                                           AND A.EXIBE_OBS_NOTA_ANTERIOR = 1",
        "                                         ORDER BY 1) REFS), ' ') ||",
        SqlText("                      CASE WHEN ") + fundersul +
            SqlText(" > 0 THEN ' Fundersul: R$' || ") + numeroComoTexto(fundersul) +
            SqlText(" ELSE '' END, 1, 255) AS OBSERVACOES_LIVROS,"),
    };
}

// A document's amounts: its lines summed, the accounting value 0 where the document is
// exempt from it.
SqlLines somasDocumento() {
    return {
        "               SUM(CASE WHEN NFE.ISENTA_VALOR_CONTABIL = 1 THEN 0",
        "                        ELSE COALESCE(NFE.VALOR_CONTABIL, 0) END) AS VALOR_CONTABIL,",
        "               SUM(COALESCE(NFE.BASE_CALCULO_ICMS, 0)) AS DOC_BASE_ICMS,",
        "               SUM(COALESCE(NFE.BASE_CALCULO_IPI, 0)) AS DOC_BASE_IPI,",
        "               SUM(COALESCE(NFE.VALOR_ICMS, 0)) AS DOC_ICMS,",
        "               SUM(COALESCE(NFE.VLR_IPI_ITEM, 0)) AS DOC_IPI,",
        "               SUM(COALESCE(NFE.VALOR_ICMS_ISENTAS, 0)) AS DOC_ICMS_ISENTAS,",
        "               SUM(COALESCE(NFE.VALOR_IPI_ISENTAS, 0)) AS DOC_IPI_ISENTAS,",
        "               SUM(COALESCE(NFE.VALOR_ICMS_OUTRAS, 0)) AS DOC_ICMS_OUTRAS,",
        "               SUM(COALESCE(NFE.VALOR_IPI_OUTRAS, 0)) AS DOC_IPI_OUTRAS",
    };
}

// A voided range's amounts, in the columns of somasDocumento().
const SqlText somasFaixa = "0, 0, 0, 0, 0, 0, 0, 0, 0";

// One row per document.
SqlLines grupoDocumento() {
    return {
        " GROUP BY NFE.ID_NOTA_FISCAL, NFE.DATA_EMISSAO, NFE.ESPECIE, NFE.SERIE, NFE.DOCUMENTO,",
        "          NFE.CHAVE_ACESSO, NFE.CPF_CNPJ, NFE.RG_INSCRICAO, NFE.VALOR_TOTAL,",
        "          NFE.ISENTA_VALOR_CONTABIL, NFE.OBSERVACOES_LIVROS, NFE.CODIGO_EMPRESA,",
        "          NFE.UF, E.CGC, E.INSCRICAO_ESTADUAL, E.UF, E.RAZAO_SOCIAL"};
}

// One row per document (its lines summed) and per voided range, unordered, with the columns
// of the register and the document's tax sums (DOC_*).
SqlLines linhasRegistro(const EngineProfile& engine) {
    const SqlText dia = engine.truncateDate("I.DATA_CRIACAO");
    return SqlLines{
               "SELECT NFE.ID_NOTA_FISCAL, CAST(NULL AS INTEGER) AS ID_INUTILIZACAO_NFE,",
               "               CAST(NULL AS INTEGER) AS ID_NFCE_INUTILIZACAO,",
               "               NFE.DATA_EMISSAO, NFE.ESPECIE, NFE.SERIE, NFE.DOCUMENTO,",
               SqlText("               ") + numeroDocumento + SqlText(" AS DOCUMENTO_NUMERO,"),
               "               COALESCE(NFE.CHAVE_ACESSO, '') || ' ' AS CHAVE_ACESSO,",
               "               NFE.CPF_CNPJ, NFE.RG_INSCRICAO,",
               "               CASE WHEN NFE.ISENTA_VALOR_CONTABIL = 1 THEN 0 ELSE NFE.VALOR_TOTAL "
               "END",
               "                    AS VALOR_TOTAL,"} +
           observacoes(engine) +
           SqlLines{
               "               NFE.CODIGO_EMPRESA, NFE.UF, E.CGC,",
               "               substr(formata_rg_inscricao(E.INSCRICAO_ESTADUAL, 'J', E.UF), 1, "
               "255)",
               "                   AS INSCRICAO_ESTADUAL,",
               "               E.RAZAO_SOCIAL AS RAZAO_SOCIAL_2,"} +
           somasDocumento() + linhasDocumentos() + grupoDocumento() +
           SqlLines{" UNION ALL",
                    "SELECT 0, I.ID_INUTILIZACAO_NFE, NULL,",
                    SqlText("       ") + dia + SqlText(", 'NFe', I.SERIE,"),
                    SqlText("       ") + numerosFaixa + SqlText(", I.NUMERO_INICIAL,"),
                    "       ' ', '', '', 0, 'Inutilizada', I.CODIGO_EMPRESA, E.UF, E.CGC,",
                    "       substr(formata_rg_inscricao(E.INSCRICAO_ESTADUAL, 'J', E.UF), 1, 255),",
                    SqlText("       E.RAZAO_SOCIAL, ") + somasFaixa} +
           faixasNfe(engine) +
           SqlLines{" UNION ALL",
                    "SELECT 0, NULL, I.ID_NFCE_INUTILIZACAO,",
                    SqlText("       ") + dia + SqlText(", 'NFC', I.SERIE,"),
                    SqlText("       ") + numerosFaixa + SqlText(", I.NUMERO_INICIAL,"),
                    "       ' ', '', '', 0, 'Inutilizada', I.CODIGO_EMPRESA, E.UF, E.CGC,",
                    "       substr(formata_rg_inscricao(E.INSCRICAO_ESTADUAL, 'J', E.UF), 1, 255),",
                    SqlText("       E.RAZAO_SOCIAL, ") + somasFaixa} +
           faixasNfce(engine);
}

// After the register order, the rows of a document whose view rows differ in a header column
// in the same order however the period is cut.
const SqlText ordemLinhasDocumento =
    "R.ESPECIE, R.SERIE, R.DOCUMENTO, R.CHAVE_ACESSO, R.CPF_CNPJ, R.RG_INSCRICAO, "
    "R.VALOR_TOTAL, R.OBSERVACOES_LIVROS, R.CODIGO_EMPRESA, R.CGC, R.INSCRICAO_ESTADUAL, "
    "R.RAZAO_SOCIAL_2, R.VALOR_CONTABIL";

// Document and range keys in register order, numbered as Q_Relatorio's places (one per
// distinct value of the order, whatever else differs between a document's view rows): what
// the tax lines are merged by.
SqlLines chaves(const EngineProfile& engine) {
    const SqlText dia = engine.truncateDate("I.DATA_CRIACAO");
    return SqlLines{
               "WITH CHAVES AS (",
               SqlText("SELECT ROW_NUMBER() OVER (") + ordemRegistro + SqlText(") AS SEQ,"),
               "       R.ID_NOTA_FISCAL, R.ID_INUTILIZACAO_NFE, R.ID_NFCE_INUTILIZACAO",
               "  FROM (SELECT NFE.ID_NOTA_FISCAL, CAST(NULL AS INTEGER) AS ID_INUTILIZACAO_NFE,",
               "               CAST(NULL AS INTEGER) AS ID_NFCE_INUTILIZACAO, NFE.DATA_EMISSAO,",
               SqlText("               ") + numeroDocumento +
                   SqlText(" AS DOCUMENTO_NUMERO, NFE.UF")} +
           linhasDocumentos() +
           SqlLines{SqlText(" GROUP BY NFE.ID_NOTA_FISCAL, NFE.DATA_EMISSAO, ") + numeroDocumento +
                        SqlText(", NFE.UF"),
                    " UNION ALL", "SELECT 0, I.ID_INUTILIZACAO_NFE, NULL,",
                    SqlText("       ") + dia + SqlText(", I.NUMERO_INICIAL, E.UF")} +
           faixasNfe(engine) +
           SqlLines{" UNION ALL", "SELECT 0, NULL, I.ID_NFCE_INUTILIZACAO,",
                    SqlText("       ") + dia + SqlText(", I.NUMERO_INICIAL, E.UF")} +
           faixasNfce(engine) + SqlLines{") R)"};
}

// The tax lines of the documents the condition picks; reference lines carry no amounts.
SqlLines linhasImpostoSaida(const SqlText& chave, const SqlText& origem, const SqlText& condicao) {
    return linhasImposto(chave, origem, condicao + SqlText(" AND V.EXIBE_OBS_NOTA_ANTERIOR = 0"));
}

} // namespace

SqlLines sqlRelatorio(const EngineProfile& engine) {
    return SqlLines{"SELECT R.*,", SqlText("       ") + razaoSocialGrupo() + SqlText(","),
                    SqlText("       DENSE_RANK() OVER (") + ordemRegistro + SqlText(") AS SEQ"),
                    "  FROM ("} +
           linhasRegistro(engine) +
           SqlLines{") R", ordemRegistro + SqlText(", ") + ordemLinhasDocumento};
}

SqlLines sqlTotais(const EngineProfile& engine) {
    return SqlLines{"SELECT COUNT(*) AS TOTAL_NOTAS,",
                    "       SUM(R.VALOR_CONTABIL) AS TOTAL_VALOR_CONTABIL,",
                    "       SUM(R.DOC_BASE_ICMS) AS TOTAL_BASE_CALCULO_ICMS,",
                    "       SUM(R.DOC_BASE_IPI) AS TOTAL_BASE_CALCULO_IPI,",
                    "       SUM(R.DOC_ICMS) AS TOTAL_VALOR_ICMS,",
                    "       SUM(R.DOC_IPI) AS TOTAL_VLR_IPI_ITEM,",
                    "       SUM(R.DOC_ICMS_ISENTAS) AS TOTAL_VALOR_ICMS_ISENTAS,",
                    "       SUM(R.DOC_IPI_ISENTAS) AS TOTAL_VALOR_IPI_ISENTAS,",
                    "       SUM(R.DOC_ICMS_OUTRAS) AS TOTAL_VALOR_ICMS_OUTRAS,",
                    "       SUM(R.DOC_IPI_OUTRAS) AS TOTAL_VALOR_IPI_OUTRAS",
                    "  FROM (SELECT"} +
           somasDocumento() + linhasDocumentos() + grupoDocumento() +
           SqlLines{" UNION ALL", SqlText("SELECT ") + somasFaixa} + faixasNfe(engine) +
           SqlLines{" UNION ALL", SqlText("SELECT ") + somasFaixa} + faixasNfce(engine) +
           SqlLines{") R"};
}

SqlLines sqlLinhas(const EngineProfile& engine) {
    // Each document's lines grouped under its place, read through CHAVES in register order. The
    // view's lines are those of the period's days, so that the engine reads only those days of
    // its two branches.
    return chaves(engine) +
           linhasImpostoSaida(
               "C.SEQ", "CHAVES C JOIN V_NOTA_SAIDA_ICMS V ON V.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL",
               "C.ID_NOTA_FISCAL > 0 AND V.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL") +
           SqlLines{
               " UNION ALL", "SELECT C.SEQ, NULL, '', NULL, NULL, NULL, NULL, NULL, NULL",
               "  FROM CHAVES C",
               " WHERE C.ID_INUTILIZACAO_NFE IS NOT NULL OR C.ID_NFCE_INUTILIZACAO IS NOT NULL",
               " ORDER BY 1, 2, 3, 9, 5"};
}

SqlLines sqlLinhasDocumento() {
    return SqlLines{"SELECT L.CFOP, L.TIPO, L.BASE_CALCULO, L.ALIQUOTA, L.VALOR_IMPOSTO,",
                    "       L.VALOR_ISENTAS, L.VALOR_OUTRAS, L.ORDEM_CFOP", "  FROM ("} +
           linhasImpostoSaida("V.ID_NOTA_FISCAL", "V_NOTA_SAIDA_ICMS V",
                              "V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL") +
           SqlLines{"       ) L",
                    " UNION ALL",
                    "SELECT NULL, '', NULL, NULL, NULL, NULL, NULL, NULL",
                    "  FROM INUTILIZACAO_NFE I",
                    " WHERE I.ID_INUTILIZACAO_NFE = :ID_INUTILIZACAO_NFE",
                    " UNION ALL",
                    "SELECT NULL, '', NULL, NULL, NULL, NULL, NULL, NULL",
                    "  FROM NFCE_INUTILIZACAO I",
                    " WHERE I.ID_NFCE_INUTILIZACAO = :ID_NFCE_INUTILIZACAO",
                    " ORDER BY 1, 2, 8, 4"};
}

SqlLines sqlLinhasPorDia() {
    return linhasPorDia("DATA_EMISSAO", linhasFiltradas());
}

SqlLines sqlResumoUf() {
    return resumoPor("UF", linhasResumo());
}

SqlLines sqlResumoCfop() {
    return resumoPor("CFOP", linhasResumo());
}

SqlLines sqlSubstituicao() {
    return SqlLines{"SELECT NFE.CFOP,",
                    "       SUM(NFE.BASE_CALCULO_ICMS_ST) AS BASE_CALCULO,",
                    "       SUM(NFE.VALOR_ICMS_ST) AS ICMS,",
                    "       SUM(COALESCE(NFE.VALOR_CONTABIL, 0)) AS VALOR_CONTABIL,",
                    "       SUM(SUM(NFE.BASE_CALCULO_ICMS_ST)) OVER () AS TOTAL_BASE_CALCULO,",
                    "       SUM(SUM(NFE.VALOR_ICMS_ST)) OVER () AS TOTAL_ICMS"} +
           linhasResumo() +
           SqlLines{"   AND NFE.VALOR_ICMS_ST > 0", " GROUP BY NFE.CFOP", " ORDER BY NFE.CFOP"};
}

SqlLines sqlSemMovimentacao() {
    return {"SELECT RAZAO_SOCIAL, CGC,",
            "       substr(formata_rg_inscricao(INSCRICAO_ESTADUAL, 'J', UF), 1, 200) AS "
            "INSCRICAO_ESTADUAL,",
            "       0 AS TOTAL_VALOR_CONTABIL, 0 AS TOTAL_BASE_CALCULO_ICMS, 0 AS "
            "TOTAL_BASE_CALCULO_IPI,",
            "       0 AS TOTAL_VALOR_ICMS, 0 AS TOTAL_VLR_IPI_ITEM, 0 AS TOTAL_VALOR_ICMS_ISENTAS,",
            "       0 AS TOTAL_VALOR_IPI_ISENTAS, 0 AS TOTAL_VALOR_ICMS_OUTRAS,",
            "       0 AS TOTAL_VALOR_IPI_OUTRAS",
            "  FROM EMPRESA",
            " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"};
}

} // namespace livros::saida
