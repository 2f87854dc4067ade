#pragma once

#include <QString>
#include <QStringView>

namespace platform::i18n {
class Catalogue;
}

namespace livros {

// The texts of the base windows, the preview with its search bar, the export dialog, the error
// dialog and the accounting-inconsistency list in the library's languages.
const platform::i18n::Catalogue& traducoesFormularios();
// One of them (given in any language) in the active language.
QString traduzFormularios(QStringView texto);

} // namespace livros
