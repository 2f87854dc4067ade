#pragma once

#include <QString>
#include <QStringView>

namespace platform::i18n {
class Catalogue;
}

namespace livros {

// The texts of the search dialogs in the library's languages, the usual column names of the
// look-ups' statements among them (which the lists' headings take from here alone); the other
// words they share with the base windows are that catalogue's.
const platform::i18n::Catalogue& traducoesPesquisa();
// One of them (given in any language) in the active language.
QString traduzPesquisa(QStringView texto);

} // namespace livros
