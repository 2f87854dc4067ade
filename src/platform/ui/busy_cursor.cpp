/*
 * Pushes a wait or busy override cursor on construction and pops it on destruction.
 */
#include "platform/ui/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform::ui {

BusyCursor::BusyCursor(Kind kind) {
    QGuiApplication::setOverrideCursor(
        QCursor(kind == Kind::Hourglass ? Qt::WaitCursor : Qt::BusyCursor));
}

BusyCursor::~BusyCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace platform::ui
