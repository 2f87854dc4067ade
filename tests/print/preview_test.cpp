/*
 * Tests the preview window's paging, background page production, cancelling, failing pages, zoom
 * list, page-box keys and printing. Each TEST_P runs twice, with the bool parameter given to
 * RelatorioTeste: PageCache instances name them CacheOn and CacheOff. The Preview fixture builds a
 * five-page report, shows the window, waits for the first production and collects exceptions from
 * the application handler. The report's geracoes counts its runs, which the tests use to show when
 * pages are produced again. A last test uses a PostgreSQL server, when one is configured, to show
 * that Cancel ends a statement a page is waiting on.
 */
#include "forms/num_edit.h"
#include "forms/tf_preview.h"
#include "forms/tf_preview_impressao.h"
#include "forms/zoom_visualizacao.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/error.h"
#include "platform/report/band_context.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_box.h"
#include "print/relatorio_teste.h"
#include "support/impressora_teste.h"
#include "support/pdf_words.h"
#include "support/test_database.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using livros::TF_Preview;
using platform::ui::LibraryApplication;

namespace {

// A preview shown on a report, as the windows open it, with the page box focused and the
// first page on screen.
struct Preview : ::testing::TestWithParam<bool> {
    // Five pages; the parameter turns the page cache on or off.
    RelatorioTeste relatorio{5, GetParam()};
    TF_Preview janela;
    QStringList erros;

    void SetUp() override {
        LibraryApplication::instance().setExceptionHandler(
            [this](const std::exception& erro) { erros << platform::ui::errorMessage(erro); });
        // Starts from the default zoom, which ZoomListAndTheFocusBackInThePageBox expects as item
        // 0.
        livros::lembraZoom({});
        janela.atribui(relatorio.relatorio());
        janela.resize(979, 692);
        janela.show();
        janela.activateWindow();
        // ASSERT here stops the test if the window never becomes active and so never gets keys.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        esperaProducao();
    }
    void TearDown() override { LibraryApplication::instance().setExceptionHandler({}); }

    void esperaProducao() { QTRY_VERIFY_WITH_TIMEOUT(!janela.produzindo(), 30000); }
    void tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
        // Keys go to the page box itself, since its key handling is what these tests check.
        QTest::keyClick(janela.NumEdit1, tecla, modificadores);
        esperaProducao();
    }
    QScrollBar* vertical() const { return janela.ppViewer1->verticalScrollBar(); }
    void escolheZoom(const QString& item) {
        // Focus goes to the list first, as a user's choice would, so tests can check it returns to
        // the page box afterwards.
        janela.AdrockComboBox1->setFocus();
        janela.AdrockComboBox1->setCurrentText(item);
    }
};

