#include "platform/ui/icons.h"

#include "platform/error.h"

#include <QFile>

// The glyphs are a resource of the library's object files: registered once, by hand.
static void initIconResource() {
    Q_INIT_RESOURCE(icons);
}

namespace platform::ui {

QIcon actionIcon(QStringView action) {
    static const bool registered = (initIconResource(), true);
    Q_UNUSED(registered);
    const QString path = QStringLiteral(":/platform/ui/icons/%1.svg").arg(action);
    if (!QFile::exists(path))
        throw Error(QStringLiteral("The library has no glyph for the action %1").arg(action));
    return QIcon(path);
}

} // namespace platform::ui
