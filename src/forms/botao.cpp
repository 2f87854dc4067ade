#include "forms/botao.h"

#include <QFrame>

#include <QIcon>
#include <QToolButton>

namespace livros {

QToolButton* criaBotao(QWidget* parent, const QString& nome, const QString& caption,
                       const QString& hint, Glifo glifo) {
    auto* botao = new QToolButton(parent);
    botao->setObjectName(nome);
    botao->setText(caption);
    botao->setToolTip(hint);
    botao->setIcon(QIcon::fromTheme(QString::fromLatin1(glifo.tema),
                                    parent->style()->standardIcon(glifo.padrao)));
    botao->setIconSize(QSize(16, 16));
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    botao->setAutoRaise(true);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold;"
                                        " background: white; border: none; }"
                                        "QToolButton:hover { border: 1px solid #b0b0b0; }"));
    botao->setFixedWidth(65);
    botao->setMinimumHeight(26);
    return botao;
}

QWidget* criaPainelBranco(QWidget* parent, const QString& nome) {
    auto* painel = new QWidget(parent);
    painel->setObjectName(nome);
    painel->setAutoFillBackground(true);
    QPalette palette = painel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    painel->setPalette(palette);
    return painel;
}

QFrame* criaLinhaDaBarra(QWidget* parent) {
    auto* linha = new QFrame(parent);
    linha->setObjectName(QStringLiteral("Bevel_Panel"));
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    linha->setFixedHeight(3);
    return linha;
}

} // namespace livros
