/*
 * Holds one catalogue of interface texts, grouped by window. Each entry lists the Portuguese,
 * Spanish and English texts in that order. The forms' windows give it to traduzJanela to translate
 * their widgets. traduzFormularios translates a single text through it. That is how the
 * inconsistency list's grid headings are built, for example.
 */
#include "forms/traducoes_formularios.h"

#include "datamodule/idioma_janelas.h"
#include "platform/i18n/catalogue.h"

namespace livros {

// The catalogue is a function-local static, built on the first call and shared by every later
// call. C++ makes that first build happen once, even when several threads call at the same time.
// Each inner brace holds exactly three texts in the order of the comment below. An entry whose
// texts are the same in two languages, such as "&Imprime", still lists them all. Entries with
// different Portuguese can share a Spanish text, as the two "Ir ... página ..." entries do. Every
// text a window passes in must be spelled exactly as it appears here, ampersands and trailing dots
// included.
const platform::i18n::Catalogue& traducoesFormularios() {
    // Portuguese, Spanish, English.
    static const platform::i18n::Catalogue catalogo{
        // The tool strips.
        {u"&Sair", u"&Salir", u"E&xit"},
        {u"Sair", u"Salir", u"Exit"},
        {u"Fechar a janela", u"Cierre la ventana", u"Close the window"},
        {u"Fechar a tela", u"Cierre la pantalla", u"Close the screen"},
        {u"&Imprime", u"&Imprime", u"&Print"},
        {u"Imprime", u"Imprime", u"Print"},
        {u"Imprimir o relatório", u"Imprimir el informe", u"Print the report"},
        {u"<Inserir um Título>", u"<Insertar un Título>", u"<Insert a Title>"},
        {u"&Localizar", u"&Buscar", u"&Find"},
        {u"Localiza um registro", u"Busca un registro", u"Finds a record"},
        {u"&Detalhes", u"&Detalles", u"&Details"},
        {u"Exibir detalhes do item selecionado", u"Mostrar los detalles del elemento seleccionado",
         u"Show the selected item's details"},
        {u"Imprimir os dados da consulta", u"Imprimir los datos de la consulta",
         u"Print the query's data"},
        {u"&Gráfico", u"&Gráfico", u"&Chart"},
        {u"Exibir o gráfico da consulta", u"Mostrar el gráfico de la consulta",
         u"Show the query's chart"},
        // The preview.
        {u"Visualização", u"Vista previa", u"Preview"},
        {u"Paginação", u"Paginación", u"Pages"},
        {u"Primeira página", u"Primera página", u"First page"},
        {u"Página anterior", u"Página anterior", u"Previous page"},
        {u"Ir para a página ...", u"Ir a la página ...", u"Go to the page ..."},
        {u"Próxima página", u"Página siguiente", u"Next page"},
        {u"Última página", u"Última página", u"Last page"},
        {u"Largura da Página", u"Ancho de la Página", u"Page Width"},
        {u"Página Inteira", u"Página Entera", u"Whole Page"},
        {u"Tamanho Normal", u"Tamaño Normal", u"Normal Size"},
        {u"Ir para página ...", u"Ir a la página ...", u"Go to page ..."},
        {u"Aumentar o zoom", u"Aumentar el zoom", u"Zoom in"},
        {u"Diminuir o zoom", u"Reducir el zoom", u"Zoom out"},
        {u"Localizar ...", u"Buscar ...", u"Find ..."},
        {u"Próxima ocorrência", u"Siguiente ocurrencia", u"Next occurrence"},
        {u"Ocorrência anterior", u"Ocurrencia anterior", u"Previous occurrence"},
        {u"Cancelar", u"Cancelar", u"Cancel"},
        {u"Interromper a geração das páginas", u"Interrumpir la generación de las páginas",
         u"Stop generating the pages"},
        // Its search bar.
        {u"Locali&zar:", u"B&uscar:", u"Fi&nd:"},
        {u"Texto a localizar nas páginas do relatório",
         u"Texto a buscar en las páginas del informe", u"Text to find in the report's pages"},
        {u"Anterior", u"Anterior", u"Previous"},
        {u"Ocorrência anterior (Shift+F3)", u"Ocurrencia anterior (Shift+F3)",
         u"Previous occurrence (Shift+F3)"},
        {u"Próxima", u"Siguiente", u"Next"},
        {u"Próxima ocorrência (F3)", u"Siguiente ocurrencia (F3)", u"Next occurrence (F3)"},
        {u"Fechar a busca", u"Cerrar la búsqueda", u"Close the search"},
        // The export dialog.
        {u"Exportar", u"Exportar", u"Export"},
        {u"&Salvar", u"&Guardar", u"&Save"},
        {u"Salvar", u"Guardar", u"Save"},
        {u"Formato", u"Formato", u"Format"},
        {u"Caminho", u"Ruta", u"Path"},
        // The error dialog.
        {u"Mensagem", u"Mensaje", u"Message"},
        {u"&OK", u"&Aceptar", u"&OK"},
        {u"Copiar informações técnicas", u"Copiar la información técnica",
         u"Copy the technical information"},
        {u"Fechar", u"Cerrar", u"Close"},
        // The accounting-inconsistency list.
        {u"Inconsistências Contábeis", u"Inconsistencias Contables", u"Accounting Inconsistencies"},
        {u"Empresa", u"Empresa", u"Company"},
        {u"Data", u"Fecha", u"Date"},
        {u"Chave", u"Clave", u"Key"},
        {u"Espécie", u"Especie", u"Kind"},
        {u"Documento", u"Documento", u"Document"},
        {u"Descrição", u"Descripción", u"Description"},
    };
    // Every caller gets a reference to the same object, so it can be kept for as long as the
    // program runs.
    return catalogo;
}

// The lookup is done by traduzido from idioma_janelas, which decides what happens to a text not
// found in the catalogue. Grid headings, for example, call this with the Portuguese text.
QString traduzFormularios(QStringView texto) {
    return traduzido(traducoesFormularios(), texto);
}

} // namespace livros
