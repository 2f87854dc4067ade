// The window of the ICMS assessment: its validation, its adjustment grid and its issue.
#include "forms/num_edit.h"
#include "forms/tf_preview.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_recorder.h"
#include "register_windows/janela_apuracao.h"
#include "registers/registro_fixture.h"
#include "support/impressora_teste.h"
#include "support/pdf_words.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

using livros::TF_Apuracao_Icms;
using platform::ui::MessageAnswer;
using platform::ui::MessageRecorder;

// Fixture for the ICMS assessment window, built on the shared register-window base and
// instantiated on both engines by LIVROS_ON_BOTH_ENGINES at the end. Its helpers open the window
// on a known month, fill the adjustment editor and read grid rows back, so each test states only
// its case.
class JanelaApuracao : public support::JanelaRegistroTest {
protected:
    // Shown and active on the demo's November, book 1 from folio 2, no balance typed.
    void abre(TF_Apuracao_Icms& janela) {
        // The window must be shown and active before anything is typed, because the tests check
        // hasFocus after a refusal, and focus only lands in an active window.
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        janela.edtMes->setText(QStringLiteral("11/2026"));
        // setText alone does not emit editingFinished. Emitting it by hand makes the window act as
        // if the user had left the month field, and the tests rely on this same signal to read a
        // month again.
        emit janela.edtMes->editingFinished();
        janela.NumLivro->setValue(1);
        // Folio 2 is the smallest the window takes; the first test shows that folio 1 is refused
        // as "maior que 1".
        janela.NumFolha->setValue(2);
    }
    // Sets the editor's item through its item data rather than its text. A code that no entry
    // carries makes findData return -1, which leaves the combo with no entry chosen. std::nullopt
    // clears the value field instead of setting it to zero.
    void edita(TF_Apuracao_Icms& janela, const QString& item, const QString& descricao,
               std::optional<double> valor) {
        janela.cbItem->setCurrentIndex(janela.cbItem->findData(item));
        janela.edtDescricao->setText(descricao);
        if (valor)
            janela.NumValor->setValue(*valor);
        else
            janela.NumValor->clear();
    }
    // Returns the text of the grid's first three columns (item, description, value) for one row.
    // item() gives null for a row that does not exist, so every caller asserts rowCount first.
    QStringList linhaDaGrade(TF_Apuracao_Icms& janela, int linha) {
        QStringList textos;
        for (int coluna = 0; coluna < 3; ++coluna)
            textos << janela.gridAjustes->item(linha, coluna)->text();
        return textos;
    }
};

// Each case builds a fresh window, so the focus or a value left by one refusal cannot leak into
// the next case.
TEST_P(JanelaApuracao, RefusedInputIsToldAndTheFocusGoesToItsControl) {
    struct Caso {
        std::function<void(TF_Apuracao_Icms&)> muda;
        const char* mensagem;
        std::function<QWidget*(TF_Apuracao_Icms&)> controle;
    };
    // The third case changes nothing: nothing was issued from this group before 11/2026 and no
    // balance was typed, so the window asks for the prior period's credit balance and puts the
    // focus on that field.
    const Caso casos[] = {
        {[](TF_Apuracao_Icms& j) { j.edtMes->clear(); }, "Mês da apuração deve ser informado.",
         [](TF_Apuracao_Icms& j) { return j.edtMes; }},
        {[](TF_Apuracao_Icms& j) { j.NumFolha->setValue(1); },
         "Número da folha deve ser maior que 1.", [](TF_Apuracao_Icms& j) { return j.NumFolha; }},
        {[](TF_Apuracao_Icms&) {},
         "Informe o saldo credor do período anterior: não há apuração emitida deste grupo antes "
         "de 11/2026.",
         [](TF_Apuracao_Icms& j) { return j.NumSaldoAnterior; }},
    };
    for (const Caso& caso : casos) {
        TF_Apuracao_Icms janela;
        abre(janela);
        caso.muda(janela);
        // The recorder is created after abre, so only the click's messages are counted, and each
        // refusal must give exactly one.
        MessageRecorder mensagens;
        janela.B_Visualiza->click();
        ASSERT_EQ(mensagens.messages().size(), 1) << caso.mensagem;
        EXPECT_EQ(mensagens.messages()[0].text, QString::fromUtf8(caso.mensagem));
        EXPECT_TRUE(caso.controle(janela)->hasFocus()) << caso.mensagem;
        // A refusal happens before any preview is built, so the global preview pointer stays null.
        EXPECT_EQ(livros::F_Preview, nullptr);
    }
}

