/*
 * Shows a window-modal progress dialog while a report document produces its pages. The constructor
 * hooks the document's page callback, and the destructor unhooks it and deletes the dialog. The
 * dialog is created on the first page callback and relabelled with each page number. A Cancel
 * click stops the document and cancels the database statement it may be waiting on.
 */
#include "register_windows/progresso_impressao.h"

#include "platform/report/report_document.h"
#include "platform/ui/component_texts.h"
#include "register_windows/traducoes_janelas.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace livros {

using platform::ui::ComponentText;
using platform::ui::componentText;

ProgressoImpressao::ProgressoImpressao(platform::report::ReportDocument& documento, QWidget* janela)
    : m_documento(documento), m_janela(janela) {
    // The callback captures this, so it must be cleared before this object goes away; the
    // destructor does that.
    m_documento.setProgress([this](int numero) { pagina(numero); });
}

ProgressoImpressao::~ProgressoImpressao() {
    // The callback is cleared before the dialog is deleted, so no later page reaches a destroyed
    // object or dialog.
    m_documento.setProgress({});
    delete m_dialogo;
}

void ProgressoImpressao::pagina(int numero) {
    if (!m_dialogo) {
        m_dialogo = new QProgressDialog(m_janela);
        m_dialogo->setObjectName(QStringLiteral("ProgressoImpressao"));
        m_dialogo->setWindowTitle(traduzJanelas(u"Imprimindo"));
        m_dialogo->setCancelButtonText(componentText(ComponentText::PreviewCancel));
        m_dialogo->setWindowModality(Qt::WindowModal);
        // A range of 0 to 0 makes the bar indeterminate, and a minimum duration of 0 shows the
        // dialog at once.
        m_dialogo->setRange(0, 0);
        m_dialogo->setMinimumDuration(0);
        m_cancelamento.setCancelControl(m_dialogo);
        // The connection's context is the dialog, so it ends with the dialog and cannot outlive
        // the captured this.
        QObject::connect(m_dialogo, &QProgressDialog::canceled, m_dialogo, [this] {
            m_documento.cancel();
            m_cancelamento.cancel();
        });
        m_dialogo->show();
    }
    m_dialogo->setLabelText(componentText(ComponentText::PreviewGenerating).arg(numero));
    // Processing events lets the dialog repaint and a Cancel click arrive between pages. The
    // wasCanceled check also catches a click delivered during that call.
    QCoreApplication::processEvents();
    if (m_dialogo->wasCanceled())
        m_documento.cancel();
}

} // namespace livros
