/*
 * Runs one report level row by row, putting bands into its sink. begin() resets the running sums,
 * rewinds the pipeline and puts the title; each step() closes the groups whose values changed,
 * opens them again, and puts one detail; the step that finds no rows left calls end(), which
 * closes every group and puts the summary. Footers and the summary read the last captured row,
 * because the pipeline has already moved past it when they are put.
 */
#include "platform/report/level_run.h"

#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/running_sum.h"

namespace platform::report {

namespace {

// The row's values of the fields the group breaks on.
QVariantList groupValues(const Group& group, const FieldSource& row) {
    QVariantList values;
    for (const QString& field : group.fields())
        values.append(row.field(field));
    return values;
}

} // namespace

LevelRun::LevelRun(Report& report, BandLayout& layout, BlockSink& sink, bool topLevel)
    : m_report(report), m_layout(layout), m_scope{report, {}, sink, topLevel},
      m_pipeline(report.pipeline()), m_groupValues(report.groups().size()) {
    // Every RunningSum component in any band of this report becomes a sum that detail rows add to.
    for (Band* band : report.bands())
        for (const auto& component : band->components())
            if (auto* sum = dynamic_cast<RunningSum*>(component.get()))
                m_scope.sums.push_back(sum);
}

// Row for the bands: the pipeline's current row, else the last one captured, else an empty row.
const FieldSource& LevelRun::currentRow() const {
    if (m_pipeline && !m_pipeline->eof())
        return *m_pipeline;
    if (!m_last.isEmpty())
        return m_last;
    return m_noRow;
}

const FieldSource& LevelRun::lastRow() const {
    if (!m_last.isEmpty())
        return m_last;
    return m_noRow;
}

void LevelRun::begin() {
    for (RunningSum* sum : m_scope.sums)
        sum->reset();
    if (m_pipeline)
        m_pipeline->first();
    put(m_report.title(), currentRow());
}

bool LevelRun::step() {
    if (m_ended)
        return false;
    // A report with no pipeline has one row: only the first step puts a detail.
    const bool rowsLeft = m_pipeline ? !m_pipeline->eof() : m_firstRow;
    if (!rowsLeft) {
        end();
        return false;
    }
    const FieldSource& row = currentRow();
    const auto& groups = m_report.groups();
    size_t changed = groups.size();
    // The first group whose values differ decides: with groups A and B, a change only in B gives 1
    // and closes and reopens B alone; on the first row every group opens.
    for (size_t i = 0; i < groups.size(); ++i) {
        if (m_firstRow || groupValues(*groups[i], row) != m_groupValues[i]) {
            changed = i;
            break;
        }
    }
    if (!m_firstRow)
        closeGroups(changed);
    openGroups(changed, row);
    put(m_report.detail(), row);
    m_firstRow = false;
    if (m_pipeline) {
        // Captured before next(), so footers put by the following step still see this row.
        m_last.capture(*m_pipeline);
        m_pipeline->next();
    }
    return true;
}

void LevelRun::openGroups(size_t from, const FieldSource& row) {
    const auto& groups = m_report.groups();
    for (size_t i = from; i < groups.size(); ++i) {
        m_groupValues[i] = groupValues(*groups[i], row);
        if (groups[i]->keepTogether())
            m_scope.sink.beginKeepTogether();
        put(groups[i]->header(), row);
    }
}

void LevelRun::closeGroups(size_t from) {
    const auto& groups = m_report.groups();
    // Inner groups close first: footers run from the last group back to `from`, each ending its
    // keep-together.
    for (size_t i = groups.size(); i-- > from;) {
        put(groups[i]->footer(), lastRow());
        if (groups[i]->keepTogether())
            m_scope.sink.endKeepTogether();
    }
}

void LevelRun::put(Band& band, const FieldSource& row) {
    if (std::optional<BandBlock> block = m_layout.layout(band, row, m_scope))
        m_scope.sink.place(std::move(*block));
}

void LevelRun::end() {
    m_ended = true;
    // Group footers are put only when some row opened the groups.
    if (!m_firstRow)
        closeGroups(0);
    put(m_report.summary(), lastRow());
}

} // namespace platform::report
