/*
 * Builds the tool strip from nested layouts and lets controls be slotted into its button row
 * afterwards. criaFaixaDeFerramentas stacks the top panel, the row panel and the line in the
 * strip's own column. It then gives the window a column with the strip as its first item, so the
 * caller adds its own part beneath through coluna. adiciona counts on the row ending in the
 * stretch that creation put there.
 */
#include "forms/faixa_ferramentas.h"

#include "forms/botao.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace livros {

namespace {

// The strip's height without buttons.
constexpr int alturaMinima = 37;

} // namespace

FaixaDeFerramentas criaFaixaDeFerramentas(QWidget* janela, const QString& nomeDaBarra,
                                          const QString& nomeDoSeparador) {
    FaixaDeFerramentas faixa;
    faixa.Panel_ToolBar = criaPainelBranco(janela, QStringLiteral("Panel_ToolBar"));
    faixa.Panel_ToolBar->setMinimumHeight(alturaMinima);
    faixa.Panel_TopToolBar =
        criaPainelBranco(faixa.Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    faixa.Panel_TopToolBar->setFixedHeight(5);
    faixa.barra = criaPainelBranco(faixa.Panel_ToolBar, nomeDaBarra);
    faixa.Bevel_Panel = criaLinhaDaBarra(faixa.Panel_ToolBar);
    faixa.separador = criaPainelBranco(faixa.barra, nomeDoSeparador);
    faixa.separador->setFixedSize(1, 26);

    faixa.linha = new QHBoxLayout(faixa.barra);
    faixa.linha->setContentsMargins(0, 0, 0, 0);
    faixa.linha->setSpacing(0);
    faixa.linha->addWidget(faixa.separador);
    faixa.linha->addStretch();

    auto* pilha = new QVBoxLayout(faixa.Panel_ToolBar);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(0);
    pilha->addWidget(faixa.Panel_TopToolBar);
    pilha->addWidget(faixa.barra);
    pilha->addWidget(faixa.Bevel_Panel);

    // This becomes the window's layout, so the window must not have one yet: QWidget refuses to
    // install a second layout.
    faixa.coluna = new QVBoxLayout(janela);
    faixa.coluna->setContentsMargins(0, 0, 0, 0);
    faixa.coluna->setSpacing(0);
    faixa.coluna->addWidget(faixa.Panel_ToolBar);
    return faixa;
}

void FaixaDeFerramentas::adiciona(QWidget* controle, QWidget* antes) const {
    // When antes is null or not in the row, indexOf gives -1 and the control goes in at count() -
    // 1, the stretch's slot, just before the stretch. With only the separator and the stretch,
    // count is 2 and the control lands at 1.
    const int posicao = antes ? linha->indexOf(antes) : -1;
    linha->insertWidget(posicao >= 0 ? posicao : linha->count() - 1, controle);
    // As tall as its buttons need, however little room the window leaves: a short window takes
    // the room from its own part, never from the buttons' captions.
    Panel_ToolBar->setMinimumHeight(qMax(alturaMinima, Panel_ToolBar->sizeHint().height()));
}

} // namespace livros
