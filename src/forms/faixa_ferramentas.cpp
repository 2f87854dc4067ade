#include "forms/faixa_ferramentas.h"

#include "forms/botao.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace livros {

FaixaDeFerramentas criaFaixaDeFerramentas(QWidget* janela, const QString& nomeDaBarra,
                                          const QString& nomeDoSeparador) {
    FaixaDeFerramentas faixa;
    faixa.Panel_ToolBar = criaPainelBranco(janela, QStringLiteral("Panel_ToolBar"));
    faixa.Panel_ToolBar->setMinimumHeight(37);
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

    faixa.coluna = new QVBoxLayout(janela);
    faixa.coluna->setContentsMargins(0, 0, 0, 0);
    faixa.coluna->setSpacing(0);
    faixa.coluna->addWidget(faixa.Panel_ToolBar);
    return faixa;
}

void FaixaDeFerramentas::adiciona(QWidget* controle, QWidget* antes) const {
    const int posicao = antes ? linha->indexOf(antes) : -1;
    linha->insertWidget(posicao >= 0 ? posicao : linha->count() - 1, controle);
}

} // namespace livros
