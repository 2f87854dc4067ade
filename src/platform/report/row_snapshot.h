#pragma once

#include "platform/report/pipeline.h"

namespace platform::report {

// A copy of one row of a pipeline, for the bands that print after the pipeline has moved on
// (group footers and the summary read the row on which their group or the report ended).
class RowSnapshot : public FieldSource {
public:
    void capture(const Pipeline& pipeline) {
        if (m_names.isEmpty())
            m_names = pipeline.fieldNames();
        m_values = pipeline.values();
    }
    bool isEmpty() const { return m_values.isEmpty(); }
    QVariant field(const QString& name) const override {
        for (qsizetype i = 0; i < m_names.size() && i < m_values.size(); ++i)
            if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
                return m_values[i];
        return QVariant();
    }

private:
    QStringList m_names;
    QVariantList m_values;
};

// The row of a report without data: every field is null.
class NoRow : public FieldSource {
public:
    QVariant field(const QString&) const override { return QVariant(); }
};

} // namespace platform::report
