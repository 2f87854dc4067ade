#pragma once

#include "contracts/contract_modules.h"
#include "platform/soap/registries.h"

#include <gtest/gtest.h>

// Every test starts from an unloaded library (no registries, no module initialized) and leaves it
// so, as the library's load and unload do.
class Unloaded : public ::testing::Test {
protected:
    void SetUp() override { livros::releaseContracts(); }
    void TearDown() override { livros::releaseContracts(); }
};

// The contracts registered as at load, once for the whole suite (its tests only read the
// registries; this keeps the program fast under valgrind).
class Loaded : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        livros::releaseContracts();
        livros::registerContracts();
    }
    static void TearDownTestSuite() { livros::releaseContracts(); }
};

// A module of our own, registered like the embedded ones (for the rules that no service shows).
inline std::shared_ptr<livros::contracts::ModuleContract> registerTestModule(const QString& text) {
    auto module = livros::contracts::parseModule(QStringLiteral("teste.contract"), text,
                                                 livros::contracts::preludeNamespaces());
    livros::contracts::registerModule(module);
    return module;
}
