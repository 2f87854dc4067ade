/*
 * Implements the first-generation search dialog, whose statement the caller writes. FormShow shows
 * or hides the bar, binds WordSearch when the bar is shown and opens the query. B_LocalizaClick
 * rebinds and reopens, and Open runs the dialog and copies the confirmed row. A title click keeps
 * the unsorted statement in m_semOrdem, so later clicks re-wrap it rather than nesting one sort
 * inside another.
 */
#include "search/tf_pesquisa_global.h"

#include "platform/ui/busy_cursor.h"
#include "platform/ui/message_box.h"
#include "platform/ui/silent_abort.h"
#include "search/grade_pesquisa.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace livros {

using platform::db::SqlLines;
using platform::db::SqlText;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : JanelaPesquisa(QStringLiteral("&Pesquisar"), parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    RadioConteudo = criaOpcao(QStringLiteral("RadioConteudo"), QStringLiteral("Conteúdo"));
    RadioConteudo->setChecked(true);
    RadioIniciado = criaOpcao(QStringLiteral("RadioIniciado"), QStringLiteral("Iniciado por"));
    RadioFinalizado =
        criaOpcao(QStringLiteral("RadioFinalizado"), QStringLiteral("Finalizado por"));
    auto* barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(4, 2, 4, 2);
    barra->addWidget(Word_Search, 1);
    for (QRadioButton* radio : {RadioConteudo, RadioIniciado, RadioFinalizado})
        barra->addWidget(radio);
    setTeclasDaLista({Enter, F3, Escape});
}

QVariant TF_PesquisaGlobal::Open() {
    QVariant resultado;
    if (exec() == QDialog::Accepted) {
        const int linha = DBGrid1->currentRow();
        if (linha >= 0) {
            // Results is refilled only when a row is confirmed, so after a cancel GetResults still
            // returns the last confirmed row.
            Results.clear();
            for (int coluna = 0; coluna < DBGrid1->columnCount(); ++coluna)
                Results << DBGrid1->value(linha, coluna);
            resultado = Results.value(ResultField - 1);
        }
    }
    fechaLista();
    return resultado;
}

void TF_PesquisaGlobal::FormShow() {
    mostraBarraDePesquisa(WordSearch);
    // The search text is cleared on every show. Without the bar, WordSearch is not rebound here
    // and keeps whatever value the query already had.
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
    // Text " abc " becomes "%ABC%" by default, "ABC%" with Iniciado por and "%ABC" with Finalizado
    // por. Empty text with Conteúdo gives "%%", which LIKE matches against every non-null value.
    QString valor = u'%' + texto + u'%';
    if (RadioIniciado->isChecked())
        valor = texto + u'%';
    else if (RadioFinalizado->isChecked())
        valor = u'%' + texto;
    Query.setParam(QStringLiteral("WordSearch"), valor);
}

void TF_PesquisaGlobal::abreConsulta() {
    Query.close();
    DBGrid1->openQuery();
}

void TF_PesquisaGlobal::B_LocalizaClick() {
    platform::ui::BusyCursor ampulheta;
    defineParametro();
    abreConsulta();
}

// The caller's statement, filter and all, is wrapped and sorted by the column's position: no
// name and no typed text enters the statement. A second click on the same column sorts
// descending, the next ascending again.
void TF_PesquisaGlobal::DBGrid1TitleClick(int coluna) {
    platform::ui::BusyCursor ampulheta;
    const SqlLines antiga = Query.sql();
    const bool jaOrdenada = !m_ordenada.isEmpty() && antiga == m_ordenada;
    // jaOrdenada holds only while the query still has the statement the last click built. If the
    // caller has set another statement since, that one is wrapped afresh and the sort starts
    // ascending.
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
    // The sort state changes only after the open succeeds. On failure, the catch restores the old
    // statement and these fields stay as they were.
    m_semOrdem = jaOrdenada ? m_semOrdem : antiga;
    m_ordenada = nova;
    m_colunaOrdem = coluna;
    m_descendente = descendente;
}

} // namespace livros
