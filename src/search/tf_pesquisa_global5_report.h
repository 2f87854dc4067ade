#pragma once

#include "search/pesquisa_por_coluna.h"

#include <QVariant>
#include <optional>

class QCheckBox;

namespace livros {

// One call's configuration of the multi-selection search dialog; it returns to these defaults
// after every use.
struct TParametrosPesquisa {
    // The caller's SELECT; in multi-selection mode its first column is the selection flag SEL
    // (0 or 1).
    platform::db::SqlText Sql = "";
    // Number (from 1, not counting SEL) of the column whose values are returned.
    QVariant ResultField = 1;
    // Number (from 1) of the column preselected in the search bar.
    QVariant DefaultField = 2;
    // Number (from 1) of the operator preselected: 3 is "Contendo".
    QVariant DefaultOperator = 3;
    // The column (in upper case) that tells active (1) from inactive rows; empty: "ATIVO" when
    // the statement mentions it.
    QString nomeCampoAtivo;
    // Not consulted: the search bar is always shown.
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The search dialog for report filters that take several values: the caller's statement in a
// list that a search narrows, optionally restricted to active or inactive rows, and, in
// multi-selection mode, a tick per row. The ticks live only in the dialog.
class TF_PesquisaGlobal5Report : public PesquisaPorColuna {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    GradePesquisa* cxGrid1;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QWidget* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;

    // The chosen values as text: the confirmed row's in single-selection mode; in
    // multi-selection mode the only row listed (ticked or not), else every ticked row in the
    // query's order. Nothing when the user cancelled or when the dialog could not be opened
    // (no message: the defaults are restored).
    std::optional<QStringList> Open();

protected:
    void B_LocalizaClick() override;
    void DBGrid1DblClick() override;
    // The list keeps the statement's order: a title click sorts nothing.
    void DBGrid1TitleClick(int) override {}
    void FormShow() override;
    // The active-state column stays hidden; the widths follow the number of columns.
    void QueryAfterOpen() override;

private:
    std::optional<QStringList> abre();
    void ResetParametros();
    // The statement with its columns by position, filtered by the search bar and the active
    // state; opened. False when neither state is ticked (the user is told).
    bool localiza();
    QStringList resultado(int colunaResultado) const;
    void marcaTodas(const std::function<bool(bool)>& novaMarca);
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

    platform::db::SqlText m_sql = "";
    bool m_multipla = false;
    int m_colunaAtivo = -1;
    int m_colunaSelecao = -1;
    bool m_ajustaAoConteudo = false;
};

} // namespace livros
