/*
 * Writes each detail record as one CSV line. For each name in the field order, it takes the first
 * field that matches it ignoring case, quotes it and joins the results with commas.
 */
#include "platform/report/text_file_device.h"

#include "platform/report/report_document.h"
#include "platform/report/report_error.h"

namespace platform::report {

TextFileDevice::TextFileDevice(QIODevice& device, const QStringList& fieldOrder)
    : m_device(device), m_fieldOrder(fieldOrder) {}

void TextFileDevice::record(const DetailRecord& record) {
    QStringList quoted;
    for (const QString& name : m_fieldOrder) {
        QString value;
        for (const auto& [field, text] : record.fields) {
            if (field.compare(name, Qt::CaseInsensitive) == 0) {
                value = text;
                break;
            }
        }
        value.replace(u'"', QStringLiteral("\"\""));
        // Line breaks become spaces and carriage returns are removed, so a record stays on one
        // line: "a\r\nb" becomes "a b".
        value.replace(u'\n', u' ');
        value.remove(u'\r');
        quoted.append(u'"' + value + u'"');
    }
    const QByteArray line = (quoted.join(u',') + u'\n').toUtf8();
    // A short write fails the file in the same way as a refused write.
    if (m_device.write(line) != line.size())
        throw ReportError(m_device.errorString());
}

void writeTextFile(Report& report, QIODevice& device, const QStringList& fieldOrder) {
    TextFileDevice sink(device, fieldOrder);
    ReportDocument document(report, &sink);
    while (document.produceNext()) {
    }
}

} // namespace platform::report
