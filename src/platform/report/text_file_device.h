#pragma once

#include "platform/report/record_sink.h"

#include <QIODevice>
#include <QStringList>

namespace platform::report {

class Report;

// Writes one line per printed detail of the report to an open device: the named fields in the
// given order, as printed, each in double quotes (quotes inside doubled) and separated by
// commas; UTF-8. A field the detail does not print is written empty. A write the device
// refuses is a ReportError with the device's reason.
class TextFileDevice : public RecordSink {
public:
    TextFileDevice(QIODevice& device, const QStringList& fieldOrder);

    void record(const DetailRecord& record) override;

private:
    QIODevice& m_device;
    QStringList m_fieldOrder;
};

// Produces the whole report into a text file on an open device.
void writeTextFile(Report& report, QIODevice& device, const QStringList& fieldOrder);

} // namespace platform::report
