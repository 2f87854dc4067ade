#include "platform/i18n/catalogue.h"
#include "platform/i18n/catalogue_translator.h"
#include "platform/i18n/language_dispatcher.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform::i18n;

namespace {

// "Cancela" and "Cancelar" are one text in Spanish and in English.
const Catalogue catalogo{
    {u"Cancela", u"Cancelar", u"Cancel"},
    {u"Cancelar", u"Cancelar", u"Cancel"},
    {u"<Todas>", u"<Todas>", u"<All>"},
    {u"Largura da Página", u"Ancho de la Página", u"Page Width"},
};

struct Janela {
    LanguageDispatcher dispatcher{{"Portuguese", "Spanish", "English"}};
    QWidget janela;
    QPushButton* cancela = new QPushButton(QStringLiteral("Cancela"), &janela);
    QPushButton* cancelar = new QPushButton(QStringLiteral("Cancelar"), &janela);
    QLabel* uf = new QLabel(QStringLiteral("<Todas>"), &janela);
    QComboBox* zoom = new QComboBox(&janela);
    // A window of its own inside this one: its texts are its translator's business.
    QDialog* outra = new QDialog(&janela);
    QPushButton* daOutra = new QPushButton(QStringLiteral("Cancela"), outra);

    Janela() {
        zoom->addItems({QStringLiteral("Largura da Página"), QStringLiteral("25%")});
        (new CatalogueTranslator(&janela, [this] { return dispatcher.activeLanguage(); },
                                 {&catalogo}))
            ->follow(dispatcher);
    }
};

TEST(CatalogueTranslator, EachControlGoesBackToItsOwnTextWhateverTheOtherLanguagesShare) {
    Janela j;
    const struct {
        Language idioma;
        const char *cancela, *cancelar, *zoom;
    } casos[] = {
        {English, "Cancel", "Cancel", "Page Width"},
        {Spanish, "Cancelar", "Cancelar", "Ancho de la Página"},
        {Portuguese, "Cancela", "Cancelar", "Largura da Página"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.idioma);
        j.dispatcher.setActiveLanguage(caso.idioma);
        EXPECT_EQ(j.cancela->text(), QString::fromUtf8(caso.cancela));
        EXPECT_EQ(j.cancelar->text(), QString::fromUtf8(caso.cancelar));
        EXPECT_EQ(j.zoom->itemText(0), QString::fromUtf8(caso.zoom));
        EXPECT_EQ(j.zoom->itemText(1), "25%");
        EXPECT_EQ(j.daOutra->text(), "Cancela");
    }
}

// A text the window puts in a control later is taken from there, in whatever language it is
// given; one the catalogue does not know (a state's name) is left alone.
TEST(CatalogueTranslator, TextsSetLaterAreTranslatedFromWhatTheyAreAndUnknownOnesStay) {
    Janela j;
    j.dispatcher.setActiveLanguage(English);
    EXPECT_EQ(j.uf->text(), "<All>");
    j.uf->setText(QStringLiteral("Mato Grosso do Sul"));
    j.dispatcher.setActiveLanguage(Spanish);
    EXPECT_EQ(j.uf->text(), "Mato Grosso do Sul");
    j.uf->setText(QStringLiteral("<All>"));
    j.dispatcher.setActiveLanguage(Portuguese);
    EXPECT_EQ(j.uf->text(), "<Todas>");

    // Controls made while the window is hidden are translated as it shows.
    j.dispatcher.setActiveLanguage(English);
    auto* nova = new QPushButton(QStringLiteral("Cancelar"), &j.janela);
    EXPECT_EQ(nova->text(), "Cancelar");
    j.janela.show();
    EXPECT_EQ(nova->text(), "Cancel");
}

} // namespace
