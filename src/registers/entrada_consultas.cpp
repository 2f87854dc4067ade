/*
 * Builds the SQL texts of the entry register over the fiscal view V_NOTA_ENTRADA_ICMS.
 * linhasFiltradas supplies the FROM, JOIN and WHERE with the shared document filter on the entry
 * date. documentos() packs that filter, the per-document GROUP BY, the summed tax columns and the
 * voided-range source into one static Documentos. sqlRelatorio joins that description with the
 * shared helpers into the report statement, and sqlSubstituicao reuses the same filtered rows. The
 * engine profile supplies date truncation and list aggregation, so the texts follow the connected
 * database's dialect.
 */
#include "registers/entrada_consultas.h"

#include "platform/db/engine_profile.h"
#include "registers/consultas_documentos.h"
#include "registers/consultas_registro.h"
#include "registers/filtro_documentos.h"

namespace livros::entrada {

using platform::db::EngineProfile;
using platform::db::SqlLines;
using platform::db::SqlText;

namespace {

// The view's rows that pass the register's filter, with their company.
SqlLines linhasFiltradas() {
    // The text ends on a bare " WHERE" because the first line of filtroDocumentos carries no AND;
    // callers such as sqlSubstituicao append further conditions starting with AND.
    return SqlLines{"  FROM V_NOTA_ENTRADA_ICMS NFE",
                    "  JOIN EMPRESA E ON E.CODIGO_EMPRESA = NFE.CODIGO_EMPRESA", " WHERE"} +
           filtroDocumentos("DATA_SAIDA_ENTRADA");
}

// Voided number ranges of the entry series: protocolled, of a group company, created in the
// period, in a series of raw material or of returned sales and in none of the other series.
SqlLines faixasInutilizadas(const EngineProfile& engine) {
    // Truncating the creation timestamp to its day lets a range created at any hour of the final
    // day pass BETWEEN :DATA_INICIAL AND :DATA_FINAL.
    const SqlText dia = engine.truncateDate("I.DATA_CRIACAO");
    // COALESCE turns an unset series parameter into '', because a NULL inside NOT IN would make
    // the condition unknown for every row and drop all ranges.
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

// One row per document.
SqlLines grupoDocumento() {
    // Lists each non-aggregated column that sqlRelatorio's inner SELECT reads, including MODELO
    // and SITUACAO_NFE, which are used only inside its CASE expressions. A column added to that
    // SELECT must be added here too.
    return {
        " GROUP BY NFE.ID_NOTA_FISCAL, NFE.DATA_EMISSAO, NFE.ESPECIE, NFE.SERIE, NFE.DOCUMENTO,",
        "          NFE.MODELO, NFE.CHAVE_ACESSO, NFE.CPF_CNPJ, NFE.RG_INSCRICAO, "
        "NFE.VALOR_TOTAL,",
        "          NFE.OBSERVACOES_LIVROS, NFE.CODIGO_EMPRESA, NFE.UF, E.CGC,",
        "          E.INSCRICAO_ESTADUAL, E.UF, NFE.DATA_SAIDA_ENTRADA, NFE.RAZAO_SOCIAL,",
        "          NFE.SITUACAO_NFE"};
}

} // namespace

// The register's documents: dated by their entry, numbered as numbers, their amounts summed
// (the accounting value 0 when the document has none), the entry series' voided ranges.
const Documentos& documentos() {
    // Built once on first call and returned by reference, so the pointer that livroEntrada stores
    // stays valid. The filter function is handed over uncalled in three places, while the GROUP BY
    // is built here. Each sum pairs an expression with a per-document name and a total name; the
    // totals, such as TOTAL_ICMS, are the names the page footer prints.
    static const Documentos d{
        "V_NOTA_ENTRADA_ICMS",
        "DATA_SAIDA_ENTRADA",
        "CAST(NFE.DOCUMENTO AS BIGINT)",
        "ORDER BY R.DATA_SAIDA_ENTRADA, R.DOCUMENTO_NUMERO, R.UF, R.ID_NOTA_FISCAL, "
        "R.ID_INUTILIZACAO_NFE",
        linhasFiltradas,
        linhasFiltradas,
        linhasFiltradas,
        grupoDocumento(),
        "",
        "",
        {{"COALESCE(SUM(NFE.VALOR_CONTABIL), 0)", "DOC_VALOR_CONTABIL",
          "TOTAL_VALOR_CONTABIL_GERAL"},
         {"SUM(NFE.BASE_CALCULO_ICMS)", "DOC_BASE_ICMS", "TOTAL_BASE_ICMS"},
         {"SUM(NFE.VALOR_ICMS)", "DOC_ICMS", "TOTAL_ICMS"},
         {"SUM(NFE.VALOR_ICMS_ISENTAS)", "DOC_ICMS_ISENTAS", "TOTAL_ICMS_ISENTAS"},
         {"SUM(NFE.VALOR_ICMS_OUTRAS)", "DOC_ICMS_OUTRAS", "TOTAL_ICMS_OUTRAS"},
         {"SUM(NFE.BASE_CALCULO_IPI)", "DOC_BASE_IPI", "TOTAL_BASE_IPI"},
         {"SUM(NFE.VLR_IPI_ITEM)", "DOC_IPI", "TOTAL_IPI"},
         {"SUM(NFE.VALOR_IPI_ISENTAS)", "DOC_IPI_ISENTAS", "TOTAL_IPI_ISENTAS"},
         {"SUM(NFE.VALOR_IPI_OUTRAS)", "DOC_IPI_OUTRAS", "TOTAL_IPI_OUTRAS"},
         {"SUM(NFE.VALOR_ICMS_DIFERENCIAL)", "DOC_ICMS_DIFERENCIAL", "TOTAL_ICMS_DIFERENCIAL"},
         {"SUM(NFE.VALOR_ICMS_ST)", "DOC_ICMS_ST", "TOTAL_ICMS_ST"}},
        {{"ID_INUTILIZACAO_NFE", "INUTILIZACAO_NFE", "'NFe'", faixasInutilizadas}}};
    return d;
}

namespace {

// After the register order, the rows of a document whose view rows differ in a header column
// in the same order however the period is cut.
const SqlText ordemLinhasDocumento =
    "R.DATA_EMISSAO, R.ESPECIE, R.SERIE, R.DOCUMENTO, R.CHAVE_ACESSO, R.CPF_CNPJ, "
    "R.RG_INSCRICAO, R.VALOR_TOTAL, R.OBSERVACOES_LIVROS, R.CODIGO_EMPRESA, R.CGC, "
    "R.INSCRICAO_ESTADUAL, R.RAZAO_SOCIAL_EMITENTE, R.VALOR_CONTABIL";

} // namespace

// The inner SELECT gives one row per document group, and faixasRegistro adds rows for voided
// ranges. The outer SELECT adds the group's name and SEQ. DENSE_RANK gives rows that tie on the
// register order the same number, and the next row gets the next number. For example, a document
// split into two rows followed by one other document gives SEQ 1, 1, 2.
SqlLines sqlRelatorio(const EngineProfile& engine) {
    const Documentos& d = documentos();
    // This is the same day expression as in faixasInutilizadas, so a range row is dated by the
    // same day it was filtered on.
    const SqlText dia = engine.truncateDate("I.DATA_CRIACAO");
    // Only models 55 and 57 print an access key. VALOR_CONTABIL is NULL for situations C and G or
    // for a zero sum. The CFOP subquery reads the view directly without regraListas, so the user's
    // CFOP list never trims it.
    return SqlLines{
               "SELECT R.*,",
               SqlText("       ") + razaoSocialGrupo() + SqlText(","),
               SqlText("       DENSE_RANK() OVER (") + d.ordem + SqlText(") AS SEQ"),
               SqlText("  FROM (SELECT NFE.ID_NOTA_FISCAL, ") + semFaixa(d) + SqlText(","),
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
           somasDocumento(d) + d.linhas() + d.grupo +
           faixasRegistro(d, engine,
                          [&](const FonteFaixas& fonte, qsizetype i) {
                              // The values must follow the document SELECT's column order. The
                              // creation day stands for both the issue date and the entry date,
                              // NUMERO_INICIAL fills DOCUMENTO_NUMERO so a range sorts by its
                              // first number, 'Inutilizada' fills the observations, and the
                              // company's UF fills the state.
                              return chavesFaixa(d, i) + SqlText(", ") + dia + SqlText(", ") +
                                     fonte.especie + SqlText(", I.SERIE, ") + numerosFaixa() +
                                     SqlText(", I.NUMERO_INICIAL, ' ', '', '', 0, 'Inutilizada', "
                                             "I.CODIGO_EMPRESA, E.UF, E.CGC, "
                                             "formata_rg_inscricao(E.INSCRICAO_ESTADUAL, 'J', "
                                             "E.UF), ") +
                                     dia + SqlText(", '', NULL, NULL, ") + somasFaixa(d);
                          }) +
           SqlLines{") R", d.ordem + SqlText(", ") + ordemLinhasDocumento};
}

// This uses the same filtered rows as the register, keeps only rows with substitution tax, and
// returns one row per CFOP in CFOP order.
SqlLines sqlSubstituicao() {
    return SqlLines{"SELECT NFE.CFOP,", "       SUM(NFE.BASE_CALCULO_ICMS_ST) AS BASE_CALCULO,",
                    "       SUM(NFE.VALOR_ICMS_ST) AS ICMS"} +
           linhasFiltradas() +
           SqlLines{"   AND NFE.VALOR_ICMS_ST > 0", " GROUP BY NFE.CFOP", " ORDER BY NFE.CFOP"};
}

// This reads the company table alone by :CODIGO_EMPRESA, so it returns a row even for a period
// with no documents.
SqlLines sqlSemMovimentacao() {
    return {
        "SELECT RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA, CGC AS CNPJ_EMPRESA,",
        "       formata_rg_inscricao(INSCRICAO_ESTADUAL, 'J', UF) AS INSCRICAO_ESTADUAL_EMPRESA",
        "  FROM EMPRESA", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"};
}

} // namespace livros::entrada
