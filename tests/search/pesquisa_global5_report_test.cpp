/*
 * Checks the report search dialog on both engines; it returns a list of values. Each test sets
 * parametrosPesquisa (statement, multi-selection flag, result column), schedules its steps with
 * conduz and then calls Open, whose modal loop runs those steps. The optional that Open returns is
 * empty on cancel or failure; otherwise it holds the result column of the chosen rows. One dialog
 * object serves every call in a test, and Open puts the parameters back to defaults, so they must
 * be set again before each call. erros and a MessageRecorder show whether anything reached the
 * user.
 */
#include "pesquisa_fixture.h"

#include "platform/ui/message_recorder.h"
#include "search/grade_pesquisa.h"
#include "search/tf_pesquisa_global5_report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using livros::TF_PesquisaGlobal5Report;
using namespace pesquisa_teste;

namespace {

// Query order by code: AM, MA, PR, RJ, RS, SC, SP.
const platform::db::SqlText marcaveis = "SELECT 0 AS SEL, uf, nome FROM estado ORDER BY uf";

class PesquisaGlobal5Report : public PesquisaTest {
protected:
    TF_PesquisaGlobal5Report dialogo;
    std::shared_ptr<Conducao> conducao;

    // The steps are scheduled before Open because the zero-delay timer can only fire inside the
    // modal loop that Open starts. conducao is replaced so the caller reads the outcome of this
    // call.
    std::optional<QStringList> abre(std::function<void(TF_PesquisaGlobal5Report&)> passos) {
        conducao = conduz<TF_PesquisaGlobal5Report>(std::move(passos));
        return dialogo.Open();
    }
    // Needed before every Open, since Open leaves Sql empty and the flag off afterwards. With
    // multi-selection the statement's first column is the tick column: its header is empty, it is
    // not offered and it is 41 wide.
    void multipla(const platform::db::SqlText& sql) {
        dialogo.parametrosPesquisa.Sql = sql;
        dialogo.parametrosPesquisa.utilizaMultiplasSelecao = true;
    }
};

// Ticks a row with the space bar on its check box, as the user would.
void marca(TF_PesquisaGlobal5Report& d, int linha) {
    // Focus and the current index on column 0 come first, so the space key reaches the grid and
    // lands on that row's tick cell.
    d.cxGrid1->setFocus();
    d.cxGrid1->setCurrentIndex(d.cxGrid1->model()->index(linha, 0));
    QTest::keyClick(d.cxGrid1, Qt::Key_Space);
}

// The values Open puts back when it returns, whatever it was given: an empty statement, result
// column 1, search column 2, operator 3, no active field, word search and single selection.
void defaultsRestored(const TF_PesquisaGlobal5Report& d) {
    const livros::TParametrosPesquisa& p = d.parametrosPesquisa;
    EXPECT_EQ(p.Sql.toString(), "");
    EXPECT_EQ(p.ResultField, 1);
    EXPECT_EQ(p.DefaultField, 2);
    EXPECT_EQ(p.DefaultOperator, 3);
    EXPECT_EQ(p.nomeCampoAtivo, "");
    EXPECT_EQ(p.Style, livros::pgWordSearch);
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
}

} // namespace

// In code order the rows are AM, MA, PR, RJ, RS, so ticking rows 4, 0, 2 ticks RS, AM and PR. The
// result is AM, PR, RS, which shows the query's order wins over the order of ticking.
TEST_P(PesquisaGlobal5Report, ThreeTickedRowsComeBackInTheQuerysOrder) {
    multipla(marcaveis);
    const auto escolhidos = abre([](TF_PesquisaGlobal5Report& d) {
        EXPECT_FALSE(d.pnlMultiplasSelecao->isHidden());
        EXPECT_EQ(d.cxGrid1->model()->headerData(0, Qt::Horizontal).toString(), "");
        EXPECT_EQ(d.ComboBox1->count(), 2); // SEL is not offered
        EXPECT_EQ(d.ComboBox1->currentText(), "nome");
        EXPECT_EQ(d.ComboBox2->currentText(), "Contendo");
        for (const int linha : {4, 0, 2})
            marca(d, linha);
        d.B_OK->click();
    });
    ASSERT_TRUE(escolhidos.has_value());
    EXPECT_EQ(*escolhidos, QStringList({"AM", "PR", "RS"}));
    defaultsRestored(dialogo);
}

