/*
 * Wraps a libxlsxwriter workbook built in a private temporary folder: the constructor creates the
 * workbook and its two number formats there, the write methods target the sheet chosen by the
 * latest addSheet, and save closes the workbook, checks every XML part with partNotWhole and
 * copies the result to the target through WholeFile. Column widths are also kept in m_widths so
 * that columnWidth can report them.
 */
#include "platform/xlsx/workbook_writer.h"

#include "platform/error.h"
#include "platform/report/whole_file.h"
#include "platform/xlsx/workbook_parts.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <utility>
#include <xlsxwriter.h>

namespace platform::xlsx {
namespace {

// The spreadsheet program's default column width.
constexpr double defaultWidth = 8.43;

// What the library puts together, in the private folder.
QString assembledPath(const QTemporaryDir& folder) {
    return folder.filePath(QStringLiteral("pasta.xlsx"));
}

// Turns any library status other than success into an Error carrying the context and the library's
// message.
void check(lxw_error error, const QString& what) {
    if (error != LXW_NO_ERROR)
        throw Error(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(lxw_strerror(error))));
}

} // namespace

WorkbookWriter::WorkbookWriter(const QString& path)
    : m_path(path), m_folder(QDir::tempPath() + QStringLiteral("/livrosfiscais-XXXXXX")) {
    if (!m_folder.isValid())
        throw Error(QStringLiteral("Cannot create a temporary folder for the workbook %1: %2")
                        .arg(path, m_folder.errorString()));
    // The library's own temporary files go to the private folder too.
    QByteArray folder = QFile::encodeName(m_folder.path());
    lxw_workbook_options options{};
    // Constant-memory mode is off, so cells may be written in any row order.
    options.constant_memory = LXW_FALSE;
    options.tmpdir = folder.data();
    m_workbook = workbook_new_opt(QFile::encodeName(assembledPath(m_folder)).constData(), &options);
    if (!m_workbook)
        throw Error(QStringLiteral("Cannot create the workbook %1").arg(path));
    // Integers use format "0" so no decimals show; date-times use a day-first pattern with
    // seconds.
    m_integerFormat = workbook_add_format(m_workbook);
    format_set_num_format(m_integerFormat, "0");
    m_dateTimeFormat = workbook_add_format(m_workbook);
    format_set_num_format(m_dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
}

WorkbookWriter::~WorkbookWriter() {
    // Not saved: the workbook is dropped unwritten; the private folder goes with what is in it.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

void WorkbookWriter::addSheet(const QString& name) {
    // A null result means the library rejected the name, for example a duplicate.
    m_sheet = workbook_add_worksheet(m_workbook, name.toUtf8().constData());
    if (!m_sheet)
        throw Error(QStringLiteral("Invalid worksheet name: %1").arg(name));
    // Widths are per sheet, so the new sheet starts with every column at the default.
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
    // Milliseconds go into the seconds field as a fraction: 12:30:15.250 writes seconds 15.25.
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
    // Columns never set, including any beyond the list, report 8.43.
    return column < m_widths.size() ? m_widths.at(column) : defaultWidth;
}

void WorkbookWriter::setColumnWidth(int column, double width) {
    requireSheet();
    check(worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr),
          QStringLiteral("Column %1").arg(column));
    // The list is padded with defaults, so setting column 3 first leaves columns 0 to 2 at 8.43.
    while (m_widths.size() <= column)
        m_widths.append(defaultWidth);
    m_widths[column] = width;
}

void WorkbookWriter::save() {
    // errno is cleared first so that a value found after a failed close comes from the close and
    // is added to the message.
    errno = 0;
    // std::exchange nulls m_workbook before closing, since workbook_close frees the workbook, so
    // the destructor does not free it a second time.
    const lxw_error error = workbook_close(std::exchange(m_workbook, nullptr));
    if (error != LXW_NO_ERROR) {
        const int reason = errno;
        throw Error(QStringLiteral("Cannot put the workbook %1 together in %2: %3%4")
                        .arg(m_path, m_folder.path(), QString::fromUtf8(lxw_strerror(error)),
                             reason != 0 ? QStringLiteral(" (%1)").arg(qt_error_string(reason))
                                         : QString()));
    }
    if (const QString part = partNotWhole(assembledPath(m_folder)); !part.isEmpty())
        throw Error(QStringLiteral("Cannot put the workbook %1 together in %2: its part %3 came "
                                   "out cut short (a temporary file of the library was not "
                                   "written whole)")
                        .arg(m_path, m_folder.path(), part));
    QFile assembled(assembledPath(m_folder));
    const auto cannotRead = [&] {
        return Error(QStringLiteral("Cannot read the workbook %1 put together in %2: %3")
                         .arg(m_path, assembled.fileName(), assembled.errorString()));
    };
    if (!assembled.open(QIODevice::ReadOnly))
        throw cannotRead();
    platform::report::WholeFile target(m_path);
    // Copied 1 MiB at a time; a short write stops the loop and is left for commit to report.
    for (QByteArray chunk = assembled.read(1 << 20); !chunk.isEmpty();
         chunk = assembled.read(1 << 20)) {
        if (target.device().write(chunk) != chunk.size())
            break;
    }
    // A read error ends the loop just like the end of the file, so it is checked here.
    if (assembled.error() != QFileDevice::NoError)
        throw cannotRead();
    // A write that failed fails here, naming the target and the reason.
    target.commit();
}

} // namespace platform::xlsx
