/*
 * Holds a query's result as field names plus rows of QVariants copied in load(), and serves them
 * to Qt views through the QAbstractTableModel overrides. load, clear and clearRows replace the
 * stored data between beginResetModel and endResetModel, so attached views drop their indexes.
 * Display text goes through the library's value formatting, while the edit role and value() give
 * the value as read.
 */
#include "platform/ui/query_table_model.h"

#include "platform/db/query.h"
#include "platform/format/value_format.h"

namespace platform::ui {

void QueryTableModel::load(platform::db::Query& query) {
    QStringList fieldNames;
    QVector<QVector<QVariant>> rows;
    if (query.isOpen()) {
        const int count = query.fieldCount();
        for (int column = 0; column < count; ++column)
            fieldNames << query.fieldName(column);
        for (; !query.eof(); query.next()) {
            QVector<QVariant> row;
            row.reserve(count);
            for (int column = 0; column < count; ++column)
                row << query.field(column).value();
            rows << row;
        }
    }
    // The swap happens only after the whole query has been read, so views never see a half-filled
    // model.
    beginResetModel();
    m_fieldNames = std::move(fieldNames);
    m_rows = std::move(rows);
    endResetModel();
}

void QueryTableModel::clear() {
    beginResetModel();
    m_fieldNames.clear();
    m_rows.clear();
    endResetModel();
}

void QueryTableModel::clearRows() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows.size();
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_fieldNames.size();
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant read = value(index.row(), index.column());
    if (role == Qt::EditRole)
        return read;
    // Shown as the library writes values: its separators, its short date.
    return read.isNull() ? QVariant() : QVariant(format::formatValue(read));
}

// A linear search that returns the first case-insensitive match, so with fields "Id" and "ID" the
// earlier column wins.
int QueryTableModel::columnOf(const QString& field) const {
    for (int column = 0; column < m_fieldNames.size(); ++column)
        if (m_fieldNames.at(column).compare(field, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

void QueryTableModel::setCaptions(const QHash<QString, QString>& captions) {
    m_captions = captions;
    // With no columns there is no section range to announce.
    if (!m_fieldNames.isEmpty())
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_fieldNames.size()) - 1);
}

// Captions are keyed by the upper-cased field name, so field "valor" looks up "VALOR"; without a
// caption the name itself is the title.
QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_captions.value(m_fieldNames.value(section).toUpper(), m_fieldNames.value(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace platform::ui
