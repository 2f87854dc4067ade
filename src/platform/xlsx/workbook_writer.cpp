#include "platform/xlsx/workbook_writer.h"

#include "platform/error.h"

#include <QFile>
#include <cstdio>
#include <xlsxwriter.h>

namespace platform::xlsx {
namespace {

// The spreadsheet program's default column width.
constexpr double defaultWidth = 8.43;

void check(lxw_error error, const QString& what) {
    if (error != LXW_NO_ERROR)
        throw Error(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(lxw_strerror(error))));
}

} // namespace

WorkbookWriter::WorkbookWriter(const QString& path)
    : m_path(path), m_temporaryPath(path + QStringLiteral(".part")) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    m_workbook = workbook_new_opt(QFile::encodeName(m_temporaryPath).constData(), &options);
    if (!m_workbook)
        throw Error(QStringLiteral("Cannot create the workbook %1").arg(path));
    m_integerFormat = workbook_add_format(m_workbook);
    format_set_num_format(m_integerFormat, "0");
    m_dateTimeFormat = workbook_add_format(m_workbook);
    format_set_num_format(m_dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
}

WorkbookWriter::~WorkbookWriter() {
    if (!m_workbook)
        return;
    // Not saved: the workbook is dropped and the partial file removed.
    workbook_close(m_workbook);
    QFile::remove(m_temporaryPath);
}

void WorkbookWriter::addSheet(const QString& name) {
    m_sheet = workbook_add_worksheet(m_workbook, name.toUtf8().constData());
    if (!m_sheet)
        throw Error(QStringLiteral("Invalid worksheet name: %1").arg(name));
    m_widths.clear();
}

void WorkbookWriter::requireSheet() const {
    if (!m_sheet)
        throw Error(QStringLiteral("The workbook has no worksheet"));
}

void WorkbookWriter::writeNumber(int row, int column, double value) {
    requireSheet();
    check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, nullptr),
          QStringLiteral("Cell %1,%2").arg(row).arg(column));
}

void WorkbookWriter::writeInteger(int row, int column, qint64 value) {
    requireSheet();
    check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), double(value),
                                 m_integerFormat),
          QStringLiteral("Cell %1,%2").arg(row).arg(column));
}

void WorkbookWriter::writeDateTime(int row, int column, const QDateTime& value) {
    requireSheet();
    lxw_datetime cell{value.date().year(),   value.date().month(),
                      value.date().day(),    value.time().hour(),
                      value.time().minute(), value.time().second() + value.time().msec() / 1000.0};
    check(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &cell,
                                   m_dateTimeFormat),
          QStringLiteral("Cell %1,%2").arg(row).arg(column));
}

void WorkbookWriter::writeText(int row, int column, const QString& text) {
    requireSheet();
    check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column),
                                 text.toUtf8().constData(), nullptr),
          QStringLiteral("Cell %1,%2").arg(row).arg(column));
}

double WorkbookWriter::columnWidth(int column) const {
    return column < m_widths.size() ? m_widths.at(column) : defaultWidth;
}

void WorkbookWriter::setColumnWidth(int column, double width) {
    requireSheet();
    check(worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr),
          QStringLiteral("Column %1").arg(column));
    while (m_widths.size() <= column)
        m_widths.append(defaultWidth);
    m_widths[column] = width;
}

void WorkbookWriter::save() {
    lxw_workbook* workbook = m_workbook;
    m_workbook = nullptr;
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
        QFile::remove(m_temporaryPath);
        check(error, QStringLiteral("Cannot write %1").arg(m_path));
    }
    // rename() replaces an existing file in one step: it is never half there.
    if (std::rename(QFile::encodeName(m_temporaryPath).constData(),
                    QFile::encodeName(m_path).constData()) != 0) {
        QFile::remove(m_temporaryPath);
        throw Error(QStringLiteral("Cannot write %1").arg(m_path));
    }
}

} // namespace platform::xlsx
