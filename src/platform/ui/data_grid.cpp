/*
 * Shows a query's rows through an owned model: setQuery() and openQuery() lead to refresh(), which
 * reloads the model, reapplies the chosen columns and keeps the cursor's column. setColumns()
 * records which fields show, in which order and how wide, and applyColumns() imposes that on every
 * reading. A footer label, made on first request, sits in a strip that updateGeometries() reserves
 * below the viewport. placeFooter() moves it whenever the header or the horizontal scroll changes.
 */
#include "platform/ui/data_grid.h"

#include "platform/db/query.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

namespace platform::ui {

DataGrid::DataGrid(QWidget* parent) : Guarded<QTableView>(parent) {
    setModel(&m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at one line of text high; footerHeight() uses the same height, so the footer
    // matches a row.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Q_EMIT titleClicked(this, column); });
}

void DataGrid::setQuery(platform::db::Query* query) {
    m_query = query;
    refresh();
}

void DataGrid::refresh() {
    if (!m_query || !m_query->isOpen()) {
        if (m_keepsColumns)
            m_model.clearRows();
        else
            m_model.clear();
        return;
    }
    // Taken before load() so the column can be restored afterwards; an unset index gives 0.
    const int column = qMax(currentIndex().column(), 0);
    m_model.load(*m_query);
    applyColumns();
    if (m_fitToContents)
        resizeColumnsToContents();
    if (m_model.rowCount() > 0)
        setCurrentIndex(model()->index(0, qMin(column, m_model.columnCount() - 1)));
}

void DataGrid::openQuery() {
    if (!m_query)
        return;
    try {
        m_query->open();
    } catch (...) {
        refresh();
        throw;
    }
    refresh();
}

int DataGrid::currentRow() const {
    if (m_model.rowCount() == 0)
        return -1;
    // With rows but no current index, this reports row 0.
    return qMax(currentIndex().row(), 0);
}

void DataGrid::goToRow(int row) {
    if (row >= 0 && row < m_model.rowCount())
        setCurrentIndex(model()->index(row, qMax(currentIndex().column(), 0)));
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
    // A model column stays visible only if some listed field maps to it.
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
        // Moving each listed field's section to its list position, in list order, leaves the
        // sections in that order.
        header->moveSection(header->visualIndex(column), position);
        if (m_columns.at(position).width > 0)
            setColumnWidth(column,
                           std::max({qRound(m_columns.at(position).width * logicalDpiX() / 96.0),
                                     sizeHintForColumn(column), header->sectionSizeHint(column)}));
    }
}

QLabel* DataGrid::footerUnder(const QString& field) {
    // The label and its connections are made once; later calls only change the field it stands
    // under.
    if (!m_footer) {
        m_footer = new QLabel(this);
        m_footer->setObjectName(QStringLiteral("footer"));
        m_footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_footer->setContentsMargins(2, 0, 4, 0);
        m_footer->setAutoFillBackground(true);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, &DataGrid::placeFooter);
        connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &DataGrid::placeFooter);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::placeFooter);
    }
    m_footerField = field;
    placeFooter();
    return m_footer;
}

void DataGrid::updateGeometries() {
    Guarded<QTableView>::updateGeometries();
    // The table view sets the margins for its headers: the footer's line goes under them.
    const QMargins margins = viewportMargins();
    // The bottom margin is set only when it differs from the footer's height.
    if (m_footer && margins.bottom() != footerHeight())
        setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight());
    placeFooter();
}

int DataGrid::footerHeight() const {
    return fontMetrics().height() + 6;
}

void DataGrid::placeFooter() {
    if (!m_footer)
        return;
    const int column = m_model.columnOf(m_footerField);
    const QRect rows = viewport()->geometry();
    const int height = footerHeight();
    m_footer->raise();
    // A missing or hidden field gets a zero-width footer rather than one placed over another
    // column.
    if (column < 0 || isColumnHidden(column)) {
        m_footer->setGeometry(rows.left(), rows.bottom() + 1, 0, height);
        return;
    }
    const int left = rows.left() + horizontalHeader()->sectionViewportPosition(column);
    // Clipped at the viewport's right edge: a column at 350, 100 wide, in a viewport ending at 399
    // gives a footer 50 wide.
    const int right = qMin(left + columnWidth(column), rows.right() + 1);
    m_footer->setGeometry(qMax(left, rows.left()), rows.bottom() + 1, qMax(0, right - left),
                          height);
}

} // namespace platform::ui
