/*
 * Drives the entry and exit register windows through their widgets: captions in two languages,
 * defaults and tab order, refusals that put the focus on the faulty field, date limits, the terms
 * dialog, preview and print to PDF or text, the look-ups, remembered choices, help and Escape. A
 * modal dialog is answered by a QTimer::singleShot armed before the click that opens it, because
 * the click blocks in the dialog's own event loop. MessageRecorder collects message boxes,
 * ImpressoraTeste receives each print, and readPdf reads back the printed pages. abre, mostra,
 * bind, caminho and erros come from the shared register test base.
 */
#include "forms/date_edit.h"
#include "forms/num_edit.h"
#include "forms/tf_preview.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_recorder.h"
#include "register_windows/dialogo_termos.h"
#include "register_windows/janelas_por_livro.h"
#include "registers/registro_fixture.h"
#include "registers/validacao_registro.h"
#include "search/pesquisas.h"
#include "search/tf_pesquisa_global5.h"
#include "support/files.h"
#include "support/impressora_teste.h"
#include "support/pdf_words.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using livros::TF_Relatorio_Entrada_icms_ipi;
using platform::ui::MessageRecorder;

namespace {

using JanelaRegistro = support::JanelaRegistroTest;

TEST_P(JanelaRegistro, KeepsItsOwnCaptionInEveryLanguage) {
    TF_Relatorio_Entrada_icms_ipi entrada;
    livros::TF_Relatorio_Saida_icms_ipi saida;
    EXPECT_EQ(entrada.windowTitle(), "Registro de Apuração ICMS/IPI - Livro Entradas");
    EXPECT_EQ(saida.windowTitle(), "Registro de Apuração ICMS/IPI - Livro Saídas");
    // bind switches the LANGUAGE setting, and windows already built change their captions and
    // button texts at once; binding "1" brings Portuguese back.
    bind({{QStringLiteral("LANGUAGE"), QStringLiteral("3")}});
    EXPECT_EQ(entrada.windowTitle(), "ICMS/IPI Assessment Register - Entry Book");
    EXPECT_EQ(saida.windowTitle(), "ICMS/IPI Assessment Register - Exit Book");
    EXPECT_EQ(entrada.B_Visualiza->text(), "&View");
    bind({{QStringLiteral("LANGUAGE"), QStringLiteral("1")}});
    EXPECT_EQ(entrada.windowTitle(), "Registro de Apuração ICMS/IPI - Livro Entradas");
}

TEST_P(JanelaRegistro, StartsWithTheDefaultsAndTheTabOrderOfItsControls) {
    TF_Relatorio_Entrada_icms_ipi janela;
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    // Without stored choices, both dates default to today, book and folio are empty, no state
    // filter is set, and the company combo takes the first focus.
    EXPECT_EQ(janela.dtedtInicial->date(), QDate::currentDate());
    EXPECT_EQ(janela.dtedtFinal->date(), QDate::currentDate());
    EXPECT_TRUE(janela.NumLivro->text().isEmpty());
    EXPECT_TRUE(janela.NumFolha->text().isEmpty());
    EXPECT_FALSE(janela.chkUF->isChecked());
    EXPECT_EQ(janela.lblUf->text(), "<Todas>");
    EXPECT_TRUE(janela.Lkcb_Empresa->hasFocus());
    const char* ordem[] = {
        "Lkcb_Empresa", "dtedtInicial", "dtedtFinal",     "NumLivro",         "NumFolha",
        "MemoCfop",     "B_Cfop",       "MemoCategorias", "B_Categoria",      "edtUf",
        "B_Uf",         "chkUF",        "chkCFOP",        "chkSubsTributaria"};
    QWidget* atual = janela.findChild<QWidget*>(QString::fromLatin1(ordem[0]));
    // Walks nextInFocusChain from the first control and skips widgets that take no focus or are
    // hidden, so only the order a user tabbing through would meet is compared.
    for (size_t i = 1; i < std::size(ordem); ++i) {
        atual = atual->nextInFocusChain();
        while (atual->focusPolicy() == Qt::NoFocus || !atual->isVisibleTo(&janela))
            atual = atual->nextInFocusChain();
        EXPECT_EQ(atual->objectName(), QString::fromLatin1(ordem[i]));
    }
}

TEST_P(JanelaRegistro, PresetsTheGroupOfTheSessionsCompanyEvenWhenNotItsLowestCode) {
    // The session is opened on company 2, yet the window preselects the group whose data is 1: the
    // group that holds the session's company, not the lowest company code.
    database->host().openSession(QStringLiteral("ADMIN"), 2);
    TF_Relatorio_Entrada_icms_ipi janela;
    janela.show();
    EXPECT_EQ(janela.Lkcb_Empresa->currentData().toInt(), 1);
    EXPECT_EQ(janela.Lkcb_Empresa->currentText(),
              "(CNPJ: 03.304.126/0001-48, IE: 28.345.678-1) Frigorífico Pantanal Ltda - Matriz");
}

TEST_P(JanelaRegistro, RefusedInputIsToldAndTheFocusGoesToItsControl) {
    TF_Relatorio_Entrada_icms_ipi janela;
    abre(janela);
    MessageRecorder mensagens;
    // abre leaves a valid book and folio, so changing the folio to 1 makes it the only fault.
    janela.NumFolha->setValue(1);
    janela.B_Visualiza->click();
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_EQ(mensagens.messages()[0].text, "Número da folha deve ser maior que 1.");
    EXPECT_TRUE(janela.NumFolha->hasFocus());
    EXPECT_EQ(livros::F_Preview, nullptr);
}

TEST_P(JanelaRegistro, UnknownStateIsRefusedWhenTheFieldIsLeft) {
    TF_Relatorio_Entrada_icms_ipi janela;
    abre(janela);
    MessageRecorder mensagens;
    janela.edtUf->setFocus();
    // Lower-case typing is shown in upper case. Leaving a known state fills lblUf with its name.
    QTest::keyClicks(janela.edtUf, "ms");
    EXPECT_EQ(janela.edtUf->text(), "MS");
    QTest::keyClick(janela.edtUf, Qt::Key_Tab);
    EXPECT_EQ(janela.lblUf->text(), "Mato Grosso do Sul");
    janela.edtUf->setFocus();
    janela.edtUf->setText(QStringLiteral("XX"));
    // An unknown state is refused on leaving: the field is cleared, the label goes back to
    // "<Todas>" and the focus stays in the field.
    QTest::keyClick(janela.edtUf, Qt::Key_Tab);
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_EQ(mensagens.messages()[0].text, "UF inválida ou não cadastrada.");
    EXPECT_TRUE(janela.edtUf->text().isEmpty());
    EXPECT_EQ(janela.lblUf->text(), "<Todas>");
    EXPECT_TRUE(janela.edtUf->hasFocus());
}

TEST_P(JanelaRegistro, DateLeftNotADateOfTheBooksIsToldOnceAValueWithTheFieldAndTheValue) {
    const QString dia = QStringLiteral("dd/MM/yyyy");
    // ultimaDataLivro is the last date accepted, one year after today as the message says, so
    // depois is the first date refused.
    const QDate ultima = livros::ultimaDataLivro();
    const QString depois = ultima.addDays(1).toString(dia);
    struct Caso {
        QString texto;
        QString inicial; // the message of each field; empty: taken
        QString final;
    };
    // The cases are impossible dates, a date before 2000, the first and last dates accepted (no
    // message), and the day after the last.
    const Caso casos[] = {
        {QStringLiteral("31/02/2026"), QStringLiteral("Data inicial inválida: 31/02/2026"),
         QStringLiteral("Data final inválida: 31/02/2026")},
        {QStringLiteral("00/13/2026"), QStringLiteral("Data inicial inválida: 00/13/2026"),
         QStringLiteral("Data final inválida: 00/13/2026")},
        {QStringLiteral("31/12/1999"),
         QStringLiteral("Data inicial deve ser de 01/01/2000 em diante: 31/12/1999."),
         QStringLiteral("Data final deve ser de 01/01/2000 em diante: 31/12/1999.")},
        {QStringLiteral("01/01/2000"), QString(), QString()},
        {ultima.toString(dia), QString(), QString()},
        {depois,
         QStringLiteral("Data inicial deve ser até %1, um ano depois de hoje: %2.")
             .arg(ultima.toString(dia), depois),
         QStringLiteral("Data final deve ser até %1, um ano depois de hoje: %2.")
             .arg(ultima.toString(dia), depois)},
    };
    TF_Relatorio_Entrada_icms_ipi janela;
    abre(janela);
    for (const Caso& caso : casos) {
        for (const auto& [campo, mensagem] : {std::pair(janela.dtedtInicial, caso.inicial),
                                              std::pair(janela.dtedtFinal, caso.final)}) {
            SCOPED_TRACE((campo->objectName() + u' ' + caso.texto).toStdString());
            MessageRecorder mensagens;
            campo->setFocus();
            campo->setText(caso.texto);
            QTest::keyClick(campo, Qt::Key_Tab);
            if (mensagem.isEmpty()) {
                EXPECT_TRUE(mensagens.messages().isEmpty());
                EXPECT_FALSE(campo->hasFocus());
                continue;
            }
            ASSERT_EQ(mensagens.messages().size(), 1);
            EXPECT_EQ(mensagens.messages()[0].text, mensagem);
            EXPECT_TRUE(campo->hasFocus());
            // Told once: leaving again with the same value lets the focus go.
            QTest::keyClick(campo, Qt::Key_Tab);
            EXPECT_EQ(mensagens.messages().size(), 1);
            EXPECT_FALSE(campo->hasFocus());
            // The run refuses it all the same, with the same message.
            janela.B_Visualiza->click();
            ASSERT_EQ(mensagens.messages().size(), 2);
            EXPECT_EQ(mensagens.messages()[1].text, mensagem);
            EXPECT_TRUE(campo->hasFocus());
            EXPECT_EQ(livros::F_Preview, nullptr);
            // A value taken in between, then the same one again: told again.
            campo->setDate(QDate::currentDate());
            QTest::keyClick(campo, Qt::Key_Tab);
            campo->setFocus();
            campo->setText(caso.texto);
            QTest::keyClick(campo, Qt::Key_Tab);
            EXPECT_EQ(mensagens.messages().size(), 3);
            EXPECT_TRUE(campo->hasFocus());
            // The field is left holding today's date, so the next field and the next case start
            // from a value that was taken.
            campo->setDate(QDate::currentDate());
        }
    }
}

TEST_P(JanelaRegistro, TermsDateNotADateOfTheBooksIsToldOnceAValueAndRefusedByOk) {
    livros::TF_Termos_Livro pedido;
    pedido.show();
    pedido.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pedido));
    MessageRecorder mensagens;
    // Each case adds one message on leaving the field and a second from OK, which also puts the
    // focus back on the date and keeps the dialog open.
    const std::pair<const char*, const char*> casos[] = {
        {"31/02/2027", "Data dos termos inválida: 31/02/2027"},
        {"31/12/1999", "Data dos termos deve ser de 01/01/2000 em diante: 31/12/1999."},
    };
    for (const auto& [texto, mensagem] : casos) {
        SCOPED_TRACE(texto);
        const qsizetype antes = mensagens.messages().size();
        pedido.dtedtData->setFocus();
        pedido.dtedtData->setText(QString::fromLatin1(texto));
        QTest::keyClick(pedido.dtedtData, Qt::Key_Tab);
        ASSERT_EQ(mensagens.messages().size(), antes + 1);
        EXPECT_EQ(mensagens.messages().last().text, QString::fromUtf8(mensagem));
        EXPECT_TRUE(pedido.dtedtData->hasFocus());
        // The second Tab with the same date lets the focus move on to NumFolhas, the next control.
        QTest::keyClick(pedido.dtedtData, Qt::Key_Tab);
        EXPECT_EQ(mensagens.messages().size(), antes + 1);
        EXPECT_TRUE(pedido.NumFolhas->hasFocus());
        pedido.B_OK->click();
        ASSERT_EQ(mensagens.messages().size(), antes + 2);
        EXPECT_EQ(mensagens.messages().last().text, QString::fromUtf8(mensagem));
        EXPECT_TRUE(pedido.dtedtData->hasFocus());
        EXPECT_TRUE(pedido.isVisible());
    }
    // Cancelar with the mouse drops a date never told, without a word.
    const qsizetype antes = mensagens.messages().size();
    pedido.dtedtData->setText(QStringLiteral("32/01/2027"));
    // A real mouse click moves the focus out of the date field as a user's would, and still no
    // message appears and the dialog closes.
    QTest::mouseClick(pedido.B_Cancela, Qt::LeftButton);
    EXPECT_EQ(mensagens.messages().size(), antes);
    EXPECT_FALSE(pedido.isVisible());
}

