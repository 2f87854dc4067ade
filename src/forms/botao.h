#pragma once

#include <QSize>

class QFrame;
class QString;
class QToolButton;
class QWidget;

namespace livros {

// A tool-strip button of the library's look: flat and white, the action's glyph (see
// platform::ui::actionIcon) above a bold navy caption, its hint as tool tip. At least 65
// pixels wide and as wide and high as its caption needs in the window's font. It takes no
// focus, so a click leaves the focus (and the edit being typed in) where it was.
QToolButton* criaBotao(QWidget* parent, const QString& nome, const QString& caption,
                       const QString& hint, const char* acao);
// A small flat button that shows only the action's glyph (page navigation, look-ups, the
// selection buttons of a list), of the given size.
QToolButton* criaBotaoDeGlifo(QWidget* parent, const QString& nome, const QString& hint,
                              const char* acao, QSize tamanho);
// A white panel of the tool strip.
QWidget* criaPainelBranco(QWidget* parent, const QString& nome);
// The thin sunken line under the tool strip (Bevel_Panel).
QFrame* criaLinhaDaBarra(QWidget* parent);
// The divider between groups of tool-strip buttons.
QFrame* criaDivisor(QWidget* parent, const QString& nome);

} // namespace livros
