#pragma once

#include "platform/report/printer_output.h"

#include <QPrinter>

namespace platform::ui {

// Where and how the pages go, as the print dialog left the printer; the pages from `from` to
// `to` (0 for the last page).
report::PrintTarget printTarget(const QPrinter& printer, int from = 1, int to = 0);

} // namespace platform::ui
