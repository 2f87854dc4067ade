#pragma once

#include <QChar>
#include <functional>

class QEvent;
class QObject;
class QWidget;

namespace livros {

// The Enter key of the library's windows: in a grid, on to the next column (wrapping; the grid
// still gets the key); in a memo, the line break it is; anywhere else, the next control, as
// Tab would (the key is consumed: set to null).
void teclaEnter(QWidget* janela, QChar& key);

// Hands each character typed in the window's controls to the window's key handler once,
// before the control sees it; true when the handler consumed it (set it to null).
bool filtraTeclaDaJanela(QWidget* janela, QObject* watched, QEvent* event,
                         const std::function<void(QChar&)>& formKeyPress);

} // namespace livros
