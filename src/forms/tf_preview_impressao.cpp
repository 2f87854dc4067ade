#include "forms/tf_preview_impressao.h"

#include "platform/report/report_document.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/printer_target.h"

#include <QPrintDialog>
#include <QPrinter>

namespace livros {

namespace {

class DialogoDoSistema : public DialogoImpressao {
public:
    bool escolhe(QPrinter& impressora, FaixaPaginas& faixa, int paginas, QWidget* janela) override {
        QPrintDialog dialogo(&impressora, janela);
        dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
        dialogo.setMinMax(1, paginas > 0 ? paginas : 9999);
        if (dialogo.exec() != QDialog::Accepted)
            return false;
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
    g_dialogo = dialogo ? dialogo : &g_dialogoDoSistema;
    return anterior;
}

std::optional<platform::report::PrintTarget>
escolheImpressao(const platform::report::ReportDocument& documento, QWidget* janela) {
    QPrinter impressora(QPrinter::HighResolution);
    if (janela) {
        // Named after the window the report belongs to, also when its preview prints it.
        QWidget* dono = janela->window();
        while (dono->parentWidget())
            dono = dono->parentWidget()->window();
        impressora.setDocName(dono->windowTitle());
    }
    FaixaPaginas faixa;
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
