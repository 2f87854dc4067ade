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
// The consumer receipts (NFC-e) by CFOP, neither cancelled nor denied, with accounting value:
// exits the exit register never lists and the assessment debits.
platform::db::SqlLines sqlCupons();
// The exits without accounting value by CFOP (VALOR_CONTABIL is their rows' accounting value,
// which the book takes as 0), neither cancelled nor denied, consumer receipts among them: the
// exit register lists them with 0 and adds their amounts up in its totals, not in its CFOP
// summary.
platform::db::SqlLines sqlSaidasSemValorContabil();
// The cancelled and denied exits by CFOP (consumer receipts left out), which the exit
// register lists and adds up in its totals and the assessment leaves out.
platform::db::SqlLines sqlSaidasCanceladas();
// The differential-rate ICMS of the entries, cancelled and denied ones left out: DIFERENCIAL.
platform::db::SqlLines sqlDiferencialAliquota();
// The company of the heading (:CODIGO_EMPRESA): RAZAO_SOCIAL_EMPRESA, CNPJ_EMPRESA,
// INSCRICAO_ESTADUAL_EMPRESA.
platform::db::SqlLines sqlEmpresa();

} // namespace livros::apuracao
