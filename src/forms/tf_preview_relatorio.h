#pragma once

#include <functional>

class QWidget;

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
    // How the preview's print button prints it, when the window that made it prints in a way
    // of its own (a register records its issue); else the print dialog over the document. It
    // is given the window printing (the preview), whose dialogs then stay above it.
    std::function<void(QWidget* janela)> imprime = {};
};

} // namespace livros
