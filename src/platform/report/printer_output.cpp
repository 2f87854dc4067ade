#include "platform/report/printer_output.h"

#include "platform/report/pdf_output.h"
#include "platform/report/print_submission.h"
#include "platform/report/report_document.h"
#include "platform/report/report_error.h"
#include "platform/report/whole_file.h"

#include <QDir>
#include <QPageSize>
#include <QTemporaryDir>

namespace platform::report {

namespace {

std::string sides(PrintTarget::Duplex duplex, const QSizeF& paper) {
    switch (duplex) {
    case PrintTarget::Duplex::None:
        return "one-sided";
    case PrintTarget::Duplex::LongSide:
        return "two-sided-long-edge";
    case PrintTarget::Duplex::ShortSide:
        return "two-sided-short-edge";
    case PrintTarget::Duplex::Auto:
        break;
    }
    // Turned along the paper's long edge, whichever way the page lies on it.
    return paper.width() > paper.height() ? "two-sided-short-edge" : "two-sided-long-edge";
}

// The print system's options for the target, the media being the paper of the first page.
std::map<std::string, std::string> jobOptions(const PrintTarget& target, const QSizeF& paper) {
    const QSizeF upright(std::min(paper.width(), paper.height()),
                         std::max(paper.width(), paper.height()));
    std::map<std::string, std::string> options{
        {"media", QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch)
                      .key()
                      .toStdString()},
        {"copies", std::to_string(std::max(target.copies, 1))},
        {"sides", sides(target.duplex, paper)}};
    if (target.copies > 1)
        options["collate"] = target.collate ? "true" : "false";
    if (target.lastPageFirst)
        options["outputorder"] = "reverse";
    if (target.grayScale)
        options["print-color-mode"] = "monochrome";
    return options;
}

} // namespace

bool printDocument(ReportDocument& document, const PrintTarget& target,
                   const std::function<bool()>& beforeHanding) {
    const PdfSettings settings{target.title, target.resolution, QPagedPaintDevice::PdfVersion_1_4,
                               target.from, target.to};
    if (!target.file.isEmpty()) {
        WholeFile file(target.file);
        if (!writePdfPages(document, file.device(), settings))
            return false;
        file.finish();
        if (beforeHanding && !beforeHanding())
            return false;
        file.commit();
        return true;
    }
    if (target.printer.isEmpty())
        throw ReportError(QStringLiteral("No printer was chosen"));
    // The spool file is written whole in a folder of its own, which goes with everything in it.
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/livrosfiscais-XXXXXX"));
    if (!folder.isValid())
        throw ReportError(
            QStringLiteral("Cannot create the print spool folder: %1").arg(folder.errorString()));
    WholeFile spool(folder.filePath(QStringLiteral("spool.pdf")));
    // Taken before the pages are written: without the page cache it would be produced again
    // afterwards. When there is none, writing says why.
    const std::shared_ptr<const Page> first = document.page(std::max(target.from, 1));
    if (!writePdfPages(document, spool.device(), settings))
        return false;
    spool.commit();
    if (beforeHanding && !beforeHanding())
        return false;
    printSubmission().submit(
        {target.printer, target.title, spool.path(), jobOptions(target, first->paperSize)});
    return true;
}

} // namespace platform::report
