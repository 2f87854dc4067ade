#include "platform/report/text_file_device.h"

#include "platform/report/report_document.h"
#include "platform/report/report_error.h"

namespace platform::report {

TextFileDevice::TextFileDevice(const QString& path, const QStringList& fieldOrder)
    : m_file(path), m_fieldOrder(fieldOrder) {
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReportError(QStringLiteral("Cannot write the text file '%1'").arg(path));
}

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
        value.replace(u'\n', u' ');
        value.remove(u'\r');
        quoted.append(u'"' + value + u'"');
    }
    const QByteArray line = (quoted.join(u',') + u'\n').toUtf8();
    if (m_file.write(line) != line.size())
        throw ReportError(QStringLiteral("Cannot write the text file '%1'").arg(m_file.fileName()));
}

void TextFileDevice::close() {
    m_file.close();
}

void writeTextFile(Report& report, const QString& path, const QStringList& fieldOrder) {
    TextFileDevice device(path, fieldOrder);
    ReportDocument document(report, &device);
    while (document.produceNext()) {
    }
    device.close();
}

} // namespace platform::report