TEST_P(Preview, GeneratesOncePerShowingAndShowsTheFirstPageBeforeTheLastIsProduced) {
    EXPECT_EQ(janela.paginaAtual(), 1);
    // The first page is shown while the rest of the report is still unfinished.
    EXPECT_FALSE(relatorio.documento.isFinished());
    EXPECT_EQ(janela.L_Status->text(), "Página 1 de ?");
    EXPECT_EQ(janela.NumEdit1->value(), 1);
    EXPECT_TRUE(janela.NumEdit1->hasFocus());

    // Entering the page box again, and paging forward, produce no new run.
    janela.AdrockComboBox1->setFocus();
    janela.NumEdit1->setFocus();
    // SpeedButton5 steps one page forward: twice from page 1 gives page 3.
    janela.SpeedButton5->click();
    esperaProducao();
    janela.SpeedButton5->click();
    esperaProducao();
    EXPECT_EQ(janela.paginaAtual(), 3);
    EXPECT_EQ(relatorio.geracoes, 1);

    // The last page: the status line tells the page being produced until it is there (the
    // page after the one shown, 4, was produced ahead).
    janela.SpeedButton6->click();
    EXPECT_TRUE(janela.produzindo());
    EXPECT_EQ(janela.L_Status->text(), "Gerando a página 5");
    EXPECT_TRUE(janela.B_Cancelar->isVisible());
    esperaProducao();
    EXPECT_EQ(janela.paginaAtual(), 5);
    EXPECT_EQ(janela.L_Status->text(), "Página 5 de 5");
    EXPECT_FALSE(janela.B_Cancelar->isVisible());
    EXPECT_EQ(relatorio.geracoes, 1);

    // Showing the window again generates the report again, once.
    janela.hide();
    janela.show();
    esperaProducao();
    EXPECT_EQ(relatorio.geracoes, 2);
    EXPECT_EQ(janela.paginaAtual(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_P(Preview, ALongProductionCanBeCancelledAndTheShownPageStays) {
    janela.SpeedButton6->click();
    // Lets production start before Cancel is clicked.
    QCoreApplication::processEvents();
    janela.B_Cancelar->click();
    EXPECT_FALSE(janela.produzindo());
    EXPECT_FALSE(relatorio.documento.isFinished());
    EXPECT_EQ(janela.paginaAtual(), 1);
    EXPECT_EQ(janela.L_Status->text(), "Página 1 de ?");
    // Production goes on from where it stopped when a page is asked for again.
    janela.SpeedButton6->click();
    esperaProducao();
    EXPECT_EQ(janela.paginaAtual(), 5);
}

// Paging a long report back past the pages the document keeps produces it again from the
// start: the same page, the status line still knowing the count.
TEST_P(Preview, APageNoLongerKeptIsProducedAgainAndTheCountStays) {
    // Only the two latest pages are kept, so page 1 is gone once page 5 has been reached.
    relatorio.documento.setPagesKept(2);
    janela.SpeedButton6->click();
    esperaProducao();
    ASSERT_EQ(janela.paginaAtual(), 5);
    // SpeedButton3 goes to the first page, which must be produced again; the count of 5 from the
    // first run stays known.
    janela.SpeedButton3->click();
    EXPECT_TRUE(janela.produzindo());
    EXPECT_EQ(janela.L_Status->text(), "Gerando a página 1");
    esperaProducao();
    EXPECT_EQ(janela.paginaAtual(), 1);
    EXPECT_EQ(janela.L_Status->text(), "Página 1 de 5");
    EXPECT_EQ(relatorio.geracoes, 2);
    ASSERT_TRUE(relatorio.documento.page(1));
    EXPECT_EQ(relatorio.documento.page(1)->number, 1);
    janela.SpeedButton5->click();
    esperaProducao();
    // SpeedButton4 steps one page back: from page 2 to 1.
    janela.SpeedButton4->click();
    esperaProducao();
    EXPECT_EQ(janela.paginaAtual(), 1);
    EXPECT_EQ(janela.L_Status->text(), "Página 1 de 5");
    // With the page cache page 1 is still kept; without it, only the latest page is.
    EXPECT_EQ(relatorio.geracoes, GetParam() ? 2 : 3);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_P(Preview, APageThatFailsEndsTheRunWithoutTheProgressLine) {
    // The detail band's hook throws on page 3, so the run to the last page fails partway through.
    relatorio.definicao.detail().setBeforePrint([](platform::report::BandContext& contexto) {
        if (contexto.pageNumber() == 3)
            throw platform::Error(QStringLiteral("falhou a página 3"));
    });
    janela.SpeedButton6->click();
    esperaProducao();
    // The failure is reported exactly once, and the first page stays with the count still unknown.
    EXPECT_EQ(erros, QStringList{QStringLiteral("falhou a página 3")});
    EXPECT_EQ(janela.paginaAtual(), 1);
    EXPECT_EQ(janela.L_Status->text(), "Página 1 de ?");
    EXPECT_FALSE(janela.B_Cancelar->isVisible());
}

TEST_P(Preview, PageBoxKeys) {
    escolheZoom(QStringLiteral("100%"));
    // At 100% the page must scroll more than ten steps, or Page Down could not be told apart from
    // a page turn.
    ASSERT_GT(vertical()->maximum(), 10 * vertical()->singleStep()) << "the page must scroll";
    enum Onde { Topo, Fundo, Meio };
    struct Caso {
        const char* nome;
        int pagina;
        Onde onde;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        int paginaEsperada;
        Onde ondeEsperado;
    };
    // Each case first opens its page through the page box and Return, sets the scroll place, then
    // sends one key.
    const Caso casos[] = {
        {"PageDown at the bottom: next page, top", 2, Fundo, Qt::Key_PageDown, {}, 3, Topo},
        {"PageDown at the bottom of the last page: its top",
         5,
         Fundo,
         Qt::Key_PageDown,
         {},
         5,
         Topo},
        {"PageUp at the top: previous page, bottom", 3, Topo, Qt::Key_PageUp, {}, 2, Fundo},
        {"PageUp at the top of page 1: its bottom", 1, Topo, Qt::Key_PageUp, {}, 1, Fundo},
        {"Ctrl+Home: first page", 4, Meio, Qt::Key_Home, Qt::ControlModifier, 1, Topo},
        {"Ctrl+Shift+Home: top of the same page", 4, Meio, Qt::Key_Home,
         Qt::ControlModifier | Qt::ShiftModifier, 4, Topo},
        {"Home: top of the page", 3, Meio, Qt::Key_Home, {}, 3, Topo},
        {"Ctrl+End: last page", 2, Topo, Qt::Key_End, Qt::ControlModifier, 5, Topo},
        {"End: bottom of the page", 2, Topo, Qt::Key_End, {}, 2, Fundo},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        janela.NumEdit1->setText(QString::number(caso.pagina));
        tecla(Qt::Key_Return);
        ASSERT_EQ(janela.paginaAtual(), caso.pagina);
        // Meio is half the maximum, away from both edges, so the keys act within the page.
        vertical()->setValue(caso.onde == Topo    ? 0
                             : caso.onde == Fundo ? vertical()->maximum()
                                                  : vertical()->maximum() / 2);
        tecla(caso.tecla, caso.modificadores);
        EXPECT_EQ(janela.paginaAtual(), caso.paginaEsperada);
        EXPECT_EQ(janela.NumEdit1->value(), caso.paginaEsperada);
        EXPECT_EQ(vertical()->value(), caso.ondeEsperado == Topo ? 0 : vertical()->maximum());
    }

    // Page Down inside a page scrolls ten steps; Up and Down one.
    vertical()->setValue(0);
    tecla(Qt::Key_PageDown);
    // From the top, Page Down scrolls ten single steps and Up goes back one, leaving nine.
    EXPECT_EQ(vertical()->value(), 10 * vertical()->singleStep());
    tecla(Qt::Key_Up);
    EXPECT_EQ(vertical()->value(), 9 * vertical()->singleStep());
    // Only with the cache: without it, going back to a page no longer kept produces the report
    // again.
    if (GetParam()) {
        EXPECT_EQ(relatorio.geracoes, 1) << "with the page cache nothing is produced twice";
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_P(Preview, ZoomListAndTheFocusBackInThePageBox) {
    QStringList itens;
    for (int i = 0; i < janela.AdrockComboBox1->count(); ++i)
        itens << janela.AdrockComboBox1->itemText(i);
    EXPECT_EQ(itens, QStringList({"Largura da Página", "Página Inteira", "Tamanho Normal", "25%",
                                  "50%", "75%", "100%", "125%", "150%", "200%", "300%", "400%"}));
    EXPECT_EQ(janela.AdrockComboBox1->currentIndex(), 0);
    // The page-width fit is the starting item; its scale is kept to show that "Tamanho Normal"
    // differs.
    const double larguraDaPagina = janela.ppViewer1->pixelsPorMm();

    escolheZoom(QStringLiteral("Tamanho Normal"));
    const double normal = janela.ppViewer1->pixelsPorMm();
    EXPECT_TRUE(janela.NumEdit1->hasFocus());
    escolheZoom(QStringLiteral("100%"));
    // 100% equals "Tamanho Normal", and 50% is half of it.
    EXPECT_DOUBLE_EQ(janela.ppViewer1->pixelsPorMm(), normal);
    EXPECT_NE(normal, larguraDaPagina);
    EXPECT_TRUE(janela.NumEdit1->hasFocus());
    escolheZoom(QStringLiteral("50%"));
    EXPECT_DOUBLE_EQ(janela.ppViewer1->pixelsPorMm(), normal / 2);

    // The page fits whole: nothing to scroll, Page Down turns the page at once.
    escolheZoom(QStringLiteral("Página Inteira"));
    // A maximum of 0 means the whole page is in view, so Page Down is already at the bottom and
    // turns the page.
    EXPECT_EQ(vertical()->maximum(), 0);
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(janela.paginaAtual(), 2);
}

TEST_P(Preview, MenuShortcutsComeBeforeThePageBoxOwnKeys) {
    // The same keys go to the page box, and the window's shortcuts still act: Ctrl+Z moves to the
    // zoom list, Ctrl+G back, and Escape closes the window.
    QTest::keyClick(janela.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(janela.AdrockComboBox1->hasFocus());
    QTest::keyClick(janela.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(janela.NumEdit1->hasFocus());
    QTest::keyClick(janela.NumEdit1, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
}

TEST_P(Preview, APageNumberThatIsNoWholeNumberIsAnErrorAndThePageStays) {
    // The value is past the range of a 32-bit int, whose largest value is 2147483647, so it is
    // rejected with a message and the page stays.
    janela.NumEdit1->setText(QStringLiteral("99999999999"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros.first(), "'99999999999' não é um valor inteiro válido");
    EXPECT_EQ(janela.paginaAtual(), 1);
    // Past the last page: the last one.
    janela.NumEdit1->setText(QStringLiteral("40"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(janela.paginaAtual(), 5);
}

TEST_P(Preview, PrintsTheChosenPagesThroughThePrintDialog) {
    QTemporaryDir pasta;
    // The test printer answers the print dialog with this file and pages 2 to 3 and counts its
    // calls.
    ImpressoraTeste impressora(pasta.filePath(QStringLiteral("impresso.pdf")), {2, 3});
    QTest::keyClick(janela.NumEdit1, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(impressora.chamadas, 1);
    const std::vector<PdfPage> paginas = readPdf(impressora.arquivo);
    ASSERT_EQ(paginas.size(), 2u);
    // Each page's footer names its number, which tells the printed pages apart.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Pag.: 2")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Pag.: 3")));
    // Printing does not move the preview off the page shown.
    EXPECT_EQ(janela.paginaAtual(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A page that waits for a server that does not answer (pg_sleep stands for it): the preview's
// Cancel ends the statement, the page shown stays without an error, and the next request
// produces the report again from the start.
TEST(PreviewOnAServer, CancelEndsTheStatementAPageWaitsFor) {
    if (!support::postgresqlAvailable())
        GTEST_SKIP() << "LIVROS_TEST_PG is not set";
    support::TestHostDatabase banco(support::Engine::Postgresql,
                                    support::TestHostDatabase::Content::Schema);
    platform::db::Database database(QStringLiteral("Banco_Preview"));
    database.attach(banco.host().hostConnection());
    RelatorioTeste relatorio;
    // Only page 3 of the first request waits on the server; clearing the flag lets the second
    // request go through.
    bool servidorMudo = true;
    relatorio.definicao.detail().setBeforePrint(
        [&servidorMudo](platform::report::BandContext& contexto) {
            if (contexto.pageNumber() != 3 || !servidorMudo)
                return;
            platform::db::Query espera(QStringLiteral("Banco_Preview"));
            espera.setSql({"SELECT pg_sleep(60)"});
            espera.open();
        });
    QStringList erros;
    LibraryApplication::instance().setExceptionHandler(
        [&erros](const std::exception& erro) { erros << platform::ui::errorMessage(erro); });
    const auto semTratador =
        qScopeGuard([] { LibraryApplication::instance().setExceptionHandler({}); });
    TF_Preview janela;
    janela.atribui(relatorio.relatorio());
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QTRY_VERIFY_WITH_TIMEOUT(!janela.produzindo(), 30000);

    // The click has to come while page 3 is waiting, so the timer is set before the click that
    // starts production; 500 ms after it, Cancel is clicked.
    QTimer::singleShot(500, [&janela] { QTest::mouseClick(janela.B_Cancelar, Qt::LeftButton); });
    QElapsedTimer relogio;
    relogio.start();
    janela.SpeedButton6->click();
    QTRY_VERIFY_WITH_TIMEOUT(!janela.produzindo(), 30000);
    // Well below the 60-second sleep, so the statement was ended rather than waited out.
    EXPECT_LT(relogio.elapsed(), 20000);
    EXPECT_EQ(janela.paginaAtual(), 1);
    EXPECT_EQ(janela.L_Status->text(), "Página 1 de ?");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

    servidorMudo = false;
    // The second request produces the report from the start: two runs in all, and this time all
    // five pages.
    janela.SpeedButton6->click();
    QTRY_VERIFY_WITH_TIMEOUT(!janela.produzindo(), 30000);
    EXPECT_EQ(janela.paginaAtual(), 5);
    EXPECT_EQ(janela.L_Status->text(), "Página 5 de 5");
    EXPECT_EQ(relatorio.geracoes, 2);
}

INSTANTIATE_TEST_SUITE_P(PageCache, Preview, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "CacheOn" : "CacheOff");
                         });

} // namespace
