/*
 * Tests the title-click sort of TF_Consult_Form5 on a small table in a temporary database.
 * Consulta builds the window the way derived forms do. The fixture opens a query, attaches it to
 * the grid and clicks a header section with the mouse, then reads both the rewritten SQL and the
 * rows shown. Exceptions that reach LibraryApplication's handler are collected in erros, which is
 * how a failing sort is seen. The SQL is rewritten around the WHERE and ORDER BY marker comments,
 * either through a click or directly through ordenaPorColuna.
 */
#include "forms/num_edit.h"
#include "forms/ordenacao.h"
#include "forms/tf_consult_form5.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_box.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using livros::TF_Consult_Form5;
using platform::db::Query;
using platform::db::SqlLines;
using platform::ui::DataGrid;
using platform::ui::LibraryApplication;

namespace {

QStringList linhas(const SqlLines& sql) {
    QStringList texto;
    for (const auto& linha : sql)
        texto << linha.toString();
    return texto;
}

// A consultation window as derived ones build it: a grid over a query, its title click bound
// to the sort, and an edit whose exit must run before a search.
class Consulta : public TF_Consult_Form5 {
public:
    Consulta() {
        auto* layout = new QVBoxLayout(areaCliente());
        layout->addWidget(edtValor = new livros::TNumEdit(areaCliente()));
        layout->addWidget(grade = new DataGrid(areaCliente()));
        // Binding through platform::ui::bind sends any exception thrown by CliqueTitulo to the
        // application's handler, and the failing-statement test relies on that.
        platform::ui::bind(grade, &DataGrid::titleClicked, this, &TF_Consult_Form5::CliqueTitulo);
    }
    livros::TNumEdit* edtValor;
    DataGrid* grade;
};

struct ConsultForm : ::testing::Test {
    QTemporaryDir pasta;
    platform::db::Database database{QStringLiteral("Data_Base")};
    Query consulta;
    Consulta janela;
    QStringList erros;

    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        database.setParams({"SERVER NAME=" + pasta.filePath(QStringLiteral("consulta.db"))});
        QSqlQuery sql(database.connection());
        ASSERT_TRUE(sql.exec("CREATE TABLE itens (codigo INTEGER, nome TEXT)"));
        ASSERT_TRUE(sql.exec("INSERT INTO itens VALUES (1, 'Porca'), (2, 'Arruela'), "
                             "(3, 'Parafuso'), (4, 'Broca')"));
        LibraryApplication::instance().setExceptionHandler(
            [this](const std::exception& erro) { erros << platform::ui::errorMessage(erro); });
        // The window must be shown and active before the tests click headers and move focus with
        // QTest.
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    // The handler captures this, so it is cleared before the fixture and its erros list go away.
    void TearDown() override { LibraryApplication::instance().setExceptionHandler({}); }

    void abre(const SqlLines& sql) {
        consulta.setSql(sql);
        consulta.open();
        janela.grade->setQuery(&consulta);
    }
    void clicaTitulo(int coluna) {
        QHeaderView* titulos = janela.grade->horizontalHeader();
        // The click point is the middle of the section in viewport coordinates, so the header maps
        // it back to that logical column.
        const QPoint meio(titulos->sectionViewportPosition(coluna) +
                              titulos->sectionSize(coluna) / 2,
                          titulos->height() / 2);
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, meio);
        // No override cursor may remain after a click, whether the sort worked or failed.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    QStringList coluna(int indice) {
        QStringList valores;
        const QAbstractItemModel* modelo = janela.grade->model();
        for (int linha = 0; linha < modelo->rowCount(); ++linha)
            valores << modelo->index(linha, indice).data().toString();
        return valores;
    }
};

} // namespace

