#pragma once

#include "forms/faixa_ferramentas.h"
#include "platform/ui/guarded.h"

#include <QDialog>

namespace livros {

// The library's window with its tool strip: a white strip across the top (a 5-pixel top panel,
// the button row, a thin line under it) and the client area below for the window's controls.
// The window sees every key typed in its controls before they do: Enter moves on to the next
// field.
class TF_Global_Form5 : public platform::ui::Guarded<QDialog> {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QWidget* areaCliente() const { return m_areaCliente; }

    QWidget* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QWidget* ToolBar1;
    QFrame* Bevel_Panel;
    QWidget* Panel_Separator_1;

protected:
    // Puts a control at the end of the tool strip's row, or before `antes`, a control already
    // in the row.
    void adicionaNaBarra(QWidget* controle, QWidget* antes = nullptr);
    virtual void FormShow() {}
    // Sees each character typed in the window's controls first; a key set to null goes no
    // further. Enter: in a grid, on to the next column (wrapping; the grid still gets the key);
    // in a memo, the line break it is; anywhere else, the next control, as Tab would.
    virtual void FormKeyPress(QChar& key);

    // Escape does not close this window (a plain dialog would reject itself).
    void keyPressEvent(QKeyEvent* event) override;
    // The first time, the window opens centred on its owner (see platform::ui::placeOnOwner).
    // Every show the program makes (not the window system's) then runs FormShow.
    void showEvent(QShowEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    FaixaDeFerramentas m_faixa;
    QWidget* m_areaCliente;
    bool m_posicionada = false;
};

} // namespace livros
