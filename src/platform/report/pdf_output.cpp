#include "platform/report/pdf_output.h"

#include "platform/report/page_renderer.h"
#include "platform/report/report_document.h"
#include "platform/report/report_error.h"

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

} // namespace

void writePdf(ReportDocument& document, const QString& path, const QString& title) {
    std::shared_ptr<const Page> page = document.page(1);
    if (!page)
        throw ReportError(QStringLiteral("The report has no pages to write"));
    QPdfWriter writer(path);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setResolution(1200);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("livrosfiscais"));
    writer.setPageLayout(layoutFor(*page));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Cannot write the PDF file '%1'").arg(path));
    PageRenderer renderer(document.fonts());
    const double pixelsPerMm = writer.resolution() / 25.4;
    QSizeF paper = page->paperSize;
    for (int number = 1; page; page = document.page(++number)) {
        if (number > 1) {
            if (page->paperSize != paper) {
                paper = page->paperSize;
                writer.setPageLayout(layoutFor(*page));
            }
            writer.newPage();
        }
        renderer.render(painter, *page, pixelsPerMm);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("Cannot write the PDF file '%1'").arg(path));
}

} // namespace platform::report
