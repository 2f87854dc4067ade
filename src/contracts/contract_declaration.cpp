#include "contracts/contract_declaration.h"

#include "contracts/declaration_parser.h"

namespace livros::contracts {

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
                                            const NamespaceTable& namespaces) {
    return Parser(fileName, namespaces).module(text);
}

} // namespace livros::contracts
