/*
 * Turns the ICMS report window into the assessment window. montaControles hides the register's
 * period, CFOP, category and state filters. It adds a month field, the previous credit balance, a
 * grid and editor for the month's adjustments, the differential-rate proposal and a GuiasApuracao
 * panel. recarrega rereads the month through leMes, which fills the grid, the balance field and
 * the proposal. The editing handlers get group and month from grupoEMes, write through gravaNoMes
 * and reload. executaApuracao reads the month again before building the book from
 * parametrosApuracao.
 */
#include "register_windows/janela_apuracao.h"

#include "forms/date_edit.h"
#include "forms/num_edit.h"
#include "platform/error.h"
#include "platform/format/float_format.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/message_box.h"
#include "register_windows/traducoes_janelas.h"
#include "registers/apuracao_diferencial.h"
#include "registers/apuracao_quadros.h"
#include "registers/instalacao_biblioteca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <utility>

namespace livros {

// Handle to the open window; a QPointer becomes null once the window it points to is destroyed.
QPointer<TF_Apuracao_Icms> F_Apuracao_Icms;

namespace {

// The window's identity for the base class: the book kind, its title in Portuguese, Spanish and
// English, and the text describing what it issues.
JanelaLivro janelaApuracao() {
    return {Livro::Apuracao,
            {QStringLiteral("Registro de Apuração do ICMS"),
             QStringLiteral("Registro de Apuración del ICMS"),
             QStringLiteral("ICMS Assessment Book")},
            "",
            QStringLiteral("Emite o Registro de Apuração do ICMS do grupo de empresas no mês: "
                           "entradas e saídas por CFOP, débitos e créditos do imposto com os "
                           "ajustes do mês e o saldo a recolher ou a transportar. Os ajustes "
                           "são gravados no banco ao incluir, alterar ou excluir; o saldo "
                           "credor anterior só é informado no primeiro mês do grupo.")};
}

// Common setup of the money fields: two decimals, separators, right-aligned, fixed width, and
// cleared so that an empty field reads as nothing typed.
TNumEdit* valor(QWidget* pai, const char* nome) {
    auto* edit = new TNumEdit(pai);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->setDecimals(2);
    edit->setShowSeparator(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(120);
    edit->clear();
    return edit;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

TF_Apuracao_Icms::TF_Apuracao_Icms(QWidget* owner)
    : TF_Relatorio_Icms_Ipi(janelaApuracao(), owner) {
    setObjectName(QStringLiteral("F_Apuracao_Icms"));
    montaControles();
    adjustSize();
}

// The month and company signals are cut here, so that signals emitted while the base class tears
// its widgets down do not call into the part of the window already destroyed.
TF_Apuracao_Icms::~TF_Apuracao_Icms() {
    QObject::disconnect(edtMes, nullptr, this, nullptr);
    QObject::disconnect(Lkcb_Empresa, nullptr, this, nullptr);
}

void TF_Apuracao_Icms::montaControles() {
    // The register filters and summaries have no place in the assessment.
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblPeriodo, dtedtInicial, lblA, dtedtFinal, lblCfop, MemoCfop, B_Cfop, lblCategoria,
             MemoCategorias, B_Categoria, lblUfTitulo, edtUf, B_Uf, lblUf, chkUF, chkCFOP})
        w->hide();
    GroupBox1->setTitle(QStringLiteral("Imprimir"));
    chkSubsTributaria->setText(QStringLiteral("Substituição tributária"));
    QWidget* area = areaCliente();
    auto* grade = static_cast<QGridLayout*>(area->layout());
    lblMes = new QLabel(QStringLiteral("Mês"), area);
    lblMes->setObjectName(QStringLiteral("lblMes"));
    edtMes = new QLineEdit(area);
    edtMes->setObjectName(QStringLiteral("edtMes"));
    // The mask gives MM/yyyy text, which mes() reads as day 01 of that month; an incomplete entry
    // gives an invalid date.
    edtMes->setInputMask(QStringLiteral("99/9999"));
    edtMes->setFixedWidth(80);
    // Remembers the month the window filled in itself (last month by default), so presetaPeriodo
    // can tell whether the user has changed it.
    m_mesPreposto = QDate::currentDate().addMonths(-1).toString(QStringLiteral("MM/yyyy"));
    edtMes->setText(m_mesPreposto);
    grade->addWidget(lblMes, 1, 0);
    grade->addWidget(edtMes, 1, 1);
    lblSaldoAnterior = new QLabel(QStringLiteral("Saldo credor anterior"), area);
    lblSaldoAnterior->setObjectName(QStringLiteral("lblSaldoAnterior"));
    NumSaldoAnterior = valor(area, "NumSaldoAnterior");
    grade->addWidget(lblSaldoAnterior, 3, 0);
    grade->addWidget(NumSaldoAnterior, 3, 1);

    lblAjustes = new QLabel(QStringLiteral("Ajustes do mês"), area);
    lblAjustes->setObjectName(QStringLiteral("lblAjustes"));
    lblLeitura = new QLabel(area);
    lblLeitura->setObjectName(QStringLiteral("lblLeitura"));
    lblLeitura->setStyleSheet(QStringLiteral("color: #a00000"));
    lblLeitura->setWordWrap(true);
    lblLeitura->hide();
    gridAjustes = new QTableWidget(0, 4, area);
    gridAjustes->setObjectName(QStringLiteral("gridAjustes"));
    gridAjustes->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Descrição"),
                                            QStringLiteral("Valor"), QStringLiteral("Código")});
    gridAjustes->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridAjustes->setSelectionMode(QAbstractItemView::SingleSelection);
    gridAjustes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridAjustes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    gridAjustes->verticalHeader()->hide();
    gridAjustes->setMinimumHeight(140);
    cbItem = new QComboBox(area);
    cbItem->setObjectName(QStringLiteral("cbItem"));
    // An empty first entry with empty data stands for no item chosen; B_IncluirClick returns to
    // it.
    cbItem->addItem(QString(), QString());
    for (const ItemAjuste& item : itensAjuste())
        cbItem->addItem(item.codigo + QStringLiteral(" - ") + item.descricao, item.codigo);
    edtDescricao = new QLineEdit(area);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(200);
    edtDescricao->setMinimumWidth(280);
    cbItem->setMinimumWidth(200);
    NumValor = valor(area, "NumValor");
    edtCodigo = new QLineEdit(area);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaxLength(8);
    edtCodigo->setFixedWidth(80);
    edtCodigo->setPlaceholderText(QStringLiteral("Código"));
    lblDiferencial = new QLabel(area);
    lblDiferencial->setObjectName(QStringLiteral("lblDiferencial"));
    lblDiferencial->setWordWrap(true);
    B_Diferencial = botao(area, "B_Diferencial", QStringLiteral("&Propor ajuste"));
    lblGuias = new QLabel(QStringLiteral("Guias de recolhimento"), area);
    lblGuias->setObjectName(QStringLiteral("lblGuias"));
    // The panel takes its group and month and its refusals from this window, so guide edits are
    // checked the same way as adjustment edits.
    guiasRecolhimento = new GuiasApuracao(
        area, [this] { return grupoEMes(); },
        [this](const FalhaValidacao& falha) { recusa(falha); });
    // Alt+I is the tool strip's Imprime.
    B_Incluir = botao(area, "B_Incluir", QStringLiteral("I&ncluir"));
    B_Alterar = botao(area, "B_Alterar", QStringLiteral("&Alterar"));
    B_Excluir = botao(area, "B_Excluir", QStringLiteral("E&xcluir"));
    auto* editor = new QHBoxLayout;
    editor->addWidget(cbItem);
    editor->addWidget(edtDescricao, 1);
    editor->addWidget(NumValor);
    editor->addWidget(edtCodigo);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(B_Incluir);
    botoes->addWidget(B_Alterar);
    botoes->addWidget(B_Excluir);
    botoes->addStretch();
    grade->addWidget(lblLeitura, 4, 1, 1, 5);
    grade->addWidget(lblAjustes, 6, 0, Qt::AlignTop);
    grade->addWidget(gridAjustes, 6, 1, 1, 5);
    grade->addLayout(editor, 7, 1, 1, 5);
    grade->addLayout(botoes, 8, 1, 1, 5);
    auto* diferencial = new QHBoxLayout;
    diferencial->addWidget(lblDiferencial, 1);
    diferencial->addWidget(B_Diferencial);
    grade->addLayout(diferencial, 9, 1, 1, 5);
    grade->addWidget(lblGuias, 10, 0, Qt::AlignTop);
    grade->addWidget(guiasRecolhimento, 10, 1, 1, 5);
    // The adjustments grid's row takes the extra height.
    grade->setRowStretch(6, 1);

