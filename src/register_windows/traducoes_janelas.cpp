/*
 * Holds the book windows' texts as one catalogue and translates a text through it into the active
 * language. Each entry is a triple of the same text in Portuguese, Spanish and English, in that
 * order. Comments inside the list group the entries by window. The catalogue is built once and
 * returned by reference, and traduzJanelas looks texts up in it through traduzido. Adding a text
 * therefore means adding one more triple in the same language order.
 */
#include "register_windows/traducoes_janelas.h"

#include "datamodule/idioma_janelas.h"
#include "platform/i18n/catalogue.h"

namespace livros {

// The function-local static is initialised on the first call only, which C++ guarantees to be
// thread-safe, and lives until the program ends, so the returned reference stays valid. Entries
// that carry placeholders keep the same %1 to %3 in all three languages, so whichever language is
// active takes the same arguments. Each language marks its own keyboard accelerator with &, and
// these may differ between languages, as in "I&ncluir" and "&Agregar". The Portuguese, Spanish and
// English texts of an entry may coincide, as in "Imprimir".
const platform::i18n::Catalogue& traducoesJanelas() {
    // Portuguese, Spanish, English.
    static const platform::i18n::Catalogue catalogo{
        {u"Período", u"Período", u"Period"},
        {u"a", u"a", u"to"},
        {u"Livro", u"Libro", u"Book"},
        {u"Folha Inicial", u"Hoja Inicial", u"First Folio"},
        {u"<Todas>", u"<Todas>", u"<All>"},
        {u"Pesquisar (F3)", u"Buscar (F3)", u"Look up (F3)"},
        {u"Imprimir Resumos", u"Imprimir Resúmenes", u"Print Summaries"},
        {u"Substituição Tributária", u"Sustitución Tributaria", u"Tax Substitution"},
        {u"&Termos", u"&Términos", u"&Terms"},
        {u"E&mitidos", u"E&mitidos", u"&Issued"},
        {u"Livros emitidos do grupo de empresas", u"Libros emitidos del grupo de empresas",
         u"Books issued for the company group"},
        {u"Termos de abertura e de encerramento do livro",
         u"Términos de apertura y de cierre del libro", u"Opening and closing terms of the book"},
        {u"Continua do livro %1, folha %2, emitido em %3",
         u"Continúa del libro %1, hoja %2, emitido el %3",
         u"Continues book %1, folio %2, issued on %3"},
        {u"Este grupo continua do livro %1, folha %2", u"Este grupo continúa del libro %1, hoja %2",
         u"This group continues book %1, folio %2"},
        // The assessment.
        {u"Imprimir", u"Imprimir", u"Print"},
        {u"Substituição tributária", u"Sustitución tributaria", u"Tax substitution"},
        {u"Mês", u"Mes", u"Month"},
        {u"Saldo credor anterior", u"Saldo acreedor anterior", u"Credit balance brought forward"},
        {u"Ajustes do mês", u"Ajustes del mes", u"Adjustments of the month"},
        {u"Valor", u"Valor", u"Amount"},
        {u"I&ncluir", u"&Agregar", u"&Add"},
        {u"&Alterar", u"Mo&dificar", u"&Change"},
        {u"E&xcluir", u"E&liminar", u"&Delete"},
        {u"&Propor ajuste", u"&Proponer ajuste", u"Pr&opose adjustment"},
        {u"O mês tem %1 de ICMS do diferencial de alíquota das entradas e nenhum ajuste o lança: "
         u"proponha o ajuste, confira-o como débito (002) ou crédito (006) e inclua-o.",
         u"El mes tiene %1 de ICMS del diferencial de alícuota de las entradas y ningún ajuste lo "
         u"registra: proponga el ajuste, verifíquelo como débito (002) o crédito (006) e "
         u"inclúyalo.",
         u"The month has %1 of differential-rate ICMS on its entries that no adjustment records: "
         u"propose the adjustment, check it as a debit (002) or a credit (006) and add it."},
        {u"Guias de recolhimento", u"Guías de pago", u"Payment guides"},
        {u"Guia", u"Guía", u"Guide"},
        {u"Vencimento", u"Vencimiento", u"Due date"},
        {u"Órgão arrecadador", u"Órgano recaudador", u"Collecting body"},
        {u"Número", u"Número", u"Number"},
        {u"Incluir &guia", u"Agregar &guía", u"Add &guide"},
        {u"Excluir g&uia", u"Eliminar g&uía", u"Remove g&uide"},
        // The books issued.
        {u"Livros emitidos", u"Libros emitidos", u"Books issued"},
        {u"&Anular emissão", u"&Anular emisión", u"&Void issue"},
        {u"Marcar a emissão selecionada como anulada, com o motivo",
         u"Marcar la emisión seleccionada como anulada, con el motivo",
         u"Mark the selected issue as void, with the reason"},
        {u"&Montar volume", u"&Montar volumen", u"&Bind volume"},
        {u"Montar o volume do livro da emissão selecionada",
         u"Montar el volumen del libro de la emisión seleccionada",
         u"Bind the volume of the selected issue's book"},
        {u"&Verificar arquivo…", u"&Verificar archivo…", u"&Verify file…"},
        {u"Verificar se um arquivo consta do registro de emissões",
         u"Verificar si un archivo consta en el registro de emisiones",
         u"Check whether a file is in the log of issued books"},
        {u"Aj&uda", u"Ay&uda", u"&Help"},
        {u"Ajuda desta janela (F1)", u"Ayuda de esta ventana (F1)", u"Help for this window (F1)"},
        {u"&Empresa", u"&Empresa", u"&Company"},
        {u"Folhas", u"Hojas", u"Folios"},
        {u"Páginas", u"Páginas", u"Pages"},
        {u"Usuário", u"Usuario", u"User"},
        {u"Emitido em", u"Emitido el", u"Issued on"},
        {u"Situação", u"Situación", u"State"},
        {u"Destino", u"Destino", u"Destination"},
        {u"Arquivo", u"Archivo", u"File"},
        {u"Anulação", u"Anulación", u"Voiding"},
        {u"Nenhuma folha sem uso entre as emissões.", u"Ninguna hoja sin uso entre las emisiones.",
         u"No folio left unused between the issues."},
        {u"Folhas sem uso: ", u"Hojas sin uso: ", u"Unused folios: "},
        // The terms' date and folios.
        {u"Termos do livro", u"Términos del libro", u"Terms of the book"},
        {u"&Data dos termos", u"&Fecha de los términos", u"&Date of the terms"},
        {u"&Número de folhas", u"&Número de hojas", u"&Number of folios"},
        {u"Vazio: o número de folhas da configuração",
         u"Vacío: el número de hojas de la configuración",
         u"Empty: the number of folios configured"},
        {u"&Cancelar", u"&Cancelar", u"&Cancel"},
        // The print progress.
        {u"Imprimindo", u"Imprimiendo", u"Printing"},
    };
    // A reference to the single static instance; every caller sees the same catalogue.
    return catalogo;
}

// Going through traducoesJanelas builds the catalogue on first use, even if this is the first
// call.
QString traduzJanelas(QStringView texto) {
    return traduzido(traducoesJanelas(), texto);
}

} // namespace livros