// OK with no tick gives a present but empty list, while Cancel gives no list even though row 1 was
// ticked.
TEST_P(PesquisaGlobal5Report, NoTickAmongSeveralRowsGivesAnEmptyListAndCancelGivesNothing) {
    multipla(marcaveis);
    const auto nenhum = abre([](TF_PesquisaGlobal5Report& d) { d.B_OK->click(); });
    ASSERT_TRUE(nenhum.has_value());
    EXPECT_TRUE(nenhum->isEmpty());

    multipla(marcaveis);
    // An active field the statement lacks; the check at the end shows that Open clears it again.
    dialogo.parametrosPesquisa.nomeCampoAtivo = QStringLiteral("NADA");
    const auto cancelado = abre([](TF_PesquisaGlobal5Report& d) {
        marca(d, 1);
        d.B_Cancela->click();
    });
    EXPECT_FALSE(cancelado.has_value());
    defaultsRestored(dialogo);
}

// In single selection the statement has no tick column. In either mode, typing "paran" leaves only
// Paraná, and that row comes back without a tick or an OK.
TEST_P(PesquisaGlobal5Report, ASearchLeavingOneRowReturnsItTickedOrNotInBothModes) {
    for (const bool multiplaSelecao : {true, false}) {
        SCOPED_TRACE(multiplaSelecao ? "multi-selection" : "single selection");
        dialogo.parametrosPesquisa.Sql =
            multiplaSelecao ? marcaveis : platform::db::SqlText("SELECT uf, nome FROM estado");
        dialogo.parametrosPesquisa.utilizaMultiplasSelecao = multiplaSelecao;
        dialogo.Word_Search->clear(); // the text of the last use carries over
        const auto escolhidos = abre([](TF_PesquisaGlobal5Report& d) {
            EXPECT_EQ(d.cxGrid1->model()->rowCount(), 7); // the first search does not close
            digita(d.Word_Search, QStringLiteral("paran"));
            QTest::keyClick(d.Word_Search, Qt::Key_Return);
        });
        // The search closed the dialog by itself, so conduz had nothing to cancel.
        EXPECT_FALSE(conducao->ficouAberto);
        ASSERT_TRUE(escolhidos.has_value());
        EXPECT_EQ(*escolhidos, QStringList({"PR"}));
    }
}

