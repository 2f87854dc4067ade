#include "platform/report/printer_output.h"

#include "platform/report/page_renderer.h"
#include "platform/report/report_document.h"
#include "platform/report/report_error.h"

#include <QPainter>
#include <QPrinter>

namespace platform::report {

bool printDocument(ReportDocument& document, QPrinter& printer, int from, int to) {
    from = std::max(from, 1);
    std::shared_ptr<const Page> page = document.page(from);
    if (!page)
        throw ReportError(QStringLiteral("The report has no page %1 to print").arg(from));
    auto setUp = [&printer](const Page& p) {
        printer.setPageSize(
            QPageSize(p.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    };
    printer.setFullPage(true);
    setUp(*page);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("The printer cannot be opened"));
    PageRenderer renderer(document.fonts());
    const double pixelsPerMm = printer.resolution() / 25.4;
    for (int number = from; page && (to == 0 || number <= to); page = document.page(++number)) {
        if (number > from) {
            setUp(*page);
            printer.newPage();
        }
        renderer.render(painter, *page, pixelsPerMm);
    }
    if (document.isCancelled()) {
        printer.abort();
        painter.end();
        return false;
    }
    painter.end();
    return true;
}

} // namespace platform::report