TEST_P(JanelaApuracao, TheAdjustmentGridIncludesAltersAndExcludesWhatItsEditorHolds) {
    TF_Apuracao_Icms janela;
    abre(janela);
    // A freshly opened month with nothing stored starts with an empty grid.
    EXPECT_EQ(janela.gridAjustes->rowCount(), 0);
    EXPECT_EQ(janela.cbItem->count(), 6);
    MessageRecorder mensagens;
    struct Caso {
        QString item;
        QString descricao;
        std::optional<double> valor;
        const char* mensagem;
        QWidget* controle;
    };
    // Each case leaves the other two fields valid, so its message is the only fault found. The
    // value case clears the field instead of typing a negative number, and the message sends a
    // reduction to the opposite item.
    const Caso casos[] = {
        {QString(), QStringLiteral("Crédito"), 10.0,
         "Item do ajuste deve ser 002, 003, 006, 007 ou 012.", janela.cbItem},
        {QStringLiteral("006"), QString(), 10.0, "Descrição do ajuste deve ser informada.",
         janela.edtDescricao},
        {QStringLiteral("006"), QStringLiteral("Crédito"), std::nullopt,
         "Valor do ajuste deve ser maior que zero: uma redução entra como ajuste do item oposto.",
         janela.NumValor},
    };
    // One recorder collects every refusal here, so each case checks the last message rather than a
    // fixed index.
    for (const Caso& caso : casos) {
        edita(janela, caso.item, caso.descricao, caso.valor);
        janela.B_Incluir->click();
        ASSERT_FALSE(mensagens.messages().isEmpty());
        EXPECT_EQ(mensagens.messages().last().text, QString::fromUtf8(caso.mensagem));
        EXPECT_TRUE(caso.controle->hasFocus()) << caso.mensagem;
    }
    EXPECT_EQ(janela.gridAjustes->rowCount(), 0);

    // Item 006 is included before 002, yet 002 is shown first. The grid is ordered by item code,
    // not by the order of inclusion. The value is shown with Brazilian separators: 1234.5 becomes
    // "1.234,50".
    edita(janela, QStringLiteral("006"), QStringLiteral("Crédito presumido"), 1234.5);
    janela.B_Incluir->click();
    edita(janela, QStringLiteral("002"), QStringLiteral("Diferença de alíquota"), 10.0);
    janela.B_Incluir->click();
    ASSERT_EQ(janela.gridAjustes->rowCount(), 2);
    EXPECT_EQ(linhaDaGrade(janela, 0), QStringList({"002", "Diferença de alíquota", "10,00"}));
    EXPECT_EQ(linhaDaGrade(janela, 1), QStringList({"006", "Crédito presumido", "1.234,50"}));

    // Alterar with no row chosen adds exactly one message and changes nothing.
    const qsizetype antes = mensagens.messages().size();
    janela.B_Alterar->click();
    EXPECT_EQ(mensagens.messages().last().text, "Selecione um ajuste na lista.");
    EXPECT_EQ(mensagens.messages().size(), antes + 1);
    // Choosing a row loads it into the editor (item and description follow the selection), so the
    // next Alterar rewrites that row in place and keeps its value.
    janela.gridAjustes->selectRow(1);
    EXPECT_EQ(janela.cbItem->currentData().toString(), "006");
    EXPECT_EQ(janela.edtDescricao->text(), "Crédito presumido");
    janela.edtDescricao->setText(QStringLiteral("Crédito presumido de novembro"));
    janela.B_Alterar->click();
    EXPECT_EQ(linhaDaGrade(janela, 1),
              QStringList({"006", "Crédito presumido de novembro", "1.234,50"}));

    janela.gridAjustes->selectRow(0);
    // answerNext must be armed before the click that raises the confirmation. With No, both rows
    // stay.
    mensagens.answerNext(MessageAnswer::No);
    janela.B_Excluir->click();
    EXPECT_EQ(janela.gridAjustes->rowCount(), 2);
    janela.gridAjustes->selectRow(0);
    // With Yes, row 0 (item 002) is removed and only 006 is left, as the window's own list
    // confirms.
    mensagens.answerNext(MessageAnswer::Yes);
    janela.B_Excluir->click();
    ASSERT_EQ(janela.gridAjustes->rowCount(), 1);
    EXPECT_EQ(janela.ajustes().first().item, "006");

    // Another month has its own adjustments.
    janela.edtMes->setText(QStringLiteral("12/2026"));
    // Leaving the month field on 12/2026 reads that month from the database, which holds no
    // adjustments, so November's rows disappear from the grid.
    emit janela.edtMes->editingFinished();
    EXPECT_EQ(janela.gridAjustes->rowCount(), 0);
}

