/*
 * Tests TF_Print_Form5, the base of report windows, through JanelaRelatorio, which derives from it
 * the way registers do. The window adds a date field with an exit check, a numeric field limited
 * to 1 to 10 and a memo, and sends both buttons to one routine that logs which button came and
 * runs the test's rotina. PrintForm records the messages shown through MessageRecorder and the
 * exceptions through the application handler. The tests cover refused clicks during a run,
 * recovery after a failure, the focused field's check running before a click, Enter moving between
 * fields, the preview window's lifetime, printer setup and closing.
 */
#include "forms/num_edit.h"
#include "forms/tf_preview.h"
#include "forms/tf_print_form5.h"
#include "platform/error.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/silent_abort.h"
#include "print/relatorio_teste.h"
#include "support/impressora_teste.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using livros::TF_Print_Form5;
using platform::ui::LibraryApplication;
using platform::ui::MessageRecorder;

namespace {

// A report window as the registers derive it: both buttons run one routine, which tells
// preview from print by its sender; a date field checks itself when left.
class JanelaRelatorio : public TF_Print_Form5 {
public:
    JanelaRelatorio() {
        auto* layout = new QVBoxLayout(areaCliente());
        layout->addWidget(edtData = new QLineEdit(areaCliente()));
        // Its range is 1 to 10, so the 11 typed later is out of range.
        layout->addWidget(NumLivro = new livros::TNumEdit(areaCliente()));
        layout->addWidget(Memo = new QPlainTextEdit(areaCliente()));
        edtData->setObjectName(QStringLiteral("edtData"));
        NumLivro->setMinValue(1);
        NumLivro->setMaxValue(10);
        NumLivro->setValue(1);
        // The check runs when editing ends, which a click on a button also causes as the field
        // loses focus.
        platform::ui::bind(edtData, &QLineEdit::editingFinished, this,
                           &JanelaRelatorio::edtDataExit);
    }

    QLineEdit* edtData;
    livros::TNumEdit* NumLivro;
    QPlainTextEdit* Memo;
    std::function<void(QObject*)> rotina;
    QStringList execucoes;

protected:
    void B_VisualizaClick(QObject* sender) override { Imprime_Relatorio(sender); }
    void B_ImprimeClick(QObject* sender) override { Imprime_Relatorio(sender); }

private:
    void Imprime_Relatorio(QObject* sender) {
        // The button is told by comparing the sender with B_Visualiza.
        execucoes << (sender == B_Visualiza ? "visualiza" : "imprime");
        if (rotina)
            rotina(sender);
    }
    void edtDataExit() {
        // The warning comes first, so every case shows the date message, failing ones included.
        platform::ui::showWarning(QStringLiteral("Data: ") + edtData->text());
        if (edtData->text() == QStringLiteral("31/02/2026")) {
            // Focus back in the field plus SilentAbort: the click stops with no error reported.
            edtData->setFocus();
            throw platform::ui::SilentAbort();
        }
        // A plain error is reported and also stops the click, though the focus has moved on.
        if (edtData->text() == QStringLiteral("00/00/0000"))
            throw platform::Error(QStringLiteral("Data inválida"));
    }
};

struct PrintForm : ::testing::Test {
    MessageRecorder mensagens;
    JanelaRelatorio janela;
    QStringList erros;