    QWidget* ordem[] = {Lkcb_Empresa,
                        edtMes,
                        NumLivro,
                        NumFolha,
                        NumSaldoAnterior,
                        chkSubsTributaria,
                        gridAjustes,
                        cbItem,
                        edtDescricao,
                        NumValor,
                        edtCodigo,
                        B_Incluir,
                        B_Alterar,
                        B_Excluir,
                        B_Diferencial,
                        guiasRecolhimento->gridGuias,
                        guiasRecolhimento->edtGuiaNumero,
                        guiasRecolhimento->edtGuiaVencimento,
                        guiasRecolhimento->NumGuiaValor,
                        guiasRecolhimento->edtGuiaOrgao,
                        guiasRecolhimento->B_IncluirGuia,
                        guiasRecolhimento->B_ExcluirGuia};
    // Chains the tab order pairwise through the list, from the company down to the guide panel's
    // buttons.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // Finishing the month field rereads the month's adjustments, balance and guides.
    platform::ui::bind(edtMes, &QLineEdit::editingFinished, this, &TF_Apuracao_Icms::recarrega);
    platform::ui::bind(gridAjustes, &QTableWidget::itemSelectionChanged, this,
                       &TF_Apuracao_Icms::mostraSelecionado);
    platform::ui::bind(B_Incluir, &QPushButton::clicked, this, &TF_Apuracao_Icms::B_IncluirClick);
    platform::ui::bind(B_Alterar, &QPushButton::clicked, this, &TF_Apuracao_Icms::B_AlterarClick);
    platform::ui::bind(B_Excluir, &QPushButton::clicked, this, &TF_Apuracao_Icms::B_ExcluirClick);
    platform::ui::bind(B_Diferencial, &QPushButton::clicked, this,
                       &TF_Apuracao_Icms::B_DiferencialClick);
    // The first read comes only after every control it fills exists.
    recarrega();
}

