/*
 * Shows the accounting-posting inconsistencies stored in INCONSISTENCIA_CONTABILIZACAO in a grid,
 * with a row count in the grid's footer, and prints them as a report. The constructor gives the
 * same SQL to two queries. The grid's query is opened by abreLista. The report's query is handed
 * to the report through a pipeline. The company name and the one-day period are worked out once in
 * the constructor and stored. RelatorioBeforePrint copies them into the report's header labels
 * each time it is printed.
 */
#include "forms/tf_processar_contabilizacao_inconsistencia.h"

#include "datamodule/idioma_janelas.h"
#include "forms/botao.h"
#include "forms/relatorio_inconsistencia.h"
#include "forms/tf_preview_impressao.h"
#include "forms/traducoes_formularios.h"
#include "platform/format/date_format.h"
#include "platform/format/float_format.h"
#include "platform/report/report_document.h"
#include "platform/report/text_components.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/event_guard.h"
#include "session/consultas.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace livros {

namespace {

// Rows are sorted by date and then by kind. DESCRICAO keeps only the first 250 characters of the
// error text, and it is the column the grid shows.
const platform::db::SqlLines consultaInconsistencias = {
    "SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO",
    "  FROM INCONSISTENCIA_CONTABILIZACAO I", " ORDER BY I.DATA, I.ESPECIE"};

} // namespace

// pipelineRelatorio holds a reference to *Q_Relatorio, so Q_Relatorio must be built first. The
// header declares the members in the same order as this list, so that holds.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent), Q_Inconsistencia(std::make_unique<platform::db::Query>()),
      Q_Relatorio(std::make_unique<platform::db::Query>()),
      pipelineRelatorio(std::make_unique<platform::report::QueryPipeline>(*Q_Relatorio)),
      Relatorio(std::make_unique<platform::report::Report>(QStringLiteral("Relatorio"))) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    // An 8-pixel frame placed on the toolbar after the base window's buttons, so the print button
    // stands apart from them.
    auto* divisor = new QFrame(ToolBar1);
    divisor->setObjectName(QStringLiteral("ToolButton1"));
    divisor->setFixedWidth(8);
    adicionaNaBarra(divisor);
    B_Imprime = criaBotao(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir o relatório"), "print");
    adicionaNaBarra(B_Imprime);

    auto* area = new QVBoxLayout(areaCliente());
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    cxGrid1 = new platform::ui::DataGrid(areaCliente());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    area->addWidget(cxGrid1);
    // Each entry gives the query field, the translated heading and a width. The field names must
    // match the columns the query returns, DESCRICAO included.
    cxGrid1->setColumns({{QStringLiteral("CODIGO_EMPRESA"), traduzFormularios(u"Empresa"), 76},
                         {QStringLiteral("DATA"), traduzFormularios(u"Data"), 74},
                         {QStringLiteral("CHAVE"), traduzFormularios(u"Chave"), 69},
                         {QStringLiteral("ESPECIE"), traduzFormularios(u"Espécie"), 126},
                         {QStringLiteral("DOCUMENTO"), traduzFormularios(u"Documento"), 146},
                         {QStringLiteral("DESCRICAO"), traduzFormularios(u"Descrição"), 0}});
    // The footer cell under the company column shows the total that abreLista writes.
    lblTotal = cxGrid1->footerUnder(QStringLiteral("CODIGO_EMPRESA"));
    lblTotal->setObjectName(QStringLiteral("lblTotal"));

    Q_Inconsistencia->setSql(consultaInconsistencias);
    // The report reads its own query rather than the grid's, using the same SQL. It is not opened
    // here.
    Q_Relatorio->setSql(consultaInconsistencias);
    Relatorio->setPipeline(pipelineRelatorio.get());
    // The order matters. The report gets its pipeline, then its layout, and then the hook. The
    // hook finds the labels pplbEmpresa and pplbPeriodo by name, so the layout must contain them.
    montaRelatorioInconsistencia(*Relatorio);
    Relatorio->setBeforePrint([this] { RelatorioBeforePrint(); });
    platform::ui::bind(B_Imprime, &QToolButton::clicked, this,
                       &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

    // The period is today to today, using the server's clock rather than the local one. Both ends
    // are the same short date joined by " a ".
    sEmpresaContabil = NomeEmpresa(EmpresaSessao().toDouble());
    const QString hoje = platform::format::formatShortDate(DataHoraServidor().date());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
    // The list is filled before the window is translated, so the rows show up on the first
    // display.
    abreLista();
    traduzJanela(this, {&traducoesFormularios()});
}

// Closing first makes open run the query again, so rows added since the last call appear.
void TF_ProcessarContabilizacaoInconsistencia::abreLista() {
    Q_Inconsistencia->close();
    Q_Inconsistencia->open();
    cxGrid1->setQuery(Q_Inconsistencia.get());
    // The count comes from the grid after it is bound to the query and is formatted with the
    // "Total:,0" pattern.
    lblTotal->setText(platform::format::formatFloat(u"Total:,0", linhas()));
}

// Counts the grid's rows, not the rows in the report's query.
int TF_ProcessarContabilizacaoInconsistencia::linhas() const {
    return cxGrid1->rowCount();
}

// A new document is built from the report on every click and lasts only for this call.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    platform::report::ReportDocument documento(*Relatorio);
    imprimeRelatorio(documento, this);
}

// Runs on every print. The static_casts require that the report layout created both names as Label
// components.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    using platform::report::Label;
    static_cast<Label*>(Relatorio->findComponent(QStringLiteral("pplbEmpresa")))
        ->setText(sEmpresaContabil);
    static_cast<Label*>(Relatorio->findComponent(QStringLiteral("pplbPeriodo")))
        ->setText(sPeriodoContabil);
}

} // namespace livros
