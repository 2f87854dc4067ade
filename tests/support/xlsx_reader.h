#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace support {

// A workbook as a spreadsheet reader sees it (read with openpyxl): per sheet, each cell's
// type ("n" number, "s" text, "d" date), value and number format, and the column widths.
struct XlsxCell {
    QString type;
    QVariant value;
    QString numberFormat;
};

struct XlsxSheet {
    QString name;
    QMap<QPair<int, int>, XlsxCell> cells; // (row, column), both from 1
    QMap<QString, double> widths;          // by column letter
};

// Reads the workbook; a file that is no valid workbook fails the test that reads it.
QList<XlsxSheet> readXlsx(const QString& path);

} // namespace support
