/*
 * Implements the second-generation search dialog on top of PesquisaPorColuna. Open must prepare
 * and open the statement before filling the bar, since preencheColunas lists the names
 * preparaConsulta read, and Tag records whether the bar is shown. A search rewrites the current
 * statement's filter and reopens without counting the rows found, and FormShow focuses the search
 * text only while Panel1 is shown.
 */
#include "search/tf_pesquisa_global2.h"

#include "platform/ui/busy_cursor.h"
#include "search/grade_pesquisa.h"

#include <QLineEdit>

namespace livros {

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : PesquisaPorColuna(QStringLiteral("&Pesquisar"), PrimeiroOperador::Contendo, parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    Panel1->setFixedHeight(54);
    setTeclasDaLista({Enter});
}

QVariant TF_PesquisaGlobal2::Open(const platform::db::SqlText& SQL, int ResultField,
                                  int DefaultField, int DefaultOperator, pgStyle Style) {
    preparaConsulta(SQL);
    abreConsulta();
    const bool comBarra = Style == pgWordSearch;
    mostraBarraDePesquisa(comBarra);
    if (comBarra) {
        preencheColunas(DefaultField - 1);
        selecionaOperador(DefaultOperator - 1);
    }
    setTag(comBarra ? 1 : 0);

    return executaEDevolve(ResultField);
}

void TF_PesquisaGlobal2::FormShow() {
    if (!Panel1->isHidden())
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::B_LocalizaClick() {
    platform::ui::BusyCursor ampulheta;
    Query.setSql(comFiltro(Query.sql(), {filtroDaBusca()}));
    abreConsulta();
}

} // namespace livros
