/*
 * Turns the settings a print dialog left on a QPrinter into a report::PrintTarget, mapping Qt's
 * duplex modes onto the target's own enum on the way.
 */
#include "platform/ui/printer_target.h"

namespace platform::ui {

namespace {

// Each explicit Qt mode maps to its namesake; DuplexAuto, and any value the switch does not list,
// fall through to Auto.
report::PrintTarget::Duplex duplex(QPrinter::DuplexMode mode) {
    switch (mode) {
    case QPrinter::DuplexNone:
        return report::PrintTarget::Duplex::None;
    case QPrinter::DuplexLongSide:
        return report::PrintTarget::Duplex::LongSide;
    case QPrinter::DuplexShortSide:
        return report::PrintTarget::Duplex::ShortSide;
    case QPrinter::DuplexAuto:
        break;
    }
    return report::PrintTarget::Duplex::Auto;
}

} // namespace

report::PrintTarget printTarget(const QPrinter& printer, int from, int to) {
    report::PrintTarget target;
    // PDF output fills only the file name and any other format fills only the printer name; the
    // other field keeps the target's default.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        target.file = printer.outputFileName();
    else
        target.printer = printer.printerName();
    target.title = printer.docName();
    target.copies = printer.copyCount();
    target.collate = printer.collateCopies();
    target.duplex = duplex(printer.duplex());
    target.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    target.grayScale = printer.colorMode() == QPrinter::GrayScale;
    target.resolution = printer.resolution();
    target.from = from;
    target.to = to;
    return target;
}

} // namespace platform::ui
