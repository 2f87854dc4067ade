#pragma once

#include "platform/error.h"

namespace platform::ui {

// Ends an event handler without any message: the handler has already told the user what is
// wrong (a message box, the focus on the field to correct). The event guard swallows it.
class SilentAbort : public Error {
public:
    SilentAbort() : Error(QStringLiteral("Operation aborted")) {}
};

} // namespace platform::ui
