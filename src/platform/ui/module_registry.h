#pragma once

#include "platform/error.h"

#include <QList>
#include <functional>

namespace platform::ui {

// Raised when the library is unloaded while modules are still initialized.
class ModuleError : public Error {
public:
    using Error::Error;
};

// Deferred initialization and finalization of the library's modules. Modules register their
// pair of routines while the library loads (see ModuleRegistration); start-up runs the
// initializers, shutdown the finalizers. Finalizing twice finds nothing the second time.
class ModuleRegistry {
public:
    using Routine = std::function<void()>;

    static ModuleRegistry& global();

    void add(Routine initialize, Routine finalize);
    // Runs the initializers not run yet, in order of registration. One that fails stops the
    // run; the modules initialized before it stay initialized.
    void initialize();
    // Runs the finalizers of the initialized modules, last initialized first, and forgets
    // them. Every finalizer runs; the first failure is raised once all have run.
    void finalize();
    // What unloading the library does: modules left initialized (no finalize() since the last
    // initialize()) are an error, and their finalizers are not run.
    void unload() const;

    int pendingCount() const { return m_pending.size(); }
    int initializedCount() const { return m_initialized.size(); }

private:
    struct Module {
        Routine initialize;
        Routine finalize;
    };
    QList<Module> m_pending;
    QList<Module> m_initialized;
};

// Registers a module with the library's registry when the library loads:
//   static const ModuleRegistration registration(initialize, finalize);
struct ModuleRegistration {
    ModuleRegistration(ModuleRegistry::Routine initialize, ModuleRegistry::Routine finalize) {
        ModuleRegistry::global().add(std::move(initialize), std::move(finalize));
    }
};

} // namespace platform::ui
