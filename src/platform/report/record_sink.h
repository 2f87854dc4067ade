#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace platform::report {

// The fields of one printed detail band of the top-level report, as printed: field name and
// text, in the band's order.
struct DetailRecord {
    std::vector<std::pair<QString, QString>> fields;
};

// Receives a record for every detail band placed on a page (the text-file device).
class RecordSink {
public:
    virtual ~RecordSink() = default;
    virtual void record(const DetailRecord& record) = 0;
};

} // namespace platform::report