TEST_F(ConsultForm, TitleClickWithoutMarkersAppendsThemAndTheNextClickReplacesTheSort) {
    abre({"SELECT codigo, nome FROM itens"});
    clicaTitulo(1);
    // A statement without markers gets both markers and the ORDER BY line appended, and the next
    // click replaces only that last line.
    EXPECT_EQ(linhas(consulta.sql()),
              QStringList({"SELECT codigo, nome FROM itens", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
    EXPECT_EQ(coluna(1), QStringList({"Arruela", "Broca", "Parafuso", "Porca"}));

    clicaTitulo(0);
    EXPECT_EQ(linhas(consulta.sql()),
              QStringList({"SELECT codigo, nome FROM itens", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"codigo\""}));
    EXPECT_EQ(coluna(0), QStringList({"1", "2", "3", "4"}));
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(ConsultForm, TitleClickKeepsTheWhereClauseBetweenTheMarkers) {
    consulta.setParam(QStringLiteral("minimo"), 1);
    abre({"SELECT codigo, nome FROM itens", "/* Clausula WHERE */", "WHERE codigo > :minimo",
          "/* Clausula ORDER BY */", "ORDER BY codigo DESC"});
    clicaTitulo(1);
    EXPECT_EQ(
        linhas(consulta.sql()),
        QStringList({"SELECT codigo, nome FROM itens", "/* Clausula WHERE */",
                     "WHERE codigo > :minimo", "/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
    // The parameter keeps its value across the reopen. codigo > 1 leaves rows 2, 3 and 4, which
    // sorted by name read Arruela, Broca, Parafuso.
    EXPECT_EQ(coluna(1), QStringList({"Arruela", "Broca", "Parafuso"}));
}

TEST_F(ConsultForm, AStatementThatNoLongerOpensEndsInTheHandlerWithTheCursorBack) {
    abre({"SELECT codigo, nome FROM itens ORDER BY codigo"});
    // The original ORDER BY sits outside the markers, so the appended clause makes the statement
    // invalid. The statement stays as rewritten, in 4 lines, with the query closed and the grid
    // empty, and the error reaches the handler once.
    clicaTitulo(1);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(consulta.sql().size(), 4); // left as rewritten
    EXPECT_FALSE(consulta.isOpen());
    EXPECT_EQ(janela.grade->model()->rowCount(), 0);
}

TEST_F(ConsultForm, AnyColumnTitleSortsAsAQuotedNameAndChangesNothingElse) {
    // Titles with quotes, semicolons or accents are written as one quoted identifier. The table
    // still holds 4 rows afterwards, which shows the title's text ran as no statement.
    abre({"SELECT nome AS \"nome; DROP TABLE itens\", codigo AS \"Código\" FROM itens"});
    clicaTitulo(0);
    clicaTitulo(1);
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_EQ(consulta.sql().last().toString(), QStringLiteral("ORDER BY \"Código\""));
    EXPECT_EQ(janela.grade->model()->rowCount(), 4);
    abre({"SELECT codigo, nome FROM itens"});
    EXPECT_EQ(janela.grade->model()->rowCount(), 4);
}

TEST(SortClause, RewritesAfterTheLastOrderMarkerNotCountingTheFirstLine) {
    // A marker on the first line is not counted, so the markers are appended as if there were
    // none. With several ORDER BY markers, the clause after the last one is replaced, and a quote
    // inside the name is doubled.
    EXPECT_EQ(linhas(livros::ordenaPorColuna(
                  {"/* Clausula ORDER BY */ SELECT x FROM t", "WHERE 1 = 1"}, "x")),
              QStringList({"/* Clausula ORDER BY */ SELECT x FROM t", "WHERE 1 = 1",
                           "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"x\""}));
    EXPECT_EQ(linhas(livros::ordenaPorColuna({"SELECT x FROM t", "/* Clausula ORDER BY */",
                                              "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                              "ORDER BY y"},
                                             "a\"b")),
              QStringList({"SELECT x FROM t", "/* Clausula ORDER BY */", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"a\"\"b\""}));
}

TEST_F(ConsultForm, ToolStripAndSearchLeavingTheEditFirst) {
    EXPECT_EQ(janela.B_Sair->toolTip(), "Fechar a janela");
    const QStringList botoes = {"B_Sair", "ToolButton1", "B_Localiza", "b_detalhe", "b_imprime"};
    for (const QString& nome : botoes)
        EXPECT_TRUE(janela.findChild<QWidget*>(nome)->isVisible()) << nome.toStdString();
    EXPECT_FALSE(janela.b_grafico->isVisible());
    EXPECT_EQ(janela.b_grafico->text(), "&Gráfico");

    // Clicking B_Localiza makes the focused edit emit exited once and leaves no widget with focus,
    // so the edit's exit runs before the search.
    QSignalSpy saiu(janela.edtValor, &livros::TNumEdit::exited);
    janela.edtValor->setFocus();
    ASSERT_TRUE(janela.edtValor->hasFocus());
    QTest::mouseClick(janela.B_Localiza, Qt::LeftButton);
    EXPECT_EQ(saiu.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}
