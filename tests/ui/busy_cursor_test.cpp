/*
 * Checks that BusyCursor guards set the application's override cursor and undo it on leaving their
 * scope, whether they are nested or left through an exception.
 */
#include "platform/error.h"
#include "platform/ui/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

using platform::ui::BusyCursor;

namespace {

// Gives ArrowCursor when no override cursor is set, so the checks compare one shape whether or not
// a guard is active.
Qt::CursorShape shownCursor() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

} // namespace

TEST(BusyCursor, NestedGuardsRestoreTheEnclosingCursor) {
    {
        BusyCursor hourglass;
        EXPECT_EQ(shownCursor(), Qt::WaitCursor);
        {
            BusyCursor sqlWait(BusyCursor::Kind::SqlWait);
            EXPECT_EQ(shownCursor(), Qt::BusyCursor);
        }
        EXPECT_EQ(shownCursor(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(BusyCursor, IsRestoredWhenTheWorkFails) {
    EXPECT_THROW(
        {
            BusyCursor hourglass;
            throw platform::Error(QStringLiteral("falhou"));
        },
        platform::Error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
