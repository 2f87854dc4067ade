#include "register_windows/janela_apuracao.h"

#include "forms/date_edit.h"
#include "forms/num_edit.h"
#include "platform/error.h"
#include "platform/format/float_format.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/message_box.h"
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

namespace livros {

QPointer<TF_Apuracao_Icms> F_Apuracao_Icms;

namespace {

JanelaLivro janelaApuracao() {
    return {Livro::Apuracao,
            {QStringLiteral("Registro de Apuração do ICMS"),
             QStringLiteral("Registro de Apuración del ICMS"),
             QStringLiteral("ICMS Assessment Book")},
            ""};
}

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
    edtMes->setInputMask(QStringLiteral("99/9999"));
    edtMes->setFixedWidth(80);
    const QDate hoje = QDate::currentDate().addMonths(-1);
    edtMes->setText(hoje.toString(QStringLiteral("MM/yyyy")));
    grade->addWidget(lblMes, 1, 0);
    grade->addWidget(edtMes, 1, 1);
    lblSaldoAnterior = new QLabel(QStringLiteral("Saldo credor anterior"), area);
    lblSaldoAnterior->setObjectName(QStringLiteral("lblSaldoAnterior"));
    NumSaldoAnterior = valor(area, "NumSaldoAnterior");
    grade->addWidget(lblSaldoAnterior, 3, 0);
    grade->addWidget(NumSaldoAnterior, 3, 1);

    lblAjustes = new QLabel(QStringLiteral("Ajustes do mês"), area);
    lblAjustes->setObjectName(QStringLiteral("lblAjustes"));
    gridAjustes = new QTableWidget(0, 3, area);
    gridAjustes->setObjectName(QStringLiteral("gridAjustes"));
    gridAjustes->setHorizontalHeaderLabels(
        {QStringLiteral("Item"), QStringLiteral("Descrição"), QStringLiteral("Valor")});
    gridAjustes->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridAjustes->setSelectionMode(QAbstractItemView::SingleSelection);
    gridAjustes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridAjustes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    gridAjustes->verticalHeader()->hide();
    gridAjustes->setMinimumHeight(140);
    cbItem = new QComboBox(area);
    cbItem->setObjectName(QStringLiteral("cbItem"));
    cbItem->addItem(QString(), QString());
    for (const ItemAjuste& item : itensAjuste())
        cbItem->addItem(item.codigo + QStringLiteral(" - ") + item.descricao, item.codigo);
    edtDescricao = new QLineEdit(area);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(200);
    edtDescricao->setMinimumWidth(280);
    cbItem->setMinimumWidth(200);
    NumValor = valor(area, "NumValor");
    B_Incluir = botao(area, "B_Incluir", QStringLiteral("&Incluir"));
    B_Alterar = botao(area, "B_Alterar", QStringLiteral("&Alterar"));
    B_Excluir = botao(area, "B_Excluir", QStringLiteral("E&xcluir"));
    auto* editor = new QHBoxLayout;
    editor->addWidget(cbItem);
    editor->addWidget(edtDescricao, 1);
    editor->addWidget(NumValor);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(B_Incluir);
    botoes->addWidget(B_Alterar);
    botoes->addWidget(B_Excluir);
    botoes->addStretch();
    grade->addWidget(lblAjustes, 6, 0, Qt::AlignTop);
    grade->addWidget(gridAjustes, 6, 1, 1, 5);
    grade->addLayout(editor, 7, 1, 1, 5);
    grade->addLayout(botoes, 8, 1, 1, 5);
    grade->setRowStretch(6, 1);

