/*
 * Puts the grid's rows under the check-column proxy and then the appearance proxy, which the view
 * shows, so colours and titles apply over the selection column too.
 */
#include "search/grade_pesquisa.h"

#include <QHeaderView>

namespace livros {

GradePesquisa::GradePesquisa(QWidget* parent) : DataGrid(parent) {
    m_selecao.setSourceModel(&rows());
    m_aparencia.setSourceModel(&m_selecao);
    setModel(&m_aparencia);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(true);
    horizontalHeader()->setHighlightSections(false);
    setFitToContents(true);
    setKeepsColumns(true);
}

} // namespace livros