    void SetUp() override {
        LibraryApplication::instance().setExceptionHandler(
            [this](const std::exception& erro) { erros << platform::ui::errorMessage(erro); });
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    void TearDown() override { LibraryApplication::instance().setExceptionHandler({}); }

    QStringList textos() const {
        QStringList lista;
        for (const platform::ui::Message& mensagem : mensagens.messages())
            lista << mensagem.text;
        return lista;
    }
};

TEST_F(PrintForm, ASecondClickDuringARunIsRefusedQuietlyOnEitherButton) {
    // Clicks made during the run, on either button, must be refused without message or error,
    // while BotaoClicado is true.
    janela.rotina = [this](QObject*) {
        EXPECT_TRUE(janela.BotaoClicado());
        QTest::mouseClick(janela.B_Visualiza, Qt::LeftButton);
        QTest::mouseClick(janela.B_Imprime, Qt::LeftButton);
    };
    QTest::mouseClick(janela.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(janela.execucoes, QStringList({"visualiza"}));
    EXPECT_FALSE(janela.BotaoClicado());
    EXPECT_TRUE(mensagens.messages().isEmpty());
    EXPECT_TRUE(erros.isEmpty());

    janela.rotina = nullptr;
    QTest::mouseClick(janela.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(janela.execucoes, QStringList({"visualiza", "imprime"}));
}

TEST_F(PrintForm, AfterAFailingRoutineTheNextClickRuns) {
    // The routine throws, the handler gets its text, and the button flag must still be cleared for
    // the next click.
    janela.rotina = [](QObject*) { throw platform::Error(QStringLiteral("ORA-00942")); };
    QTest::mouseClick(janela.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(erros, QStringList({"ORA-00942"}));
    EXPECT_FALSE(janela.BotaoClicado());
    janela.rotina = nullptr;
    QTest::mouseClick(janela.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(janela.execucoes, QStringList({"imprime", "visualiza"}));
}

TEST_F(PrintForm, TheFocusedFieldIsCheckedFirstAndOnlyItsFailureStopsTheClick) {
    janela.rotina = [](QObject*) { platform::ui::showInformation(QStringLiteral("relatório")); };
    struct Caso {
        const char* data;
        QStringList mensagens;
        bool roda;
        bool ficaNoCampo;
        QStringList erros;
    };
    // Each case types a date, clicks, and checks the messages, whether the routine ran, where the
    // focus is and what errors came.
    const Caso casos[] = {
        {"30/11/2026", {"Data: 30/11/2026", "relatório"}, true, false, {}},
        {"31/02/2026", {"Data: 31/02/2026"}, false, true, {}},
        // An exception in the check stops the click even though the focus went on.
        {"00/00/0000", {"Data: 00/00/0000"}, false, false, {"Data inválida"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.data);
        MessageRecorder gravador;
        janela.execucoes.clear();
        erros.clear();
        janela.edtData->setFocus();
        janela.edtData->clear();
        QTest::keyClicks(janela.edtData, QString::fromLatin1(caso.data));
        QTest::mouseClick(janela.B_Visualiza, Qt::LeftButton);
        QStringList vistas;
        for (const platform::ui::Message& mensagem : gravador.messages())
            vistas << mensagem.text;
        EXPECT_EQ(vistas, caso.mensagens);
        EXPECT_EQ(janela.execucoes.size(), caso.roda ? 1 : 0);
        EXPECT_EQ(janela.edtData->hasFocus(), caso.ficaNoCampo);
        EXPECT_EQ(erros, caso.erros);
    }

    // A numeric field out of its range keeps the focus: no run either.
    janela.execucoes.clear();
    // The number is set while the field has focus, so the click's exit check sees 11.
    janela.NumLivro->setFocus();
    janela.NumLivro->setText(QStringLiteral("11"));
    QTest::mouseClick(janela.B_Imprime, Qt::LeftButton);
    EXPECT_TRUE(janela.execucoes.isEmpty());
    EXPECT_TRUE(janela.NumLivro->hasFocus());
    EXPECT_FALSE(janela.BotaoClicado());
}

TEST_F(PrintForm, EnterMovesToTheNextFieldExceptInAMemo) {
    janela.edtData->setFocus();
    QTest::keyClick(janela.edtData, Qt::Key_Return);
    EXPECT_TRUE(janela.NumLivro->hasFocus());
    janela.Memo->setFocus();
    QTest::keyClick(janela.Memo, Qt::Key_Return);
    EXPECT_TRUE(janela.Memo->hasFocus());
    // In the memo Return inserts a line break instead of moving on.
    EXPECT_EQ(janela.Memo->toPlainText(), "\n");
}

TEST_F(PrintForm, PreviewShowsTheReportInAPreviewWindowReleasedAfterwards) {
    RelatorioTeste relatorio;
    QPointer<livros::TF_Preview> vista;
    janela.rotina = [&](QObject*) {
        // Preview shows a modal window, so the checks are queued with a zero-delay timer to run
        // inside its event loop and close it with B_Sair.
        QTimer::singleShot(0, [&] {
            vista = livros::F_Preview;
            ASSERT_TRUE(vista);
            QTRY_COMPARE_WITH_TIMEOUT(vista->paginaAtual(), 1, 30000);
            EXPECT_TRUE(vista->isModal());
            vista->B_Sair->click();
        });
        janela.Preview(relatorio.relatorio());
    };
    QTest::mouseClick(janela.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(janela.execucoes, QStringList({"visualiza"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(relatorio.geracoes, 1);
    // QPointer turns null when the window is deleted, showing it was released.
    EXPECT_TRUE(vista.isNull()) << "the preview window is released after the preview";
    EXPECT_TRUE(livros::F_Preview.isNull());
}

} // namespace

TEST_F(PrintForm, PrinterSetUpKeepsThePrinterAndPagesChosenAndACancelKeepsTheLastChoice) {
    {
        // The test printer answers the dialog only inside this block; the choices must outlive it.
        ImpressoraTeste pessoa(QStringLiteral("/tmp/escolhida.pdf"), {2, 5});
        janela.B_ConfiguraClick(&janela);
        EXPECT_EQ(pessoa.chamadas, 1);
    }
    EXPECT_EQ(janela.impressoraEscolhida().outputFileName(), "/tmp/escolhida.pdf");
    EXPECT_EQ(janela.faixaEscolhida().de, 2);
    EXPECT_EQ(janela.faixaEscolhida().ate, 5);

    // A dialog that changes the range and then cancels: the window must keep its last choice, 2
    // rather than 7.
    struct Desiste : livros::DialogoImpressao {
        bool escolhe(QPrinter&, livros::FaixaPaginas& faixa, int, QWidget*) override {
            faixa = {7, 7};
            return false;
        }
    } desiste;
    // setDialogoImpressao returns the dialog it replaces, which is put back afterwards.
    livros::DialogoImpressao* anterior = livros::setDialogoImpressao(&desiste);
    EXPECT_FALSE(janela.PrintDialog1Execute());
    livros::setDialogoImpressao(anterior);
    EXPECT_EQ(janela.faixaEscolhida().de, 2);
}

TEST_F(PrintForm, ToolButton6ClosesTheWindow) {
    janela.ToolButton6Click(&janela);
    EXPECT_FALSE(janela.isVisible());
}
