#pragma once

#include "forms/tf_consult_form5.h"
#include "forms/tf_preview_relatorio.h"

#include <QPointer>
#include <optional>

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;

namespace platform::db {
class Query;
}

namespace livros {

class TF_Print_Form5;

// The small window where the user exports what is behind a report: the rows of its query as
// a spreadsheet, or the report itself as a PDF file, under the path typed or chosen.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);

    // Set by the opener before showing.
    platform::db::Query* Q_Registro = nullptr;
    std::optional<Relatorio> ppRelatorio;
    int NumeroTotalColunas = 0;

    QLabel* Label1;
    QComboBox* cxComboFormaExportar;
    QLabel* Label11;
    QLineEdit* caminho;
    QToolButton* b_arquivo;
    QFileDialog* SaveDialog1;

    // The file a PDF export writes for the path typed: ".pdf" is added unless already there.
    static QString caminhoPdf(const QString& digitado);

protected:
    void FormShow() override;
    void B_LocalizaClick() override;
    void b_arquivoClick();

private:
    // The hidden report-parameter window whose export routines do the work.
    TF_Print_Form5* F_Print_Form5;
};

// The export dialog while one is open.
extern QPointer<TF_RelatorioExportar> F_RelatorioExportar;

} // namespace livros
