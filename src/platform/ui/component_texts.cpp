/*
 * Keeps the built-in texts of the standard components in a table indexed by the enum's value, with
 * one column per language. componentText() picks the active language's column. When a replacement
 * source is set, it passes the key and that text to the source, which has the final word.
 * setComponentLanguage() and setComponentTextSource() change the shared state that every later
 * call reads.
 */
#include "platform/ui/component_texts.h"

#include <iterator>

namespace platform::ui {

namespace {

// One row: the key a replacement source is asked under, and the text in languages 1 to 3.
struct Texts {
    const char* key;
    const char16_t* languages[3];
};

// In the order of ComponentText.
constexpr Texts table[] = {
    {"InformationTitle", {u"Informação", u"Información", u"Information"}},
    {"WarningTitle", {u"Aviso", u"Advertencia", u"Warning"}},
    {"ErrorTitle", {u"Erro", u"Error", u"Error"}},
    {"QuestionTitle", {u"Confirmação", u"Confirmación", u"Confirm"}},
    {"OkButton", {u"OK", u"Aceptar", u"OK"}},
    {"YesButton", {u"&Sim", u"&Sí", u"&Yes"}},
    {"NoButton", {u"&Não", u"&No", u"&No"}},
    {"PreviewGenerating",
     {u"Gerando a página %1", u"Generando la página %1", u"Generating page %1"}},
    {"PreviewPageOf", {u"Página %1 de %2", u"Página %1 de %2", u"Page %1 of %2"}},
    {"PreviewPage", {u"Página %1 de ?", u"Página %1 de ?", u"Page %1 of ?"}},
    {"PreviewCancel", {u"Cancelar", u"Cancelar", u"Cancel"}},
    {"PreviewCancelHint",
     {u"Interromper a geração das páginas", u"Interrumpir la generación de las páginas",
      u"Stop generating the pages"}},
    {"PreviewSearching",
     {u"Procurando \"%1\" na página %2", u"Buscando \"%1\" en la página %2",
      u"Searching for \"%1\" on page %2"}},
    {"PreviewOccurrence",
     {u"%1 de %2 nesta página", u"%1 de %2 en esta página", u"%1 of %2 on this page"}},
    {"PreviewNotFound", {u"\"%1\" não encontrado", u"\"%1\" no encontrado", u"\"%1\" not found"}},
};
// A table row added or missing against the enum fails the build here.
static_assert(std::size(table) == int(ComponentText::PreviewNotFound) + 1);

// Only ever 1 to 3, which componentText() turns into an index of 0 to 2.
int g_language = 1;
ComponentTextSource g_source;

} // namespace

QString componentTextKey(ComponentText text) {
    return QString::fromLatin1(table[int(text)].key);
}

QString componentText(ComponentText text) {
    const QString builtIn = QString::fromUtf16(table[int(text)].languages[g_language - 1]);
    return g_source ? g_source(componentTextKey(text), builtIn) : builtIn;
}

void setComponentLanguage(int language) {
    g_language = language >= 1 && language <= 3 ? language : 1;
}

void setComponentTextSource(ComponentTextSource source) {
    g_source = std::move(source);
}

} // namespace platform::ui
