/*
 * Drives the two older search dialogs, TF_PesquisaGlobal2 and TF_PesquisaGlobal, against the seven
 * states the fixture inserts, once for each engine the fixture is run with. Each test hands conduz
 * a lambda that types, clicks and asserts on the open dialog. It then calls Open and checks the
 * result and whether the dialog stayed open. It also checks that the fixture's exception handler
 * collected no errors.
 */
#include "pesquisa_fixture.h"

#include "platform/db/sql_text.h"
#include "platform/ui/message_recorder.h"
#include "search/grade_pesquisa.h"
#include "search/tf_pesquisa_global.h"
#include "search/tf_pesquisa_global2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using livros::TF_PesquisaGlobal;
using livros::TF_PesquisaGlobal2;
using platform::db::joinLines;
using namespace pesquisa_teste;

namespace {

class GeracoesAnteriores : public PesquisaTest {};

} // namespace

TEST_P(GeracoesAnteriores, SecondGenerationNeverConfirmsBySearchAndListsRowid) {
    TF_PesquisaGlobal2 dialogo;
    // PostgreSQL tables have no rowid column, so there uf is aliased as ROWID. Either way the grid
    // must show column 0 instead of hiding it.
    const platform::db::SqlText comRowid =
        postgresql() ? platform::db::SqlText("SELECT uf AS ROWID, uf, nome FROM estado")
                     : platform::db::SqlText("SELECT rowid AS ROWID, uf, nome FROM estado");
    auto conducao = conduz<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& d) {
        EXPECT_TRUE(d.Word_Search->hasFocus());
        EXPECT_FALSE(d.DBGrid1->isColumnHidden(0));
        EXPECT_EQ(d.ComboBox1->count(), 3);
        EXPECT_EQ(d.ComboBox2->currentText(), "Contendo");
        // In Contendo mode paran matches only Paraná. Return in the search box moves focus to the
        // grid with the single row without confirming it, and Return in the grid confirms.
        digita(d.Word_Search, QStringLiteral("paran"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()); // one row, not confirmed
        EXPECT_TRUE(d.DBGrid1->hasFocus());
        EXPECT_EQ(coluna(d.DBGrid1, 1), QStringList({"PR"}));
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    const QVariant resultado = dialogo.Open(comRowid, 2, 3, 1, livros::pgWordSearch);
    EXPECT_FALSE(conducao->ficouAberto);
    // The result is the uf of the confirmed row, trimmed of padding before comparison.
    EXPECT_EQ(resultado.toString().trimmed(), "PR");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_P(GeracoesAnteriores, FirstGenerationSetsTheParameterOfTheCallersStatement) {
    TF_PesquisaGlobal dialogo;
    // The typed filter goes into the statement's :WordSearch parameter. ResultField and GetResults
    // count columns from 1 here, so 2 gives nome and 1 gives uf.
    dialogo.Query.setSql(
        {"SELECT uf, nome FROM estado", "WHERE Upper(nome) LIKE :WordSearch", "ORDER BY uf"});
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    auto conducao = conduz<TF_PesquisaGlobal>([](TF_PesquisaGlobal& d) {
        // Before any search, all seven states are listed.
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 7);
        QTest::keyClick(d.Word_Search, Qt::Key_Escape); // Escape acts from the list only
        ASSERT_TRUE(d.isVisible());
        // Iniciado matches from the start, so rio gives Rio de Janeiro and Rio Grande do Sul,
        // ordered by uf. Row 1 is therefore RS.
        d.RadioIniciado->setChecked(true);
        digita(d.Word_Search, QStringLiteral("rio"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_EQ(coluna(d.DBGrid1, 0), QStringList({"RJ", "RS"}));
        EXPECT_TRUE(d.DBGrid1->hasFocus());
        d.DBGrid1->goToRow(1);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    const QVariant resultado = dialogo.Open();
    EXPECT_FALSE(conducao->ficouAberto);
    EXPECT_EQ(resultado.toString(), "Rio Grande do Sul");
    EXPECT_EQ(dialogo.GetResults(1).toString().trimmed(), "RS");
    // Confirming closes the dialog's query.
    EXPECT_FALSE(dialogo.Query.isOpen());
}

TEST_P(GeracoesAnteriores, FirstGenerationTitleClicksToggleTheSortAndKeepTheFilter) {
    TF_PesquisaGlobal dialogo;
    dialogo.Query.setSql({"SELECT uf, nome FROM estado WHERE Upper(nome) LIKE :WordSearch"});
    dialogo.WordSearch = true;
    auto conducao = conduz<TF_PesquisaGlobal>([](TF_PesquisaGlobal& d) {
        // Containing an, five states match: Maranhão, Paraná, Rio de Janeiro, Rio Grande do Sul
        // and Santa Catarina.
        digita(d.Word_Search, QStringLiteral("an"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        // The first click on a title sorts ascending and the second descending. A click on the
        // nome title sorts by name, putting Maranhão first.
        clicaTitulo(d.DBGrid1, 0);
        EXPECT_EQ(coluna(d.DBGrid1, 0), QStringList({"MA", "PR", "RJ", "RS", "SC"}));
        clicaTitulo(d.DBGrid1, 0);
        EXPECT_EQ(coluna(d.DBGrid1, 0), QStringList({"SC", "RS", "RJ", "PR", "MA"}));
        clicaTitulo(d.DBGrid1, 1);
        EXPECT_EQ(coluna(d.DBGrid1, 0).first(), "MA");
        // The filter stays applied although the SQL text holds no an, since the value travels
        // through the parameter.
        EXPECT_FALSE(joinLines(d.Query.sql()).contains("an", Qt::CaseInsensitive));
    });
    dialogo.Open();
    EXPECT_TRUE(conducao->ficouAberto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_P(GeracoesAnteriores, FirstGenerationRestoresTheStatementWhenTheSortFails) {
    TF_PesquisaGlobal dialogo;
    // The statement's closing semicolon cannot be wrapped.
    const platform::db::SqlLines original{"SELECT uf, nome FROM estado ORDER BY uf;"};
    dialogo.Query.setSql(original);
    platform::ui::MessageRecorder mensagens;
    auto conducao = conduz<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        // The failed sort shows one error message, restores the original statement, and leaves the
        // seven rows in uf order with AM first.
        clicaTitulo(d.DBGrid1, 1);
        ASSERT_EQ(mensagens.messages().size(), 1);
        EXPECT_EQ(mensagens.messages()[0].kind, platform::ui::MessageKind::Error);
        EXPECT_EQ(mensagens.messages()[0].text, "Erro no filtro!");
        EXPECT_EQ(d.Query.sql(), original);
        EXPECT_EQ(coluna(d.DBGrid1, 0).first(), "AM");
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 7);
    });
    dialogo.Open();
    EXPECT_TRUE(conducao->ficouAberto);
    // The failure is reported as a message, not as an exception reaching the handler.
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

LIVROS_ON_BOTH_ENGINES(GeracoesAnteriores);
