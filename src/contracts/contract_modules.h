#pragma once

#include "contracts/contract_declaration.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The contract modules of the outside services and their registration at load
//
// Start-up:  livros::registerContracts();   // once, when the library loads, before any export
// Unload:    livros::releaseContracts();    // frees both SOAP registries and the module data
namespace livros {

// Initializes every contract module once, in the fixed module order. A module without an
// embedded declaration is skipped; a malformed declaration throws ContractError before anything
// of that module is registered.
void registerContracts();
// Frees the SOAP registries with every registration, and forgets the modules (their counters go
// back to zero), as unloading the library does.
void releaseContracts();

namespace contracts {

// The thirteen module names in registration order
const QStringList& moduleOrder();
// The modules whose declarations are embedded, in registration order.
QStringList availableModules();
// One module's initialization step: the first call registers the module and returns true; the
// module counter makes every later call register nothing and return false.
bool initializeModule(const QString& moduleName);
int moduleInitCount(const QString& moduleName);
// The resolved declaration of an initialized module; null before its initialization.
std::shared_ptr<const ModuleContract> loadedModule(const QString& moduleName);

// An embedded declaration file ("namespaces.contract", "services/ws_cep.contract", ...).
struct EmbeddedDeclaration {
    QString path;
    QString text;
};
const std::vector<EmbeddedDeclaration>& embeddedDeclarations(); // generated at build time
// The namespaces of the shared prelude (namespaces.contract).
const NamespaceTable& preludeNamespaces();
// The embedded vocabularies ("vocabulary NAME"), parsed once.
const VocabularyTable& vocabularies();
// Parses an embedded module declaration (without registering it).
std::shared_ptr<ModuleContract> parseEmbeddedModule(const QString& moduleName);

// Registers a resolved module with both registries, in the fixed module order.
void registerModule(const std::shared_ptr<const ModuleContract>& module);

// Counted from the registries after load (the contratos --resumo line).
struct ModuleSummary {
    QString module;
    int interfaces = 0;
    int operations = 0;
    int complex = 0;
    int element = 0;
    int arrays = 0;
    int enums = 0;
    int aliases = 0;
    int headers = 0;
    QString toLine() const;
};
std::vector<ModuleSummary> summarizeRegistries();

} // namespace contracts
} // namespace livros
