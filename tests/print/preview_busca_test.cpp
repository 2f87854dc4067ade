/*
 * Tests the preview window's text search, page count and zoom by driving a live TF_Preview with
 * simulated keys, clicks and wheel events, and checks the page-level occurrence search on its own.
 * PreviewAberto builds a report from one text per page, shows the window and collects any
 * exception the application handler reports. It waits until neither page production nor search is
 * running, and every key sent through it waits again, so each assertion reads a settled window.
 * PreviewSearch clears the remembered zoom before each test, and PreviewZoom inherits that reset.
 * The last zoom test writes the settings store directly to check how a stored value is read back.
 */
#include "forms/busca_paginas.h"
#include "forms/num_edit.h"
#include "forms/tf_preview.h"
#include "forms/tf_preview_localizar.h"
#include "forms/zoom_visualizacao.h"
#include "platform/report/font_table.h"
#include "platform/report/page.h"
#include "platform/report/pdf_output.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_box.h"
#include "print/relatorio_teste.h"
#include "support/pdf_words.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using livros::TF_Preview;
using platform::ui::LibraryApplication;

namespace {

// A preview shown on a report whose pages hold the texts given, the first page on screen.
struct PreviewAberto {
    // Declared before janela: members are built in declaration order and destroyed in reverse, so
    // the report outlives the window that shows it.
    RelatorioTeste relatorio;
    TF_Preview janela;
    // Messages of exceptions caught by the application handler; tests expect it empty unless they
    // provoke a failure.
    QStringList erros;

    explicit PreviewAberto(const QStringList& textos) : relatorio(textos) {
        // The handler captures this, so the destructor clears it before the fixture is gone.
        LibraryApplication::instance().setExceptionHandler(
            [this](const std::exception& erro) { erros << platform::ui::errorMessage(erro); });
        janela.atribui(relatorio.relatorio());
        // A fixed size keeps fit zooms and scroll ranges the same from run to run.
        janela.resize(979, 692);
        janela.show();
        janela.activateWindow();
        // Keyboard shortcuts only reach an active window, so the key tests depend on this.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
        // The first page must be produced before a test starts reading the window.
        espera();
    }
    ~PreviewAberto() { LibraryApplication::instance().setExceptionHandler({}); }

    // Search runs in the background like production, so a result is only read once both have
    // stopped, polling for up to 30 seconds.
    void espera() { QTRY_VERIFY_WITH_TIMEOUT(!janela.produzindo() && !janela.procurando(), 30000); }
    void tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
        // A key goes to the focused widget, as a user's key would, so shortcuts and the search
        // field's own keys are dispatched for real; the window takes it when nothing has focus.
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : &janela, tecla, modificadores);
        espera();
    }
    QString resultado() const { return janela.Panel_Localizar->lblResultado->text(); }
    // Zero-based index of the highlighted occurrence on the current page: 0 goes with "1 de 2", 1
    // with "2 de 2".
    int destaque() const { return janela.ppViewer1->destaqueAtual(); }
};

class PreviewSearch : public ::testing::Test {
protected:
    // An empty zoom puts every test back on the default page-width fit, which
    // TheNextPreviewOpensAtTheZoomLastChosen expects on its first window.
    void SetUp() override { livros::lembraZoom({}); }
};

// The pages' texts: the searched word on pages 2 and 4 (twice there), in other cases and
// without its accents.
const QStringList textos = {"Livro de entradas", "Apuração do mês", "nada aqui",
                            "APURACAO final e apuração", "fim"};