// Previews and prints a register from its window; returns the printed pages.
std::vector<PdfPage> visualizaEImprime(livros::TF_Relatorio_Icms_Ipi& janela) {
    int paginasVistas = 0;
    // The preview runs modal inside the B_Visualiza click. The timer waits up to 30 s for the
    // preview to exist and finish producing, records the page it shows, and closes it.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY_WITH_TIMEOUT(livros::F_Preview && !livros::F_Preview->produzindo(), 30000);
        paginasVistas = livros::F_Preview->paginaAtual();
        livros::F_Preview->B_Sair->click();
    });
    janela.B_Visualiza->click();
    EXPECT_EQ(paginasVistas, 1);
    // Closing the preview clears the global pointer, so no preview is left between tests.
    EXPECT_EQ(livros::F_Preview, nullptr);

    // The print goes to a temporary folder that lives for this call only; its pages are read back
    // before the function returns.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("impresso.pdf"));
    ImpressoraTeste impressora(arquivo, {});
    janela.B_Imprime->click();
    EXPECT_EQ(impressora.chamadas, 1);
    return readPdf(arquivo);
}

TEST_P(JanelaRegistro, PreviewShowsTheRegisterAndPrintGoesThroughThePrintDialog) {
    TF_Relatorio_Entrada_icms_ipi entrada;
    abre(entrada);
    const auto entradas = visualizaEImprime(entrada);
    // Both registers print at least two pages from the demo November, and folio 002 on the first
    // page comes from abre.
    ASSERT_GE(entradas.size(), 2u);
    EXPECT_TRUE(entradas[0].contains(QStringLiteral("Registro de Entradas")));
    EXPECT_TRUE(entradas[0].contains(QStringLiteral("Folha: 002")));

    livros::TF_Relatorio_Saida_icms_ipi saida;
    abre(saida);
    const auto saidas = visualizaEImprime(saida);
    ASSERT_GE(saidas.size(), 2u);
    EXPECT_TRUE(saidas[0].contains(QStringLiteral("Registro de Saídas")));
    EXPECT_TRUE(saidas[0].contains(QStringLiteral("Folha: 002")));
}

