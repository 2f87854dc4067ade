// The report engine's benchmark. For each number of rows it runs two child processes, so
// that each one's peak memory is its own:
//  - engine: produces the register-like report without the page cache and writes it to PDF;
//  - floor: produces the same pages into memory first (not timed), then draws them straight
//    into QPdfWriter with plain QPainter calls, without the engine.
// The last line reads: report-engine rows=N seconds=S floor_seconds=F peak_mb=M.
#include "runtime_directory.h"
#include "synthetic_register.h"

#include "platform/report/font_table.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report_document.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

using namespace platform::report;

namespace {

// Reads the peak resident size from VmHWM in /proc/self/status, which gives the value in kB. For
// example, "VmHWM:  204800 kB" becomes 204800 / 1024 = 200.0. If the file cannot be opened or the
// line is missing, it returns 0.
double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0.0;
}

// In child mode these fields are printed as three numbers separated by spaces, and child() parses
// them back in the same order.
struct Result {
    double seconds = 0.0;
    int pages = 0;
    double peakMb = 0.0;
};

// Building the data source is not timed. The timer does cover creating the document, producing its
// pages and writing them, and the page count is read after writing.
Result runEngine(int rows, const QString& path) {
    SyntheticRegister reg(rows);
    QElapsedTimer timer;
    timer.start();
    ReportDocument document(reg.report());
    writePdf(document, path, QStringLiteral("Registro"));
    return {timer.elapsed() / 1000.0, document.pageCount(), peakMegabytes()};
}

Result runFloor(int rows, const QString& path) {
    SyntheticRegister reg(rows);
    ReportDocument document(reg.report());
    std::vector<std::shared_ptr<const Page>> pages;
    // Pages are numbered from 1, and page(n) returning null ends the loop. All pages stay in
    // memory, so this run's peak also includes them.
    for (int n = 1; auto page = document.page(n); ++n)
        pages.push_back(page);

    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    // Converts millimetres to dots at 1200 dpi, about 47.24 dots per mm. For example, an origin at
    // x = 10 lands at 472.4.
    const double ppm = 1200 / 25.4;
    // Fonts are copied once into a vector indexed by font id, so each text item looks up its font
    // by position instead of querying the font table every time.
    std::vector<QFont> fonts;
    for (int id = 0; id < document.fonts().count(); ++id)
        fonts.push_back(document.fonts().font(id));
    for (size_t p = 0; p < pages.size(); ++p) {
        // Only pages after the first call newPage(), since the writer already starts with one
        // page.
        if (p > 0)
            writer.newPage();
        for (const PageItem& item : pages[p]->items) {
            if (const auto* text = std::get_if<TextItem>(&item)) {
                painter.setFont(fonts[text->font]);
                painter.setPen(Qt::black);
                painter.drawText(text->origin * ppm, text->text);
            } else if (const auto* line = std::get_if<LineItem>(&item)) {
                painter.setPen(QPen(Qt::black, line->width * ppm));
                painter.drawLine(line->from * ppm, line->to * ppm);
            } else if (const auto* box = std::get_if<BoxItem>(&item)) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(box->fill);
                painter.drawRect(QRectF(box->rect.topLeft() * ppm, box->rect.size() * ppm));
            }
        }
    }
    painter.end();
    return {timer.elapsed() / 1000.0, static_cast<int>(pages.size()), peakMegabytes()};
}

// Runs this same executable with --child so that the child's peak memory is its own, and waits for
// it with no timeout. A nonzero exit, or output with fewer than three fields, ends the whole
// benchmark.
Result child(const QString& mode, int rows) {
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--child"), mode, QString::number(rows)});
    process.waitForFinished(-1);
    const QStringList parts = QString::fromUtf8(process.readAllStandardOutput()).split(u' ');
    if (process.exitCode() != 0 || parts.size() < 3) {
        std::fprintf(stderr, "%s child failed: %s\n", qPrintable(mode),
                     process.readAllStandardError().constData());
        std::exit(1);
    }
    return {parts[0].toDouble(), parts[1].toInt(), parts[2].toDouble()};
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    host::ensureRuntimeDirectory();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    // Child mode requires exactly three arguments: --child, the mode, and the row count. Any mode
    // other than "engine" runs the floor.
    if (args.size() == 4 && args[1] == u"--child") {
        const int rows = args[3].toInt();
        const QString path = dir.filePath(QStringLiteral("register.pdf"));
        const Result result = args[2] == u"engine" ? runEngine(rows, path) : runFloor(rows, path);
        // Prints no newline, and child() splits this output on single spaces.
        std::printf("%.3f %d %.1f", result.seconds, result.pages, result.peakMb);
        return 0;
    }
    std::printf("%8s %7s %10s %10s %8s %10s %9s\n", "rows", "pages", "seconds", "floor_s", "ratio",
                "pages/s", "peak_mb");
    Result engine;
    Result floor;
    int rows = 0;
    // rows, engine and floor keep the last run's values, so the summary line reports the 50000-row
    // run.
    for (const int n : {1000, 10000, 50000}) {
        rows = n;
        engine = child(QStringLiteral("engine"), n);
        floor = child(QStringLiteral("floor"), n);
        std::printf("%8d %7d %10.2f %10.2f %8.2f %10.1f %9.1f\n", n, engine.pages, engine.seconds,
                    floor.seconds, engine.seconds / floor.seconds, engine.pages / engine.seconds,
                    engine.peakMb);
        // Flushes each table row as soon as it is printed, instead of leaving it in the stdout
        // buffer while the next children run.
        std::fflush(stdout);
    }
    std::printf("report-engine rows=%d seconds=%.2f floor_seconds=%.2f peak_mb=%.1f\n", rows,
                engine.seconds, floor.seconds, engine.peakMb);
    return 0;
}
