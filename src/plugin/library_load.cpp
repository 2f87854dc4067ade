// Only in the shared library: when the host loads it, the service contracts are registered and
// the start-up runs; when it unloads it, the check that LibExit came first and the release of
// the contract registries.
#include "contracts/contract_modules.h"
#include "plugin/lifecycle.h"

namespace {

__attribute__((constructor)) void libraryLoaded() {
    livros::registerContracts();
    livros::startUp();
}

__attribute__((destructor)) void libraryUnloaded() {
    livros::unload();
    livros::releaseContracts();
}

} // namespace
