#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace platform::db {
class Query;
}

namespace platform::ui {

// The rows of a query, read once into memory (a query reads forward only), for a view to show.
// Read-only; the column titles are the field names unless captions say otherwise.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads the open query's rows from where it stands to the end; a closed query leaves the
    // model empty.
    void load(platform::db::Query& query);
    void clear();
    // The rows go; the columns and their titles stay.
    void clearRows();

    // The value as the query read it.
    QVariant value(int row, int column) const { return m_rows.value(row).value(column); }
    QString fieldName(int column) const { return m_fieldNames.value(column); }
    // The column of a field, matched without regard to letter case; -1 when absent.
    int columnOf(const QString& field) const;
    // Titles shown for fields in place of their names (keys in upper case).
    void setCaptions(const QHash<QString, QString>& captions);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList m_fieldNames;
    QHash<QString, QString> m_captions;
    QVector<QVector<QVariant>> m_rows;
};

} // namespace platform::ui
