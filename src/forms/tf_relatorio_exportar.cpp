/*
 * A small export window built on the consult-window base. Its locate button becomes Save, and its
 * detail and print buttons are hidden. The window offers a format choice and a path, with a button
 * that opens a save dialog. Before showing it, the opener sets Q_Registro or ppRelatorio. On Save,
 * after the base's handling, an empty path stops the action. Otherwise the query's rows go to a
 * spreadsheet, or the report goes to a PDF, through a hidden TF_Print_Form5.
 */
#include "forms/tf_relatorio_exportar.h"

#include "datamodule/idioma_janelas.h"
#include "forms/botao.h"
#include "forms/tf_print_form5.h"
#include "forms/traducoes_formularios.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/message_box.h"
#include "platform/ui/silent_abort.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace livros {

// A QPointer, so it becomes null by itself when the dialog it points to is destroyed.
QPointer<TF_RelatorioExportar> F_RelatorioExportar;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    // The toolbar panel's height is added so that the fields keep 168 pixels below it.
    resize(489, 168 + Panel_ToolBar->minimumHeight());
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    B_Localiza->setIcon(platform::ui::actionIcon(u"save"));
    b_detalhe->hide();
    b_imprime->hide();

    Label1 = new QLabel(QStringLiteral("Formato"), areaCliente());
    Label1->setObjectName(QStringLiteral("Label1"));
    cxComboFormaExportar = new QComboBox(areaCliente());
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    // FormShow and B_LocalizaClick choose by the text "Excel", so that item's text must stay as it
    // is.
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    cxComboFormaExportar->setFixedWidth(219);
    Label11 = new QLabel(QStringLiteral("Caminho"), areaCliente());
    Label11->setObjectName(QStringLiteral("Label11"));
    caminho = new QLineEdit(areaCliente());
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setFixedWidth(331);
    b_arquivo = criaBotaoDeGlifo(areaCliente(), QStringLiteral("b_arquivo"), QString(), "open",
                                 QSize(20, 22));

    // Rows, top to bottom: format label, combo, path label, then the path with its button. Extra
    // space goes to column 2 and row 4, which keeps the fields packed at the top left.
    auto* grade = new QGridLayout(areaCliente());
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(cxComboFormaExportar, 1, 0, Qt::AlignLeft);
    grade->addWidget(Label11, 2, 0);
    grade->addWidget(caminho, 3, 0, Qt::AlignLeft);
    grade->addWidget(b_arquivo, 3, 1, Qt::AlignLeft);
    grade->setColumnStretch(2, 1);
    grade->setRowStretch(4, 1);

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    // Adds "xlsx" when the chosen name has no suffix, whatever format is selected.
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));
    // Picking an existing file asks for no confirmation. Qt's own dialog is used instead of the
    // system's.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);

    // Never shown. It is kept only for its export routines.
    F_Print_Form5 = new TF_Print_Form5(this);
    F_Print_Form5->hide();

    platform::ui::bind(b_arquivo, &QToolButton::clicked, this,
                       &TF_RelatorioExportar::b_arquivoClick);
    traduzJanela(this, {&traducoesFormularios()});
}

// Checks the ending without regard to case. "rel.PDF" is kept as it is, and "rel" becomes
// "rel.pdf".
QString TF_RelatorioExportar::caminhoPdf(const QString& digitado) {
    if (digitado.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return digitado;
    return digitado + QStringLiteral(".pdf");
}

void TF_RelatorioExportar::FormShow() {
    TF_Consult_Form5::FormShow();
    // Each showing resets the format to Excel, whatever was picked last time.
    cxComboFormaExportar->setCurrentText(QStringLiteral("Excel"));
}

void TF_RelatorioExportar::b_arquivoClick() {
    // Cancelling, or accepting with no file, leaves the typed path unchanged.
    if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
        caminho->setText(SaveDialog1->selectedFiles().constFirst());
}

void TF_RelatorioExportar::B_LocalizaClick() {
    // The base's handling runs before the path is checked.
    TF_Consult_Form5::B_LocalizaClick();
    if (caminho->text().isEmpty()) {
        platform::ui::showInformation(QStringLiteral(
            "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus();
        // Ends the Save action after the message has been shown and focus moved to the path,
        // without any further error message.
        throw platform::ui::SilentAbort();
    }
    if (cxComboFormaExportar->currentText() == QStringLiteral("Excel")) {
        // With no query set for Excel, or no report set for PDF, Save writes nothing and says
        // nothing.
        if (Q_Registro)
            F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
    } else if (ppRelatorio) {
        F_Print_Form5->exportar_pdf(*ppRelatorio, caminhoPdf(caminho->text()));
    }
}

} // namespace livros
