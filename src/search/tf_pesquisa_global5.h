#pragma once

#include "search/pesquisa_por_coluna.h"

#include <QHash>

namespace livros {

// The grid search dialog the registers' look-ups open: lists the caller's statement, narrows
// it by one column, accepts a search that leaves a single row at once, and returns one column
// of the confirmed row. One shared instance; each look-up opens as that look-up was last left
// (its search text and case choice, the search button's state), a look-up never seen opens
// clean, and the title names what is looked up.
class TF_PesquisaGlobal5 : public PesquisaPorColuna {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // SQL: a complete SELECT; ResultField, DefaultField, DefaultOperator count from 1;
    // OrderField: the column of the first sort, or empty. Returns the value of column
    // ResultField of the confirmed row, with its database type; Null when the user cancelled.
    // oQue names what is looked up in the title ("CFOP": "Pesquisa de CFOP"). A look-up is its
    // statement: what one look-up was left with never shows in another.
    QVariant Open(const platform::db::SqlText& SQL, int ResultField, int DefaultField,
                  int DefaultOperator, pgStyle Style, const QString& OrderField,
                  const QString& oQue = {});

protected:
    // One row: confirmed at once. Two or more: the first one, and the calling handler ends
    // quietly. None: the list stays empty.
    void B_LocalizaClick() override;
    void FormShow() override;
    // A ROWID column is never shown.
    void QueryAfterOpen() override;

private:
    // How a look-up was left: the search text and the case choice.
    struct Deixada {
        QString texto;
        Caixa caixa = Caixa::Maiusculas;
    };
    QHash<QString, Deixada> m_deixadas;
};

} // namespace livros
