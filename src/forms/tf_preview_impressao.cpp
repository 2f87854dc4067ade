/*
 * Lets the user choose where and how a report prints, then prints it. escolheImpressao prepares a
 * high-resolution printer from a proposal (file name, folder or printer name) and the owning
 * window's title. It then asks the current dialog object for the settings and page range, and
 * turns the result into a print target. imprimeRelatorio chains that choice with printing under a
 * busy cursor. The dialog is reached through a replaceable global, the system print dialog by
 * default, which setDialogoImpressao swaps.
 */
#include "forms/tf_preview_impressao.h"

#include "platform/format/file_name.h"
#include "platform/report/report_document.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/printer_target.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace livros {

namespace {

class DialogoDoSistema : public DialogoImpressao {
public:
    bool escolhe(QPrinter& impressora, FaixaPaginas& faixa, int paginas, QWidget* janela) override {
        QPrintDialog dialogo(&impressora, janela);
        dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
        // While the page count is unknown (0), the dialog allows a range up to 9999.
        dialogo.setMinMax(1, paginas > 0 ? paginas : 9999);
        if (dialogo.exec() != QDialog::Accepted)
            return false;
        // The range is set only when the user picked pages; otherwise it keeps its default value.
        if (impressora.printRange() == QPrinter::PageRange)
            faixa = {impressora.fromPage(), impressora.toPage()};
        return true;
    }
};

DialogoDoSistema g_dialogoDoSistema;
DialogoImpressao* g_dialogo = &g_dialogoDoSistema;

} // namespace

DialogoImpressao& dialogoImpressao() {
    return *g_dialogo;
}

DialogoImpressao* setDialogoImpressao(DialogoImpressao* dialogo) {
    DialogoImpressao* anterior = g_dialogo;
    // A null argument restores the system dialog. The previous dialog is returned so the caller
    // can put it back.
    g_dialogo = dialogo ? dialogo : &g_dialogoDoSistema;
    return anterior;
}

std::optional<platform::report::PrintTarget>
escolheImpressao(const platform::report::ReportDocument& documento, QWidget* janela,
                 const PropostaImpressao& proposta) {
    QPrinter impressora(QPrinter::HighResolution);
    // Named after the window the report belongs to, also when its preview prints it.
    QWidget* dono = janela ? janela->window() : nullptr;
    // Climbs to the outermost window, so a preview opened over a report's window takes that
    // window's title.
    while (dono && dono->parentWidget())
        dono = dono->parentWidget()->window();
    // The dialog proposes a file under the document's name: it must be one file name.
    const QString nome = !proposta.nome.isEmpty()
                             ? proposta.nome
                             : platform::format::validFileName(
                                   dono ? dono->windowTitle() : QString(), QStringLiteral(".pdf"));
    impressora.setDocName(QFileInfo(nome).completeBaseName());
    if (!proposta.pasta.isEmpty())
        impressora.setOutputFileName(QDir(proposta.pasta).filePath(nome));
    else if (!proposta.impressora.isEmpty())
        impressora.setPrinterName(proposta.impressora);
    FaixaPaginas faixa;
    // 0 while the document is still being produced, which the dialog reads as an unknown page
    // count.
    const int paginas = documento.isFinished() ? documento.pageCount() : 0;
    if (!dialogoImpressao().escolhe(impressora, faixa, paginas, janela))
        return std::nullopt;
    return platform::ui::printTarget(impressora, faixa.de, faixa.ate);
}

bool imprimeRelatorio(platform::report::ReportDocument& documento, QWidget* janela) {
    const std::optional<platform::report::PrintTarget> destino =
        escolheImpressao(documento, janela);
    if (!destino)
        return false;
    platform::ui::BusyCursor ampulheta;
    return platform::report::printDocument(documento, *destino);
}

} // namespace livros
