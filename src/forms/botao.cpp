#include "forms/botao.h"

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

} // namespace livros
