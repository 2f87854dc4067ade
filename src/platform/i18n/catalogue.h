#pragma once

#include <QString>
#include <QStringView>
#include <initializer_list>
#include <vector>

namespace platform::i18n {

// A text of the library in its languages, numbered as the dispatcher numbers them: language 1
// (Portuguese, the texts' own) first.
struct CatalogueEntry {
    const char16_t* texts[3];
};

// The texts of a set of windows in every language, found by their text in any language (the
// first language's texts first, so that a text two entries share in another language finds the
// entry whose own text it is).
class Catalogue {
public:
    Catalogue(std::initializer_list<CatalogueEntry> entries);

    // The entry whose text in some language is `text`; null when none.
    const CatalogueEntry* find(QStringView text) const;
    // `text` (in any language) in `language`; the text itself when the catalogue lacks it.
    QString text(QStringView text, int language) const;

private:
    std::vector<CatalogueEntry> m_entries;
};

} // namespace platform::i18n
