#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace platform::xlsx {

// An Office Open XML workbook being written. Cells are typed: numbers, integers (numbers shown
// without decimals), dates with time, text. Nothing reaches the file before save(): the
// workbook is put together in a private temporary folder, then its bytes are written whole
// to the target (platform::report::WholeFile). A failure there raises an error that says what
// failed and leaves the target as it was.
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
    QTemporaryDir m_folder;
    lxw_workbook* m_workbook;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_integerFormat;
    lxw_format* m_dateTimeFormat;
    QList<double> m_widths;
};

} // namespace platform::xlsx
