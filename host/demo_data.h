#pragma once

#include "fiscal_data.h"

namespace host {

// The demo: a company group of three companies (same CNPJ and state registration) in Mato
// Grosso do Sul, another company in São Paulo and one the user may not see; in November 2026
// documents showing every case the registers print, among generated everyday documents.
FiscalData demoData();
// The demo's companies (with their addresses), participants and the library's settings (the
// signatures of the book terms) alone.
FiscalData demoCadastros();
// Goes up with every change of the rows the demo writes, so that copies of an earlier demo
// database (the tests' PostgreSQL templates) are told apart.
constexpr int demoRevisao = 2;

// The user the demo grants its companies to, and the session company.
inline const QString demoUsuario = QStringLiteral("ADMIN");
constexpr int demoEmpresa = 1;

} // namespace host