QDate TF_Apuracao_Icms::mes() const {
    // Prefixing day 01 turns the MM/yyyy text into a full date; text the mask left incomplete
    // gives an invalid QDate, which the callers treat as no month.
    return QDate::fromString(QStringLiteral("01/") + edtMes->text(), QStringLiteral("dd/MM/yyyy"));
}

ParametrosApuracao TF_Apuracao_Icms::parametrosApuracao() const {
    const ParametrosRegistro janela = parametros();
    // The period comes from mesApuracao(mes()). The group and the book and folio numbers are
    // copied from the base window's parameters, and the substitution summary comes from
    // chkSubsTributaria.
    ParametrosApuracao a{mesApuracao(mes()), std::nullopt};
    a.registro.grupo = janela.grupo;
    a.registro.numeroLivro = janela.numeroLivro;
    a.registro.numeroFolha = janela.numeroFolha;
    a.registro.resumoSubstituicao = chkSubsTributaria->isChecked();
    // A balance is sent only from an enabled, non-blank field. A disabled field holds either a
    // carried balance or nothing after a failed read, and neither was typed by the user.
    if (NumSaldoAnterior->isEnabled() && !NumSaldoAnterior->text().trimmed().isEmpty())
        a.saldoAnterior = NumSaldoAnterior->value();
    return a;
}

