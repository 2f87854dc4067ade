/*
 * Wraps a database query as a forward-only pipeline. Each run sets link parameters from the
 * master, opens the query and notifies details. m_atFirst records that no next() has happened
 * since, so first() can skip running the query again.
 */
#include "platform/report/query_pipeline.h"

#include "platform/db/query.h"

namespace platform::report {

void QueryPipeline::setMaster(Pipeline& master, const QStringList& linkParams) {
    m_master = &master;
    m_linkParams = linkParams;
    // Registering makes the master's rowChanged call masterRowChanged here, its only caller, so
    // m_master is set whenever that runs.
    master.addDetail(*this);
}

void QueryPipeline::run() {
    if (m_master) {
        for (const QString& name : m_linkParams)
            m_query.setParam(name, m_master->field(name));
    }
    runQuery();
    m_atFirst = true;
    rowChanged();
}

void QueryPipeline::runQuery() {
    m_query.open();
}

void QueryPipeline::nextRow() {
    m_query.next();
}

void QueryPipeline::open() {
    if (!m_query.isOpen())
        run();
}

void QueryPipeline::first() {
    // A forward-only query goes back to its first row by running again.
    if (!(m_query.isOpen() && m_atFirst))
        run();
}

void QueryPipeline::next() {
    if (eof())
        return;
    nextRow();
    m_atFirst = false;
    rowChanged();
}

bool QueryPipeline::eof() const {
    return !m_query.isOpen() || m_query.eof();
}

void QueryPipeline::close() {
    m_query.close();
    // Cleared so the next first() runs the query again; details, seeing eof here, close too.
    m_atFirst = false;
    rowChanged();
}

void QueryPipeline::masterRowChanged() {
    if (m_master->eof())
        close();
    else
        run();
}

QStringList QueryPipeline::fieldNames() const {
    QStringList names;
    for (int i = 0; i < m_query.fieldCount(); ++i)
        names.append(m_query.fieldName(i));
    return names;
}

QVariantList QueryPipeline::values() const {
    QVariantList row;
    if (eof())
        return row;
    row.reserve(m_query.fieldCount());
    for (int i = 0; i < m_query.fieldCount(); ++i)
        row.append(m_query.field(i).value());
    return row;
}

QVariant QueryPipeline::field(const QString& name) const {
    return eof() ? QVariant() : m_query.field(name).value();
}

} // namespace platform::report
