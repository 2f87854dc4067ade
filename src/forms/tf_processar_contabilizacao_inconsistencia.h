#pragma once

#include "forms/tf_single_form5.h"
#include "platform/db/query.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"

#include <memory>

class QLabel;

namespace platform::ui {
class DataGrid;
}

namespace livros {

// The accounting-posting inconsistencies the database recorded for a failed operation, in a
// grid with their count, and their printed list.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

    // Reads the recorded inconsistencies again into the grid.
    void abreLista();
    int linhas() const;

    QToolButton* B_Imprime;
    platform::ui::DataGrid* cxGrid1;
    QLabel* lblTotal;
    std::unique_ptr<platform::db::Query> Q_Inconsistencia;
    // The printed list: its own query over the same rows, and the report.
    std::unique_ptr<platform::db::Query> Q_Relatorio;
    std::unique_ptr<platform::report::QueryPipeline> pipelineRelatorio;
    std::unique_ptr<platform::report::Report> Relatorio;

    const QString& empresaContabil() const { return sEmpresaContabil; }
    const QString& periodoContabil() const { return sPeriodoContabil; }

private:
    // Prints the list through the print dialog.
    void B_ImprimeClick();
    void RelatorioBeforePrint();

    QString sEmpresaContabil;
    QString sPeriodoContabil;
};

} // namespace livros