TEST_P(PesquisaGlobal5Report, SelectAllClearAllAndInvertTickEveryListedRow) {
    struct Caso {
        const char* nome;
        std::function<void(TF_PesquisaGlobal5Report&)> acoes;
        QStringList esperados;
    };
    // Ticking rows 0 and 6 (AM and SP) and then inverting leaves the middle five. The last case
    // ticks MA by key, then double-clicks RJ's name cell, which ticks RJ and confirms, giving MA
    // and RJ.
    const std::vector<Caso> casos{
        {"select all",
         [](TF_PesquisaGlobal5Report& d) { d.b_SelecionarTodos->click(); },
         {"AM", "MA", "PR", "RJ", "RS", "SC", "SP"}},
        {"select all, clear all",
         [](TF_PesquisaGlobal5Report& d) {
             d.b_SelecionarTodos->click();
             d.b_DesmarcarTodos->click();
         },
         {}},
        {"tick two, invert",
         [](TF_PesquisaGlobal5Report& d) {
             marca(d, 0);
             marca(d, 6);
             d.b_InverterSelecao->click();
         },
         {"MA", "PR", "RJ", "RS", "SC"}},
        {"double click ticks the row and confirms",
         [](TF_PesquisaGlobal5Report& d) {
             marca(d, 1);
             const QRect celula = d.cxGrid1->visualRect(d.cxGrid1->model()->index(3, 2));
             QTest::mouseClick(d.cxGrid1->viewport(), Qt::LeftButton, {}, celula.center());
             QTest::mouseDClick(d.cxGrid1->viewport(), Qt::LeftButton, {}, celula.center());
         },
         {"MA", "RJ"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        multipla(marcaveis);
        const auto escolhidos = abre([&](TF_PesquisaGlobal5Report& d) {
            caso.acoes(d);
            // The double-click case has already closed the dialog, so OK is pressed only where the
            // dialog is still shown.
            if (d.isVisible())
                d.B_OK->click();
        });
        ASSERT_TRUE(escolhidos.has_value());
        EXPECT_EQ(*escolhidos, caso.esperados);
    }
}

// "ATIVO" inside "INATIVO" turns the active filter on, on the statement's column ativo.
TEST_P(PesquisaGlobal5Report, TheActiveFilterListsActiveInactiveOrBothRowsAndWantsOneOfThem) {
    const QList<QVariantList> naturezas{{1.01, "Compra", "E", 1},
                                        {1.02, "Devolução", "E", 0},
                                        {5.10, "Venda", "S", 1},
                                        {5.20, "Remessa", "S", 0}};
    for (const QVariantList& natureza : naturezas)
        executa(QStringLiteral("INSERT INTO natureza_operacao (codigo_natureza_operacao, nome, "
                               "operacao, ativo) VALUES (?, ?, ?, ?)"),
                natureza);
    // The literal 'INATIVO' carries the word that turns the filter on. SELECT * brings ativo in as
    // column 3, after code, name and operation.
    dialogo.parametrosPesquisa.Sql =
        "SELECT * FROM natureza_operacao WHERE nome <> 'INATIVO' ORDER BY codigo_natureza_operacao";
    platform::ui::MessageRecorder mensagens;
    abre([&](TF_PesquisaGlobal5Report& d) {
        EXPECT_EQ(d.parametrosPesquisa.nomeCampoAtivo, "ATIVO");
        EXPECT_FALSE(d.pnlAtivo->isHidden());
        // ativo stays hidden and is not offered for searching. At first only the active rows,
        // Compra and Venda, are listed.
        EXPECT_TRUE(d.cxGrid1->isColumnHidden(3));
        EXPECT_EQ(d.ComboBox1->findText(QStringLiteral("ativo")), -1);
        EXPECT_EQ(coluna(d.cxGrid1, 1), QStringList({"Compra", "Venda"}));

        // With inactive ticked too, all four rows are listed in code order: inactive rows in red,
        // active rows in black.
        d.chkInativos->click();
        EXPECT_EQ(coluna(d.cxGrid1, 1), QStringList({"Compra", "Devolução", "Venda", "Remessa"}));
        const auto cor = [&](int linha) {
            return d.cxGrid1->model()->index(linha, 1).data(Qt::ForegroundRole).value<QColor>();
        };
        EXPECT_EQ(cor(0), QColor(Qt::black));
        EXPECT_EQ(cor(1), QColor(Qt::red));
        EXPECT_EQ(d.cxGrid1->palette().color(QPalette::Highlight), QColor(10, 36, 106));
        EXPECT_EQ(d.cxGrid1->palette().color(QPalette::HighlightedText), QColor(Qt::white));

        // Unticking active leaves only the inactive rows. Unticking inactive as well would leave
        // neither, so the dialog shows an information message and the list stays as it was.
        d.chkAtivos->click();
        EXPECT_EQ(coluna(d.cxGrid1, 1), QStringList({"Devolução", "Remessa"}));
        d.chkInativos->click();
        ASSERT_EQ(mensagens.messages().size(), 1);
        EXPECT_EQ(mensagens.messages()[0].kind, platform::ui::MessageKind::Information);
        EXPECT_EQ(mensagens.messages()[0].text,
                  QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        EXPECT_EQ(coluna(d.cxGrid1, 1), QStringList({"Devolução", "Remessa"}));
    });
    // No step closed the dialog, so it was still open and conduz cancelled it.
    EXPECT_TRUE(conducao->ficouAberto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A statement that mentions the word without having the column works without the filter.
TEST_P(PesquisaGlobal5Report, WithoutAnActiveColumnThereIsNoActiveFilter) {
    // The word appears only in a literal and no column is named ativo, so the panel stays hidden
    // and all seven rows show in black.
    dialogo.parametrosPesquisa.Sql = "SELECT uf, nome FROM estado WHERE nome <> 'INATIVO'";
    abre([](TF_PesquisaGlobal5Report& d) {
        EXPECT_TRUE(d.pnlAtivo->isHidden());
        EXPECT_EQ(d.cxGrid1->model()->rowCount(), 7);
        EXPECT_EQ(d.cxGrid1->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(),
                  QColor(Qt::black));
    });
    EXPECT_TRUE(conducao->ficouAberto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Four columns, counting the tick column, size column 1 to its content; three columns stretch it.
// In both cases the tick column is 41 wide.
TEST_P(PesquisaGlobal5Report, MoreThanThreeColumnsFitTheirContentThreeOrFewerShareTheWidth) {
    const std::vector<std::pair<platform::db::SqlText, QHeaderView::ResizeMode>> casos{
        {platform::db::SqlText("SELECT 0 AS SEL, uf, nome, nome AS outro FROM estado"),
         QHeaderView::ResizeToContents},
        {platform::db::SqlText("SELECT 0 AS SEL, uf, nome FROM estado"), QHeaderView::Stretch},
    };
    for (const auto& [sql, modo] : casos) {
        SCOPED_TRACE(sql.toString().toStdString());
        multipla(sql);
        abre([modo](TF_PesquisaGlobal5Report& d) {
            EXPECT_EQ(d.cxGrid1->horizontalHeader()->sectionResizeMode(1), modo);
            EXPECT_EQ(d.cxGrid1->columnWidth(0), 41);
        });
    }
}

// Called without conduz because no dialog is expected to appear. The failure gives an empty
// optional, no message, no recorded error, and the defaults back.
TEST_P(PesquisaGlobal5Report, AStatementThatFailsGivesNothingQuietly) {
    platform::ui::MessageRecorder mensagens;
    multipla("SELECT 0 AS SEL, nada FROM tabela_inexistente");
    EXPECT_FALSE(dialogo.Open().has_value());
    EXPECT_TRUE(mensagens.messages().isEmpty());
    EXPECT_TRUE(erros.isEmpty());
    defaultsRestored(dialogo);
}

// ResultField picks the returned column of the single row, counted from 1. For example, 1 gives
// the date as 05/11/2026 and 2 gives the double with a decimal comma as 1234,5.
TEST_P(PesquisaGlobal5Report, ValuesComeBackInTheLibrarysTextForms) {
    executa(
        QStringLiteral("CREATE TABLE vencimento (dia DATE, valor DOUBLE PRECISION, uf CHAR(2))"));
    executa(QStringLiteral("INSERT INTO vencimento VALUES (?, ?, ?)"),
            {QDate(2026, 11, 5), 1234.5, QStringLiteral("SP")});
    const struct {
        int coluna;
        const char* texto;
    } casos[] = {{1, "05/11/2026"}, {2, "1234,5"}, {3, "SP"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        // Set on every pass because each Open puts Sql and ResultField back to defaults.
        dialogo.parametrosPesquisa.Sql = "SELECT dia, valor, uf FROM vencimento";
        dialogo.parametrosPesquisa.ResultField = caso.coluna;
        const auto escolhidos = abre([](TF_PesquisaGlobal5Report& d) { d.B_OK->click(); });
        ASSERT_TRUE(escolhidos.has_value());
        EXPECT_EQ(*escolhidos, QStringList({caso.texto}));
    }
}

LIVROS_ON_BOTH_ENGINES(PesquisaGlobal5Report);
