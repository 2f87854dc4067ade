#pragma once

#include "platform/error.h"

#include <QList>
#include <functional>

namespace platform::ui {

// Deferred initialization and finalization of the library's modules. Modules register their
// pair of routines while the library loads; start-up runs the initializers, shutdown the
// finalizers. Finalizing twice finds nothing the second time.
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

} // namespace platform::ui
