#pragma once

#include "platform/report/record_sink.h"

#include <QFile>
#include <QStringList>

namespace platform::report {

class Report;

// Writes one line per printed detail of the report: the named fields in the given order, as
// printed, each in double quotes (quotes inside doubled) and separated by commas; UTF-8.
// A field the detail does not print is written empty.
class TextFileDevice : public RecordSink {
public:
    TextFileDevice(const QString& path, const QStringList& fieldOrder);

    void record(const DetailRecord& record) override;
    void close();

private:
    QFile m_file;
    QStringList m_fieldOrder;
};

// Produces the whole report into a text file.
void writeTextFile(Report& report, const QString& path, const QStringList& fieldOrder);

} // namespace platform::report
