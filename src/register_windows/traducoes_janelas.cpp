#include "register_windows/traducoes_janelas.h"

#include "datamodule/idioma_janelas.h"
#include "platform/i18n/catalogue.h"

namespace livros {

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
        // The print progress.
        {u"Imprimindo", u"Imprimiendo", u"Printing"},
    };
    return catalogo;
}

QString traduzJanelas(QStringView texto) {
    return traduzido(traducoesJanelas(), texto);
}

} // namespace livros
