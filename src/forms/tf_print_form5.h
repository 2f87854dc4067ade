#pragma once

#include "forms/tf_global_form5.h"
#include "forms/tf_preview_impressao.h"
#include "forms/tf_preview_relatorio.h"
#include "platform/xlsx/spreadsheet_opener.h"

#include <functional>
#include <memory>

class QFrame;
class QPrinter;
class QToolButton;

namespace platform::db {
class Query;
}

namespace livros {

// The base of the windows where the user fills in a report's parameters and then previews or
// prints it. B_Visualiza and B_Imprime run the derived window's report routine
// (B_VisualizaClick, B_ImprimeClick) through a guard: the field being edited is left first
// (its exit check runs), and a run never starts while another one is under way. The base also
// previews a report, writes a query's rows to spreadsheets and a report to a PDF file, and
// opens the export dialog.
class TF_Print_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    // `titulos`: the window's caption in each language (Portuguese, Spanish, English); a
    // language change translates it from these.
    explicit TF_Print_Form5(QWidget* owner = nullptr,
                            const QStringList& titulos = {QStringLiteral("Relatorio"),
                                                          QStringLiteral("Reporte"),
                                                          QStringLiteral("Report")});
    ~TF_Print_Form5() override;

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Exportar;
    QToolButton* B_Envia;
    QToolButton* B_Sair;
    QFrame* ToolButton1;

    // A preview or print run is under way.
    bool BotaoClicado() const { return m_botaoClicado; }

    // The window's print dialog (PrintDialog1): the printer and the page range the user last
    // chose in it, kept for the window's printing.
    QPrinter& impressoraEscolhida() { return *m_impressora; }
    const FaixaPaginas& faixaEscolhida() const { return m_faixa; }
    // Shows the print dialog; false when the user cancels it (the last choice then stays).
    bool PrintDialog1Execute();

    // Printer set-up: the print dialog, for the printer and the page range.
    void B_ConfiguraClick(QObject* sender);
    // Closes the window.
    void ToolButton6Click(QObject* sender);

    // Shows the report in a new preview window, modal, released afterwards.
    void Preview(Relatorio relatorio);
    // The query's rows (its first NumeroTotalColunas fields; 0 = all) through the spreadsheet
    // application, typed by what each field's text reads as in the local format.
    void exportar_excel(platform::db::Query& Q_Registro, const QString& caminho,
                        int NumeroTotalColunas);
    // The query's rows, typed by each field's data type, in the sheet "Relatório"; an existing
    // file is replaced. Offers to open the written sheet. A failure is reported in a message
    // that names the file and the reason, and leaves an existing file as it was.
    void exportar_excel2(platform::db::Query& Q_Registro, const QString& caminho);
    // The report's pages as a PDF file, written whole: a failure leaves an existing file as it
    // was.
    void exportar_pdf(Relatorio ppRelatorio, const QString& caminho);
    // The export dialog for this query and report, modal, released afterwards.
    void exportar_relatorio(platform::db::Query& Q_Registro, Relatorio ppRelatorio,
                            int NumeroTotalColunas);

    // Where the spreadsheet programs that open a written sheet are looked for.
    void setAbridorPlanilha(const platform::xlsx::SpreadsheetOpener& abridor) {
        m_abridor = abridor;
    }

protected:
    // The derived window's report routine for each button, with the clicked button as sender.
    virtual void B_VisualizaClick(QObject*) {}
    virtual void B_ImprimeClick(QObject*) {}
    virtual void B_SairClick();

    // Runs a tool-strip button's routine, with the button as sender, under the guard of
    // B_Visualiza and B_Imprime: the field being edited is left first, and never while another
    // run is under way.
    void executaGuardado(QToolButton* botao, const std::function<void(QObject*)>& rotina);

private:
    void ExecutaVisualiza();
    void ExecutaImprime();
    void AbrirPlanilha(const QString& arquivo);

    bool m_botaoClicado = false;
    std::unique_ptr<QPrinter> m_impressora;
    FaixaPaginas m_faixa;
    platform::xlsx::SpreadsheetOpener m_abridor;
};

} // namespace livros
