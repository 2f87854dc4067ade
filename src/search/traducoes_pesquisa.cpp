/*
 * Holds the search dialogs' texts as a catalogue whose rows each give one phrase in Portuguese,
 * Spanish and English, and translates a text through it.
 */
#include "search/traducoes_pesquisa.h"

#include "datamodule/idioma_janelas.h"
#include "platform/i18n/catalogue.h"

namespace livros {

// The catalogue is a function-local static, so it is built once on the first call, even with
// several threads, and the reference returned stays valid for the rest of the program. "Pesquisa "
// with its trailing space and "Pesquisa" are separate rows, so each form of the text has its own
// entry.
const platform::i18n::Catalogue& traducoesPesquisa() {
    // Portuguese, Spanish, English.
    static const platform::i18n::Catalogue catalogo{
        {u"Pesquisa ", u"Búsqueda ", u"Search "},
        {u"Pesquisa", u"Búsqueda", u"Search"},
        {u"Pesquisa de %1", u"Búsqueda de %1", u"Search for %1"},
        {u"&Cancela", u"&Cancelar", u"&Cancel"},
        {u"Cancela", u"Cancelar", u"Cancel"},
        {u"OK", u"Aceptar", u"OK"},
        {u"Localizar", u"Buscar", u"Find"},
        {u"&Pesquisar", u"&Buscar", u"&Search"},
        {u"&Tabela", u"&Tabla", u"&Table"},
        // What is searched for, and how.
        {u"Conteúdo", u"Contenido", u"Anywhere"},
        {u"Iniciado por", u"Comienza con", u"Starts with"},
        {u"Finalizado por", u"Termina con", u"Ends with"},
        {u"Iniciado", u"Comienza", u"Starts"},
        {u"Finalizado", u"Termina", u"Ends"},
        {u"Contendo", u"Contiene", u"Contains"},
        {u"&Maiúsculas", u"&Mayúsculas", u"&Upper case"},
        {u"Mi&núsculas", u"Mi&núsculas", u"&Lower case"},
        {u"&Idêntico", u"&Idéntico", u"&Exact"},
        // The multiple choice.
        {u"Ativos", u"Activos", u"Active"},
        {u"Inativos", u"Inactivos", u"Inactive"},
        {u"Selecionar Todos", u"Seleccionar Todos", u"Select All"},
        {u"Desmarcar Todos", u"Desmarcar Todos", u"Clear All"},
        {u"Inverter Seleção", u"Invertir Selección", u"Invert Selection"},
        // What the book windows look up, and the look-ups' columns.
        {u"Categoria", u"Categoría", u"Category"},
        {u"Código", u"Código", u"Code"},
        {u"Descrição", u"Descripción", u"Description"},
        {u"Operação", u"Operación", u"Operation"},
        {u"Nome", u"Nombre", u"Name"},
    };
    return catalogo;
}

// Only passes the catalogue to traduzido; which of the three columns comes back is decided there,
// not here.
QString traduzPesquisa(QStringView texto) {
    return traduzido(traducoesPesquisa(), texto);
}

} // namespace livros
