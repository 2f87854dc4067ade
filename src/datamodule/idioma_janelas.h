#pragma once

#include <QList>
#include <QString>
#include <QStringView>

class QWidget;

namespace platform::i18n {
class Catalogue;
}

namespace livros {

// The library's active language (1 Portuguese, 2 Spanish, 3 English): the data module's
// dispatcher's, Portuguese while there is no data module.
int idiomaAtivo();

// A text of a catalogue (given in any language) in the active language, for the texts that a
// window puts in its controls while open.
QString traduzido(const platform::i18n::Catalogue& catalogo, QStringView texto);

// Keeps the window's texts that the catalogues know in the active language while it lives (a
// platform::i18n::CatalogueTranslator): from the start, whenever it is shown, and on every change
// of language of the data module that exists when it is made.
void traduzJanela(QWidget* janela, QList<const platform::i18n::Catalogue*> catalogos);

} // namespace livros
