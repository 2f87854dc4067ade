/*
 * Reads an .xlsx workbook for tests by running an embedded Python script under /usr/bin/python3
 * with openpyxl. The script prints every sheet as JSON, and readXlsx parses that JSON into
 * XlsxSheet values keyed by (row, column). A nonzero exit code fails the current test through
 * EXPECT_EQ, but the function still returns whatever sheets it parsed, possibly none.
 */
#include "support/xlsx_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace support {
namespace {

// Empty cells are skipped and dates are written as ISO text with a space between date and time.
// Only columns that have a width set are listed, and each cell becomes [row, column, type, value,
// number format].
const char script[] = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = []
for sheet in book.worksheets:
    cells = []
    for row in sheet.iter_rows():
        for c in row:
            if c.value is None:
                continue
            value = c.value.isoformat(sep=' ') if c.data_type == 'd' else c.value
            cells.append([c.row, c.column, c.data_type, value, c.number_format])
    widths = {k: d.width for k, d in sheet.column_dimensions.items() if d.width}
    out.append({'name': sheet.title, 'cells': cells, 'widths': widths})
print(json.dumps(out))
)";

} // namespace

QList<XlsxSheet> readXlsx(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), path});
    reader.waitForFinished(60000);
    const QByteArray output = reader.readAllStandardOutput();
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    QList<XlsxSheet> sheets;
    // Output that is not a JSON array gives an empty array, so the loop runs zero times and an
    // empty list is returned.
    for (const QJsonValue& sheetValue : QJsonDocument::fromJson(output).array()) {
        const QJsonObject object = sheetValue.toObject();
        XlsxSheet sheet;
        sheet.name = object.value(QStringLiteral("name")).toString();
        for (const QJsonValue& cellValue : object.value(QStringLiteral("cells")).toArray()) {
            const QJsonArray c = cellValue.toArray();
            // The positions match the order the script appends them: 0 row, 1 column, 2 type, 3
            // value, 4 number format.
            sheet.cells.insert({c.at(0).toInt(), c.at(1).toInt()},
                               {c.at(2).toString(), c.at(3).toVariant(), c.at(4).toString()});
        }
        const QJsonObject widths = object.value(QStringLiteral("widths")).toObject();
        for (auto it = widths.begin(); it != widths.end(); ++it)
            sheet.widths.insert(it.key(), it.value().toDouble());
        sheets << sheet;
    }
    return sheets;
}

} // namespace support
