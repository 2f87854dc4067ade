#pragma once

#include "search/pesquisa_por_coluna.h"

namespace livros {

// The grid search dialog the registers' look-ups open: lists the caller's statement, narrows
// it by one column, accepts a search that leaves a single row at once, and returns one column
// of the confirmed row. One shared instance: the search text, the case choice and the search
// button's state carry over from one use to the next.
class TF_PesquisaGlobal5 : public PesquisaPorColuna {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // SQL: a complete SELECT; ResultField, DefaultField, DefaultOperator count from 1;
    // OrderField: the column of the first sort, or empty. Returns the value of column
    // ResultField of the confirmed row, with its database type; Null when the user cancelled.
    QVariant Open(const platform::db::SqlText& SQL, int ResultField, int DefaultField,
                  int DefaultOperator, pgStyle Style, const QString& OrderField);

protected:
    // One row: confirmed at once. Two or more: the first one, and the calling handler ends
    // quietly. None: the list stays empty.
    void B_LocalizaClick() override;
    void FormShow() override;
    // A ROWID column is never shown.
    void QueryAfterOpen() override;
};

} // namespace livros
