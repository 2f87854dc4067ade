/*
 * Implements the report search dialog, which returns its answer as text values and can let the
 * user tick several rows. The caller fills parametrosPesquisa and calls Open. abre finds the
 * active-state and SEL columns by name, sets up the grid and the bar without those two columns,
 * runs the dialog and collects the chosen values; the parameters are reset both on return and when
 * Open catches an exception. Every search, including the one FormShow runs, rebuilds the statement
 * from the saved m_sql with the bar's filter and the Ativos/Inativos choice, and QueryAfterOpen
 * reapplies column hiding and widths after each opening.
 */
#include "search/tf_pesquisa_global5_report.h"

#include "forms/botao.h"
#include "platform/error.h"
#include "platform/format/value_format.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/message_box.h"
#include "search/grade_pesquisa.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace livros {

using platform::db::SqlLines;
using platform::db::SqlText;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : PesquisaPorColuna(QStringLiteral("&Localizar"), PrimeiroOperador::Iniciado, parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    resize(526, 380);
    // cxGrid1 is another name for DBGrid1, not a second grid.
    cxGrid1 = DBGrid1;
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    QPalette cores = cxGrid1->palette();
    // Setting both groups keeps the selected row's colours the same when the dialog loses focus.
    for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
        cores.setColor(grupo, QPalette::Highlight, QColor(10, 36, 106));
        cores.setColor(grupo, QPalette::HighlightedText, Qt::white);
    }
    cxGrid1->setPalette(cores);

    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto* situacoes = new QHBoxLayout(pnlAtivo);
    situacoes->setContentsMargins(0, 0, 0, 0);
    situacoes->addWidget(chkAtivos);
    situacoes->addWidget(chkInativos);
    situacoes->addStretch();
    // Panel1's layout is the QVBoxLayout the base constructor built, so the check boxes become a
    // third row under the fields and case options.
    static_cast<QVBoxLayout*>(Panel1->layout())->addWidget(pnlAtivo);
    Panel1->setMinimumHeight(57);

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setMinimumHeight(29);
    auto* marcacao = new QHBoxLayout(pnlMultiplasSelecao);
    marcacao->setContentsMargins(2, 1, 2, 1);
    // The selection buttons, one after the other from the left.
    const auto botaoDeMarcacao = [&](const QString& nome, const QString& hint, const char* acao) {
        QToolButton* botao = criaBotaoDeGlifo(pnlMultiplasSelecao, nome, hint, acao, QSize(28, 27));
        marcacao->addWidget(botao);
        return botao;
    };
    b_SelecionarTodos = botaoDeMarcacao(QStringLiteral("b_SelecionarTodos"),
                                        QStringLiteral("Selecionar Todos"), "select-all");
    b_DesmarcarTodos = botaoDeMarcacao(QStringLiteral("b_DesmarcarTodos"),
                                       QStringLiteral("Desmarcar Todos"), "clear-all");
    b_InverterSelecao = botaoDeMarcacao(QStringLiteral("b_InverterSelecao"),
                                        QStringLiteral("Inverter Seleção"), "invert");
    marcacao->addStretch();
    corpo()->addWidget(pnlMultiplasSelecao);

    using platform::ui::bind;
    // A click on either box runs a full search, which may confirm a single row at once.
    bind(chkAtivos, &QCheckBox::clicked, this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    bind(chkInativos, &QCheckBox::clicked, this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    bind(b_SelecionarTodos, &QToolButton::clicked, this,
         &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    bind(b_DesmarcarTodos, &QToolButton::clicked, this,
         &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    bind(b_InverterSelecao, &QToolButton::clicked, this,
         &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    ResetParametros();
}

void TF_PesquisaGlobal5Report::ResetParametros() {
    parametrosPesquisa = TParametrosPesquisa{};
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    try {
        return abre();
    } catch (const std::exception&) {
        fechaLista();
        ResetParametros();
        return std::nullopt;
    }
}

std::optional<QStringList> TF_PesquisaGlobal5Report::abre() {
    m_multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    m_sql = parametrosPesquisa.Sql;
    pnlMultiplasSelecao->setVisible(m_multipla);
    QString& campoAtivo = parametrosPesquisa.nomeCampoAtivo;
    // campoAtivo refers into parametrosPesquisa, so the guessed name is written there. For
    // example, an empty nomeCampoAtivo and a statement selecting ATIVO give "ATIVO".
    if (campoAtivo.isEmpty() && m_sql.toString().toUpper().contains(u"ATIVO"))
        campoAtivo = QStringLiteral("ATIVO");

    preparaConsulta(m_sql);
    m_colunaAtivo = -1;
    m_colunaSelecao = -1;
    for (int coluna = 0; coluna < titulos().size(); ++coluna) {
        const QString nome = titulos()[coluna].toUpper();
        // Only the column name is upper-cased, so nomeCampoAtivo must be given in upper case to
        // match. With several matches the last column wins, as it does for SEL.
        if (!campoAtivo.isEmpty() && nome == campoAtivo)
            m_colunaAtivo = coluna;
        if (m_multipla && nome == u"SEL")
            m_colunaSelecao = coluna;
    }
    // A statement that only mentions the word (INATIVO, say) without such a column gets no
    // active-state filter: it could not be applied.
    pnlAtivo->setVisible(m_colunaAtivo >= 0);
    cxGrid1->selecao().setCheckColumn(m_colunaSelecao);
    cxGrid1->aparencia().setColunaAtivo(m_colunaAtivo);
    // More than three columns listed (SEL counted): each fits its content; else they share
    // the width.
    m_ajustaAoConteudo = titulos().size() - (m_colunaAtivo >= 0 ? 1 : 0) > 3;
    abreConsulta();

    B_Localiza->show();
    Panel1->show();
    Pesquisar1->setEnabled(true);
    preencheColunas(-1);
    if (m_colunaAtivo >= 0)
        removeColuna(m_colunaAtivo);
    if (m_colunaSelecao >= 0)
        removeColuna(m_colunaSelecao);
    // The index counts the combo after removal. With columns CODIGO, SEL, NOME and ATIVO the combo
    // lists CODIGO and NOME, and DefaultField 2 picks NOME.
    ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField.toInt() - 1);
    selecionaOperador(parametrosPesquisa.DefaultOperator.toInt() - 1);
    setTag(1);

    std::optional<QStringList> escolhidos;
    if (exec() == QDialog::Accepted) {
        QList<int> campos;
        // ResultField skips only the SEL column. With CODIGO, SEL and NOME, ResultField 2 maps to
        // column 2, NOME; the active column still counts.
        for (int coluna = 0; coluna < titulos().size(); ++coluna) {
            if (coluna != m_colunaSelecao)
                campos << coluna;
        }
        const int resultField = parametrosPesquisa.ResultField.toInt();
        // This throw comes after the user confirmed. Open catches it, and the caller gets nullopt
        // just as for a cancel.
        if (resultField < 1 || resultField > campos.size())
            throw platform::Error(
                QStringLiteral("Coluna de resultado inexistente: %1").arg(resultField));
        escolhidos = resultado(campos[resultField - 1]);
    }
    ResetParametros();
    fechaLista();
    return escolhidos;
}

QStringList TF_PesquisaGlobal5Report::resultado(int colunaResultado) const {
    QStringList valores;
    // With a single row listed, its value is returned whether it is ticked or not. In multiple
    // mode with nothing ticked the result is an empty list, unlike the nullopt of a cancel.
    if (!m_multipla || cxGrid1->rowCount() == 1) {
        const int linha = cxGrid1->currentRow();
        if (linha >= 0)
            valores << platform::format::formatValue(cxGrid1->value(linha, colunaResultado));
        return valores;
    }
    for (int linha = 0; linha < cxGrid1->rowCount(); ++linha) {
        if (cxGrid1->selecao().isChecked(linha))
            valores << platform::format::formatValue(cxGrid1->value(linha, colunaResultado));
    }
    return valores;
}

void TF_PesquisaGlobal5Report::QueryAfterOpen() {
    QHeaderView* titulosDaGrade = cxGrid1->horizontalHeader();
    titulosDaGrade->setSectionResizeMode(m_ajustaAoConteudo ? QHeaderView::ResizeToContents
                                                            : QHeaderView::Stretch);
    for (int coluna = 0; coluna < titulos().size(); ++coluna)
        cxGrid1->setColumnHidden(coluna, coluna == m_colunaAtivo);
    if (m_colunaSelecao >= 0) {
        // This per-section mode must follow the global one above, which would otherwise set the
        // check column back to the shared mode.
        titulosDaGrade->setSectionResizeMode(m_colunaSelecao, QHeaderView::Fixed);
        cxGrid1->setColumnWidth(m_colunaSelecao, 41);
    }
}

void TF_PesquisaGlobal5Report::FormShow() {
    Word_Search->setFocus();
    Word_Search->selectAll();
    // setChecked does not emit clicked, so restoring Ativos only here does not start a search by
    // itself.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // The modal loop has not started: a single row found here does not close the dialog.
    localiza();
}

bool TF_PesquisaGlobal5Report::localiza() {
    // pnlAtivo is shown only when abre found the active column, so m_colunaAtivo is valid wherever
    // filtraAtivo holds.
    const bool filtraAtivo = !pnlAtivo->isHidden();
    if (filtraAtivo && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        platform::ui::showInformation(
            QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return false;
    }
    platform::ui::BusyCursor ampulheta;
    SqlLines filtro{filtroDaBusca()};
    // With both boxes ticked no condition is added and every row is listed. Ativos alone adds = 1,
    // and Inativos alone adds = 0.
    if (filtraAtivo && chkAtivos->isChecked() != chkInativos->isChecked()) {
        const SqlText coluna = SqlText::identifier(nomePosicional(m_colunaAtivo));
        filtro << (chkAtivos->isChecked() ? SqlText("AND ") + coluna + SqlText(" = 1")
                                          : SqlText("AND ") + coluna + SqlText(" = 0"));
    }
    // The statement is rebuilt from m_sql each time, so filters do not pile up and any sort from a
    // title click is dropped.
    Query.setSql(comFiltro(consultaPosicional(m_sql, titulos().size()), filtro));
    abreConsulta();
    return true;
}

void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    if (localiza())
        confirmaSeUnica();
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick() {
    const int linha = cxGrid1->currentRow();
    if (linha < 0)
        return;
    // In multiple mode the double-clicked row is ticked first, so the confirmation includes it
    // along with any rows ticked earlier.
    if (m_multipla)
        cxGrid1->selecao().setChecked(linha, true);
    B_OK->click();
}

void TF_PesquisaGlobal5Report::marcaTodas(const std::function<bool(bool)>& novaMarca) {
    platform::ui::CheckColumnProxy& selecao = cxGrid1->selecao();
    // novaMarca gets each row's current tick: the invert button maps true to false and false to
    // true.
    for (int linha = 0; linha < cxGrid1->rowCount(); ++linha)
        selecao.setChecked(linha, novaMarca(selecao.isChecked(linha)));
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
    marcaTodas([](bool) { return true; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
    marcaTodas([](bool) { return false; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
    marcaTodas([](bool marcada) { return !marcada; });
}

} // namespace livros
