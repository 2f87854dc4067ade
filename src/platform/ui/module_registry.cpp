/*
 * Holds two lists: registration fills the pending list, initialize() moves modules to the
 * initialized list, and finalize() empties that list from its end.
 */
#include "platform/ui/module_registry.h"

namespace platform::ui {

ModuleRegistry& ModuleRegistry::global() {
    static ModuleRegistry registry;
    return registry;
}

void ModuleRegistry::add(Routine initialize, Routine finalize) {
    m_pending.append({std::move(initialize), std::move(finalize)});
}

void ModuleRegistry::initialize() {
    // Re-checked on each pass, so a module registered by an initializer runs in the same call.
    while (!m_pending.isEmpty()) {
        Module module = m_pending.takeFirst();
        if (module.initialize)
            module.initialize();
        m_initialized.append(std::move(module));
    }
}

void ModuleRegistry::finalize() {
    std::exception_ptr firstFailure;
    while (!m_initialized.isEmpty()) {
        // Taken off before its finalizer runs, so a failing one is still forgotten.
        Module module = m_initialized.takeLast();
        try {
            if (module.finalize)
                module.finalize();
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

} // namespace platform::ui
