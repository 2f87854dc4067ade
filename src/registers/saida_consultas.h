#pragma once

#include "registers/consultas_documentos.h"

namespace platform::db {
class EngineProfile;
}

namespace livros::saida {

// The statements of the exit register. Every one takes :DATA_INICIAL, :DATA_FINAL (dates) and
// :UF and reads the session's IN-lists 1, 2 and 9. Consumer receipts are never read.

// Q_Relatorio: one row per document, voided NF-e range or voided NFC-e range, in register
// order (issue date, number as a number, state), each with its place SEQ in the statement's
// days; the rows of a document whose view rows differ in a header column share its place.
platform::db::SqlLines sqlRelatorio(const platform::db::EngineProfile& engine);
// The register's documents and voided ranges, from which its keys, tax lines and totals are
// written.
const Documentos& documentos();
// Q_Subst: the summary of tax substitution, without cancelled, denied, zero-value or reference
// lines.
platform::db::SqlLines sqlSubstituicao();
// Q_SemMovimentacao: the company of the no-movement page (:CODIGO_EMPRESA).
platform::db::SqlLines sqlSemMovimentacao();

} // namespace livros::saida
