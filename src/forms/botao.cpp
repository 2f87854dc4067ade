/*
 * Factory functions that build the tool strip's widgets in the library's look: captioned and
 * glyph-only tool buttons, white panels, the sunken line under the strip and the dividers between
 * button groups. Both kinds of button take their icon by action name from
 * platform::ui::actionIcon. They size the glyph from the parent's logical dpi, so they must be
 * given a non-null parent.
 */
#include "forms/botao.h"

#include "platform/ui/icons.h"

#include <QFrame>
#include <QToolButton>

namespace livros {

namespace {

// The glyph's side in pixels: 16 at 96 dpi, growing with the screen's resolution.
int ladoDoGlifo(const QWidget* widget) {
    // At 144 dpi the glyph is 16 * 144 / 96 = 24 pixels; at 72 dpi the product is 12, which is
    // raised to the floor of 16.
    return qMax(16, qRound(16 * widget->logicalDpiY() / 96.0));
}

} // namespace

QToolButton* criaBotao(QWidget* parent, const QString& nome, const QString& caption,
                       const QString& hint, const char* acao) {
    auto* botao = new QToolButton(parent);
    botao->setObjectName(nome);
    botao->setText(caption);
    botao->setToolTip(hint);
    botao->setIcon(platform::ui::actionIcon(QString::fromLatin1(acao)));
    const int lado = ladoDoGlifo(parent);
    botao->setIconSize(QSize(lado, lado));
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    botao->setAutoRaise(true);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold;"
                                        " background: white; border: 1px solid transparent;"
                                        " padding: 1px 4px; }"
                                        "QToolButton:hover { border-color: #b0b0b0; }"
                                        "QToolButton:pressed { background: #e8e8e8; }"
                                        "QToolButton:disabled { color: gray; }"));
    // This minimum is a plain pixel count and does not grow with the dpi, unlike the glyph.
    botao->setMinimumWidth(65);
    return botao;
}

QToolButton* criaBotaoDeGlifo(QWidget* parent, const QString& nome, const QString& hint,
                              const char* acao, QSize tamanho) {
    auto* botao = new QToolButton(parent);
    botao->setObjectName(nome);
    botao->setToolTip(hint);
    botao->setIcon(platform::ui::actionIcon(QString::fromLatin1(acao)));
    const int lado = ladoDoGlifo(parent);
    botao->setIconSize(QSize(lado, lado));
    botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
    botao->setAutoRaise(true);
    botao->setFocusPolicy(Qt::NoFocus);
    // The requested size is only a floor: at 144 dpi the glyph is 24, so a requested 20x20 becomes
    // 30x30.
    botao->setMinimumSize(tamanho.expandedTo(QSize(lado + 6, lado + 6)));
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
    // Every line created here carries the same object name.
    linha->setObjectName(QStringLiteral("Bevel_Panel"));
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    // The line's height and the divider's width are fixed pixel counts and do not scale with the
    // dpi.
    linha->setFixedHeight(3);
    return linha;
}

QFrame* criaDivisor(QWidget* parent, const QString& nome) {
    auto* divisor = new QFrame(parent);
    divisor->setObjectName(nome);
    divisor->setFrameShape(QFrame::VLine);
    divisor->setFrameShadow(QFrame::Sunken);
    divisor->setFixedWidth(8);
    return divisor;
}

} // namespace livros