TEST_F(PreviewSearch, CtrlFFindsTheTextOnThePagesAndGoesRoundThemBothWays) {
    PreviewAberto preview(textos);
    TF_Preview& janela = preview.janela;
    EXPECT_TRUE(janela.Panel_Localizar->isHidden());
    // Ctrl+F must show the bar and focus its field, because the keyClicks below type into that
    // field.
    preview.tecla(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(janela.Panel_Localizar->isVisible());
    ASSERT_TRUE(janela.Panel_Localizar->edtLocalizar->hasFocus());
    QTest::keyClicks(janela.Panel_Localizar->edtLocalizar, QStringLiteral("apuracao"));

    struct Passo {
        const char* como;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        int pagina;
        int ocorrencia;
        const char* resultado;
    };
    // The steps run in order, each starting where the last one left. "apuracao" matches once on
    // page 2 and twice on page 4, so F3 from page 4's second match goes round to page 2, and
    // Shift+F3 from page 2's only match goes round to index 1 on page 4.
    const Passo passos[] = {
        {"Enter: the first page that has it", Qt::Key_Return, {}, 2, 0, "1 de 1 nesta página"},
        {"F3: on to the next page", Qt::Key_F3, {}, 4, 0, "1 de 2 nesta página"},
        {"F3: the next one on the same page", Qt::Key_F3, {}, 4, 1, "2 de 2 nesta página"},
        {"F3 past the last: round from the first page",
         Qt::Key_F3,
         {},
         2,
         0,
         "1 de 1 nesta página"},
        {"Shift+F3 before the first: round from the last page", Qt::Key_F3, Qt::ShiftModifier, 4, 1,
         "2 de 2 nesta página"},
        {"Shift+Enter: the previous one", Qt::Key_Return, Qt::ShiftModifier, 4, 0,
         "1 de 2 nesta página"},
    };
    for (const Passo& passo : passos) {
        SCOPED_TRACE(passo.como);
        preview.tecla(passo.tecla, passo.modificadores);
        // Both the window's page and the viewer's shown page are checked, so a search that moves
        // one without the other fails.
        EXPECT_EQ(janela.paginaAtual(), passo.pagina);
        EXPECT_EQ(janela.ppViewer1->paginaMostrada()->number, passo.pagina);
        EXPECT_EQ(preview.destaque(), passo.ocorrencia);
        EXPECT_EQ(preview.resultado(), QString::fromUtf8(passo.resultado));
    }

    // A text no page has: said in the bar, the page and its place stay.
    janela.Panel_Localizar->edtLocalizar->setText(QStringLiteral("inexistente"));
    // Searched from page 4, occurrence 0: a miss leaves the page where it was and clears the
    // highlights.
    preview.tecla(Qt::Key_Return);
    EXPECT_EQ(janela.paginaAtual(), 4);
    EXPECT_EQ(preview.resultado(), "\"inexistente\" não encontrado");
    EXPECT_TRUE(janela.ppViewer1->destaques().empty());

    // Escape closes the bar, not the window, and takes the highlights with it.
    preview.tecla(Qt::Key_Escape);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(janela.Panel_Localizar->isHidden());
    // Closing the bar gives the focus back to the page box.
    EXPECT_TRUE(janela.NumEdit1->hasFocus());
    EXPECT_TRUE(preview.erros.isEmpty()) << preview.erros.join('\n').toStdString();
}

// What a search finds in the text runs of a page: every occurrence, whatever its case and
// accents, one rectangle each, none for a blank text.
TEST(PageSearch, FindsEveryOccurrenceInTheRunsWhateverItsCaseAndAccents) {
    // The font is interned once, and each text item refers to it by the index returned.
    platform::report::FontTable fontes;
    const int fonte = fontes.intern(platform::report::arial(10));
    platform::report::Page pagina;
    // The size is read before each push_back, so the runs sit at y 20, 30, 40 and 50, all at x 10.
    for (const char* texto : {"Operação de crédito", "OPERACAO", "aaaa", "Não"})
        pagina.items.push_back(platform::report::TextItem{
            QPointF(10, 20 + 10 * pagina.items.size()), 0, fonte, QString::fromUtf8(texto)});
    // "aa" in "aaaa" counts 2, not 3, so matches do not overlap; "  de  " counts 1, so surrounding
    // blanks are trimmed; "operacao" and "OPERAÇÃO" both find the accented run and the plain
    // capitals.
    const struct {
        const char* procurado;
        size_t quantas;
    } casos[] = {
        {"operacao", 2}, {"OPERAÇÃO", 2}, {"credito", 1}, {"  de  ", 1}, {"aa", 2},
        {"nao", 1},      {"", 0},         {"   ", 0},     {"débito", 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.procurado);
        EXPECT_EQ(livros::ocorrencias(pagina, fontes, QString::fromUtf8(caso.procurado)).size(),
                  caso.quantas);
    }
    // The rectangle of an occurrence inside a run starts past the text before it and is as
    // wide as the occurrence.
    const std::vector<QRectF> credito =
        livros::ocorrencias(pagina, fontes, QStringLiteral("crédito"));
    ASSERT_EQ(credito.size(), 1u);
    // The run starts at x 10, so the match starts that far plus the width of the text before it in
    // the same font.
    EXPECT_DOUBLE_EQ(credito[0].left(), 10 + fontes.width(fonte, u"Operação de "));
    EXPECT_DOUBLE_EQ(credito[0].width(), fontes.width(fonte, u"crédito"));
    // Rearranged, bottom equals 20 minus the ascent plus one line height: the run's y is its
    // baseline, and the rectangle reaches one line height below the top of the ascent.
    EXPECT_DOUBLE_EQ(credito[0].bottom() - fontes.lineHeight(fonte) + fontes.ascent(fonte), 20);
}

// The highlight stands on the word found: the page printed to PDF has the word where the
// highlight is.
TEST_F(PreviewSearch, TheHighlightCoversTheWordFoundOnItsPage) {
    PreviewAberto preview(textos);
    TF_Preview& janela = preview.janela;
    preview.tecla(Qt::Key_F, Qt::ControlModifier);
    janela.Panel_Localizar->edtLocalizar->setText(QStringLiteral("apuração"));
    preview.tecla(Qt::Key_Return);
    // Enter finds page 2; the first F3 moves to page 4 and the second stays there, on its second
    // match.
    preview.tecla(Qt::Key_F3);
    preview.tecla(Qt::Key_F3);
    ASSERT_EQ(janela.paginaAtual(), 4);
    const std::vector<QRectF> destaques = janela.ppViewer1->destaques();
    // The highlights hold the rectangles of every match on the shown page, in text order: the
    // capitals first, then the accented word.
    ASSERT_EQ(destaques.size(), 2u);

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("pagina.pdf"));
    // The same document is printed to PDF, whose word positions come back in points; the
    // highlights are in millimetres and are scaled by pointsPerMm before comparing.
    platform::report::writePdf(preview.relatorio.documento, arquivo, QStringLiteral("Teste"));
    const std::vector<PdfPage> paginas = readPdf(arquivo);
    // Zero-based, so paginas[3] is page 4.
    ASSERT_EQ(paginas.size(), 5u);
    const QRectF palavras[] = {paginas[3].find(QStringLiteral("APURACAO")),
                               paginas[3].find(QStringLiteral("apuração"))};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(palavras[i].isNull());
        const QRectF emPontos(destaques[i].topLeft() * pointsPerMm,
                              destaques[i].size() * pointsPerMm);
        // Edges must agree within one point; vertically it is enough that the word's centre falls
        // inside the highlight.
        EXPECT_NEAR(emPontos.left(), palavras[i].left(), 1.0);
        EXPECT_NEAR(emPontos.right(), palavras[i].right(), 1.0);
        EXPECT_TRUE(emPontos.contains(palavras[i].center()));
    }
}

