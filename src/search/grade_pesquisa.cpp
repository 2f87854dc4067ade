#include "search/grade_pesquisa.h"

#include <QHeaderView>

namespace livros {

GradePesquisa::GradePesquisa(QWidget* parent) : Guarded<QTableView>(parent) {
    setModel(&m_modelo);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Columns as wide as their content, the last one up to the grid's edge; one line per row.
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { Q_EMIT titleClicked(coluna); });
}

void GradePesquisa::carrega(platform::db::Query& query, const QStringList& titulos) {
    const int coluna = qMax(currentIndex().column(), 0);
    m_modelo.carrega(query, titulos);
    resizeColumnsToContents();
    if (m_modelo.rowCount() > 0)
        setCurrentIndex(m_modelo.index(0, qMin(coluna, m_modelo.columnCount() - 1)));
}

int GradePesquisa::linhaAtual() const {
    if (m_modelo.rowCount() == 0)
        return -1;
    return qMax(currentIndex().row(), 0);
}

void GradePesquisa::irPara(int linha) {
    if (linha >= 0 && linha < m_modelo.rowCount())
        setCurrentIndex(m_modelo.index(linha, qMax(currentIndex().column(), 0)));
}

} // namespace livros
