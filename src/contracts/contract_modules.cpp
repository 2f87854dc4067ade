/*
 * Loads the embedded contract declarations and registers them with the SOAP registries. One
 * process-wide ModuleState, guarded by its mutex, caches the prelude namespaces, the vocabularies,
 * each loaded module and an initialization count per module. initializeModule parses a module
 * completely (prelude, vocabularies, then the module) before registerModule hands its interfaces
 * and types to InterfaceRegistry and TypeRegistry. Only the first initialization of a name
 * registers it; later ones just count. releaseContracts clears the registries and every cached
 * table, so a later registerContracts starts over.
 */
#include "contracts/contract_modules.h"

#include "platform/soap/registries.h"

#include <QHash>
#include <mutex>

namespace livros {

using namespace platform::soap;

namespace contracts {

namespace {

// prelude and vocabularies stay null until first asked for and return to null on release; loaded
// keeps each registered module by name.
struct ModuleState {
    std::mutex mutex;
    QHash<QString, int> counters;
    QHash<QString, std::shared_ptr<const ModuleContract>> loaded;
    std::unique_ptr<NamespaceTable> prelude;
    std::unique_ptr<VocabularyTable> vocabularies;
};

// A function-local static, so the state is built on the first call, and that construction is
// thread-safe in C++11.
ModuleState& state() {
    static ModuleState s;
    return s;
}

const EmbeddedDeclaration* declarationOf(const QString& moduleName) {
    // The embedded declarations never change: their module names are read once.
    static const QHash<QString, const EmbeddedDeclaration*> byModule = [] {
        QHash<QString, const EmbeddedDeclaration*> index;
        for (const auto& d : embeddedDeclarations())
            if (const auto [word, name] = declarationHeading(d.text);
                word == QLatin1String("module"))
                index.insert(name, &d);
        return index;
    }();
    return byModule.value(moduleName);
}

} // namespace

// parseEmbeddedModule refuses any module whose parsed name is missing from this list, and
// availableModules and summarizeRegistries follow its order.
const QStringList& moduleOrder() {
    static const QStringList order{
        QStringLiteral("WS_CEP"),
        QStringLiteral("WSIntegracaoRavex"),
        QStringLiteral("WSIntegracaoSafeTrace"),
        QStringLiteral("WSCargas"),
        QStringLiteral("WSNFe"),
        QStringLiteral("WSCTe"),
        QStringLiteral("WSMDFe"),
        QStringLiteral("InvoiceCareServices1"),
        QStringLiteral("WS_MDE"),
        QStringLiteral("U_RoterizacaoVisilogWS"),
        QStringLiteral("WS_PamCard"),
        QStringLiteral("U_AverbacaoSeguroATM"),
        QStringLiteral("U_WSIntegracaoCTF"),
    };
    return order;
}

// Keeps moduleOrder's order; a listed name with no embedded declaration is skipped.
QStringList availableModules() {
    QStringList modules;
    for (const QString& name : moduleOrder())
        if (declarationOf(name))
            modules << name;
    return modules;
}

// The returned reference stays valid until releaseContracts resets the table. With no
// namespaces.contract the table is empty; a parse error throws before anything is stored, so the
// next call parses again.
const NamespaceTable& preludeNamespaces() {
    ModuleState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.prelude) {
        NamespaceTable table;
        for (const auto& d : embeddedDeclarations())
            if (d.path == QLatin1String("namespaces.contract"))
                table = parseNamespaces(d.path, d.text);
        s.prelude = std::make_unique<NamespaceTable>(table);
    }
    return *s.prelude;
}

const VocabularyTable& vocabularies() {
    // Fetched before taking the mutex, since preludeNamespaces locks the same non-recursive
    // std::mutex and would deadlock if called while it is held.
    const NamespaceTable& prelude = preludeNamespaces();
    ModuleState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.vocabularies) {
        VocabularyTable table;
        for (const auto& d : embeddedDeclarations())
            if (const auto [word, name] = declarationHeading(d.text);
                word == QLatin1String("vocabulary"))
                table.insert(name, parseVocabulary(d.path, d.text, prelude));
        s.vocabularies = std::make_unique<VocabularyTable>(table);
    }
    return *s.vocabularies;
}

std::shared_ptr<ModuleContract> parseEmbeddedModule(const QString& moduleName) {
    const EmbeddedDeclaration* d = declarationOf(moduleName);
    if (!d)
        throw ContractError(QStringLiteral("Módulo de contrato %1 não embutido").arg(moduleName));
    auto module = parseModule(d->path, d->text, preludeNamespaces(), vocabularies());
    // The heading found the declaration, but this check uses the name the parser gives the module.
    if (!moduleOrder().contains(module->name))
        throw ContractError(
            QStringLiteral("%1: módulo %2 fora da ordem de registro").arg(d->path, module->name));
    return module;
}

