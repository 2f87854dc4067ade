#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace platform::xlsx {

// An Office Open XML workbook being written. Cells are typed: numbers, integers (numbers shown
// without decimals), dates with time, text. Nothing reaches the file before save(); a failure
// there raises an error and leaves no half-written file under the target name.
class WorkbookWriter {
public:
    explicit WorkbookWriter(const QString& path);
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // Adds a worksheet and makes it the one the cells go to.
    void addSheet(const QString& name);

    void writeNumber(int row, int column, double value);
    void writeInteger(int row, int column, qint64 value);
    void writeDateTime(int row, int column, const QDateTime& value);
    void writeText(int row, int column, const QString& text);

    // Column widths in characters, as the spreadsheet program measures them.
    double columnWidth(int column) const;
    void setColumnWidth(int column, double width);

    void save();

private:
    void requireSheet() const;

    QString m_path;
    QString m_temporaryPath;
    lxw_workbook* m_workbook;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_integerFormat;
    lxw_format* m_dateTimeFormat;
    QList<double> m_widths;
};

} // namespace platform::xlsx
