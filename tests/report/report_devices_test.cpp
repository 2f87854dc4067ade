/*
 * Checks the report's output devices on a four-page report: a QPrinter given a page range, the
 * on-screen renderer, jobs handed to a print system, and printing to a file. PrintSystem takes the
 * place of the print submission for as long as it lives. It also points TMPDIR at its own folder,
 * so the tests can check each job's pages and options and check that no spool file is left after a
 * success, a cancel, a failing band, a refused job or a full disk. The last test checks that page
 * production stops once the PDF writer fails.
 */
#include "support/file_size_limit.h"
#include "support/pdf_words.h"

#include "platform/report/band_context.h"
#include "platform/report/graphic_components.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/page_renderer.h"
#include "platform/report/pdf_output.h"
#include "platform/report/print_submission.h"
#include "platform/report/printer_output.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/report/report_error.h"
#include "platform/report/text_components.h"
#include "platform/ui/printer_target.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// Four pages, one row each, "Pag.: n" at the foot; a silver bar at the top of every page.
struct FourPages {
    // One row per page: two 30 mm details would need 68 mm, and only 40 mm lie between the top and
    // bottom margins.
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

// Only pages 2 and 3 of the four reach the printer.
TEST(ReportDevices, PrinterGetsTheChosenPageRange) {
    QTemporaryDir dir;
    FourPages four;
    ReportDocument document(four.report);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(path);
    printDocument(document, platform::ui::printTarget(printer, 2, 3));

    const std::vector<PdfPage> pages = readPdf(path);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].lineAt(pages[0].find(QStringLiteral("Pag.:")).center().y()), "Pag.: 2");
    EXPECT_EQ(pages[1].lineAt(pages[1].find(QStringLiteral("Pag.:")).center().y()), "Pag.: 3");
    const QRectF number = pages[1].find(QStringLiteral("3"));
    // The number sits at the 10 mm left margin, and 18 mm down: the 10 mm margin plus the 8 mm
    // page header.
    EXPECT_NEAR(number.left(), 10 * pointsPerMm, 0.5);
    EXPECT_NEAR(number.top(), 18 * pointsPerMm, 1.0);
}

TEST(ReportDevices, ScreenRendererDrawsThePageAtTheZoom) {
    FourPages four;
    ReportDocument document(four.report);
    // Pages are numbered from 1.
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
    // At 4 px/mm, pixels 40 to 55 across and 72 to 87 down cover the number's 10..14 mm by 18..22
    // mm box.
    for (int x = 40; x < 56; ++x)
        for (int y = 72; y < 88; ++y)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 5);
}

// Stands in for the print system: keeps each job with the pages of its file, read while the
// file still exists. Spool files go below a folder of their own while it is installed.
struct PrintSystem : PrintSubmission {
    struct Received {
        PrintJob job;
        std::vector<PdfPage> pages;
    };
    std::vector<Received> jobs;
    // When set, submit records the job and then throws, so the spool file must still be removed
    // after a job that was taken and then refused.
    bool refuse = false;
    QTemporaryDir spool;
    // Members are built in declaration order: spool is created in the old temporary folder, and
    // TMPDIR is saved before the constructor body replaces it.
    QByteArray tmpdir = qgetenv("TMPDIR");
    // The previous submission is kept so the destructor can restore it, and TMPDIR is unset again
    // if it was not set before.
    PrintSubmission* previous = setPrintSubmission(this);

