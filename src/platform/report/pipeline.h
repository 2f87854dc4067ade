#pragma once

#include <QStringList>
#include <QVariant>
#include <vector>

namespace platform::report {

// Read access to the fields of one row.
class FieldSource {
public:
    virtual ~FieldSource() = default;
    // The field's value on the current row; null past the last row.
    virtual QVariant field(const QString& name) const = 0;
};

// The rows a report or subreport runs over, read forward. A pipeline may have details: each
// time it stands on another row it tells them, so that they can follow it.
class Pipeline : public FieldSource {
public:
    // Opens the rows when closed and stands on the first one.
    virtual void open() = 0;
    // Stands on the first row again (opening when closed).
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual void close() = 0;
    virtual QStringList fieldNames() const = 0;
    // The current row's values in the order of fieldNames(); empty past the last row.
    virtual QVariantList values() const = 0;

    void addDetail(Pipeline& detail) { m_details.push_back(&detail); }

protected:
    // Call after every move to another row (or after closing).
    void rowChanged() {
        for (Pipeline* detail : m_details)
            detail->masterRowChanged();
    }
    // Called when the master pipeline stands on another row.
    virtual void masterRowChanged() {}

private:
    std::vector<Pipeline*> m_details;
};

} // namespace platform::report
