/*
 * Parses a localization file into one key/value table per section and answers lookups from the
 * selected section, falling back to the caller's built-in text. Each load clears the selection and
 * deactivates the localizer, so setLanguageIndex and setActive must be called again after every
 * loadFromFile.
 */
#include "datamodule/localizer.h"

#include "platform/error.h"

#include <QFile>
#include <QTextStream>

namespace livros {

void Localizer::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw platform::Error(QStringLiteral("Cannot read the localization file %1: %2")
                                  .arg(path, file.errorString()));
    // The file is parsed into locals and committed only once it has been read to the end, so an
    // exception on a malformed line leaves the previous tables in place.
    QStringList languages;
    QHash<QString, QHash<QString, QString>> texts;
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            languages << line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // A key line before any section, or one where "=" is missing (equals is -1) or comes first
        // (equals is 0), is an error.
        if (languages.isEmpty() || equals <= 0)
            throw platform::Error(QStringLiteral("Malformed localization file %1, line %2")
                                      .arg(path)
                                      .arg(lineNumber));
        // A repeated key keeps its last value; a repeated section merges into one table but
        // appears twice in languages.
        texts[languages.last()].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    m_languages = languages;
    m_texts = texts;
    m_languageIndex = -1;
    m_active = false;
}

void Localizer::setLanguageIndex(int index) {
    if (index < 0 || index >= m_languages.size())
        throw platform::Error(
            QStringLiteral("The localization file has no language %1").arg(index));
    m_languageIndex = index;
}

QString Localizer::text(const QString& key, const QString& builtIn) const {
    if (!m_active || m_languageIndex < 0)
        return builtIn;
    // A selected language that has no entries, or a key it lacks, also yields builtIn.
    return m_texts.value(m_languages.at(m_languageIndex)).value(key, builtIn);
}

} // namespace livros
