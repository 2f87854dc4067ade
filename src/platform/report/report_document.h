#pragma once

#include "platform/report/font_table.h"
#include "platform/report/page.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace platform::report {

class Producer;
class RecordSink;
class Report;

// A report's pages as a viewer or a device asks for them: produced on demand, in order, and
// kept in a page cache of the latest pages produced unless the report turns it off (then only
// the latest page is kept). A page no longer kept is produced again from the start (production
// is deterministic: the same pages, the same numbers), so memory stays the same however long
// the report. How many pages there are is known once production first reaches the end. A long
// production can be cancelled between pages, from the progress callback or between calls.
class ReportDocument {
public:
    explicit ReportDocument(Report& report, RecordSink* records = nullptr);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // How many of the latest pages the page cache keeps (at least 1).
    static constexpr int defaultPagesKept = 200;
    void setPagesKept(int count) { m_pagesKept = std::max(count, 1); }

    // Page `number` (from 1), producing up to it when needed; null when the report has fewer
    // pages or production was cancelled before reaching it.
    std::shared_ptr<const Page> page(int number);
    // Whether page `number` is at hand, without producing anything.
    bool holds(int number) const;
    // Produces the page after position(); false at the end or when cancelled.
    bool produceNext();
    bool isFinished() const { return m_finished; }
    // Pages produced so far; the report's page count once finished.
    int pageCount() const { return m_count; }
    // The last page the current production run produced (0 before its first).
    int position() const { return m_position; }

    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    // Forgets every page and starts production again on the next request.
    void restart();
    // Starts production again from the first page, keeping the pages at hand, the count and
    // whether the end is known.
    void rewind();

    // Called after each produced page with the count so far.
    void setProgress(std::function<void(int)> progress) { m_progress = std::move(progress); }

    FontTable& fonts() { return m_fonts; }

private:
    std::shared_ptr<const Page> kept(int number) const;

    Report& m_report;
    RecordSink* m_records;
    FontTable m_fonts;
    std::unique_ptr<Producer> m_producer;
    // The latest pages produced, by number, in the order produced.
    std::deque<std::pair<int, std::shared_ptr<const Page>>> m_kept;
    std::function<void(int)> m_progress;
    int m_pagesKept = defaultPagesKept;
    int m_count = 0;
    int m_position = 0;
    bool m_finished = false;
    bool m_cancelled = false;
};

} // namespace platform::report
