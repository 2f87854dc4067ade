#pragma once

#include "platform/report/report.h"

namespace livros {

// Lays out the printed list of accounting inconsistencies on the report: a header with the
// title, the company and period labels (pplbEmpresa, pplbPeriodo) and the column titles; one
// detail per row whose description stretches; a footer with the issue date and page number.
void montaRelatorioInconsistencia(platform::report::Report& relatorio);

} // namespace livros
