// Only in the shared library: its start-up runs when the host loads it, and its unload checks
// that the host called LibExit first.
#include "plugin/lifecycle.h"

namespace {

__attribute__((constructor)) void libraryLoaded() {
    livros::startUp();
}

__attribute__((destructor)) void libraryUnloaded() {
    livros::unload();
}

} // namespace
