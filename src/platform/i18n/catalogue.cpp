/*
 * Keeps catalogue entries and finds an entry by any of its three texts, then returns that entry's
 * wording in a requested language.
 */
#include "platform/i18n/catalogue.h"

namespace platform::i18n {

Catalogue::Catalogue(std::initializer_list<CatalogueEntry> entries) : m_entries(entries) {}

const CatalogueEntry* Catalogue::find(QStringView text) const {
    // An empty text never matches, even against an entry that holds an empty text.
    if (text.isEmpty())
        return nullptr;
    for (int language = 0; language < 3; ++language)
        for (const CatalogueEntry& entry : m_entries)
            if (text == QStringView(entry.texts[language]))
                return &entry;
    return nullptr;
}

QString Catalogue::text(QStringView text, int language) const {
    const CatalogueEntry* entry = find(text);
    // Languages count from 1, so language 2 reads texts[1]; an unknown text or a number outside
    // 1..3 comes back unchanged.
    if (!entry || language < 1 || language > 3)
        return text.toString();
    return QString::fromUtf16(entry->texts[language - 1]);
}

} // namespace platform::i18n