// Printed to a file named *.txt, the entry register writes its text record, the command
// line's, one line a document block; the exit register has none and writes nothing.
// Printed from its preview, a register's print dialog (and its progress) is the preview's: the
// preview, a window of the register window's own, stays above it, and the register window is
// not lifted over it.
TEST_P(JanelaRegistro, PrintingFromThePreviewKeepsThePreviewAboveItsWindow) {
    TF_Relatorio_Entrada_icms_ipi janela;
    abre(janela);
    QTemporaryDir pasta;
    ImpressoraTeste impressora(pasta.filePath(QStringLiteral("impresso.pdf")), {});
    QWidget* dono = nullptr;
    bool sobreAVisualizacao = false;
    // Inside the preview's modal loop, it prints from the preview's own button. impressora.janela
    // tells which window the print dialog sat on, and it must be the preview, whose parent is the
    // register window.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY_WITH_TIMEOUT(livros::F_Preview && !livros::F_Preview->produzindo(), 30000);
        dono = livros::F_Preview->parentWidget();
        livros::F_Preview->B_Imprime->click();
        sobreAVisualizacao = impressora.janela == livros::F_Preview;
        livros::F_Preview->B_Sair->click();
    });
    janela.B_Visualiza->click();
    EXPECT_EQ(dono, &janela);
    ASSERT_EQ(impressora.chamadas, 1);
    EXPECT_TRUE(sobreAVisualizacao);
    // at(0) throws if the PDF read back has no pages, so an empty print fails the test instead of
    // reading out of range.
    EXPECT_TRUE(readPdf(impressora.arquivo).at(0).contains(QStringLiteral("Registro de Entradas")));
}

