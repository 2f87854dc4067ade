#include "registers/saida_consultas.h"

#include "platform/db/engine_profile.h"
#include "registers/consultas_documentos.h"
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

// One row per document.
SqlLines grupoDocumento() {
    return {
        " GROUP BY NFE.ID_NOTA_FISCAL, NFE.DATA_EMISSAO, NFE.ESPECIE, NFE.SERIE, NFE.DOCUMENTO,",
        "          NFE.CHAVE_ACESSO, NFE.CPF_CNPJ, NFE.RG_INSCRICAO, NFE.VALOR_TOTAL,",
        "          NFE.ISENTA_VALOR_CONTABIL, NFE.OBSERVACOES_LIVROS, NFE.CODIGO_EMPRESA,",
        "          NFE.UF, E.CGC, E.INSCRICAO_ESTADUAL, E.UF, E.RAZAO_SOCIAL"};
}

} // namespace

// The register's documents: dated by their issue, numbered by the digits of their number,
// their amounts summed (the accounting value 0 where the document is exempt from it), the
// voided NF-e and NFC-e ranges. Reference lines carry no tax lines, and the period's tax lines
// are read by the days of the view's two branches.
const Documentos& documentos() {
    static const Documentos d{
        "V_NOTA_SAIDA_ICMS",
        "DATA_EMISSAO",
        "CAST(so_numero(NFE.DOCUMENTO) AS BIGINT)",
        "ORDER BY R.DATA_EMISSAO, R.DOCUMENTO_NUMERO, R.UF, R.ID_NOTA_FISCAL, "
        "COALESCE(R.ID_INUTILIZACAO_NFE, 0), COALESCE(R.ID_NFCE_INUTILIZACAO, 0)",
        linhasDocumentos,
        linhasFiltradas,
        linhasResumo,
        grupoDocumento(),
        " AND V.EXIBE_OBS_NOTA_ANTERIOR = 0",
        " AND V.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL",
        {{"SUM(CASE WHEN NFE.ISENTA_VALOR_CONTABIL = 1 THEN 0 ELSE COALESCE(NFE.VALOR_CONTABIL, 0) "
          "END)",
          "VALOR_CONTABIL", "TOTAL_VALOR_CONTABIL"},
         {"SUM(COALESCE(NFE.BASE_CALCULO_ICMS, 0))", "DOC_BASE_ICMS", "TOTAL_BASE_CALCULO_ICMS"},
         {"SUM(COALESCE(NFE.BASE_CALCULO_IPI, 0))", "DOC_BASE_IPI", "TOTAL_BASE_CALCULO_IPI"},
         {"SUM(COALESCE(NFE.VALOR_ICMS, 0))", "DOC_ICMS", "TOTAL_VALOR_ICMS"},
         {"SUM(COALESCE(NFE.VLR_IPI_ITEM, 0))", "DOC_IPI", "TOTAL_VLR_IPI_ITEM"},
         {"SUM(COALESCE(NFE.VALOR_ICMS_ISENTAS, 0))", "DOC_ICMS_ISENTAS",
          "TOTAL_VALOR_ICMS_ISENTAS"},
         {"SUM(COALESCE(NFE.VALOR_IPI_ISENTAS, 0))", "DOC_IPI_ISENTAS", "TOTAL_VALOR_IPI_ISENTAS"},
         {"SUM(COALESCE(NFE.VALOR_ICMS_OUTRAS, 0))", "DOC_ICMS_OUTRAS", "TOTAL_VALOR_ICMS_OUTRAS"},
         {"SUM(COALESCE(NFE.VALOR_IPI_OUTRAS, 0))", "DOC_IPI_OUTRAS", "TOTAL_VALOR_IPI_OUTRAS"}},
        {{"ID_INUTILIZACAO_NFE", "INUTILIZACAO_NFE", "'NFe'", faixasNfe},
         {"ID_NFCE_INUTILIZACAO", "NFCE_INUTILIZACAO", "'NFC'", faixasNfce}}};
    return d;
}

namespace {

// One row per document (its lines summed) and per voided range, unordered, with the columns
// of the register and the document's tax sums (DOC_*).
SqlLines documentosEFaixas(const EngineProfile& engine) {
    const Documentos& d = documentos();
    const SqlText dia = engine.truncateDate("I.DATA_CRIACAO");
    return SqlLines{
               SqlText("SELECT NFE.ID_NOTA_FISCAL, ") + semFaixa(d) + SqlText(","),
               "               NFE.DATA_EMISSAO, NFE.ESPECIE, NFE.SERIE, NFE.DOCUMENTO,",
               SqlText("               ") + d.numero + SqlText(" AS DOCUMENTO_NUMERO,"),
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
           somasDocumento(d) + d.linhas() + d.grupo +
           faixasRegistro(d, engine, [&](const FonteFaixas& fonte, qsizetype i) {
               return chavesFaixa(d, i) + SqlText(", ") + dia + SqlText(", ") + fonte.especie +
                      SqlText(", I.SERIE, ") + numerosFaixa() +
                      SqlText(", I.NUMERO_INICIAL, ' ', '', '', 0, 'Inutilizada', "
                              "I.CODIGO_EMPRESA, E.UF, E.CGC, "
                              "substr(formata_rg_inscricao(E.INSCRICAO_ESTADUAL, 'J', E.UF), 1, "
                              "255), E.RAZAO_SOCIAL, ") +
                      somasFaixa(d);
           });
}

// After the register order, the rows of a document whose view rows differ in a header column
// in the same order however the period is cut.
const SqlText ordemLinhasDocumento =
    "R.ESPECIE, R.SERIE, R.DOCUMENTO, R.CHAVE_ACESSO, R.CPF_CNPJ, R.RG_INSCRICAO, "
    "R.VALOR_TOTAL, R.OBSERVACOES_LIVROS, R.CODIGO_EMPRESA, R.CGC, R.INSCRICAO_ESTADUAL, "
    "R.RAZAO_SOCIAL_2, R.VALOR_CONTABIL";

} // namespace

SqlLines sqlRelatorio(const EngineProfile& engine) {
    const Documentos& d = documentos();
    return SqlLines{"SELECT R.*,", SqlText("       ") + razaoSocialGrupo() + SqlText(","),
                    SqlText("       DENSE_RANK() OVER (") + d.ordem + SqlText(") AS SEQ"),
                    "  FROM ("} +
           documentosEFaixas(engine) +
           SqlLines{") R", d.ordem + SqlText(", ") + ordemLinhasDocumento};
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
