#pragma once

#include "platform/report/printer_output.h"

#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace platform::report {
class ReportDocument;
}

namespace livros {

// The pages chosen for printing, from 1; `ate` 0 means up to the last page.
struct FaixaPaginas {
    int de = 1;
    int ate = 0;
};

// Where the user chooses the printer and the pages before anything is printed: the system's
// print dialog, unless another one is installed (a test answers it without a person).
class DialogoImpressao {
public:
    virtual ~DialogoImpressao() = default;
    // Sets up the printer and the range; false when the user cancels. `paginas` is the page
    // count when known, else 0.
    virtual bool escolhe(QPrinter& impressora, FaixaPaginas& faixa, int paginas,
                         QWidget* janela) = 0;
};

DialogoImpressao& dialogoImpressao();
// Installs a dialog (nullptr: the system's) and returns the one it replaces.
DialogoImpressao* setDialogoImpressao(DialogoImpressao* dialogo);

// What the print dialog proposes: the file (its name, and the folder when the book last went
// to a file) and the printer the user chose last. The dialog starts on the file when the
// proposal has a folder, else on the printer.
struct PropostaImpressao {
    // The name of the file, valid as one (platform::format::validFileName); empty: the
    // window's title made one.
    QString nome;
    // The folder of the file; empty: the printer.
    QString pasta;
    QString impressora;
};

// Runs the print dialog for the report: the printer (or the file printed to) and the pages
// chosen; empty when the user cancels.
std::optional<platform::report::PrintTarget>
escolheImpressao(const platform::report::ReportDocument& documento, QWidget* janela,
                 const PropostaImpressao& proposta = {});

// Runs the print dialog over the report and prints the chosen pages. True once the whole job
// is handed over (to the print system, or written to the file chosen); false, nothing sent or
// written, when the dialog or the production is cancelled.
bool imprimeRelatorio(platform::report::ReportDocument& documento, QWidget* janela);

} // namespace livros
