/*
 * Builds the consultation window on top of the single-form window. A divider and four buttons are
 * appended to the inherited tool row in order, and the chart button is hidden. Only the search
 * button gets a handler here. Sorting by a title click goes through ordenaPorColuna, which
 * rewrites the grid's query before it is reopened.
 */
#include "forms/tf_consult_form5.h"

#include "forms/botao.h"
#include "forms/ordenacao.h"
#include "platform/db/query.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/event_guard.h"

#include <QFrame>
#include <QToolButton>

namespace livros {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));

    // The divider goes first, so it stands between what the row already holds and the buttons
    // added below.
    ToolButton1 = criaDivisor(ToolBar1, QStringLiteral("ToolButton1"));
    adicionaNaBarra(ToolButton1);

    B_Localiza = criaBotao(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                           QStringLiteral("Localiza um registro"), "search");
    b_detalhe = criaBotao(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                          QStringLiteral("Exibir detalhes do item selecionado"), "details");
    b_imprime = criaBotao(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir os dados da consulta"), "print");
    b_grafico = criaBotao(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                          QStringLiteral("Exibir o gráfico da consulta"), "chart");
    b_grafico->hide();
    // Without antes each button is appended before the stretch, so this order is the on-screen
    // order. The hidden chart button takes no room until shown.
    for (QToolButton* botao : {B_Localiza, b_detalhe, b_imprime, b_grafico})
        adicionaNaBarra(botao);

    platform::ui::bind(B_Localiza, &QToolButton::clicked, this, &TF_Consult_Form5::B_LocalizaClick);
}

void TF_Consult_Form5::B_LocalizaClick() {
    // Clearing the focus runs the focused control's focus-out handling. A TNumEdit out of range,
    // for example, takes the focus back.
    if (QWidget* ativo = focusWidget())
        ativo->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(platform::ui::DataGrid* grid, int column) {
    // A grid without a query is left as it is.
    if (!grid->query())
        return;
    platform::ui::BusyCursor ampulheta;
    platform::db::Query& consulta = *grid->query();
    // fieldName maps the clicked column to its field, which becomes the ORDER BY column; openQuery
    // then reruns the statement.
    consulta.setSql(ordenaPorColuna(consulta.sql(), grid->fieldName(column)));
    grid->openQuery();
}

} // namespace livros
