/*
 * Runs a handler so that nothing it throws escapes, counting each failure in a file-wide counter
 * that guardedFailures() reads.
 */
#include "platform/ui/event_guard.h"

#include "platform/error.h"
#include "platform/ui/library_application.h"
#include "platform/ui/silent_abort.h"

namespace platform::ui {

namespace {
unsigned long failures = 0;
} // namespace

bool runGuarded(const std::function<void()>& handler) noexcept {
    try {
        handler();
        return true;
    } catch (const SilentAbort&) {
        // Counted like any failure but reported to no one.
        ++failures;
    } catch (const std::exception& error) {
        ++failures;
        LibraryApplication::instance().reportException(error);
    } catch (...) {
        ++failures;
        // A non-standard exception is wrapped in an Error so the report path receives a
        // std::exception.
        LibraryApplication::instance().reportException(Error(QStringLiteral("Erro desconhecido")));
    }
    return false;
}

unsigned long guardedFailures() noexcept {
    return failures;
}

} // namespace platform::ui
