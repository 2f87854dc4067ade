#pragma once

#include "platform/db/sql_text.h"

namespace livros::apuracao {

// The statements of the ICMS assessment, over the registers' fiscal views and filters: each
// takes :DATA_INICIAL, :DATA_FINAL (the month) and :UF and reads the session's IN-lists 1, 2
// and 9, as the registers do. The per-CFOP ones give the columns of the registers' CFOP
// summaries (CFOP, VALOR_CONTABIL, BASE_CALC_ICMS, VALOR_ICMS, VALOR_ICMS_ISENTAS,
// VALOR_ICMS_OUTRAS, VALOR_ICMS_ST).

// The entries by CFOP: the entry register's CFOP summary without cancelled and denied
// documents.
platform::db::SqlLines sqlEntradas();
// The cancelled and denied entries by CFOP, which the entry register's summary and totals
// count and the assessment leaves out.
platform::db::SqlLines sqlEntradasCanceladas();
// The exits by CFOP: the exit register's CFOP summary.
platform::db::SqlLines sqlSaidas();
// The differential-rate ICMS of the entries, cancelled and denied ones left out: DIFERENCIAL.
platform::db::SqlLines sqlDiferencialAliquota();
// The company of the heading (:CODIGO_EMPRESA): RAZAO_SOCIAL_EMPRESA, CNPJ_EMPRESA,
// INSCRICAO_ESTADUAL_EMPRESA.
platform::db::SqlLines sqlEmpresa();

} // namespace livros::apuracao