TEST_P(JanelaApuracao, PrintIssuesTheBookAndTheNextMonthTakesItsBalanceAndFolios) {
    TF_Apuracao_Icms janela;
    abre(janela);
    // A typed prior balance meets the check from the first test, so the print goes ahead.
    janela.NumSaldoAnterior->setValue(250.0);
    const QString arquivo = caminho(QStringLiteral("apuracao.pdf"));
    // The print goes to this PDF through ImpressoraTeste. Exactly one print call is expected.
    ImpressoraTeste impressora(arquivo, {});
    janela.B_Imprime->click();
    ASSERT_EQ(impressora.chamadas, 1);
    const auto paginas = readPdf(arquivo);
    ASSERT_FALSE(paginas.empty());
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Registro de Apuração do ICMS")));
    // Folio 002 comes from abre. The period runs from the first to the last day of 11/2026, which
    // is the 30th.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Folha: 002")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("ENTRADAS")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Período: 01/11/2026 a 30/11/2026")));

    // Once November is issued, December follows an issued assessment, so the window no longer asks
    // for a prior balance. The folio also goes on past the pages used: folio 2 plus N printed
    // pages gives 2 + N, so 1 page gives folio 3.
    janela.edtMes->setText(QStringLiteral("12/2026"));
    emit janela.edtMes->editingFinished();
    EXPECT_FALSE(janela.NumSaldoAnterior->isEnabled());
    EXPECT_EQ(janela.NumFolha->value(), 2.0 + double(paginas.size()));

    // The next window opens on the month after the issue.
    TF_Apuracao_Icms seguinte;
    seguinte.show();
    EXPECT_EQ(seguinte.edtMes->text(), "12/2026");
}

