#include "search/tf_pesquisa_global.h"

#include "platform/ui/busy_cursor.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/message_box.h"
#include "platform/ui/silent_abort.h"
#include "search/grade_pesquisa.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace livros {

using platform::db::SqlLines;
using platform::db::SqlText;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : JanelaPesquisa(QStringLiteral("&Pesquisar"), parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    resize(540, 438);
    RadioConteudo = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioConteudo->setObjectName(QStringLiteral("RadioConteudo"));
    RadioConteudo->setChecked(true);
    RadioIniciado = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioIniciado->setObjectName(QStringLiteral("RadioIniciado"));
    RadioFinalizado = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioFinalizado->setObjectName(QStringLiteral("RadioFinalizado"));
    auto* barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(4, 2, 4, 2);
    barra->addWidget(Word_Search, 1);
    for (QRadioButton* radio : {RadioConteudo, RadioIniciado, RadioFinalizado})
        barra->addWidget(radio);
    corpo()->addWidget(Panel1);
    corpo()->addWidget(DBGrid1, 1);
    platform::ui::bind(DBGrid1, &GradePesquisa::titleClicked, this,
                       &TF_PesquisaGlobal::DBGrid1TitleClick);
}

QVariant TF_PesquisaGlobal::Open() {
    QVariant resultado;
    if (exec() == QDialog::Accepted) {
        const int linha = DBGrid1->linhaAtual();
        if (linha >= 0) {
            Results.clear();
            for (int coluna = 0; coluna < DBGrid1->modelo().columnCount(); ++coluna)
                Results << DBGrid1->modelo().valor(linha, coluna);
            resultado = Results.value(ResultField - 1);
        }
    }
    Query.close();
    DBGrid1->modelo().limpa();
    return resultado;
}

void TF_PesquisaGlobal::FormShow() {
    mostraBarraDePesquisa(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Word_Search->setFocus();
        defineParametro();
    } else {
        DBGrid1->setFocus();
    }
    abreConsulta();
}

void TF_PesquisaGlobal::defineParametro() {
    const QString texto = Word_Search->text().trimmed().toUpper();
    QString valor = u'%' + texto + u'%';
    if (RadioIniciado->isChecked())
        valor = texto + u'%';
    else if (RadioFinalizado->isChecked())
        valor = u'%' + texto;
    Query.setParam(QStringLiteral("WordSearch"), valor);
}

void TF_PesquisaGlobal::abreConsulta() {
    Query.close();
    try {
        Query.open();
    } catch (...) {
        DBGrid1->modelo().limpa();
        throw;
    }
    QStringList nomes;
    for (int coluna = 0; coluna < Query.fieldCount(); ++coluna)
        nomes << Query.fieldName(coluna);
    DBGrid1->carrega(Query, nomes);
}

void TF_PesquisaGlobal::B_LocalizaClick() {
    platform::ui::BusyCursor ampulheta;
    defineParametro();
    abreConsulta();
}

void TF_PesquisaGlobal::teclaEnter() {
    if (Word_Search->hasFocus())
        Localizar1->trigger();
    else if (listaTemFoco())
        OK1->trigger();
}

void TF_PesquisaGlobal::teclaF3() {
    if (listaTemFoco())
        JanelaPesquisa::teclaF3();
}

void TF_PesquisaGlobal::teclaEscape() {
    if (listaTemFoco())
        JanelaPesquisa::teclaEscape();
}

// The caller's statement, filter and all, is wrapped and sorted by the column's position: no
// name and no typed text enters the statement. A second click on the same column sorts
// descending, the next ascending again.
void TF_PesquisaGlobal::DBGrid1TitleClick(int coluna) {
    platform::ui::BusyCursor ampulheta;
    const SqlLines antiga = Query.sql();
    const bool jaOrdenada = !m_ordenada.isEmpty() && antiga == m_ordenada;
    const bool descendente = jaOrdenada && m_colunaOrdem == coluna && !m_descendente;
    SqlLines nova{"SELECT * FROM ("};
    nova << (jaOrdenada ? m_semOrdem : antiga);
    nova << SqlText(") T");
    const SqlText posicao = SqlText::identifier(QString::number(coluna + 1));
    nova << SqlText("ORDER BY ") + posicao +
                (descendente ? SqlText(" DESC /* ORDER DESC */") : SqlText(" ASC /* ORDER ASC */"));
    Query.setSql(nova);
    try {
        abreConsulta();
    } catch (const std::exception&) {
        platform::ui::showError(QStringLiteral("Erro no filtro!"));
        Query.setSql(antiga);
        abreConsulta();
        throw platform::ui::SilentAbort();
    }
    m_semOrdem = jaOrdenada ? m_semOrdem : antiga;
    m_ordenada = nova;
    m_colunaOrdem = coluna;
    m_descendente = descendente;
}

} // namespace livros
