#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace livros {

// The texts of the window components (grids, date edits) in another language, read from an
// INI file whose sections are the languages, in the order the file lists them.
class Localizer {
public:
    // Reads the file; an unreadable or malformed file raises an error and changes nothing.
    void loadFromFile(const QString& path);
    const QStringList& languages() const { return m_languages; }
    // Selects a language by its index in the file, counted from 0.
    void setLanguageIndex(int index);
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }

    // The text for a key in the selected language while active; otherwise the built-in one.
    QString text(const QString& key, const QString& builtIn) const;

private:
    QStringList m_languages;
    QHash<QString, QHash<QString, QString>> m_texts;
    int m_languageIndex = -1;
    bool m_active = false;
};

} // namespace livros
