#pragma once

#include "platform/ui/check_column_proxy.h"
#include "platform/ui/data_grid.h"
#include "search/aparencia_pesquisa.h"

namespace livros {

// The list of a search dialog: the grid over the dialog's query, whole rows selected, Tab moving
// from cell to cell, the columns fitted to their content at every reading and kept, without
// rows, while the query is closed. One column may be the selection flag, a check box whose
// ticks stay in the list; inactive rows may be shown in red.
class GradePesquisa : public platform::ui::DataGrid {
    Q_OBJECT
public:
    explicit GradePesquisa(QWidget* parent = nullptr);

    platform::ui::CheckColumnProxy& selecao() { return m_selecao; }
    AparenciaPesquisa& aparencia() { return m_aparencia; }

private:
    platform::ui::CheckColumnProxy m_selecao;
    AparenciaPesquisa m_aparencia;
};

} // namespace livros
