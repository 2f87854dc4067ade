#pragma once

#include "search/pesquisa_por_coluna.h"

namespace livros {

// The second-generation search dialog: as the grid search dialog, but "Contendo" comes first
// among the operators, a search never confirms by itself, a ROWID column is listed like any
// other, and Enter confirms only from the list.
class TF_PesquisaGlobal2 : public PesquisaPorColuna {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    // As TF_PesquisaGlobal5::Open, without the first sort; DefaultOperator 1 is "Contendo".
    QVariant Open(const platform::db::SqlText& SQL, int ResultField, int DefaultField,
                  int DefaultOperator, pgStyle Style);

protected:
    void B_LocalizaClick() override;
    void FormShow() override;
};

} // namespace livros