TEST_P(JanelaRegistro, PrintToATextFileWritesTheEntryRegistersTextRecord) {
    // The document blocks of the month: the words ending at the number column's right edge.
    int blocos = 0;
    // Counts the words whose right edge lies within one point of the number column's edge and that
    // read as a positive integer; each one is a document block's number.
    for (const PdfPage& pagina : pdf(novembro()))
        for (const PdfWord& palavra : pagina.words)
            blocos += std::abs(palavra.box.right() - support::pontos(36.0)) < 1.0 &&
                      palavra.text.toInt() > 0;
    // More than 20 blocks makes sure the count really found the column before it is compared with
    // the text file.
    ASSERT_GT(blocos, 20);

    TF_Relatorio_Entrada_icms_ipi entrada;
    abre(entrada);
    // The upper-case .TXT extension still selects the text record.
    const QString arquivo = caminho(QStringLiteral("entradas.TXT"));
    ImpressoraTeste impressora(arquivo, {});
    entrada.B_Imprime->click();
    ASSERT_EQ(impressora.chamadas, 1);
    const QStringList linhas =
        QString::fromUtf8(support::contents(arquivo)).split(u'\n', Qt::SkipEmptyParts);
    // The file's lines equal the command line's records for the same month, one for each block
    // counted in the PDF.
    EXPECT_EQ(linhas, registrosTexto(novembro()));
    EXPECT_EQ(linhas.size(), blocos);

    livros::TF_Relatorio_Saida_icms_ipi saida;
    abre(saida);
    ImpressoraTeste saidas(caminho(QStringLiteral("saidas.txt")), {});
    saida.B_Imprime->click();
    // The exit register reports through the error handler into erros and creates no file; erros is
    // cleared so later checks start empty.
    EXPECT_EQ(erros, QStringList{"O Registro de Saídas não tem arquivo texto."});
    erros.clear();
    EXPECT_FALSE(QFile::exists(saidas.arquivo));
}

