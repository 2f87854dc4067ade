/*
 * Checks that a Translator rewrites a window's properties whenever its LanguageDispatcher changes
 * the active language. Each Translator holds, for each object name and property, one text per
 * dispatcher language. The helper builds a window with one named button and three such entries,
 * and the tests switch languages and read the properties back. They also cover an empty text, a
 * window made after a switch, an unknown object name and a dispatcher destroyed before the window.
 */
#include "platform/error.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/translator.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace platform::i18n;

namespace {

std::unique_ptr<QWidget> windowWithTranslator(LanguageDispatcher& dispatcher) {
    auto window = std::make_unique<QWidget>();
    auto* button = new QPushButton(QStringLiteral("&Sair"), window.get());
    button->setObjectName(QStringLiteral("B_Sair"));
    // Each entry is {object name, property, texts in the dispatcher's language order}; the empty
    // name is the window itself, as the windowTitle checks show.
    new Translator(window.get(), dispatcher,
                   {{{}, "windowTitle", {"Relatório", "Informe", "Report"}},
                    {"B_Sair", "text", {"&Sair", "&Salir", "E&xit"}},
                    {"B_Sair", "toolTip", {"Fechar a janela", "", "Close the window"}}});
    return window;
}

QString buttonText(QWidget& window, const char* property) {
    // findChild returns null when nothing has that name, so this helper assumes the button exists.
    return window.findChild<QPushButton*>("B_Sair")->property(property).toString();
}

} // namespace

TEST(Translator, ChangingTheLanguageRetranslatesEveryOpenWindow) {
    LanguageDispatcher dispatcher({"Portuguese", "Spanish", "English"});
    auto first = windowWithTranslator(dispatcher);
    auto second = windowWithTranslator(dispatcher);
    EXPECT_EQ(first->windowTitle(), "Relatório");

    // One call on the shared dispatcher must change both windows, so every Translator answers to
    // it, not only the latest.
    dispatcher.setActiveLanguage(English);
    for (QWidget* window : {first.get(), second.get()}) {
        EXPECT_EQ(window->windowTitle(), "Report");
        EXPECT_EQ(buttonText(*window, "text"), "E&xit");
        EXPECT_EQ(buttonText(*window, "toolTip"), "Close the window");
    }
    dispatcher.setActiveLanguage(Spanish); // no Spanish hint: the Portuguese one shows
    EXPECT_EQ(buttonText(*second, "text"), "&Salir");
    EXPECT_EQ(buttonText(*second, "toolTip"), "Fechar a janela");
    dispatcher.setActiveLanguage(Portuguese);
    EXPECT_EQ(first->windowTitle(), "Relatório");
}

TEST(Translator, AWindowCreatedLaterStartsInTheActiveLanguage) {
    LanguageDispatcher dispatcher({"Portuguese", "Spanish", "English"});
    // The language is switched before the Translator exists, so construction must apply the active
    // language rather than the first.
    dispatcher.setActiveLanguage(Spanish);
    auto window = windowWithTranslator(dispatcher);
    EXPECT_EQ(window->windowTitle(), "Informe");
    EXPECT_EQ(buttonText(*window, "text"), "&Salir");
}

TEST(Translator, UnknownControlIsRefusedAndAGoneDispatcherLeavesTheWindowAlone) {
    QWidget window;
    auto dispatcher = std::make_unique<LanguageDispatcher>(QStringList{"Portuguese", "Spanish"});
    // The window has no child named B_Nada, so construction throws rather than ignoring the entry.
    EXPECT_THROW(Translator(&window, *dispatcher, {{"B_Nada", "text", {"a", "b"}}}),
                 platform::Error);
    auto translated = windowWithTranslator(*dispatcher);
    // With the dispatcher gone first, the window must keep its last texts and stay usable.
    dispatcher.reset();
    EXPECT_EQ(translated->windowTitle(), "Relatório");
}
