#pragma once

#include <QString>
#include <functional>

namespace platform::report {

class ReportDocument;

// Where printed pages go and how, as the print dialog left the printer: a printer's queue, or
// a PDF file when `file` is set ("print to file"); the pages from 1, both included, `to` 0 for
// the last page.
struct PrintTarget {
    // How the sheets are turned: on one side, along the long or the short edge, or along the
    // edge the page's orientation asks for.
    enum class Duplex { None, LongSide, ShortSide, Auto };

    QString printer;
    QString file;
    QString title;
    int copies = 1;
    bool collate = false;
    Duplex duplex = Duplex::None;
    bool lastPageFirst = false;
    bool grayScale = false;
    int resolution = 1200;
    int from = 1;
    int to = 0;
};

// Prints the target's pages, each in its paper size, at the target's resolution. A printer
// gets them only once every page is produced and written: they are spooled in a temporary PDF
// file, written whole (WholeFile), that goes to the print system as one job and is removed
// afterwards; a spool file that cannot be written sends nothing. A file is written whole or
// not at all. When the document's production is cancelled nothing is sent or written (an
// existing file is left as it was) and the result is false. Nothing in the range, a file that
// cannot be written and a job the print system refuses are ReportErrors. `beforeHanding`, when
// given, is called once every page is written, before the file takes its place or the job
// goes to the print system: false there (or an exception) hands nothing over.
bool printDocument(ReportDocument& document, const PrintTarget& target,
                   const std::function<bool()>& beforeHanding = {});

} // namespace platform::report
