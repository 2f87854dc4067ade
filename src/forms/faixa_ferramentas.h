#pragma once

class QFrame;
class QHBoxLayout;
class QString;
class QVBoxLayout;
class QWidget;

namespace livros {

// The white tool strip across the top of the library's windows: a 5-pixel top panel, the row of
// buttons and the thin line under it. The row starts with a 1-pixel white separator and ends
// with a stretch, so the buttons put before the stretch line up from the left.
struct FaixaDeFerramentas {
    QWidget* Panel_ToolBar = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    QWidget* barra = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QWidget* separador = nullptr;
    QHBoxLayout* linha = nullptr;
    // The window's column: the strip on top, the window's own part to be added under it.
    QVBoxLayout* coluna = nullptr;

    // Puts a control at the end of the row, or before `antes`, a control already in it.
    void adiciona(QWidget* controle, QWidget* antes = nullptr) const;
};

// Builds the strip in the window; nomeDaBarra and nomeDoSeparador name the row's panel and its
// separator.
FaixaDeFerramentas criaFaixaDeFerramentas(QWidget* janela, const QString& nomeDaBarra,
                                          const QString& nomeDoSeparador);

} // namespace livros
