/*
 * Routes print jobs through one process-wide PrintSubmission pointer that starts at a CUPS
 * implementation and can be swapped with setPrintSubmission.
 */
#include "platform/report/print_submission.h"

#include "platform/report/report_error.h"

#include <QFile>
#include <cups/cups.h>

namespace platform::report {

namespace {

// cupsPrintFile reads the whole file before it returns, so the file may go afterwards.
class CupsSubmission : public PrintSubmission {
public:
    void submit(const PrintJob& job) override {
        cups_option_t* options = nullptr;
        int count = 0;
        for (const auto& [name, value] : job.options)
            count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
        const int id =
            cupsPrintFile(job.printer.toUtf8().constData(), QFile::encodeName(job.file).constData(),
                          job.title.toUtf8().constData(), count, options);
        // Freed before the result is checked, so a refused job does not leak the options.
        cupsFreeOptions(count, options);
        if (id == 0)
            throw ReportError(QStringLiteral("The printer '%1' did not take the job: %2")
                                  .arg(job.printer, QString::fromUtf8(cupsLastErrorString())));
    }
};

CupsSubmission g_cups;
PrintSubmission* g_submission = &g_cups;

} // namespace

PrintSubmission& printSubmission() {
    return *g_submission;
}

PrintSubmission* setPrintSubmission(PrintSubmission* submission) {
    PrintSubmission* previous = g_submission;
    // Never left null, so printSubmission always has an object to return.
    g_submission = submission ? submission : &g_cups;
    return previous;
}

} // namespace platform::report
