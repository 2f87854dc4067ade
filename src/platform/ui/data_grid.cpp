#include "platform/ui/data_grid.h"

#include "platform/db/query.h"

#include <QHeaderView>

namespace platform::ui {

DataGrid::DataGrid(QWidget* parent) : Guarded<QTableView>(parent) {
    setModel(&m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Q_EMIT titleClicked(this, column); });
}

void DataGrid::setQuery(platform::db::Query* query) {
    m_query = query;
    refresh();
}

void DataGrid::refresh() {
    const int column = qMax(currentIndex().column(), 0);
    if (m_query)
        m_model.load(*m_query);
    else
        m_model.clear();
    applyColumns();
    if (m_model.rowCount() > 0)
        setCurrentIndex(m_model.index(0, qMin(column, m_model.columnCount() - 1)));
}

void DataGrid::setColumns(const QList<GridColumn>& columns) {
    m_columns = columns;
    QHash<QString, QString> captions;
    for (const GridColumn& column : columns)
        captions.insert(column.field.toUpper(), column.caption);
    m_model.setCaptions(captions);
    applyColumns();
}

void DataGrid::applyColumns() {
    if (m_columns.isEmpty())
        return;
    for (int column = 0; column < m_model.columnCount(); ++column)
        setColumnHidden(column, std::none_of(m_columns.cbegin(), m_columns.cend(),
                                             [&](const GridColumn& shown) {
                                                 return m_model.columnOf(shown.field) == column;
                                             }));
    QHeaderView* header = horizontalHeader();
    for (int position = 0; position < m_columns.size(); ++position) {
        const int column = m_model.columnOf(m_columns.at(position).field);
        if (column < 0)
            continue;
        header->moveSection(header->visualIndex(column), position);
        if (m_columns.at(position).width > 0)
            setColumnWidth(column, m_columns.at(position).width);
    }
}

} // namespace platform::ui
