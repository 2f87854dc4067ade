/*
 * Implements the grid search dialog, which remembers, per statement text, the search text and case
 * choice it was left with. Open restores that state, prepares and opens the query under a busy
 * cursor, fills the bar without a ROWID column, runs the dialog and stores the state back. A
 * search rewrites the filter, reopens and passes the row count to confirmaSeUnica, while
 * QueryAfterOpen hides ROWID after each opening.
 */
#include "search/tf_pesquisa_global5.h"

#include "search/traducoes_pesquisa.h"

#include "platform/ui/busy_cursor.h"
#include "search/grade_pesquisa.h"

#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>

namespace livros {

namespace {

bool ehRowid(const QString& nome) {
    return nome.toUpper() == u"ROWID";
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : PesquisaPorColuna(QStringLiteral("&Localizar"), PrimeiroOperador::Iniciado, parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    Panel1->setFixedHeight(54);
}

QVariant TF_PesquisaGlobal5::Open(const platform::db::SqlText& SQL, int ResultField,
                                  int DefaultField, int DefaultOperator, pgStyle Style,
                                  const QString& OrderField, const QString& oQue) {
    setWindowTitle(oQue.isEmpty() ? traduzPesquisa(u"Pesquisa")
                                  : traduzPesquisa(u"Pesquisa de %1").arg(traduzPesquisa(oQue)));
    // A look-up is its statement: the entry and the exit windows' CFOP look-ups are two.
    const QString chave = SQL.toString();
    // A statement not seen before yields a default Deixada: empty text and Maiúsculas.
    const Deixada deixada = m_deixadas.value(chave);
    Word_Search->setText(deixada.texto);
    setCaixa(deixada.caixa);
    {
        platform::ui::BusyCursor ampulheta;
        preparaConsulta(SQL, OrderField);
        abreConsulta();
    }
    const bool comBarra = Style == pgWordSearch;
    mostraBarraDePesquisa(comBarra);
    if (comBarra) {
        preencheColunas(DefaultField - 1);
        const QStringList nomes = titulos();
        // The search runs from the last column and stops at the first ROWID it meets, so only the
        // last column of that name leaves the combo. removeColuna finds that item by its stored
        // column index.
        for (qsizetype coluna = nomes.size() - 1; coluna >= 0; --coluna) {
            if (ehRowid(nomes[coluna])) {
                removeColuna(int(coluna));
                break;
            }
        }
        selecionaOperador(DefaultOperator - 1);
    }
    setTag(comBarra ? 1 : 0);

    const QVariant resultado = executaEDevolve(ResultField);
    // Saved after exec returns, whether the user confirmed or cancelled.
    m_deixadas.insert(chave, {Word_Search->text(), caixa()});
    return resultado;
}

void TF_PesquisaGlobal5::FormShow() {
    if (Tag() == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
    for (int coluna = 0; coluna < titulos().size(); ++coluna)
        DBGrid1->setColumnHidden(coluna, ehRowid(titulos()[coluna]));
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    platform::ui::BusyCursor ampulheta;
    Query.setSql(comFiltro(Query.sql(), {filtroDaBusca()}));
    abreConsulta();
    confirmaSeUnica();
}

} // namespace livros