void TF_Apuracao_Icms::confereDatas() {
    // A typed month that fails the assessment check is refused; an empty one passes here and is
    // caught by grupoEMes.
    if (std::optional<FalhaValidacao> falha = falhaCampoData(edtMes, CampoData::MesApuracao, mes()))
        recusa(*falha);
}

bool TF_Apuracao_Icms::filterEvent(QObject* watched, QEvent* event) {
    // Only leaving the month field for another control of this window checks it; the event is then
    // passed on to the base filter in every case.
    if (watched == edtMes && deixaCampo(event))
        dataExit(edtMes, CampoData::MesApuracao, mes());
    return TF_Relatorio_Icms_Ipi::filterEvent(watched, event);
}

// The checks run in order: group, then the typed month, then an empty month. The first message
// therefore concerns the first field to fix.
std::pair<GrupoEmpresa, QDate> TF_Apuracao_Icms::grupoEMes() {
    const ParametrosApuracao a = parametrosApuracao();
    if (std::optional<FalhaValidacao> falha = validaGrupo(a.registro.grupo))
        recusa(*falha);
    confereDatas();
    if (!a.registro.inicial.isValid())
        recusa({QStringLiteral("Mês da apuração deve ser informado."), QStringLiteral("edtMes")});
    return {*a.registro.grupo, a.registro.inicial};
}

AjusteApuracao TF_Apuracao_Icms::ajusteEditado() const {
    AjusteApuracao a;
    a.item = cbItem->currentData().toString();
    a.descricao = edtDescricao->text();
    // A blank value is kept as 0 rather than read from the field.
    a.valor = NumValor->text().trimmed().isEmpty() ? 0.0 : NumValor->value();
    a.codigo = edtCodigo->text();
    return a;
}

const AjusteApuracao& TF_Apuracao_Icms::selecionado() {
    const int linha = gridAjustes->currentRow();
    // As in the guides panel, a current row with no selection, such as after a reload, is refused,
    // as is a row outside m_ajustes.
    if (linha < 0 || linha >= m_ajustes.size() || gridAjustes->selectedItems().isEmpty())
        recusa({QStringLiteral("Selecione um ajuste na lista."), QStringLiteral("gridAjustes")});
    return m_ajustes.at(linha);
}

// The base window reloads first. If the month then cannot be read, the adjustments are emptied,
// the balance field is disabled and the database's message is shown in their place.
void TF_Apuracao_Icms::recarrega() {
    TF_Relatorio_Icms_Ipi::recarrega();
    try {
        leMes();
    } catch (const platform::Error& erro) {
        m_ajustes.clear();
        gridAjustes->setRowCount(0);
        // A balance the user typed comes back once the month is read.
        if (NumSaldoAnterior->isEnabled())
            m_saldoDigitado = NumSaldoAnterior->text();
        NumSaldoAnterior->clear();
        // Disabled so that parametrosApuracao sends no balance while the month is unread.
        NumSaldoAnterior->setEnabled(false);
        lblLeitura->setText(
            QStringLiteral("Os ajustes e o saldo deste mês não puderam ser lidos do banco de "
                           "dados: %1")
                .arg(platform::ui::errorMessage(erro)));
        lblLeitura->show();
    }
}

