/*
 * Checks that LibraryApplication destroys the windows it created in reverse order of creation and
 * passes over one already deleted. After destroyInstance, the next use makes a fresh instance.
 */
#include "platform/error.h"
#include "platform/ui/library_application.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using platform::ui::LibraryApplication;

TEST(LibraryApplication, DestroysWhatItOwnsLastAdoptedFirst) {
    QStringList destroyed;
    auto owned = [&](const QString& name) {
        auto* window = LibraryApplication::instance().create<QWidget>();
        window->setObjectName(name);
        // Each window records its name when destroyed, so the order can be checked. "closed early"
        // comes first because it is deleted by hand before destroyInstance.
        QObject::connect(window, &QObject::destroyed, [&destroyed, name] { destroyed << name; });
        return QPointer<QWidget>(window);
    };
    const QPointer<QWidget> first = owned("first");
    const QPointer<QWidget> closedEarly = owned("closed early");
    const QPointer<QWidget> last = owned("last");
    delete closedEarly.data();

    LibraryApplication::destroyInstance();

    EXPECT_EQ(destroyed, QStringList({"closed early", "last", "first"}));
    EXPECT_TRUE(first.isNull() && last.isNull());
    LibraryApplication::destroyInstance();                    // nothing left: a no-op
    const QPointer<QWidget> afterwards = owned("afterwards"); // a new object owns it
    EXPECT_FALSE(afterwards.isNull());
    EXPECT_EQ(destroyed.size(), 3);
    delete afterwards.data();
}
