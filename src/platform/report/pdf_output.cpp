#include "platform/report/pdf_output.h"

#include "livros_version.h"
#include "platform/report/checked_file_device.h"
#include "platform/report/page_renderer.h"
#include "platform/report/report_document.h"
#include "platform/report/report_error.h"
#include "platform/report/whole_file.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace platform::report {

namespace {

QPageLayout layoutFor(const Page& page) {
    return QPageLayout(
        QPageSize(page.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

// A checked file that failed ends the writing: the pages after the failure would be lost.
void requireWritten(const QIODevice& device) {
    const auto* checked = dynamic_cast<const CheckedFileDevice*>(&device);
    if (checked && checked->failed())
        throw ReportError(checked->errorString());
}

ReportError cannotWritePdf(const QIODevice& device) {
    return ReportError(
        QStringLiteral("Não foi possível gravar o PDF: %1").arg(device.errorString()));
}

} // namespace

bool writePdfPages(ReportDocument& document, QIODevice& device, const PdfSettings& settings) {
    const int from = std::max(settings.from, 1);
    std::shared_ptr<const Page> page = document.page(from);
    if (!page) {
        if (document.isCancelled())
            return false;
        throw ReportError(from == 1 ? QStringLiteral("The report has no pages to write")
                                    : QStringLiteral("The report has no page %1").arg(from));
    }
    QPdfWriter writer(&device);
    writer.setPdfVersion(settings.version);
    writer.setResolution(settings.resolution);
    writer.setTitle(settings.title);
    writer.setCreator(QStringLiteral("livros-fiscais " LIVROS_VERSION));
    writer.setPageLayout(layoutFor(*page));
    QPainter painter;
    if (!painter.begin(&writer))
        throw cannotWritePdf(device);
    PageRenderer renderer(document.fonts());
    const double pixelsPerMm = writer.resolution() / 25.4;
    QSizeF paper = page->paperSize;
    for (int number = from;; ++number) {
        renderer.render(painter, *page, pixelsPerMm);
        requireWritten(device);
        if ((settings.to > 0 && number >= settings.to) || !(page = document.page(number + 1)))
            break;
        if (page->paperSize != paper) {
            paper = page->paperSize;
            writer.setPageLayout(layoutFor(*page));
        }
        writer.newPage();
    }
    if (!painter.end())
        throw cannotWritePdf(device);
    requireWritten(device);
    return !document.isCancelled();
}

void writePdf(ReportDocument& document, QIODevice& device, const QString& title) {
    writePdfPages(document, device, {.title = title});
}

void writePdf(ReportDocument& document, const QString& path, const QString& title) {
    WholeFile file(path);
    if (writePdfPages(document, file.device(), {.title = title}))
        file.commit();
}

} // namespace platform::report
