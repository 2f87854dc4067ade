#pragma once

#include <QString>
#include <QStringView>

namespace platform::i18n {
class Catalogue;
}

namespace livros {

// The texts of the book windows (the registers', the assessment's, the print progress) in the
// library's languages; the words they share with the base windows and the search dialogs are
// those catalogues'.
const platform::i18n::Catalogue& traducoesJanelas();
// One of them (given in any language) in the active language.
QString traduzJanelas(QStringView texto);

} // namespace livros
