/*
 * Walks rows held in memory by an index that runs from 0 up to one past the last row, where the
 * pipeline reads as ended. Field names are looked up without regard to case through an index built
 * once. Every move, close included, ends in rowChanged().
 */
#include "platform/report/memory_pipeline.h"

namespace platform::report {

MemoryPipeline::MemoryPipeline(const QStringList& fieldNames, std::vector<QVariantList> rows)
    : m_names(fieldNames), m_rows(std::move(rows)) {
    // Names are stored upper-cased. With a repeated name the later column wins, since insert
    // replaces the earlier entry.
    for (int i = 0; i < m_names.size(); ++i)
        m_index.insert(m_names[i].toUpper(), i);
}

void MemoryPipeline::open() {
    if (!m_open)
        first();
}

void MemoryPipeline::first() {
    m_open = true;
    m_row = 0;
    rowChanged();
}

void MemoryPipeline::next() {
    if (m_open && m_row < m_rows.size()) {
        ++m_row;
        rowChanged();
    }
}

bool MemoryPipeline::eof() const {
    return !m_open || m_row >= m_rows.size();
}

void MemoryPipeline::close() {
    m_open = false;
    rowChanged();
}

QVariantList MemoryPipeline::values() const {
    return eof() ? QVariantList() : m_rows[m_row];
}

QVariant MemoryPipeline::field(const QString& name) const {
    if (eof())
        return QVariant();
    const int index = m_index.value(name.toUpper(), -1);
    const QVariantList& row = m_rows[m_row];
    return index >= 0 && index < row.size() ? row[index] : QVariant();
}

} // namespace platform::report