// What the window shows after a failure is what the database holds, so that it is what the
// book would print: a month that cannot be read shows nothing, takes no balance, makes no book,
// and says why; the error reaches the error dialog without the busy cursor over it.
TEST_P(JanelaApuracao, AfterAFailureTheWindowShowsWhatTheDatabaseHolds) {
    TF_Apuracao_Icms janela;
    abre(janela);
    // One adjustment is included and a balance typed while the database is intact, so the checks
    // can tell what survives the failure and what comes back afterwards.
    edita(janela, QStringLiteral("006"), QStringLiteral("Crédito presumido"), 10.0);
    janela.B_Incluir->click();
    ASSERT_EQ(janela.gridAjustes->rowCount(), 1);
    janela.NumSaldoAnterior->setValue(3500.0);

    struct Relatado {
        QString mensagem;
        bool ampulheta;
    };
    QList<Relatado> relatados;
    // The handler records each reported error and whether a busy cursor was up when it arrived. It
    // captures locals by reference, so it is replaced before the test returns.
    platform::ui::LibraryApplication::instance().setExceptionHandler(
        [&](const std::exception& erro) {
            relatados.append(
                {platform::ui::errorMessage(erro), QGuiApplication::overrideCursor() != nullptr});
        });
    // Renaming the adjustment table makes every read and write of this month's adjustments fail.
    database->host().exec(
        QStringLiteral("ALTER TABLE livro_apuracao_ajuste RENAME TO livro_apuracao_fora"));
    // The include fails. One error is reported, then the window empties the grid, blanks and
    // disables the balance, and shows the reason in lblLeitura.
    edita(janela, QStringLiteral("002"), QStringLiteral("Diferença de alíquota"), 5.0);
    janela.B_Incluir->click();
    ASSERT_EQ(relatados.size(), 1);
    EXPECT_FALSE(relatados[0].ampulheta);
    EXPECT_EQ(janela.gridAjustes->rowCount(), 0);
    // The field is blank here, yet the typed 3500 returns once the month is read again, so the
    // window keeps what the user typed apart from what it shows.
    EXPECT_TRUE(janela.NumSaldoAnterior->text().trimmed().isEmpty());
    EXPECT_FALSE(janela.NumSaldoAnterior->isEnabled());
    EXPECT_TRUE(janela.lblLeitura->isVisible());
    EXPECT_TRUE(janela.lblLeitura->text().startsWith(
        u"Os ajustes e o saldo deste mês não puderam ser lidos do banco de dados: "_qs))
        << janela.lblLeitura->text().toStdString();

    // No book from a month the window could not read.
    janela.B_Visualiza->click();
    // Visualiza on a month that could not be read reports a second error, opens no preview and
    // leaves no override cursor behind.
    ASSERT_EQ(relatados.size(), 2);
    EXPECT_FALSE(relatados[1].ampulheta);
    EXPECT_EQ(livros::F_Preview, nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    database->host().exec(
        QStringLiteral("ALTER TABLE livro_apuracao_fora RENAME TO livro_apuracao_ajuste"));
    // With the table back, leaving the month field reads again. The grid holds only the adjustment
    // the database has, never the 002 that failed, and no new error is reported.
    emit janela.edtMes->editingFinished();
    EXPECT_FALSE(janela.lblLeitura->isVisible());
    ASSERT_EQ(janela.gridAjustes->rowCount(), 1);
    EXPECT_EQ(linhaDaGrade(janela, 0), QStringList({"006", "Crédito presumido", "10,00"}));
    EXPECT_TRUE(janela.NumSaldoAnterior->isEnabled());
    EXPECT_EQ(janela.NumSaldoAnterior->value(), 3500.0); // what the user typed is not lost
    EXPECT_EQ(relatados.size(), 2);
    // The fixture's usual handler, which collects into erros, is restored so the lambda holding
    // references to relatados does not outlive this test.
    platform::ui::LibraryApplication::instance().setExceptionHandler(
        [this](const std::exception& erro) { erros << platform::ui::errorMessage(erro); });
}

// Another program holds the database while the user includes an adjustment: the error is told
// once, without the busy cursor over it, nothing was included, and the window never shows what
// the database does not hold.
TEST_P(JanelaApuracao, ADatabaseHeldByAnotherProgramLeavesTheWindowAsTheDatabaseIs) {
    TF_Apuracao_Icms janela;
    abre(janela);
    // This adjustment is stored before the database is locked; it is the row that must remain at
    // the end.
    edita(janela, QStringLiteral("006"), QStringLiteral("Crédito presumido"), 10.0);
    janela.B_Incluir->click();
    ASSERT_EQ(janela.gridAjustes->rowCount(), 1);

    QList<bool> ampulhetas;
    // Only whether a busy cursor was up at each report is recorded; the message text does not
    // matter here.
    platform::ui::LibraryApplication::instance().setExceptionHandler([&](const std::exception&) {
        ampulhetas << (QGuiApplication::overrideCursor() != nullptr);
    });
    // A second session on the same database plays the other program that holds the lock.
    const std::unique_ptr<host::HostDatabase> outro =
        database->openAnotherSession(QStringLiteral("outro_programa"));
    // ACCESS EXCLUSIVE blocks even reads of the table, so both the include and any read made
    // afterwards wait on the lock until lock_timeout ends the wait.
    if (GetParam() == support::Engine::Postgresql) {
        // The server waits for a lock as long as it is held: here a little.
        database->host().exec(QStringLiteral("SET lock_timeout = '300ms'"));
        outro->exec(QStringLiteral("BEGIN"));
        outro->exec(QStringLiteral("LOCK TABLE livro_apuracao_ajuste IN ACCESS EXCLUSIVE MODE"));
    } else {
        // On the other engine, BEGIN EXCLUSIVE holds the whole database against the window's
        // session.
        outro->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    edita(janela, QStringLiteral("002"), QStringLiteral("Diferença de alíquota"), 5.0);
    janela.B_Incluir->click();
    // Exactly one error is reported, and no busy cursor was up when it arrived or is still up now.
    EXPECT_EQ(ampulhetas, QList<bool>{false});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Either read again or shown as not read: never the adjustment that was not included.
    if (janela.lblLeitura->isVisible())
        EXPECT_EQ(janela.gridAjustes->rowCount(), 0);
    else
        EXPECT_EQ(janela.gridAjustes->rowCount(), 1);

    // ROLLBACK releases the lock. Reading the month again then shows only the adjustment stored
    // before the lock.
    outro->exec(QStringLiteral("ROLLBACK"));
    emit janela.edtMes->editingFinished();
    EXPECT_FALSE(janela.lblLeitura->isVisible());
    ASSERT_EQ(janela.gridAjustes->rowCount(), 1);
    EXPECT_EQ(linhaDaGrade(janela, 0), QStringList({"006", "Crédito presumido", "10,00"}));
    // The handler is restored because the lambda captured the local ampulhetas by reference.
    platform::ui::LibraryApplication::instance().setExceptionHandler(
        [this](const std::exception& erro) { erros << platform::ui::errorMessage(erro); });
}

LIVROS_ON_BOTH_ENGINES(JanelaApuracao);

} // namespace