TEST_P(JanelaRegistro, TermsButtonRefusesAMissingBookWithTheFocusOnItOrPreviewsBothTerms) {
    livros::TF_Relatorio_Saida_icms_ipi janela;
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    EXPECT_EQ(janela.B_Termos->text(), "&Termos");

    MessageRecorder mensagens;
    // Terms with no book number are refused before any dialog, and the focus goes to NumLivro.
    janela.B_Termos->click();
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_EQ(mensagens.messages()[0].text, "Número do livro deve ser informado.");
    EXPECT_TRUE(janela.NumLivro->hasFocus());
    EXPECT_EQ(livros::F_Preview, nullptr);

    janela.NumLivro->setValue(2);
    // The terms' date and folios are asked first, as the command line takes them; the
    // preview's print writes what it shows.
    const QString arquivo = caminho(QStringLiteral("termos.pdf"));
    ImpressoraTeste impressora(arquivo, {});
    int paginas = 0;
    QStringList status;
    // pede checks the terms dialog's defaults (today, no folios), fills it and cancels or
    // confirms. On confirm it arms a second timer before OK, so that timer runs inside the
    // preview's loop, records the status before and after going to the last page, prints and
    // closes.
    const auto pede = [&](const QString& data, const QString& folhas, bool confirma) {
        QTimer::singleShot(0, [&, data, folhas, confirma] {
            auto* pedido =
                qobject_cast<livros::TF_Termos_Livro*>(QApplication::activeModalWidget());
            ASSERT_NE(pedido, nullptr);
            EXPECT_EQ(pedido->dtedtData->date(), QDate::currentDate());
            EXPECT_TRUE(pedido->NumFolhas->text().isEmpty());
            pedido->dtedtData->setText(data);
            pedido->NumFolhas->setText(folhas);
            if (!confirma) {
                pedido->B_Cancela->click();
                return;
            }
            QTimer::singleShot(0, [&] {
                QTRY_VERIFY_WITH_TIMEOUT(livros::F_Preview && !livros::F_Preview->produzindo(),
                                         30000);
                status << livros::F_Preview->L_Status->text();
                // The next page is the last: the count is known as it shows.
                livros::F_Preview->SpeedButton5->click();
                QTRY_VERIFY_WITH_TIMEOUT(!livros::F_Preview->produzindo(), 30000);
                status << livros::F_Preview->L_Status->text();
                paginas = livros::F_Preview->paginaAtual();
                livros::F_Preview->B_Imprime->click();
                livros::F_Preview->B_Sair->click();
            });
            pedido->B_OK->click();
        });
    };
    // A cancelled request opens no preview and prints nothing.
    pede(QStringLiteral("01/02/2027"), QStringLiteral("300"), false);
    janela.B_Termos->click();
    EXPECT_EQ(livros::F_Preview, nullptr);
    EXPECT_EQ(impressora.chamadas, 0);

    // A date that is not one is refused in the window, which stays open.
    QTimer::singleShot(0, [&] {
        auto* pedido = qobject_cast<livros::TF_Termos_Livro*>(QApplication::activeModalWidget());
        ASSERT_NE(pedido, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(pedido));
        pedido->dtedtData->setText(QStringLiteral("31/02/2027"));
        pedido->B_OK->click();
        EXPECT_TRUE(pedido->isVisible());
        EXPECT_TRUE(pedido->dtedtData->hasFocus());
        pedido->B_Cancela->click();
    });
    janela.B_Termos->click();
    ASSERT_EQ(mensagens.messages().size(), 2);
    EXPECT_EQ(mensagens.messages()[1].text, "Data dos termos inválida: 31/02/2027");

    // One folio is too few for a book: the terms refuse it as the command line does.
    QTimer::singleShot(0, [&] {
        auto* pedido = qobject_cast<livros::TF_Termos_Livro*>(QApplication::activeModalWidget());
        ASSERT_NE(pedido, nullptr);
        pedido->NumFolhas->setText(QStringLiteral("1"));
        pedido->B_OK->click();
    });
    // No cancel follows OK here, and B_Termos still returns, so this refusal comes after the
    // dialog has closed and no preview is opened.
    janela.B_Termos->click();
    ASSERT_EQ(mensagens.messages().size(), 3);
    EXPECT_EQ(mensagens.messages()[2].text, "Número de folhas deve ser maior que 1.");
    EXPECT_EQ(livros::F_Preview, nullptr);

    // Confirmed, the terms preview shows two pages whose count is known only once the last page is
    // reached. They are printed once, and each holds 300 folios and the February 2027 date.
    pede(QStringLiteral("01/02/2027"), QStringLiteral("300"), true);
    janela.B_Termos->click();
    EXPECT_EQ(paginas, 2);
    EXPECT_EQ(status, QStringList({"Página 1 de ?", "Página 2 de 2"}));
    EXPECT_EQ(mensagens.messages().size(), 3);
    EXPECT_EQ(livros::F_Preview, nullptr);
    ASSERT_EQ(impressora.chamadas, 1);
    const auto termos = readPdf(arquivo);
    ASSERT_EQ(termos.size(), 2u);
    for (const PdfPage& termo : termos) {
        EXPECT_TRUE(termo.contains(QStringLiteral("Contém este livro 300 folhas,")));
        EXPECT_TRUE(termo.contains(QStringLiteral("de fevereiro de 2027.")));
    }
}

