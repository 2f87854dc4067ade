#pragma once

#include "platform/db/statement_cancelling.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

namespace platform::report {
class ReportDocument;
}

namespace livros {

// While it lives, the production of the document's pages shows a progress dialog with the
// page being produced and a Cancel button; Cancel stops the production between pages, or
// cancels the statement a page waits for (StatementCancelled), and nothing of the print job
// is sent. The dialog appears with the first page, after the print dialog has closed.
class ProgressoImpressao {
public:
    ProgressoImpressao(platform::report::ReportDocument& documento, QWidget* janela);
    ~ProgressoImpressao();
    ProgressoImpressao(const ProgressoImpressao&) = delete;
    ProgressoImpressao& operator=(const ProgressoImpressao&) = delete;

private:
    void pagina(int numero);

    platform::report::ReportDocument& m_documento;
    QWidget* m_janela;
    QPointer<QProgressDialog> m_dialogo;
    platform::db::StatementCancelling m_cancelamento;
};

} // namespace livros
