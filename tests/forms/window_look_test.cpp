/*
 * Checks how the library windows look. Every named action icon is drawn, is not empty and differs
 * from the others, while an unknown name throws. The close and print buttons show one glyph in
 * every window. Text buttons, combo boxes and group boxes get the size their contents ask for at
 * two font sizes. Report windows open centred on their owner and step down and to the right.
 */
#include "forms/tf_preview.h"
#include "forms/tf_print_form5.h"
#include "forms/tf_relatorio_exportar.h"
#include "platform/error.h"
#include "platform/ui/icons.h"
#include "search/tf_pesquisa_global5.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The windows with a tool strip, as the user first sees them.
std::vector<std::unique_ptr<QWidget>> janelas() {
    // Makes new windows on each call, so a test can show them in a font it has just set.
    std::vector<std::unique_ptr<QWidget>> lista;
    lista.push_back(std::make_unique<livros::TF_Print_Form5>());
    lista.push_back(std::make_unique<livros::TF_RelatorioExportar>());
    lista.push_back(std::make_unique<livros::TF_Preview>());
    lista.push_back(std::make_unique<livros::TF_PesquisaGlobal5>());
    return lista;
}

// Renders a button's icon at 16 by 16 and converts it to one pixel format, so two glyphs compare
// equal only when their pixels do.
QImage glifo(const QToolButton* botao) {
    return botao->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Returns true as soon as any pixel is not fully transparent.
bool temTinta(const QImage& imagem) {
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qAlpha(imagem.pixel(x, y)) > 0)
                return true;
    return false;
}

TEST(WindowLook, EveryActionHasItsOwnDrawnGlyphAndAnUnknownOneIsAnError) {
    const char* acoes[] = {"exit",       "ok",        "cancel",   "search",  "lookup",
                           "details",    "chart",     "table",    "preview", "print",
                           "setup",      "export",    "save",     "open",    "send",
                           "terms",      "first",     "previous", "next",    "last",
                           "select-all", "clear-all", "invert",   "error",   "warning"};
    QList<QImage> vistos;
    for (const char* acao : acoes) {
        SCOPED_TRACE(acao);
        const QImage imagem = platform::ui::actionIcon(QString::fromLatin1(acao))
                                  .pixmap(16, 16)
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(temTinta(imagem));
        // Whole images are compared, so two actions that share one drawing fail here.
        EXPECT_FALSE(vistos.contains(imagem));
        vistos << imagem;
    }
    // An unknown action name throws.
    EXPECT_THROW(platform::ui::actionIcon(u"nada"), platform::Error);
}

TEST(WindowLook, OneActionShowsTheSameGlyphInEveryWindow) {
    const auto lista = janelas();
    QMap<QString, QImage> porBotao;
    for (const auto& janela : lista)
        for (const QToolButton* botao : janela->findChildren<QToolButton*>()) {
            // Close buttons are named B_Sair and print buttons either B_Imprime or b_imprime;
            // every other button is skipped.
            if (botao->objectName() != u"B_Sair" && botao->objectName() != u"B_Imprime" &&
                botao->objectName() != u"b_imprime")
                continue;
            const QString acao = botao->objectName() == u"B_Sair" ? "exit" : "print";
            SCOPED_TRACE((janela->objectName() + "." + botao->objectName()).toStdString());
            // The first window that holds an action sets its glyph, and every later window must
            // match it.
            if (porBotao.contains(acao)) {
                EXPECT_EQ(glifo(botao), porBotao[acao]);
            }
            porBotao.insert(acao, glifo(botao));
        }
    // Two keys mean that at least one close button and one print button were found.
    EXPECT_EQ(porBotao.size(), 2);
}

// Captions and boxes get the room their text needs in the window's font, at 96 dpi (the
// application's font) and at 120 dpi (the same font 25% larger).
TEST(WindowLook, CaptionsAndBoxesAreNeverClipped) {
    const QFont padrao = QApplication::font();
    for (const double escala : {1.0, 1.25}) {
        SCOPED_TRACE(escala);
        QFont fonte = padrao;
        fonte.setPointSizeF(padrao.pointSizeF() * escala);
        // The windows are created by janelas() below after the font is set, so their layouts are
        // built in that font.
        QApplication::setFont(fonte);
        for (const auto& janela : janelas()) {
            SCOPED_TRACE(janela->objectName().toStdString());
            janela->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
            for (const QToolButton* botao : janela->findChildren<QToolButton*>()) {
                // Hidden buttons and buttons without text have no caption to clip.
                if (!botao->isVisible() || botao->text().isEmpty())
                    continue;
                SCOPED_TRACE(botao->objectName().toStdString());
                EXPECT_GE(botao->width(), botao->sizeHint().width());
                EXPECT_GE(botao->height(), botao->sizeHint().height());
                // Besides fitting its caption, every text button is at least 65 pixels wide.
                EXPECT_GE(botao->width(), 65);
            }
            for (const QComboBox* caixa : janela->findChildren<QComboBox*>()) {
                if (!caixa->isVisible())
                    continue;
                SCOPED_TRACE(caixa->objectName().toStdString());
                EXPECT_GE(caixa->width(), caixa->sizeHint().width());
            }
            for (const QGroupBox* grupo : janela->findChildren<QGroupBox*>()) {
                SCOPED_TRACE(grupo->objectName().toStdString());
                // Group boxes are checked even when hidden, against their minimum size hint rather
                // than their size hint.
                EXPECT_GE(grupo->width(), grupo->minimumSizeHint().width());
                EXPECT_GE(grupo->height(), grupo->minimumSizeHint().height());
            }
        }
    }
    // Puts the application font back so that later tests measure in the default font.
    QApplication::setFont(padrao);
}

// Report windows opened from one window open centred on it, each further one a step down and
// to the right of the one before.
TEST(WindowLook, WindowsOpenCentredOnTheirOwnerAndCascade) {
    QWidget dono;
    dono.setGeometry(50, 40, 600, 450);
    dono.show();
    dono.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dono));
    std::vector<std::unique_ptr<livros::TF_Print_Form5>> abertas;
    QList<QPoint> posicoes;
    for (int vez = 0; vez < 3; ++vez) {
        abertas.push_back(std::make_unique<livros::TF_Print_Form5>());
        abertas.back()->show();
        posicoes << abertas.back()->pos();
        // The owner is made active again before the next window opens, so all three windows have
        // the same owner.
        QApplication::setActiveWindow(&dono);
    }
    const QRect primeira(posicoes[0], abertas[0]->frameGeometry().size());
    // The first window's centre must lie within a Manhattan distance of 2 pixels from the centre
    // of the owner's frame.
    EXPECT_LE((primeira.center() - dono.frameGeometry().center()).manhattanLength(), 2);
    const QPoint passo = posicoes[1] - posicoes[0];
    EXPECT_GT(passo.x(), 0);
    // Equal x and y steps move each window diagonally, and the third window steps from the second
    // exactly as the second stepped from the first.
    EXPECT_EQ(passo.x(), passo.y());
    EXPECT_EQ(posicoes[2] - posicoes[1], passo);
}

} // namespace
