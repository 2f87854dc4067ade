/*
 * Builds the dialog base. The tool strip comes from criaFaixaDeFerramentas, its parts are exposed
 * under their member names, and a client area sits under the strip. An application-wide event
 * filter hands each key typed in this window's controls to FormKeyPress before the control gets
 * it. Plain Escape is kept from closing the dialog, and the first show made by the program centres
 * the window on its owner.
 */
#include "forms/tf_global_form5.h"

#include "forms/faixa_ferramentas.h"
#include "forms/tecla_enter.h"
#include "platform/ui/window_placement.h"

#include <QApplication>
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

    m_faixa = criaFaixaDeFerramentas(this, QStringLiteral("ToolBar1"),
                                     QStringLiteral("Panel_Separator_1"));
    Panel_ToolBar = m_faixa.Panel_ToolBar;
    Panel_TopToolBar = m_faixa.Panel_TopToolBar;
    ToolBar1 = m_faixa.barra;
    ToolBar1->setMinimumHeight(30);
    Bevel_Panel = m_faixa.Bevel_Panel;
    Panel_Separator_1 = m_faixa.separador;

    m_areaCliente = new QWidget(this);
    m_areaCliente->setObjectName(QStringLiteral("areaCliente"));
    // Stretch factor 1, so the client area, not the strip, gets the extra height when the window
    // grows.
    m_faixa.coluna->addWidget(m_areaCliente, 1);
    // Every key typed in the window's controls passes the window first (FormKeyPress).
    qApp->installEventFilter(this);
}

void TF_Global_Form5::adicionaNaBarra(QWidget* controle, QWidget* antes) {
    m_faixa.adiciona(controle, antes);
}

void TF_Global_Form5::FormKeyPress(QChar& key) {
    teclaEnter(this, key);
}

void TF_Global_Form5::showEvent(QShowEvent* event) {
    // std::exchange sets the flag and returns its old value, so placement runs on the first
    // non-spontaneous show only. Spontaneous shows neither place the window nor run FormShow.
    if (!event->spontaneous() && !std::exchange(m_posicionada, true))
        platform::ui::placeOnOwner(this);
    Guarded<QDialog>::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

bool TF_Global_Form5::filterEvent(QObject* watched, QEvent* event) {
    // The filter sees events for every object in the application. filtraTeclaDaJanela keeps only
    // keys of this window's focused control, and a key set to null is swallowed here.
    if (filtraTeclaDaJanela(this, watched, event, [this](QChar& key) { FormKeyPress(key); }))
        return true;
    return Guarded<QDialog>::filterEvent(watched, event);
}

void TF_Global_Form5::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Only plain Escape is stopped; Escape with a modifier still reaches QDialog's handler
        // like any other key.
        event->ignore();
        return;
    }
    Guarded<QDialog>::keyPressEvent(event);
}

} // namespace livros