TEST_P(JanelaRegistro, F3InTheCfopListOpensTheLookUpAndAddsTheChosenCodeAsALastLine) {
    TF_Relatorio_Entrada_icms_ipi janela;
    abre(janela);
    janela.MemoCfop->setPlainText(QStringLiteral("5102"));
    janela.MemoCfop->setFocus();
    // Rejecting the look-up leaves the memo as it was. OK appends the chosen code as a new line
    // after 5102. Only "a CFOP above 1000" is checked, since which code the look-up offers first
    // is not fixed here.
    const auto escolhe = [](bool confirma) {
        QTimer::singleShot(0, [confirma] {
            auto* dialogo =
                qobject_cast<livros::TF_PesquisaGlobal5*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            if (confirma)
                dialogo->B_OK->click();
            else
                dialogo->reject();
        });
    };
    escolhe(false);
    QTest::keyClick(janela.MemoCfop, Qt::Key_F3);
    EXPECT_EQ(janela.MemoCfop->toPlainText(), "5102");
    escolhe(true);
    QTest::keyClick(janela.MemoCfop, Qt::Key_F3);
    const QStringList linhas = janela.MemoCfop->toPlainText().split(u'\n');
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], "5102");
    EXPECT_GT(linhas[1].toInt(), 1000) << linhas[1].toStdString();
}

