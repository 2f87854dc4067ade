#pragma once

class QPrinter;

namespace platform::report {

class ReportDocument;

// Prints pages `from` to `to` of the document (from 1, both included; `to` 0 for the last
// page) on a printer set up by the caller, for example through the print dialog. Pages
// before `from` are produced but not printed. Nothing in the range is a ReportError. When the
// document's production is cancelled the print job is aborted, so nothing of it is sent, and
// the result is false.
bool printDocument(ReportDocument& document, QPrinter& printer, int from = 1, int to = 0);

} // namespace platform::report
