#pragma once

#include "platform/ui/guarded.h"
#include "search/modelo_pesquisa.h"

#include <QTableView>

namespace livros {

// The list of a search dialog: read-only rows (the selection ticks aside), a click on a column
// title announced with the column's number.
class GradePesquisa : public platform::ui::Guarded<QTableView> {
    Q_OBJECT
public:
    explicit GradePesquisa(QWidget* parent = nullptr);

    ModeloPesquisa& modelo() { return m_modelo; }
    const ModeloPesquisa& modelo() const { return m_modelo; }

    // Reads the open query's rows and stands on the first one.
    void carrega(platform::db::Query& query, const QStringList& titulos);
    // The current row, -1 when the list is empty.
    int linhaAtual() const;
    void irPara(int linha);

Q_SIGNALS:
    void titleClicked(int coluna);

private:
    ModeloPesquisa m_modelo;
};

} // namespace livros