void TF_Apuracao_Icms::presetaPeriodo(const std::optional<EmissaoLivro>& ultima) {
    // Only a month the window filled in itself is moved; once the user has typed a month, it
    // stays.
    if (edtMes->text() != m_mesPreposto)
        return;
    // With a previous issue, the month of the day after its final date; otherwise last month.
    const QDate mes = ultima ? ultima->final.addDays(1) : QDate::currentDate().addMonths(-1);
    m_mesPreposto = mes.toString(QStringLiteral("MM/yyyy"));
    edtMes->setText(m_mesPreposto);
}

void TF_Apuracao_Icms::leMes() {
    const ParametrosApuracao a = parametrosApuracao();
    QList<AjusteApuracao> ajustes;
    std::optional<SaldoTransportado> transportado;
    std::optional<Centavos> guardado;
    // Nothing is read without a group and a valid month; the code below then empties the grid and
    // the proposal.
    if (a.registro.grupo && a.registro.inicial.isValid()) {
        // The busy cursor covers the three reads only. An error from them leaves leMes before any
        // control has changed, so recarrega can handle it.
        platform::ui::BusyCursor ampulheta;
        ajustes = ajustesApuracao(*a.registro.grupo, a.registro.inicial);
        transportado = saldoTransportado(*a.registro.grupo, a.registro.inicial);
        guardado = saldoInformado(*a.registro.grupo, a.registro.inicial);
    }
    m_ajustes = ajustes;
    // A balance saved by a failed read is taken once and cleared, so it fills the field on this
    // read only.
    const QString digitado = std::exchange(m_saldoDigitado, QString());
    lblLeitura->hide();
    lblLeitura->clear();
    m_propostaDiferencial.reset();
    // A proposal that cannot be computed only hides the hint and its button; it does not fail the
    // read.
    try {
        if (a.registro.grupo && a.registro.inicial.isValid())
            m_propostaDiferencial = propostaDiferencial(a.registro, m_ajustes);
    } catch (const platform::Error&) {
        m_propostaDiferencial.reset();
    }
    lblDiferencial->setText(
        m_propostaDiferencial
            ? traduzJanelas(u"O mês tem %1 de ICMS do diferencial de alíquota das entradas e "
                            u"nenhum ajuste o lança: proponha o ajuste, confira-o como débito "
                            u"(002) ou crédito (006) e inclua-o.")
                  .arg(formataValor(centavos(m_propostaDiferencial->valor)))
            : QString());
    lblDiferencial->setVisible(m_propostaDiferencial.has_value());
    B_Diferencial->setVisible(m_propostaDiferencial.has_value());
    guiasRecolhimento->recarrega(a.registro.grupo, a.registro.inicial);
    // The field shows the balance an issue carries (and takes nothing), else what the user
    // types or gave before for this month; a carried balance never stays for another month.
    if (transportado || !NumSaldoAnterior->isEnabled())
        NumSaldoAnterior->clear();
    // Editable only when no issue carries a balance; a carried balance is shown read-only, and
    // parametrosApuracao then sends no saldoAnterior.
    NumSaldoAnterior->setEnabled(!transportado);
    if (transportado)
        NumSaldoAnterior->setValue(reais(transportado->icms));
    else if (!digitado.trimmed().isEmpty())
        NumSaldoAnterior->setText(digitado);
    else if (guardado && NumSaldoAnterior->text().trimmed().isEmpty())
        NumSaldoAnterior->setValue(reais(*guardado));
    gridAjustes->setRowCount(int(m_ajustes.size()));
    for (int i = 0; i < m_ajustes.size(); ++i) {
        const AjusteApuracao& ajuste = m_ajustes.at(i);
        auto* valor = new QTableWidgetItem(formataValor(centavos(ajuste.valor)));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridAjustes->setItem(i, 0, new QTableWidgetItem(ajuste.item));
        gridAjustes->setItem(i, 1, new QTableWidgetItem(ajuste.descricao));
        gridAjustes->setItem(i, 2, valor);
        gridAjustes->setItem(i, 3, new QTableWidgetItem(ajuste.codigo));
    }
    gridAjustes->clearSelection();
}

