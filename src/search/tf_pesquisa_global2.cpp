#include "search/tf_pesquisa_global2.h"

#include "platform/ui/busy_cursor.h"
#include "platform/ui/event_guard.h"
#include "search/grade_pesquisa.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

namespace livros {

namespace {

const QStringList operadores{
    QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
    QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
    QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : PesquisaPorColuna(QStringLiteral("&Pesquisar"), operadores, parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(540, 438);
    Panel1->setFixedHeight(54);
    platform::ui::bind(DBGrid1, &GradePesquisa::titleClicked, this,
                       &TF_PesquisaGlobal2::DBGrid1TitleClick);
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

void TF_PesquisaGlobal2::teclaEnter() {
    if (Word_Search->hasFocus())
        Localizar1->trigger();
    else if (listaTemFoco())
        OK1->trigger();
}

} // namespace livros