    QWidget* ordem[] = {Lkcb_Empresa,      edtMes,      NumLivro, NumFolha,     NumSaldoAnterior,
                        chkSubsTributaria, gridAjustes, cbItem,   edtDescricao, NumValor,
                        B_Incluir,         B_Alterar,   B_Excluir};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    platform::ui::bind(Lkcb_Empresa, &QComboBox::currentIndexChanged, this,
                       &TF_Apuracao_Icms::recarrega);
    platform::ui::bind(edtMes, &QLineEdit::editingFinished, this, &TF_Apuracao_Icms::recarrega);
    platform::ui::bind(gridAjustes, &QTableWidget::itemSelectionChanged, this,
                       &TF_Apuracao_Icms::mostraSelecionado);
    platform::ui::bind(B_Incluir, &QPushButton::clicked, this, &TF_Apuracao_Icms::B_IncluirClick);
    platform::ui::bind(B_Alterar, &QPushButton::clicked, this, &TF_Apuracao_Icms::B_AlterarClick);
    platform::ui::bind(B_Excluir, &QPushButton::clicked, this, &TF_Apuracao_Icms::B_ExcluirClick);
    recarrega();
}

void TF_Apuracao_Icms::FormShow() {
    TF_Relatorio_Icms_Ipi::FormShow();
    recarrega();
}

QDate TF_Apuracao_Icms::mes() const {
    return QDate::fromString(QStringLiteral("01/") + edtMes->text(), QStringLiteral("dd/MM/yyyy"));
}

ParametrosApuracao TF_Apuracao_Icms::parametrosApuracao() const {
    const ParametrosRegistro janela = parametros();
    ParametrosApuracao a{mesApuracao(mes()), std::nullopt};
    a.registro.grupo = janela.grupo;
    a.registro.numeroLivro = janela.numeroLivro;
    a.registro.numeroFolha = janela.numeroFolha;
    a.registro.resumoSubstituicao = chkSubsTributaria->isChecked();
    if (NumSaldoAnterior->isEnabled() && !NumSaldoAnterior->text().trimmed().isEmpty())
        a.saldoAnterior = NumSaldoAnterior->value();
    return a;
}

std::pair<GrupoEmpresa, QDate> TF_Apuracao_Icms::grupoEMes() {
    const ParametrosApuracao a = parametrosApuracao();
    if (std::optional<FalhaValidacao> falha = validaGrupo(a.registro.grupo))
        recusa(*falha);
    if (!a.registro.inicial.isValid())
        recusa({QStringLiteral("Mês da apuração deve ser informado."), QStringLiteral("edtMes")});
    return {*a.registro.grupo, a.registro.inicial};
}

AjusteApuracao TF_Apuracao_Icms::ajusteEditado() const {
    AjusteApuracao a;
    a.item = cbItem->currentData().toString();
    a.descricao = edtDescricao->text();
    a.valor = NumValor->text().trimmed().isEmpty() ? 0.0 : NumValor->value();
    return a;
}

const AjusteApuracao& TF_Apuracao_Icms::selecionado() {
    const int linha = gridAjustes->currentRow();
    if (linha < 0 || linha >= m_ajustes.size() || gridAjustes->selectedItems().isEmpty())
        recusa({QStringLiteral("Selecione um ajuste na lista."), QStringLiteral("gridAjustes")});
    return m_ajustes.at(linha);
}

void TF_Apuracao_Icms::recarrega() {
    m_ajustes.clear();
    const ParametrosApuracao a = parametrosApuracao();
    std::optional<SaldoTransportado> transportado;
    std::optional<Centavos> guardado;
    // A database without the assessment's tables shows nothing here: issuing says what is
    // missing.
    try {
        if (a.registro.grupo && a.registro.inicial.isValid()) {
            m_ajustes = ajustesApuracao(*a.registro.grupo, a.registro.inicial);
            transportado = saldoTransportado(*a.registro.grupo, a.registro.inicial);
            guardado = saldoInformado(*a.registro.grupo, a.registro.inicial);
        }
    } catch (const platform::Error&) {
        m_ajustes.clear();
    }
    // The field shows the balance an issue carries (and takes nothing), else what the user
    // types or gave before for this month; a carried balance never stays for another month.
    if (transportado || !NumSaldoAnterior->isEnabled())
        NumSaldoAnterior->clear();
    NumSaldoAnterior->setEnabled(!transportado);
    if (transportado)
        NumSaldoAnterior->setValue(reais(transportado->icms));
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
    }
    gridAjustes->clearSelection();
}

void TF_Apuracao_Icms::mostraSelecionado() {
    const int linha = gridAjustes->currentRow();
    if (linha < 0 || linha >= m_ajustes.size() || gridAjustes->selectedItems().isEmpty())
        return;
    const AjusteApuracao& ajuste = m_ajustes.at(linha);
    cbItem->setCurrentIndex(cbItem->findData(ajuste.item));
    edtDescricao->setText(ajuste.descricao);
    NumValor->setValue(ajuste.valor);
}

void TF_Apuracao_Icms::B_IncluirClick() {
    const auto [grupo, mesAjuste] = grupoEMes();
    const AjusteApuracao ajuste = ajusteEditado();
    try {
        incluiAjuste(grupo, mesAjuste, ajuste);
    } catch (const ParametrosRecusados& recusado) {
        recusa(recusado.falha());
    }
    recarrega();
    cbItem->setCurrentIndex(0);
    edtDescricao->clear();
    NumValor->clear();
    cbItem->setFocus();
}

void TF_Apuracao_Icms::B_AlterarClick() {
    const auto [grupo, mesAjuste] = grupoEMes();
    AjusteApuracao ajuste = ajusteEditado();
    ajuste.id = selecionado().id;
    try {
        alteraAjuste(grupo, mesAjuste, ajuste);
    } catch (const ParametrosRecusados& recusado) {
        recusa(recusado.falha());
    }
    recarrega();
}

void TF_Apuracao_Icms::B_ExcluirClick() {
    const auto [grupo, mesAjuste] = grupoEMes();
    const AjusteApuracao ajuste = selecionado();
    if (!platform::ui::askYesNo(QStringLiteral("Excluir o ajuste \"%1\" do item %2?")
                                    .arg(ajuste.descricao, ajuste.item),
                                platform::ui::MessageAnswer::No))
        return;
    try {
        excluiAjuste(grupo, mesAjuste, ajuste.id);
    } catch (const ParametrosRecusados& recusado) {
        recusa(recusado.falha());
    }
    recarrega();
}

void TF_Apuracao_Icms::executaApuracao(QObject* sender) {
    executaLivro(sender, [this] { return std::make_unique<ApuracaoIcms>(parametrosApuracao()); });
    recarrega();
}

} // namespace livros
