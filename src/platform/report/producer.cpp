/*
 * Drives page production lazily: nextPage calls advance until the PageBuilder's callback has
 * queued a page in m_ready or production is done. Each level runs through its own LevelRun, which
 * replaces the previous one. The levels are the report itself, then every visible subreport
 * section in the order the builder handed them over.
 */
#include "platform/report/producer.h"

#include "platform/report/level_run.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/subreport.h"

namespace platform::report {

// m_layout is built on m_state and m_builder on m_layout, so their declaration order must stay as
// it is.
Producer::Producer(Report& report, FontTable& fonts, RecordSink* records)
    : m_report(report), m_state{report, fonts, QDateTime::currentDateTime(), 0, records},
      m_layout(m_state),
      m_builder(m_layout, [this](Page&& page) { m_ready.push_back(std::move(page)); }) {}

Producer::~Producer() = default;

std::optional<Page> Producer::nextPage() {
    while (m_ready.empty() && !m_done)
        advance();
    if (m_ready.empty())
        return std::nullopt;
    Page page = std::move(m_ready.front());
    m_ready.pop_front();
    return page;
}

void Producer::startLevel(Report& report) {
    // The last argument is true only for the top-level report.
    auto run = std::make_unique<LevelRun>(report, m_layout, m_builder, &report == &m_report);
    // The frame's header reads the level's row; it is drawn as the pipeline opens.
    if (report.pipeline())
        report.pipeline()->first();
    LevelRun* next = run.get();
    // The page under way is finished first, its footer still reading the level that ends.
    m_builder.startFrame(report, [next]() -> const FieldSource& { return next->currentRow(); });
    m_run = std::move(run);
    m_run->begin();
}

void Producer::advance() {
    if (!m_started) {
        m_started = true;
        if (m_report.beforePrint())
            m_report.beforePrint()();
        startLevel(m_report);
        return;
    }
    if (m_run->step())
        return;
    // Sections placed by the finished level are queued after those still waiting.
    for (SubReport* section : m_builder.takeSections())
        if (section->isVisible())
            m_sections.push_back(section);
    if (!m_sections.empty()) {
        SubReport* section = m_sections.front();
        m_sections.pop_front();
        startLevel(section->report());
        return;
    }
    m_builder.finish();
    m_done = true;
}

} // namespace platform::report
