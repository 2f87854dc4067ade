/*
 * Builds the terms dialog and runs it. pergunta shows it modally and turns the date and the
 * optional folio count into an EscolhaTermos. An event filter on the date field warns through
 * m_avisoData when the focus moves anywhere but the two buttons. B_OKClick runs the same check
 * again, also refusing an empty date, before accepting.
 */
#include "register_windows/dialogo_termos.h"

#include "datamodule/idioma_janelas.h"
#include "forms/date_edit.h"
#include "forms/num_edit.h"
#include "forms/traducoes_formularios.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/message_box.h"
#include "register_windows/traducoes_janelas.h"
#include "registers/validacao_registro.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace livros {

TF_Termos_Livro::TF_Termos_Livro(QWidget* owner) : Guarded<QDialog>(owner) {
    setObjectName(QStringLiteral("F_Termos_Livro"));
    setWindowTitle(QStringLiteral("Termos do livro"));
    lblData = new QLabel(QStringLiteral("&Data dos termos"), this);
    lblData->setObjectName(QStringLiteral("lblData"));
    dtedtData = new TDateEdit(this);
    dtedtData->setObjectName(QStringLiteral("dtedtData"));
    dtedtData->setDate(QDate::currentDate());
    lblData->setBuddy(dtedtData);
    // Installing the filter is what lets filterEvent see the date field's focus-out.
    dtedtData->installEventFilter(this);
    lblFolhas = new QLabel(QStringLiteral("&Número de folhas"), this);
    lblFolhas->setObjectName(QStringLiteral("lblFolhas"));
    NumFolhas = new TNumEdit(this);
    NumFolhas->setObjectName(QStringLiteral("NumFolhas"));
    NumFolhas->setDecimals(0);
    NumFolhas->setAlignment(Qt::AlignRight);
    NumFolhas->setShowSeparator(true);
    NumFolhas->setMaxValue(maiorNumeroFolha);
    NumFolhas->setFixedWidth(90);
    // Starts empty, which pergunta reads as the configuration's folio count.
    NumFolhas->clear();
    NumFolhas->setToolTip(QStringLiteral("Vazio: o número de folhas da configuração"));
    lblFolhas->setBuddy(NumFolhas);
    B_OK = new QPushButton(QStringLiteral("&OK"), this);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_OK->setDefault(true);
    B_Cancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));

    auto* grade = new QGridLayout(this);
    grade->addWidget(lblData, 0, 0);
    grade->addWidget(dtedtData, 0, 1);
    grade->addWidget(lblFolhas, 1, 0);
    grade->addWidget(NumFolhas, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancela);
    grade->addLayout(botoes, 2, 0, 1, 2);

    platform::ui::bind(B_OK, &QPushButton::clicked, this, &TF_Termos_Livro::B_OKClick);
    platform::ui::bind(B_Cancela, &QPushButton::clicked, this, &QDialog::reject);
    // Translation runs last, once every labelled control exists.
    traduzJanela(this, {&traducoesJanelas(), &traducoesFormularios()});
}

std::optional<EscolhaTermos> TF_Termos_Livro::pergunta() {
    dtedtData->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    EscolhaTermos escolha{dtedtData->date(), std::nullopt};
    // A blank folio field leaves folhas empty rather than zero; only a typed value is read as a
    // number.
    if (!NumFolhas->text().trimmed().isEmpty())
        escolha.folhas = NumFolhas->value();
    return escolha;
}

bool TF_Termos_Livro::filterEvent(QObject* watched, QEvent* event) {
    // OK checks the date itself; Cancelar drops it.
    const QWidget* destino = QApplication::focusWidget();
    if (watched == dtedtData && deixaCampo(event) && destino != B_OK && destino != B_Cancela)
        m_avisoData.saida(dtedtData, CampoData::Termos, dtedtData->date());
    // The event is always passed on to the base filter, so the check never swallows the focus
    // change.
    return Guarded<QDialog>::filterEvent(watched, event);
}

void TF_Termos_Livro::B_OKClick() {
    // An empty date gets its own message. A typed one goes through the same validation as leaving
    // the field, but it does not pass through m_avisoData, so every OK with a bad date warns
    // again.
    const std::optional<FalhaValidacao> falha =
        dtedtData->vazio()
            ? FalhaValidacao{QStringLiteral("Data dos termos deve ser informada."), QString()}
            : falhaCampoData(dtedtData, CampoData::Termos, dtedtData->date());
    if (falha) {
        platform::ui::showWarning(falha->mensagem);
        dtedtData->setFocus();
        return;
    }
    accept();
}

} // namespace livros
