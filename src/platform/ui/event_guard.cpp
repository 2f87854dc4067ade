#include "platform/ui/event_guard.h"

#include "platform/error.h"
#include "platform/ui/library_application.h"
#include "platform/ui/silent_abort.h"

namespace platform::ui {

bool runGuarded(const std::function<void()>& handler) noexcept {
    try {
        handler();
        return true;
    } catch (const SilentAbort&) {
    } catch (const std::exception& error) {
        LibraryApplication::instance().reportException(error);
    } catch (...) {
        LibraryApplication::instance().reportException(Error(QStringLiteral("Erro desconhecido")));
    }
    return false;
}

} // namespace platform::ui
