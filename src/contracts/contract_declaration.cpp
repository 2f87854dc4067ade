/*
 * Thin entry points over Parser for the three kinds of declaration, plus a lookup of a module's
 * owned types by class name and a heading read that needs no parser.
 */
#include "contracts/contract_declaration.h"

#include "contracts/declaration_parser.h"

namespace livros::contracts {

// Linear search: the first owned type whose name matches is returned, and null means the module
// declares no such class.
const TypeInfo* ModuleContract::typeByClassName(const QString& className) const {
    for (const auto& t : ownedTypes)
        if (t->name == className)
            return t.get();
    return nullptr;
}

NamespaceTable parseNamespaces(const QString& fileName, const QString& text,
                               const NamespaceTable& known) {
    return Parser(fileName, known).namespacesOnly(text);
}

std::shared_ptr<ModuleContract> parseModule(const QString& fileName, const QString& text,
                                            const NamespaceTable& namespaces,
                                            const VocabularyTable& vocabularies) {
    return Parser(fileName, namespaces, vocabularies).module(text);
}

std::shared_ptr<const Vocabulary> parseVocabulary(const QString& fileName, const QString& text,
                                                  const NamespaceTable& namespaces) {
    return Parser(fileName, namespaces).vocabulary(text);
}

// Text after # is dropped and blank lines are skipped, so only the first remaining line decides.
// E.g. "# note" followed by "module WSNFe" gives {"module", "WSNFe"}. A first line such as
// "namespace x = y", or "modules X" without the required space after the word, gives an empty
// pair.
std::pair<QString, QString> declarationHeading(const QString& text) {
    // The first non-comment line.
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        for (const char* word : {"module", "vocabulary"})
            if (line.startsWith(QLatin1String(word) + QLatin1Char(' ')))
                return {QLatin1String(word), line.section(QLatin1Char(' '), 1).trimmed()};
        return {};
    }
    return {};
}

} // namespace livros::contracts