    PrintSystem() { qputenv("TMPDIR", QFile::encodeName(spool.path())); }
    ~PrintSystem() override {
        setPrintSubmission(previous);
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    }
    void submit(const PrintJob& job) override {
        // Expects the device to honour TMPDIR, so every spool file lands in this folder where
        // spoolFiles can see it.
        EXPECT_TRUE(job.file.startsWith(spool.path() + u'/')) << job.file.toStdString();
        jobs.push_back({job, readPdf(job.file)});
        if (refuse)
            throw ReportError(QStringLiteral("The printer 'Sala_2' did not take the job"));
    }
    QStringList spoolFiles() const {
        // Hidden entries are listed too, so a hidden leftover temporary file would still fail the
        // check.
        return QDir(spool.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

PrintTarget toPrinter() {
    PrintTarget target;
    target.printer = QStringLiteral("Sala_2");
    target.title = QStringLiteral("Livro");
    return target;
}

QString footer(const PdfPage& page) {
    return page.lineAt(page.find(QStringLiteral("Pag.:")).center().y());
}

TEST(ReportDevices, PrinterGetsOneJobOfTheChosenPagesWithTheDialogsChoices) {
    struct Case {
        PrintTarget target;
        QStringList footers;
        std::map<std::string, std::string> options;
    };
    const PrintTarget everything = toPrinter();
    PrintTarget chosen = everything;
    chosen.copies = 3;
    chosen.collate = true;
    chosen.duplex = PrintTarget::Duplex::Auto;
    chosen.lastPageFirst = true;
    chosen.grayScale = true;
    chosen.from = 2;
    chosen.to = 3;
    // Options are kept in a std::map, so each case lists them sorted by key.
    const Case cases[] = {
        {everything,
         {"Pag.: 1", "Pag.: 2", "Pag.: 3", "Pag.: 4"},
         {{"copies", "1"}, {"media", "Custom.60x100mm"}, {"sides", "one-sided"}}},
        // The 100 x 60 mm page lies across its paper: both sides turn on the short edge.
        {chosen,
         {"Pag.: 2", "Pag.: 3"},
         {{"collate", "true"},
          {"copies", "3"},
          {"media", "Custom.60x100mm"},
          {"outputorder", "reverse"},
          {"print-color-mode", "monochrome"},
          {"sides", "two-sided-short-edge"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.footers.join(u',').toStdString());
        FourPages four;
        ReportDocument document(four.report);
        PrintSystem printSystem;
        // printDocument returns true once the job has been handed over.
        EXPECT_TRUE(printDocument(document, c.target));

        ASSERT_EQ(printSystem.jobs.size(), 1u);
        const PrintSystem::Received& received = printSystem.jobs[0];
        EXPECT_EQ(received.job.printer, QStringLiteral("Sala_2"));
        EXPECT_EQ(received.job.title, QStringLiteral("Livro"));
        EXPECT_EQ(received.job.options, c.options);
        QStringList footers;
        for (const PdfPage& page : received.pages) {
            footers << footer(page);
            // Each page keeps its 100 x 60 mm size in the job, though media names 60x100.
            EXPECT_NEAR(page.size.width(), 100 * pointsPerMm, 0.5);
            EXPECT_NEAR(page.size.height(), 60 * pointsPerMm, 0.5);
        }
        EXPECT_EQ(footers, c.footers);
        // No spool file is left once the job is submitted.
        EXPECT_EQ(printSystem.spoolFiles(), QStringList());
    }
}

// A detail that fails on its third row, as a database error in mid-report would.
void failOnThirdRow(FourPages& four) {
    // It throws from the detail's before-print hook when row 3 comes up, partway through page
    // production.
    four.report.detail().setBeforePrint([](BandContext& context) {
        if (context.field(QStringLiteral("N")).toInt() == 3)
            throw ReportError(QStringLiteral("row 3 cannot be read"));
    });
}

TEST(ReportDevices, PrinterGetsNothingWhenThePrintingIsCancelledOrFails) {
    const PrintTarget target = toPrinter();
    {
        FourPages four;
        ReportDocument document(four.report);
        // The cancel comes during production, before anything is sent.
        document.setProgress([&document](int page) {
            if (page == 2)
                document.cancel();
        });
        PrintSystem printSystem;
        EXPECT_FALSE(printDocument(document, target));
        EXPECT_TRUE(printSystem.jobs.empty());
        EXPECT_EQ(printSystem.spoolFiles(), QStringList());
    }
    {
        FourPages four;
        failOnThirdRow(four);
        ReportDocument document(four.report);
        PrintSystem printSystem;
        EXPECT_THROW(printDocument(document, target), ReportError);
        EXPECT_TRUE(printSystem.jobs.empty());
        EXPECT_EQ(printSystem.spoolFiles(), QStringList());
    }
    {
        FourPages four;
        ReportDocument document(four.report);
        PrintSystem printSystem;
        // The job reaches submit here; only the cleanup afterwards is checked.
        printSystem.refuse = true;
        EXPECT_THROW(printDocument(document, target), ReportError);
        EXPECT_EQ(printSystem.spoolFiles(), QStringList());
    }
    // The spool file cannot be written whole, as on a full disk: nothing is sent, whether the
    // first bytes or the last page fail.
    QTemporaryDir measure;
    PrintTarget toFile;
    toFile.file = measure.filePath(QStringLiteral("inteiro.pdf"));
    {
        FourPages four;
        ReportDocument document(four.report);
        // Printing the whole report to a file first measures how large the full PDF is.
        ASSERT_TRUE(printDocument(document, toFile));
    }
    const qint64 size = QFileInfo(toFile.file).size();
    // At 1000 bytes the write fails at the start. At size - 1, everything except the last byte
    // fits, so only the end fails.
    for (const rlim_t limit : {rlim_t(1000), rlim_t(size - 1)}) {
        FourPages four;
        ReportDocument document(four.report);
        PrintSystem printSystem;
        QString failure;
        {
            // Scoped, so the limit covers only the print attempt and not the checks that follow.
            const support::FileSizeLimit full(limit);
            try {
                printDocument(document, target);
            } catch (const ReportError& error) {
                failure = error.message();
            }
        }
        // The error names the spool file and carries the system's "File too large" text.
        EXPECT_TRUE(failure.contains(QStringLiteral("spool.pdf"))) << failure.toStdString();
        EXPECT_TRUE(failure.contains(QStringLiteral("File too large"))) << failure.toStdString();
        EXPECT_TRUE(printSystem.jobs.empty());
        EXPECT_EQ(printSystem.spoolFiles(), QStringList());
    }
}

TEST(ReportDevices, PrintToFileWritesTheWholeFileOrLeavesTheOldOneAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("livro.pdf"));
    PrintTarget target;
    target.file = path;
    auto contents = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the book printed yesterday");
    }
    PrintSystem printSystem;
    {
        FourPages four;
        ReportDocument document(four.report);
        // Cancelled at page 3, after some of the new file may already have been written.
        document.setProgress([&document](int page) {
            if (page == 3)
                document.cancel();
        });
        EXPECT_FALSE(printDocument(document, target));
    }
    {
        FourPages four;
        failOnThirdRow(four);
        ReportDocument document(four.report);
        EXPECT_THROW(printDocument(document, target), ReportError);
    }
    // After both the cancel and the failure, yesterday's file is unchanged and no temporary file
    // stands beside it.
    EXPECT_EQ(contents(), QByteArray("the book printed yesterday"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("livro.pdf")});

    FourPages four;
    ReportDocument document(four.report);
    // A complete run replaces the old file with all four pages.
    EXPECT_TRUE(printDocument(document, target));
    EXPECT_EQ(readPdf(path).size(), 4u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("livro.pdf")});
    EXPECT_TRUE(printSystem.jobs.empty());
}

} // namespace

namespace {

TEST(ReportDevices, AWriterThatFailsStopsTheProductionThatGoesOnAheadOfIt) {
    // Pages are produced ahead of the PDF writer, a few at most: when the writer fails (here
    // once its file's buffered first kilobytes reach the disk), the production stops there
    // instead of making the rest of a long report.
    std::vector<QVariantList> rows;
    // 200 rows give 200 pages at one row each.
    for (int n = 1; n <= 200; ++n)
        rows.push_back({n});
    FourPages many;
    MemoryPipeline pipeline({QStringLiteral("N")}, rows);
    many.report.setPipeline(&pipeline);
    ReportDocument document(many.report);
    QTemporaryDir folder;
    QString failure;
    {
        const support::FileSizeLimit full(1000);
        try {
            writePdf(document, folder.filePath(QStringLiteral("longo.pdf")), QStringLiteral("x"));
        } catch (const ReportError& error) {
            failure = error.message();
        }
    }
    EXPECT_TRUE(failure.contains(QStringLiteral("File too large"))) << failure.toStdString();
    // A position below 200 shows the rows were not all read once the writer failed.
    EXPECT_LT(document.position(), 200);
    // The failed PDF leaves no file behind, whole or partial.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