// The print dialog proposes the book's file under a valid name (the window's title holds a
// "/"), in the folder the book last went to; the summaries, the printer and the folder are the
// user's for that book, and the period goes on from the last issue.
TEST_P(JanelaRegistro, PrintProposesTheBooksFileAndTheWindowRemembersTheUsersChoices) {
    const QString pastaEscolhida = caminho(QStringLiteral("emitidos"));
    ASSERT_TRUE(QDir().mkpath(pastaEscolhida));
    {
        TF_Relatorio_Entrada_icms_ipi janela;
        abre(janela);
        janela.chkUF->setChecked(true);
        ImpressoraTeste impressora(QDir(pastaEscolhida).filePath(QStringLiteral("nov.pdf")), {});
        janela.B_Imprime->click();
        ASSERT_EQ(impressora.chamadas, 1);
        // The proposed name is built from the book's name, number and month rather than from the
        // window's title. There is no proposed file yet, because no folder was remembered for this
        // book.
        EXPECT_EQ(impressora.nomeProposto, "Registro de Entradas - 001 - 11-2026");
        EXPECT_TRUE(impressora.arquivoProposto.isEmpty());
        ASSERT_TRUE(QFile::exists(impressora.arquivo));
    }
    {
        TF_Relatorio_Entrada_icms_ipi janela;
        janela.show();
        EXPECT_TRUE(janela.chkUF->isChecked());
        EXPECT_FALSE(janela.chkCFOP->isChecked());
        // After the November issue, the period goes on to December, the folio goes past 2, and the
        // proposed file sits in the folder the last print went to, with the .pdf extension.
        EXPECT_EQ(janela.dtedtInicial->date(), QDate(2026, 12, 1));
        EXPECT_EQ(janela.dtedtFinal->date(), QDate(2026, 12, 31));
        EXPECT_GT(janela.NumFolha->value(), 2);
        ImpressoraTeste impressora(caminho(QStringLiteral("dez.pdf")), {});
        janela.B_Imprime->click();
        ASSERT_EQ(impressora.chamadas, 1);
        EXPECT_EQ(impressora.arquivoProposto,
                  QDir(pastaEscolhida)
                      .filePath(QStringLiteral("Registro de Entradas - 001 - "
                                               "12-2026.pdf")));
    }
    // Another book, and another user of the host, have their own.
    livros::TF_Relatorio_Saida_icms_ipi saida;
    saida.show();
    // The exit book has its own choices, so its state filter and dates are still the defaults.
    EXPECT_FALSE(saida.chkUF->isChecked());
    EXPECT_EQ(saida.dtedtInicial->date(), QDate::currentDate());
    // Rebinding with another user name shows that the choices are kept per user of the host, not
    // per machine.
    bind({{QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
          {QStringLiteral("LANGUAGE"), QStringLiteral("1")},
          {QStringLiteral("USER NAME"), QStringLiteral("maria")}});
    TF_Relatorio_Entrada_icms_ipi daMaria;
    daMaria.show();
    EXPECT_FALSE(daMaria.chkUF->isChecked());
}

TEST_P(JanelaRegistro, EscClosesTheWindowFromAnyFieldAndF1TellsWhatItDoesAndItsKeys) {
    TF_Relatorio_Entrada_icms_ipi janela;
    mostra(janela);
    MessageRecorder mensagens;
    // F1 in the CFOP memo raises one help message titled with the window's caption, telling what
    // the window issues and its keys.
    QTest::keyClick(janela.MemoCfop, Qt::Key_F1);
    ASSERT_EQ(mensagens.messages().size(), 1);
    const platform::ui::Message ajuda = mensagens.messages()[0];
    EXPECT_EQ(ajuda.title, "Ajuda - Registro de Apuração ICMS/IPI - Livro Entradas");
    EXPECT_TRUE(ajuda.text.startsWith(u"Emite o Registro de Entradas")) << ajuda.text.toStdString();
    for (const char* tecla : {"Alt+V: Visualiza", "Alt+I: Imprime", "Alt+T: Termos", "Alt+S: Sair",
                              "F3: pesquisa", "Esc: fecha a janela"})
        EXPECT_TRUE(ajuda.text.contains(QString::fromUtf8(tecla))) << tecla;
    // Each field is shown again and Escape pressed in it closes the window; no further message
    // appears.
    for (QWidget* campo :
         std::initializer_list<QWidget*>{janela.Lkcb_Empresa, janela.dtedtInicial, janela.NumLivro,
                                         janela.MemoCfop, janela.edtUf}) {
        mostra(janela);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Escape);
        EXPECT_FALSE(janela.isVisible()) << campo->objectName().toStdString();
    }
    EXPECT_EQ(mensagens.messages().size(), 1);
}

