/*
 * Resolves the windows' active language from the library-wide data module and hands it to
 * catalogue lookups and to a translator attached to each window; without a data module every
 * lookup uses language 1.
 */
#include "datamodule/idioma_janelas.h"

#include "datamodule/data_module_library.h"
#include "platform/i18n/catalogue.h"
#include "platform/i18n/catalogue_translator.h"

namespace livros {

int idiomaAtivo() {
    return DataModule_Library ? DataModule_Library->siLangDispatcher_Main->activeLanguage() : 1;
}

QString traduzido(const platform::i18n::Catalogue& catalogo, QStringView texto) {
    return catalogo.text(texto, idiomaAtivo());
}

void traduzJanela(QWidget* janela, QList<const platform::i18n::Catalogue*> catalogos) {
    auto* tradutor =
        new platform::i18n::CatalogueTranslator(janela, &idiomaAtivo, std::move(catalogos));
    // A window made while there is no data module is still translated, but it does not follow
    // later changes of language.
    if (DataModule_Library)
        tradutor->follow(*DataModule_Library->siLangDispatcher_Main);
}

} // namespace livros
