/*
 * Composes the assessment's SQL from the registers' shared statement pieces. Each piece is a row
 * source plus filter lines, either summarised by CFOP through resumoPor or summed directly.
 * Entries and exits are split by document state ('C' and 'G' against the rest), by the consumer
 * receipt flag and by the accounting-value exemption.
 */
#include "registers/apuracao_consultas.h"

#include "registers/consultas_registro.h"
#include "registers/entrada_consultas.h"
#include "registers/filtro_documentos.h"
#include "registers/saida_consultas.h"

namespace livros::apuracao {

using platform::db::SqlLines;

namespace {

// Shared by sqlEntradas and sqlDiferencialAliquota, so both count the same entry documents.
SqlLines entradasValidas() {
    return entrada::documentos().linhasResumo() +
           SqlLines{"   AND NFE.SITUACAO_NFE NOT IN ('C', 'G')"};
}

// The exits' rows of the month that carry a document's values, consumer receipts with them.
SqlLines linhasSaida() {
    // Rows flagged with EXIBE_OBS_NOTA_ANTERIOR, and rows without a document, are left out of
    // every exit statement built on this.
    return SqlLines{"  FROM V_NOTA_SAIDA_ICMS NFE",
                    "  JOIN EMPRESA E ON E.CODIGO_EMPRESA = NFE.CODIGO_EMPRESA", " WHERE"} +
           filtroDocumentos("DATA_EMISSAO") +
           SqlLines{"   AND NFE.EXIBE_OBS_NOTA_ANTERIOR = 0", "   AND NFE.DOCUMENTO IS NOT NULL"};
}

SqlLines saidasValidas() {
    return linhasSaida() + SqlLines{"   AND NFE.SITUACAO_NFE NOT IN ('C', 'G')"};
}

} // namespace

SqlLines sqlEntradas() {
    return resumoPor("CFOP", entradasValidas());
}

// Uses the same rows as sqlEntradas with the state filter inverted, so the two split the entry
// summary between them.
SqlLines sqlEntradasCanceladas() {
    return resumoPor("CFOP", entrada::documentos().linhasResumo() +
                                 SqlLines{"   AND NFE.SITUACAO_NFE IN ('C', 'G')"});
}

SqlLines sqlSaidas() {
    return resumoPor("CFOP", saida::documentos().linhasResumo());
}

// Receipts with accounting value only; those exempt from it fall under sqlSaidasSemValorContabil.
SqlLines sqlCupons() {
    return resumoPor("CFOP", saidasValidas() + SqlLines{"   AND NFE.CUPOM_FISCAL = 1",
                                                        "   AND NFE.ISENTA_VALOR_CONTABIL <> 1"});
}

SqlLines sqlSaidasSemValorContabil() {
    return resumoPor("CFOP", saidasValidas() + SqlLines{"   AND NFE.ISENTA_VALOR_CONTABIL = 1"});
}

// CUPOM_FISCAL = 0 keeps consumer receipts out of the cancelled set.
SqlLines sqlSaidasCanceladas() {
    return resumoPor("CFOP", linhasSaida() + SqlLines{"   AND NFE.CUPOM_FISCAL = 0",
                                                      "   AND NFE.SITUACAO_NFE IN ('C', 'G')"});
}

// A single sum rather than a per-CFOP summary, over the same rows as sqlEntradas.
SqlLines sqlDiferencialAliquota() {
    return SqlLines{"SELECT SUM(NFE.VALOR_ICMS_DIFERENCIAL) AS DIFERENCIAL"} + entradasValidas();
}

SqlLines sqlEmpresa() {
    return entrada::sqlSemMovimentacao();
}

} // namespace livros::apuracao
