#pragma once

#include "platform/db/sql_text.h"

namespace platform::db {
class EngineProfile;
}

namespace livros::entrada {

// The statements of the entry register. Every one takes :DATA_INICIAL, :DATA_FINAL (dates) and
// :UF and reads the session's IN-lists 1, 2 and 9.

// Q_Relatorio: one row per document or voided range, in register order, each with its place
// SEQ (1, 2, ...) in the statement's days; the rows of a document whose view rows differ in
// a header column share its place. CFOP: the document's distinct CFOPs, those of cancelled or
// denied lines left out, whatever the user's CFOP list (the text-file record's field).
platform::db::SqlLines sqlRelatorio(const platform::db::EngineProfile& engine);
// The register's totals in one row: TOTAL_NOTAS (documents and voided ranges) and the sums of
// the documents' amounts.
platform::db::SqlLines sqlTotais(const platform::db::EngineProfile& engine);
// The tax lines of the statement's days, under the place (SEQ) of their document or voided
// range in Q_Relatorio, then CFOP and tax.
platform::db::SqlLines sqlLinhas(const platform::db::EngineProfile& engine);
// The tax lines of one document or voided range (:ID_NOTA_FISCAL, :ID_INUTILIZACAO_NFE).
platform::db::SqlLines sqlLinhasDocumento();
// The register row's fields that name its document or voided range.
QStringList chavesDocumento();
// The view rows of the register per company and day (DIA, LINHAS): how its period is cut.
platform::db::SqlLines sqlLinhasPorDia();
// Q_UF, Q_CFOP, Q_Subst: the summaries by state, by CFOP and of tax substitution.
platform::db::SqlLines sqlResumoUf();
platform::db::SqlLines sqlResumoCfop();
platform::db::SqlLines sqlSubstituicao();
// Q_SemMovimentacao: the company of the no-movement page (:CODIGO_EMPRESA).
platform::db::SqlLines sqlSemMovimentacao();

} // namespace livros::entrada
