#include "forms/tf_global_form5.h"

#include "forms/botao.h"
#include "forms/tecla_enter.h"
#include "platform/ui/window_placement.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

namespace livros {

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : Guarded<QDialog>(parent) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(398, 210);

    Panel_ToolBar = criaPainelBranco(this, QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setMinimumHeight(37);
    Panel_TopToolBar = criaPainelBranco(Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    ToolBar1 = criaPainelBranco(Panel_ToolBar, QStringLiteral("ToolBar1"));
    ToolBar1->setMinimumHeight(30);
    Bevel_Panel = criaLinhaDaBarra(Panel_ToolBar);
    Panel_Separator_1 = criaPainelBranco(ToolBar1, QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedSize(1, 26);

    m_linhaBarra = new QHBoxLayout(ToolBar1);
    m_linhaBarra->setContentsMargins(0, 0, 0, 0);
    m_linhaBarra->setSpacing(0);
    m_linhaBarra->addWidget(Panel_Separator_1);
    m_linhaBarra->addStretch();

    auto* faixa = new QVBoxLayout(Panel_ToolBar);
    faixa->setContentsMargins(0, 0, 0, 0);
    faixa->setSpacing(0);
    faixa->addWidget(Panel_TopToolBar);
    faixa->addWidget(ToolBar1);
    faixa->addWidget(Bevel_Panel);

    m_areaCliente = new QWidget(this);
    m_areaCliente->setObjectName(QStringLiteral("areaCliente"));
    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(Panel_ToolBar);
    janela->addWidget(m_areaCliente, 1);
    // Every key typed in the window's controls passes the window first
    // (FormKeyPress).
    qApp->installEventFilter(this);
}

void TF_Global_Form5::adicionaNaBarra(QWidget* controle, QWidget* antes) {
    const int posicao = antes ? m_linhaBarra->indexOf(antes) : -1;
    m_linhaBarra->insertWidget(posicao >= 0 ? posicao : m_linhaBarra->count() - 1, controle);
}

void TF_Global_Form5::FormKeyPress(QChar& key) {
    teclaEnter(this, key);
}

void TF_Global_Form5::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && !std::exchange(m_posicionada, true))
        platform::ui::placeOnOwner(this);
    Guarded<QDialog>::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

bool TF_Global_Form5::filterEvent(QObject* watched, QEvent* event) {
    if (filtraTeclaDaJanela(this, watched, event, [this](QChar& key) { FormKeyPress(key); }))
        return true;
    return Guarded<QDialog>::filterEvent(watched, event);
}

void TF_Global_Form5::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    Guarded<QDialog>::keyPressEvent(event);
}

} // namespace livros
