#pragma once

#include <QStyle>

class QFrame;
class QToolButton;
class QWidget;

namespace livros {

// A glyph by the name it has in the desktop's icon theme, with Qt's standard icon when the
// theme has none.
struct Glifo {
    const char* tema;
    QStyle::StandardPixmap padrao;
};

// A tool-strip button of the library's look: 65 pixels wide, flat, white, the glyph above a
// bold navy caption, its hint as tool tip. It takes no focus, so a click leaves the focus
// (and the edit being typed in) where it was.
// A white panel of the tool strip.
QWidget* criaPainelBranco(QWidget* parent, const QString& nome);
// The thin sunken line under the tool strip (Bevel_Panel).
QFrame* criaLinhaDaBarra(QWidget* parent);

QToolButton* criaBotao(QWidget* parent, const QString& nome, const QString& caption,
                       const QString& hint, Glifo glifo);

} // namespace livros
