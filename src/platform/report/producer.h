#pragma once

#include "platform/report/band_layout.h"
#include "platform/report/page_builder.h"

#include <deque>
#include <memory>

namespace platform::report {

class LevelRun;
class Report;

// Produces the pages of a report one after the other: the report's rows, then its sections,
// each section starting on a new page. Pages come out as soon as they are complete, so the
// report's rows are read only as far as the pages asked for need.
class Producer {
public:
    Producer(Report& report, FontTable& fonts, RecordSink* records);
    ~Producer();
    Producer(const Producer&) = delete;
    Producer& operator=(const Producer&) = delete;

    // The next page; nothing once the report has ended.
    std::optional<Page> nextPage();

private:
    void advance();
    void startLevel(Report& report);

    Report& m_report;
    ProductionState m_state;
    BandLayout m_layout;
    PageBuilder m_builder;
    std::unique_ptr<LevelRun> m_run;
    std::deque<SubReport*> m_sections;
    std::deque<Page> m_ready;
    bool m_started = false;
    bool m_done = false;
};

} // namespace platform::report
