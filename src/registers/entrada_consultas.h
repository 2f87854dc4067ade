#pragma once

#include "registers/consultas_documentos.h"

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
// The register's documents and voided ranges, from which its keys, tax lines and totals are
// written.
const Documentos& documentos();
// Q_Subst: the summary of tax substitution.
platform::db::SqlLines sqlSubstituicao();
// Q_SemMovimentacao: the company of the no-movement page (:CODIGO_EMPRESA).
platform::db::SqlLines sqlSemMovimentacao();

} // namespace livros::entrada
