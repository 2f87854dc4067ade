#include "platform/ui/window_placement.h"

#include <QStyle>
#include <QWidget>
#include <gtest/gtest.h>

using platform::ui::placeOnOwner;

// Windows opened over one owner: the first centred on it, each next one a title bar's step
// down and to the right of the one it would cover.
TEST(WindowPlacement, WindowsOpenedOverOneOwnerAreCentredThenStaggered) {
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    QWidget first(&owner, Qt::Window);
    QWidget second(&owner, Qt::Window);
    for (QWidget* window : {&first, &second})
        window->resize(200, 100);
    placeOnOwner(&first);
    first.show();
    // To a pixel or two of rounding.
    EXPECT_LE((first.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(),
              4);
    placeOnOwner(&second);
    const int step = second.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &second) + 4;
    EXPECT_EQ(second.pos(), first.pos() + QPoint(step, step));
}
