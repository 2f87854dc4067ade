#pragma once

#include "platform/ui/event_guard.h"

#include <QEvent>

namespace platform::ui {

// Base for every widget class of the library: the widget's event handlers (key, mouse, focus,
// paint, close, show...) and its event filter run through the event guard. An event whose
// handler threw counts as handled, so it goes no further. A class filters events by
// overriding filterEvent(), which runs inside the guard.
template <typename Widget> class Guarded : public Widget {
public:
    using Widget::Widget;

protected:
    bool event(QEvent* event) final {
        bool handled = true;
        runGuarded([&] { handled = Widget::event(event); });
        return handled;
    }

    bool eventFilter(QObject* watched, QEvent* event) final {
        bool filtered = true;
        runGuarded([&] { filtered = filterEvent(watched, event); });
        return filtered;
    }

    virtual bool filterEvent(QObject* watched, QEvent* event) {
        return Widget::eventFilter(watched, event);
    }
};

} // namespace platform::ui