// The page count: "de ?" while it is not known, the count as soon as the last page shows.
TEST_F(PreviewSearch, TheCountIsKnownOnceTheLastPageShows) {
    PreviewAberto preview({"um", "dois"});
    // The last page has not been produced yet, so the count is unknown.
    EXPECT_EQ(preview.janela.L_Status->text(), "Página 1 de ?");
    preview.janela.SpeedButton5->click();
    preview.espera();
    // Page 2 is the last one, so showing it makes the count known; a single run shows that paging
    // did not regenerate.
    EXPECT_EQ(preview.janela.L_Status->text(), "Página 2 de 2");
    EXPECT_EQ(preview.relatorio.geracoes, 1);

    // With one page the first page is also the last, so the count is known at once.
    PreviewAberto umaSo({"único"});
    EXPECT_EQ(umaSo.janela.L_Status->text(), "Página 1 de 1");
}

class PreviewZoom : public PreviewSearch {};

TEST_F(PreviewZoom, StepsWithTheKeysAndTheWheelBetween25And400Percent) {
    PreviewAberto preview({"um", "dois"});
    TF_Preview& janela = preview.janela;
    // Sets the starting zoom of a case by choosing its text in the zoom list.
    const auto escolhe = [&](const char* item) {
        janela.AdrockComboBox1->setCurrentText(QString::fromLatin1(item));
    };
    // Ctrl plus a vertical angle of 120, one wheel notch in Qt's eighths of a degree: positive
    // steps in, negative steps out. The event goes straight to the viewport, so the cursor's
    // position does not matter.
    const auto roda = [&](int passo) {
        QWheelEvent roda(QPointF(100, 100), janela.ppViewer1->mapToGlobal(QPointF(100, 100)), {},
                         QPoint(0, passo), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                         false);
        QApplication::sendEvent(janela.ppViewer1->viewport(), &roda);
    };
    struct Caso {
        const char* de;
        std::function<void()> passo;
        const char* para;
    };
    // Each case chooses its own starting zoom, so the cases are independent. The steps are the
    // list's percentages from 25 to 400: 300 goes up to 400, 50 down to 25, and neither limit is
    // passed; Ctrl+= acts like Ctrl++.
    const Caso casos[] = {
        {"300%", [&] { preview.tecla(Qt::Key_Plus, Qt::ControlModifier); }, "400%"},
        {"400%", [&] { preview.tecla(Qt::Key_Plus, Qt::ControlModifier); }, "400%"},
        {"400%", [&] { preview.tecla(Qt::Key_Equal, Qt::ControlModifier); }, "400%"},
        {"400%", [&] { preview.tecla(Qt::Key_Minus, Qt::ControlModifier); }, "300%"},
        {"50%", [&] { preview.tecla(Qt::Key_Minus, Qt::ControlModifier); }, "25%"},
        {"25%", [&] { preview.tecla(Qt::Key_Minus, Qt::ControlModifier); }, "25%"},
        {"25%", [&] { roda(120); }, "50%"},
        {"25%", [&] { roda(-120); }, "25%"},
        {"400%", [&] { roda(120); }, "400%"},
        {"100%", [&] { roda(-120); }, "75%"},
    };
    // Pixels per millimetre at 100%: logical dots per inch over 25.4 mm per inch. At 96 dpi that
    // is about 3.78, so "75%" expects about 2.83.
    const double real = janela.logicalDpiX() / 25.4;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.de) + " -> " + caso.para);
        escolhe(caso.de);
        caso.passo();
        EXPECT_EQ(janela.AdrockComboBox1->currentText(), QString::fromLatin1(caso.para));
        // chopped(1) drops the percent sign: "75%" becomes 75.
        EXPECT_DOUBLE_EQ(janela.ppViewer1->pixelsPorMm(),
                         real * QString::fromLatin1(caso.para).chopped(1).toInt() / 100.0);
    }

    // From a fit, a step goes to the next percentage past the fit's.
    escolhe("Página Inteira");
    // A fit's percentage depends on the window and the page, so it is read back rather than fixed.
    const double inteira = janela.ppViewer1->percentualAtual();
    preview.tecla(Qt::Key_Plus, Qt::ControlModifier);
    const int depois = janela.AdrockComboBox1->currentText().chopped(1).toInt();
    EXPECT_GT(depois, inteira);
    // With false the next step goes down, below the fit's percentage.
    EXPECT_LT(livros::proximoZoom(inteira, false), inteira);
    EXPECT_TRUE(preview.erros.isEmpty()) << preview.erros.join('\n').toStdString();
}

