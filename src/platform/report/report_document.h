#pragma once

#include "platform/report/font_table.h"
#include "platform/report/page.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

class Producer;
class RecordSink;
class Report;

// A report's pages as a viewer or a device asks for them: produced on demand, in order, and
// kept in a page cache unless the report turns it off (then only the latest page is kept and
// an earlier page is produced again from the start). How many pages there are is known once
// production reaches the end. A long production can be cancelled between pages, from the
// progress callback or between calls.
class ReportDocument {
public:
    explicit ReportDocument(Report& report, RecordSink* records = nullptr);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // Page `number` (from 1), producing up to it when needed; null when the report has fewer
    // pages or production was cancelled before reaching it.
    std::shared_ptr<const Page> page(int number);
    // Produces one more page; false at the end or when cancelled.
    bool produceNext();
    bool isFinished() const { return m_finished; }
    // Pages produced so far; the report's page count once finished.
    int pageCount() const { return m_count; }

    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    // Forgets every page and starts production again on the next request.
    void restart();

    // Called after each produced page with the count so far.
    void setProgress(std::function<void(int)> progress) { m_progress = std::move(progress); }

    FontTable& fonts() { return m_fonts; }

private:
    Report& m_report;
    RecordSink* m_records;
    FontTable m_fonts;
    std::unique_ptr<Producer> m_producer;
    std::vector<std::shared_ptr<const Page>> m_pages;
    std::shared_ptr<const Page> m_latest;
    std::function<void(int)> m_progress;
    int m_count = 0;
    bool m_finished = false;
    bool m_cancelled = false;
};

} // namespace platform::report
