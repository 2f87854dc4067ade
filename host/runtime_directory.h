#pragma once

namespace host {

// Gives a program of the project (the host, the command line, the tests) a private runtime
// directory (XDG_RUNTIME_DIR) when its environment names none, as a desktop session would: a
// directory of the user's own, readable by nobody else, under the temporary folder. Qt then has the
// place it needs and prints no notice about it. Call before the QApplication is made.
void ensureRuntimeDirectory();

} // namespace host
