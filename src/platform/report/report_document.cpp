#include "platform/report/report_document.h"

#include "platform/report/producer.h"
#include "platform/report/report.h"

namespace platform::report {

ReportDocument::ReportDocument(Report& report, RecordSink* records)
    : m_report(report), m_records(records) {}

ReportDocument::~ReportDocument() = default;

void ReportDocument::restart() {
    m_producer.reset();
    m_pages.clear();
    m_latest.reset();
    m_count = 0;
    m_finished = false;
    m_cancelled = false;
}

bool ReportDocument::produceNext() {
    if (m_finished || m_cancelled)
        return false;
    if (!m_producer)
        m_producer = std::make_unique<Producer>(m_report, m_fonts, m_records);
    std::optional<Page> produced = m_producer->nextPage();
    if (!produced) {
        m_finished = true;
        m_producer.reset();
        return false;
    }
    m_latest = std::make_shared<const Page>(std::move(*produced));
    if (m_report.cacheEnabled())
        m_pages.push_back(m_latest);
    ++m_count;
    if (m_progress)
        m_progress(m_count);
    return true;
}

std::shared_ptr<const Page> ReportDocument::page(int number) {
    if (number < 1)
        return nullptr;
    if (number <= m_count) {
        if (m_report.cacheEnabled())
            return m_pages[number - 1];
        if (number == m_count)
            return m_latest;
        // Not kept: produce the report again up to that page.
        const bool cancelled = m_cancelled;
        restart();
        m_cancelled = cancelled;
    }
    while (m_count < number)
        if (!produceNext())
            return nullptr;
    return m_latest;
}

} // namespace platform::report