// Each registered description is wrapped by shared_ptr's aliasing constructor, sharing ownership
// with the module, so the ModuleContract lives as long as any registry entry that points into it.
// Per interface, method and parameter infos are registered in the interface's operation order,
// then its headers; types follow, classes with their property annotations and other kinds through
// registerXSInfo.
void registerModule(const std::shared_ptr<const ModuleContract>& module) {
    InterfaceRegistry& interfaces = InterfaceRegistry::instance();
    TypeRegistry& types = TypeRegistry::instance();
    // The registries keep the module's descriptions alive through these shared handles.
    auto typeHandle = [&](const TypeInfo* t) { return std::shared_ptr<const TypeInfo>(module, t); };
    for (const InterfaceDecl& decl : module->interfaces) {
        const InterfaceInfo& info = *decl.info;
        interfaces.registerInterface(std::shared_ptr<const InterfaceInfo>(module, &info), decl.ns,
                                     decl.encoding, QString(), QString());
        if (decl.defaultSoapAction)
            interfaces.registerDefaultSoapAction(info, *decl.defaultSoapAction);
        if (decl.document)
            interfaces.registerInvokeOptions(info, ioDocument);
        // A method or parameter info whose operation names no operation of the interface is never
        // registered.
        for (const OperationInfo& op : info.operations) {
            for (const MethodInfoDecl& m : decl.methodInfos)
                if (m.operation == op.name)
                    interfaces.registerMethodInfo(info, op.name, QString(), m.annotation, m.flags);
            for (const ParamInfoDecl& p : decl.paramInfos)
                if (p.operation == op.name)
                    interfaces.registerParamInfo(info, op.name, p.name, QString(), p.annotation,
                                                 p.flags);
        }
        for (const HeaderDecl& h : decl.headers)
            interfaces.registerHeaderClass(info, typeHandle(h.headerClass), h.name, h.ns,
                                           h.required, h.operations);
    }
    for (const TypeDecl& decl : module->types) {
        if (decl.type->isClass()) {
            types.registerXSClass(typeHandle(decl.type), decl.ns, decl.type->name,
                                  decl.externalName);
            for (const auto& [property, annotation] : decl.propertyAnnotations)
                types.registerExternalPropName(*decl.type, property, annotation);
        } else {
            types.registerXSInfo(typeHandle(decl.type), decl.ns, decl.type->name,
                                 decl.externalName);
        }
    }
}

// Returns true only for the call that parsed and registered the module; later calls raise its
// count and return false. If parsing or registration throws, the count stays 0, nothing is stored
// in loaded, and a later call tries again.
bool initializeModule(const QString& moduleName) {
    ModuleState& s = state();
    // One initialization at a time, so that a module can never be registered twice.
    static std::mutex initialization;
    std::lock_guard initializing(initialization);
    {
        // The state mutex is held only for the check, because preludeNamespaces and vocabularies
        // lock it themselves during parsing; the initialization mutex keeps check and registration
        // together.
        std::lock_guard lock(s.mutex);
        if (s.counters.value(moduleName) > 0) {
            ++s.counters[moduleName];
            return false;
        }
    }
    // Parsed and resolved completely before anything is registered.
    std::shared_ptr<const ModuleContract> module = parseEmbeddedModule(moduleName);
    registerModule(module);
    // The count and the cached module are recorded only after registration has returned.
    std::lock_guard lock(s.mutex);
    ++s.counters[moduleName];
    s.loaded.insert(moduleName, module);
    return true;
}

// 0 for a module never initialized or not initialized since releaseContracts.
int moduleInitCount(const QString& moduleName) {
    ModuleState& s = state();
    std::lock_guard lock(s.mutex);
    return s.counters.value(moduleName);
}

// Null for a module that has not been loaded.
std::shared_ptr<const ModuleContract> loadedModule(const QString& moduleName) {
    ModuleState& s = state();
    std::lock_guard lock(s.mutex);
    return s.loaded.value(moduleName);
}

// The module name followed by its nine counts as key=value pairs, on one line.
QString ModuleSummary::toLine() const {
    return QStringLiteral("%1 interfaces=%2 operations=%3 complex=%4 element=%5 arrays=%6 "
                          "enums=%7 aliases=%8 headers=%9")
        .arg(module)
        .arg(interfaces)
        .arg(operations)
        .arg(complex)
        .arg(element)
        .arg(arrays)
        .arg(enums)
        .arg(aliases)
        .arg(headers);
}

// For each module in moduleOrder, counts the registry entries whose type's unitName is that
// module; a module with no entry in either registry gives no line at all.
std::vector<ModuleSummary> summarizeRegistries() {
    std::vector<ModuleSummary> lines;
    const auto interfaceEntries = InterfaceRegistry::instance().entries();
    const auto typeEntries = TypeRegistry::instance().entries();
    for (const QString& name : moduleOrder()) {
        ModuleSummary summary;
        summary.module = name;
        bool present = false;
        for (const auto& e : interfaceEntries) {
            if (e.type->unitName != name)
                continue;
            present = true;
            ++summary.interfaces;
            summary.operations += int(e.type->operations.size());
            summary.headers += int(e.headers.size());
        }
        for (const auto& e : typeEntries) {
            if (e.type->unitName != name)
                continue;
            present = true;
            switch (e.type->kind) {
            case TypeKind::Class:
                // Element classes and other classes are counted apart; builtins are not counted.
                ++(e.type->isElementClass ? summary.element : summary.complex);
                break;
            case TypeKind::Array:
                ++summary.arrays;
                break;
            case TypeKind::Enumeration:
                ++summary.enums;
                break;
            case TypeKind::Alias:
                ++summary.aliases;
                break;
            case TypeKind::Builtin:
                break;
            }
        }
        if (present)
            lines.push_back(summary);
    }
    return lines;
}

} // namespace contracts

// Initializes each available module in order; one already initialized is only counted again.
void registerContracts() {
    for (const QString& name : contracts::availableModules())
        contracts::initializeModule(name);
}

// Releases the registries and clears every cached table and count, so the next registerContracts
// parses everything again and each module's count restarts at 0.
void releaseContracts() {
    platform::soap::releaseRegistries();
    contracts::ModuleState& s = contracts::state();
    std::lock_guard lock(s.mutex);
    s.counters.clear();
    s.loaded.clear();
    s.prelude.reset();
    s.vocabularies.reset();
}

} // namespace livros
