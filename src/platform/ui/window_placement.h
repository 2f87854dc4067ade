#pragma once

class QWidget;

namespace platform::ui {

// Where a window of the library opens, the first time it is shown: centred on its owner (its
// parent window or, without one, the application's active window; the screen without either),
// moved one step down and to the right for every other window already open at that spot, so
// that several windows opened from the same place cascade instead of hiding one another, and
// kept on the owner's screen.
void placeOnOwner(QWidget* window);

} // namespace platform::ui
