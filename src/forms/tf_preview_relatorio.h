#pragma once

namespace platform::report {
class Report;
class ReportDocument;
} // namespace platform::report

namespace livros {

// A report as the windows show, print and export it: its definition (paper, bands, name,
// whether produced pages are kept) and the document that produces its pages.
struct Relatorio {
    platform::report::Report& definicao;
    platform::report::ReportDocument& documento;
};

} // namespace livros