// Runs the database step under a busy cursor inside recarregaSeFalhar and turns a refused
// adjustment into recusa. It then reloads the window so that the grid shows what the database
// holds.
void TF_Apuracao_Icms::gravaNoMes(const std::function<void()>& passo) {
    recarregaSeFalhar([&] {
        try {
            platform::ui::BusyCursor ampulheta;
            passo();
        } catch (const ParametrosRecusados& recusado) {
            recusa(recusado.falha());
        }
    });
    recarrega();
}

void TF_Apuracao_Icms::mostraSelecionado() {
    const int linha = gridAjustes->currentRow();
    // Ignored rather than refused, because the selection also changes when the grid is cleared or
    // rebuilt.
    if (linha < 0 || linha >= m_ajustes.size() || gridAjustes->selectedItems().isEmpty())
        return;
    const AjusteApuracao& ajuste = m_ajustes.at(linha);
    // findData gives -1 for an item not in the list, which leaves the combo box showing no entry.
    cbItem->setCurrentIndex(cbItem->findData(ajuste.item));
    edtDescricao->setText(ajuste.descricao);
    NumValor->setValue(ajuste.valor);
    edtCodigo->setText(ajuste.codigo);
}

void TF_Apuracao_Icms::B_DiferencialClick() {
    if (!m_propostaDiferencial)
        return;
    // The selection is cleared so that the proposal goes in with Incluir; Alterar would refuse
    // with no row selected.
    gridAjustes->clearSelection();
    cbItem->setCurrentIndex(cbItem->findData(m_propostaDiferencial->item));
    edtDescricao->setText(m_propostaDiferencial->descricao);
    NumValor->setValue(m_propostaDiferencial->valor);
    edtCodigo->clear();
    cbItem->setFocus();
}

void TF_Apuracao_Icms::B_IncluirClick() {
    const auto [grupo, mesAjuste] = grupoEMes();
    const AjusteApuracao ajuste = ajusteEditado();
    gravaNoMes([&] { incluiAjuste(grupo, mesAjuste, ajuste); });
    // After the write the editor is emptied for the next adjustment, with the empty item chosen
    // again.
    cbItem->setCurrentIndex(0);
    edtDescricao->clear();
    NumValor->clear();
    edtCodigo->clear();
    cbItem->setFocus();
}

void TF_Apuracao_Icms::B_AlterarClick() {
    const auto [grupo, mesAjuste] = grupoEMes();
    AjusteApuracao ajuste = ajusteEditado();
    // The editor's values replace those of the selected adjustment, which keeps its id.
    ajuste.id = selecionado().id;
    gravaNoMes([&] { alteraAjuste(grupo, mesAjuste, ajuste); });
}

void TF_Apuracao_Icms::B_ExcluirClick() {
    const auto [grupo, mesAjuste] = grupoEMes();
    const AjusteApuracao ajuste = selecionado();
    // Names the description and item; the default answer is No, and No leaves the adjustment
    // untouched.
    if (!platform::ui::askYesNo(QStringLiteral("Excluir o ajuste \"%1\" do item %2?")
                                    .arg(ajuste.descricao, ajuste.item),
                                platform::ui::MessageAnswer::No))
        return;
    gravaNoMes([&] { excluiAjuste(grupo, mesAjuste, ajuste.id); });
}

void TF_Apuracao_Icms::executaApuracao(QObject* sender) {
    // The book is made from what the window shows: the month is read first, and a month that
    // cannot be read makes no book.
    recarregaSeFalhar([this] { leMes(); });
    // The book is built from parametrosApuracao as it stands after leMes, so what the window shows
    // is what is issued.
    executaLivro(sender, [this] { return std::make_unique<ApuracaoIcms>(parametrosApuracao()); });
    // Reloaded after the book so the window shows the month as the database then holds it.
    recarrega();
}

} // namespace livros
