/*
 * ownerOf picks the reference window, windowAt finds a visible window within a few pixels of a
 * spot, and placeOnOwner combines them with the screen's geometry before a single move().
 */
#include "platform/ui/window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace platform::ui {

namespace {

// A parent's top-level window is the owner; otherwise the active window is, unless that is the
// window being placed.
QWidget* ownerOf(QWidget* window) {
    if (QWidget* parent = window->parentWidget())
        return parent->window();
    QWidget* active = QApplication::activeWindow();
    return active && active != window ? active : nullptr;
}

// Another open window standing at about that spot, or none.
const QWidget* windowAt(const QWidget* window, const QPoint& position) {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    // Less than 4 pixels in Manhattan distance counts as the same spot: windows (2,1) apart match,
    // (3,1) apart do not.
    const auto found = std::find_if(windows.cbegin(), windows.cend(), [&](const QWidget* other) {
        return other != window && other->isVisible() &&
               (other->pos() - position).manhattanLength() < 4;
    });
    return found == windows.cend() ? nullptr : *found;
}

} // namespace

void placeOnOwner(QWidget* window) {
    QWidget* owner = ownerOf(window);
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = owner ? owner->frameGeometry() : screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    QPoint position = area.center() - QPoint(size.width() / 2, size.height() / 2);
    // One step is about a title bar's height.
    const int step = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 4;
    const QRect screenArea = screen->availableGeometry();
    // At most 20 steps, so stacked windows cannot keep the loop going; each step starts from the
    // found window's position, not from the previous candidate.
    for (int placed = 0; placed < 20; ++placed) {
        const QWidget* other = windowAt(window, position);
        if (!other)
            break;
        position = other->pos() + QPoint(step, step);
    }
    // The upper bound never falls below the left or top edge, so a window larger than the screen
    // is pinned to that edge.
    position.setX(qBound(screenArea.left(), position.x(),
                         qMax(screenArea.left(), screenArea.right() - size.width())));
    position.setY(qBound(screenArea.top(), position.y(),
                         qMax(screenArea.top(), screenArea.bottom() - size.height())));
    window->move(position);
}

} // namespace platform::ui
