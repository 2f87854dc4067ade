#pragma once

#include "platform/report/pipeline.h"

#include <QHash>

namespace platform::report {

// Rows held in memory: a list of field names and one list of values per row.
class MemoryPipeline : public Pipeline {
public:
    MemoryPipeline(const QStringList& fieldNames, std::vector<QVariantList> rows);

    void open() override;
    void first() override;
    void next() override;
    bool eof() const override;
    void close() override;
    QStringList fieldNames() const override { return m_names; }
    QVariantList values() const override;
    // Unknown names read as null, without regard to letter case.
    QVariant field(const QString& name) const override;

private:
    QStringList m_names;
    QHash<QString, int> m_index;
    std::vector<QVariantList> m_rows;
    size_t m_row = 0;
    bool m_open = false;
};

} // namespace platform::report
