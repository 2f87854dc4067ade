#pragma once

namespace cli {

// Keeps Qt's own diagnostics off standard error: its drivers' warnings ("Unable to free
// statement" after a lost connection, "database not open") and debug lines are English
// technical noise beside the command's own message, which says what failed. Critical and
// fatal messages, a fault of the program, are still shown.
void quietQtMessages();

} // namespace cli
