#include "support/pdf_words.h"

#include "platform/report/graphic_components.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/page_renderer.h"
#include "platform/report/printer_output.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/report/text_components.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// Four pages, one row each, "Pag.: n" at the foot; a silver bar at the top of every page.
struct FourPages {
    MemoryPipeline rows{{QStringLiteral("N")}, {{1}, {2}, {3}, {4}}};
    Report report{QStringLiteral("four")};

    FourPages() {
        report.setPaperSize(QSizeF(100, 60));
        report.setMargins(QMarginsF(10, 10, 10, 10));
        report.setPipeline(&rows);
        report.pageHeader().setHeight(8);
        report.pageHeader().add<Shape>(QStringLiteral("shpBarra"), QRectF(0, 0, 80, 6),
                                       QColor(192, 192, 192), true);
        report.detail().setHeight(30);
        report.detail().add<FieldText>(QStringLiteral("txtN"), QRectF(0, 0, 20, 5),
                                       QStringLiteral("N"), arial(10));
        report.pageFooter().setHeight(5);
        report.pageFooter().add<Label>(QStringLiteral("lblPag"), QRectF(50, 0, 10, 4),
                                       QStringLiteral("Pag.:"), arial(8));
        report.pageFooter().add<SystemVariable>(QStringLiteral("varPagina"), QRectF(60, 0, 10, 4),
                                                SystemVariable::Kind::PageNumber, arial(8));
    }
};

TEST(ReportDevices, PrinterGetsTheChosenPageRange) {
    QTemporaryDir dir;
    FourPages four;
    ReportDocument document(four.report);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(path);
    printDocument(document, printer, 2, 3);

    const std::vector<PdfPage> pages = readPdf(path);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].lineAt(pages[0].find(QStringLiteral("Pag.:")).center().y()), "Pag.: 2");
    EXPECT_EQ(pages[1].lineAt(pages[1].find(QStringLiteral("Pag.:")).center().y()), "Pag.: 3");
    const QRectF number = pages[1].find(QStringLiteral("3"));
    EXPECT_NEAR(number.left(), 10 * pointsPerMm, 0.5);
    EXPECT_NEAR(number.top(), 18 * pointsPerMm, 1.0);
}

TEST(ReportDevices, ScreenRendererDrawsThePageAtTheZoom) {
    FourPages four;
    ReportDocument document(four.report);
    const auto page = document.page(1);
    ASSERT_TRUE(page);
    // At 4 pixels to the millimetre the 100 x 60 mm page is 400 x 240 pixels.
    QImage image(400, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PageRenderer(document.fonts()).render(painter, *page, 4.0);
    }
    // Inside the bar (10..90 mm across, 10..16 mm down): silver; below it, white.
    EXPECT_EQ(image.pixelColor(200, 52), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(200, 70), QColor(Qt::white));
    // The row's number in 10 pt: some dark pixels in its box (10..14 mm, 18..22 mm).
    int dark = 0;
    for (int x = 40; x < 56; ++x)
        for (int y = 72; y < 88; ++y)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 5);
}

} // namespace
