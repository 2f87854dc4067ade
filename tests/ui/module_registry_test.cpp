/*
 * Tests ModuleRegistry, which runs the registered initializers in order and the finalizers in
 * reverse, once each. Each module added through the fixture logs its calls and can be made to
 * throw in either step.
 */
#include "platform/ui/module_registry.h"

#include <QStringList>
#include <gtest/gtest.h>

using platform::Error;
using platform::ui::ModuleRegistry;

namespace {

struct Modules : ::testing::Test {
    ModuleRegistry registry;
    QStringList calls;

    void add(const QString& name, bool failInit = false, bool failFinal = false) {
        registry.add(
            [=, this] {
                calls << "init " + name;
                if (failInit)
                    throw Error("init " + name + " failed");
            },
            [=, this] {
                calls << "final " + name;
                if (failFinal)
                    throw Error("final " + name + " failed");
            });
    }
};

} // namespace

TEST_F(Modules, InitializeInOrderFinalizeInReverseAndOnlyOnce) {
    add("a");
    add("b");
    registry.initialize();
    add("c"); // registered later: waits for the next initialization
    registry.initialize();
    registry.finalize();
    // The second finalize calls nothing, as the expected list holds one final of each module.
    registry.finalize();
    EXPECT_EQ(calls, QStringList({"init a", "init b", "init c", "final c", "final b", "final a"}));
}

TEST_F(Modules, FailedInitializationKeepsTheModulesBeforeItForFinalization) {
    add("a");
    add("b", true);
    add("c");
    EXPECT_THROW(registry.initialize(), Error);
    // Only a counts as initialized, so only its finalizer runs below.
    EXPECT_EQ(registry.initializedCount(), 1);
    EXPECT_EQ(registry.pendingCount(), 1);
    calls.clear();
    registry.finalize();
    EXPECT_EQ(calls, QStringList({"final a"}));
}

TEST_F(Modules, EveryFinalizerRunsAndTheFirstFailureIsRaised) {
    add("a", false, true);
    add("b", false, true);
    add("c");
    registry.initialize();
    calls.clear();
    try {
        registry.finalize();
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "final b failed");
    }
    // Finalizers still run after one throws. Going in reverse, c runs first, and b's failure is
    // the first one met, so it is the one raised.
    EXPECT_EQ(calls, QStringList({"final c", "final b", "final a"}));
    EXPECT_EQ(registry.initializedCount(), 0);
}