// A print that fails reads again what the window shows of the database: here the book that
// another program issued meanwhile.
TEST_P(JanelaRegistro, AFailedPrintReadsTheBooksContinuationAgain) {
    TF_Relatorio_Entrada_icms_ipi janela;
    abre(janela);
    EXPECT_TRUE(janela.lblContinuacao->text().isEmpty());
    // The command line issues October's book 1 from folio 2 into the same database, as another
    // program would, while the window still shows what it read before.
    const support::Execucao outro = support::executaLinhaComando(
        {QStringLiteral("entrada"), database->target(), QStringLiteral("--empresa"),
         QStringLiteral("1"), QStringLiteral("--inicio"), QStringLiteral("01/10/2026"),
         QStringLiteral("--fim"), QStringLiteral("31/10/2026"), QStringLiteral("--livro"),
         QStringLiteral("1"), QStringLiteral("--folha"), QStringLiteral("2"),
         QStringLiteral("--pdf"), caminho(QStringLiteral("outubro.pdf"))});
    ASSERT_EQ(outro.codigo, 0) << outro.erros.toStdString();

    MessageRecorder mensagens;
    // The destination lies in a folder that does not exist, so the print fails. The failure may
    // come as a message box or through the error handler into erros, hence the sum of exactly 1.
    ImpressoraTeste impressora(caminho(QStringLiteral("sem-pasta/novembro.pdf")), {});
    janela.B_Imprime->click();
    EXPECT_EQ(mensagens.messages().size() + erros.size(), 1);
    erros.clear();
    // After the failure, the window has read the continuation again and now says the group goes on
    // from book 1.
    EXPECT_TRUE(janela.lblContinuacao->text().startsWith(u"Este grupo continua do livro 1, folha"))
        << janela.lblContinuacao->text().toStdString();
}

// A CFOP search's text never comes into the category look-up or the other window's CFOP
// look-up, and comes back in the same look-up; each opens on its own mode and names itself.
TEST_P(JanelaRegistro, EachLookUpOpensCleanAndKeepsOnlyItsOwnSearch) {
    TF_Relatorio_Entrada_icms_ipi entrada;
    livros::TF_Relatorio_Saida_icms_ipi saida;
    struct Visto {
        QString titulo;
        QString texto;
        QString modo;
    };
    // pesquisa arms a reader for the look-up's title, search text and mode, optionally types a
    // search, then rejects. visto is filled inside the modal loop before click returns, so the
    // reference it captures is still alive.
    const auto pesquisa = [](QToolButton* botao, const QString& digita) {
        Visto visto;
        QTimer::singleShot(0, [&visto, digita] {
            auto* dialogo =
                qobject_cast<livros::TF_PesquisaGlobal5*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            visto = {dialogo->windowTitle(), dialogo->Word_Search->text(),
                     dialogo->ComboBox2->currentText()};
            if (!digita.isEmpty())
                dialogo->Word_Search->setText(digita);
            dialogo->reject();
        });
        botao->click();
        return visto;
    };
    abre(entrada);
    const Visto cfop = pesquisa(entrada.B_Cfop, QStringLiteral("compra para com"));
    EXPECT_EQ(cfop.titulo, "Pesquisa de CFOP");
    EXPECT_EQ(cfop.texto, "");
    EXPECT_EQ(cfop.modo, "Iniciado");
    const Visto categoria = pesquisa(entrada.B_Categoria, {});
    EXPECT_EQ(categoria.titulo, "Pesquisa de Categoria");
    EXPECT_EQ(categoria.texto, "");
    EXPECT_EQ(categoria.modo, "Iniciado");
    // Opened again from the same button, the entry window's CFOP look-up brings back the text
    // typed before.
    EXPECT_EQ(pesquisa(entrada.B_Cfop, {}).texto, "compra para com");
    abre(saida);
    // The exit window's CFOP look-up starts empty, and its state look-up names itself "Pesquisa de
    // UF".
    EXPECT_EQ(pesquisa(saida.B_Cfop, {}).texto, "");
    EXPECT_EQ(pesquisa(saida.B_Uf, {}).titulo, "Pesquisa de UF");
}

LIVROS_ON_BOTH_ENGINES(JanelaRegistro);

} // namespace
