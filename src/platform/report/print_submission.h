#pragma once

#include <QString>
#include <map>
#include <string>

namespace platform::report {

// One file for the print system to print: the printer's queue, the job's title and the
// print system's options (name and value, as in "copies" "2").
struct PrintJob {
    QString printer;
    QString title;
    QString file;
    std::map<std::string, std::string> options;
};

// Hands finished files to the print system: CUPS, unless another submission is installed (a
// test records the jobs, since no printer exists there).
class PrintSubmission {
public:
    virtual ~PrintSubmission() = default;
    // Submits the job; the file may go once this returns. A refusal is a ReportError.
    virtual void submit(const PrintJob& job) = 0;
};

PrintSubmission& printSubmission();
// Installs a submission (nullptr: CUPS) and returns the one it replaces.
PrintSubmission* setPrintSubmission(PrintSubmission* submission);

} // namespace platform::report
