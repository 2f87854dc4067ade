/*
 * Produces report pages on demand with a Producer that is created lazily and dropped at the end or
 * on rewind. m_position counts pages in the current run and m_count the most reached. m_kept is
 * the sliding window page() serves from before producing again.
 */
#include "platform/report/report_document.h"

#include "platform/report/producer.h"
#include "platform/report/report.h"

namespace platform::report {

ReportDocument::ReportDocument(Report& report, RecordSink* records)
    : m_report(report), m_records(records) {}

ReportDocument::~ReportDocument() = default;

void ReportDocument::restart() {
    rewind();
    m_kept.clear();
    m_count = 0;
    m_finished = false;
}

void ReportDocument::rewind() {
    m_producer.reset();
    m_position = 0;
    // Clears any cancellation, which page() restores when it rewinds.
    m_cancelled = false;
}

bool ReportDocument::produceNext() {
    if (m_cancelled || (m_finished && m_position == m_count))
        return false;
    if (!m_producer)
        m_producer = std::make_unique<Producer>(m_report, m_fonts, m_records);
    std::optional<Page> produced = m_producer->nextPage();
    if (!produced) {
        m_finished = true;
        m_count = m_position;
        m_producer.reset();
        return false;
    }
    ++m_position;
    m_count = std::max(m_count, m_position);
    if (!holds(m_position)) {
        m_kept.emplace_back(m_position, std::make_shared<const Page>(std::move(*produced)));
        // With the default of 200 pages, producing page 201 drops page 1; without the cache only
        // the latest page stays.
        const int kept = m_report.cacheEnabled() ? m_pagesKept : 1;
        while (int(m_kept.size()) > kept)
            m_kept.pop_front();
    }
    if (m_progress)
        m_progress(m_position);
    return true;
}

std::shared_ptr<const Page> ReportDocument::kept(int number) const {
    for (const auto& [kept, page] : m_kept)
        if (kept == number)
            return page;
    return nullptr;
}

bool ReportDocument::holds(int number) const {
    return kept(number) != nullptr;
}

std::shared_ptr<const Page> ReportDocument::page(int number) {
    if (number < 1)
        return nullptr;
    if (std::shared_ptr<const Page> atHand = kept(number))
        return atHand;
    // Not kept: produce the report again up to that page.
    if (number <= m_position) {
        // A cancelled document stays cancelled when an earlier page is asked for, so nothing more
        // is produced.
        const bool cancelled = m_cancelled;
        rewind();
        m_cancelled = cancelled;
    }
    while (m_position < number)
        if (!produceNext())
            return nullptr;
    // The page just produced is the newest kept, so this finds it.
    return kept(number);
}

} // namespace platform::report
