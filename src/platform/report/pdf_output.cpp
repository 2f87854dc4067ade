/*
 * Writes a document's pages to PDF through PdfPageWriter, asking the document for each page by
 * number until the range or the pages end.
 */
#include "platform/report/pdf_output.h"

#include "platform/report/pdf_page_writer.h"
#include "platform/report/report_document.h"
#include "platform/report/report_error.h"
#include "platform/report/whole_file.h"

namespace platform::report {

bool writePdfPages(ReportDocument& document, QIODevice& device, const PdfSettings& settings) {
    const int from = std::max(settings.from, 1);
    std::shared_ptr<const Page> page = document.page(from);
    // A missing first page means either cancellation or a range past the last page.
    if (!page) {
        if (document.isCancelled())
            return false;
        throw ReportError(from == 1 ? QStringLiteral("The report has no pages to write")
                                    : QStringLiteral("The report has no page %1").arg(from));
    }
    PdfPageWriter writer(device, settings);
    // Example: from 3 and to 5 writes pages 3, 4 and 5. A failed add stops the loop, and finish()
    // then throws the reason.
    for (int number = from;; ++number) {
        if (!writer.add(std::move(page), document.fonts()) ||
            (settings.to > 0 && number >= settings.to) || !(page = document.page(number + 1)))
            break;
    }
    writer.finish();
    return !document.isCancelled();
}

void writePdf(ReportDocument& document, QIODevice& device, const QString& title,
              const QString& identifier) {
    writePdfPages(document, device, {.title = title, .identifier = identifier});
}

void writePdf(ReportDocument& document, const QString& path, const QString& title) {
    WholeFile file(path);
    // The file is put in place only when writing was not cancelled; a thrown error skips the
    // commit.
    if (writePdfPages(document, file.device(), {.title = title}))
        file.commit();
}

} // namespace platform::report