TEST_F(PreviewZoom, TheNextPreviewOpensAtTheZoomLastChosen) {
    {
        // Each block's preview closes at its end, so the next one opens on whatever was remembered
        // by then.
        PreviewAberto preview({"um"});
        EXPECT_EQ(preview.janela.AdrockComboBox1->currentText(), "Largura da Página");
        preview.janela.AdrockComboBox1->setCurrentText(QStringLiteral("200%"));
    }
    {
        PreviewAberto preview({"um"});
        EXPECT_EQ(preview.janela.AdrockComboBox1->currentText(), "200%");
        EXPECT_DOUBLE_EQ(preview.janela.ppViewer1->percentualAtual(), 200.0);
        preview.tecla(Qt::Key_Minus, Qt::ControlModifier);
    }
    PreviewAberto preview({"um"});
    // 200% one step down is 150%, and the step itself was remembered.
    EXPECT_EQ(preview.janela.AdrockComboBox1->currentText(), "150%");
    preview.janela.AdrockComboBox1->setCurrentText(QStringLiteral("Página Inteira"));
    // A fit is remembered as a fit, not as the percentage it gave.
    EXPECT_EQ(livros::zoomLembrado().ajuste, livros::VisorPaginas::Ajuste::PaginaInteira);
}

// What the settings hold may have been edited by hand: a percentage past a limit is the
// limit, one between the steps the nearest step, anything else the page's width.
TEST_F(PreviewZoom, ARememberedZoomOutsideTheLimitsIsTakenAtTheLimit) {
    using livros::VisorPaginas;
    // 10 and 24 rise to 25, 401 and 5000 fall to 400, 110 goes to 100 (nearer than 125), and a
    // value that is no number gives the page-width fit at 100.
    const struct {
        QVariant guardado;
        VisorPaginas::Ajuste ajuste;
        int percentual;
    } casos[] = {
        {24, VisorPaginas::Ajuste::Percentual, 25},
        {25, VisorPaginas::Ajuste::Percentual, 25},
        {10, VisorPaginas::Ajuste::Percentual, 25},
        {400, VisorPaginas::Ajuste::Percentual, 400},
        {401, VisorPaginas::Ajuste::Percentual, 400},
        {5000, VisorPaginas::Ajuste::Percentual, 400},
        {110, VisorPaginas::Ajuste::Percentual, 100},
        {QStringLiteral("muito"), VisorPaginas::Ajuste::LarguraPagina, 100},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.guardado.toString().toStdString());
        // The same organisation, application and key that zoomLembrado reads, set before each
        // read.
        QSettings(QStringLiteral("livros-fiscais"), QStringLiteral("janelas"))
            .setValue(QStringLiteral("visualizacao/zoom"), caso.guardado);
        const livros::ZoomVisualizacao zoom = livros::zoomLembrado();
        EXPECT_EQ(zoom.ajuste, caso.ajuste);
        EXPECT_EQ(zoom.percentual, caso.percentual);
    }
}

} // namespace
