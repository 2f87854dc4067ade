/*
 * A base window for working on one record. It adds a Sair button to the toolbar and a context menu
 * whose Sair action is bound to Escape. That action clicks the button, so both ways of closing go
 * through B_SairClick. FormCreate runs at the end of construction, and FormDestroy runs in the
 * destructor.
 */
#include "forms/tf_single_form5.h"

#include "forms/botao.h"
#include "platform/ui/event_guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

namespace livros {

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    B_Sair = criaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                       QStringLiteral("Fechar a tela"), "exit");
    adicionaNaBarra(B_Sair);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(Qt::Key_Escape);
    // The Escape shortcut works only while this window is active.
    Sair1->setShortcutContext(Qt::WindowShortcut);
    addAction(Sair1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    platform::ui::bind(this, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& onde) { PopupMenu3->popup(mapToGlobal(onde)); });

    platform::ui::bind(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);
    platform::ui::bind(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
    // A virtual call inside a constructor reaches only this class's FormCreate, never a derived
    // override. The same applies to FormDestroy in the destructor.
    FormCreate();
}

TF_Single_Form5::~TF_Single_Form5() {
    FormDestroy();
}

void TF_Single_Form5::FormCreate() {
    // User input is excluded so that no click is handled while the window is still being built.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Single_Form5::B_SairClick() {
    close();
}

void TF_Single_Form5::Sair1Click() {
    // Because the action clicks the button, a derived B_SairClick also changes what Escape does.
    B_Sair->click();
}

} // namespace livros
