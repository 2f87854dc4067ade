/*
 * Implements the annotation mini-syntax and the two process-wide registries. Both registries hang
 * off one RegistryHolder, and each is built lazily by its instance() under the holder's mutex. The
 * interface registry keys entries by interface GUID. Every method, parameter, header, option and
 * SOAPAction call needs registerInterface() to have run first for that interface, and repeat
 * registrations merge instead of duplicating. The type registry is seeded with the XML Schema
 * built-ins and lets each TypeInfo object hold only one internal name. Readers get copies taken
 * under the registry's own lock.
 */
#include "platform/soap/registries.h"

#include "platform/soap/soap_error.h"

#include <algorithm>

namespace platform::soap {

// The two registries, created on first use and freed by releaseRegistries().
struct RegistryHolder {
    // Guards only the creation and release of the two pointers below; each registry's contents are
    // guarded by its own m_mutex.
    std::mutex mutex;
    std::unique_ptr<InterfaceRegistry> interfaces;
    std::unique_ptr<TypeRegistry> types;

    // A function-local static, so it is built on the first call and its initialization is
    // thread-safe under C++11.
    static RegistryHolder& get() {
        static RegistryHolder holder;
        return holder;
    }
};

// ---------------------------------------------------------------------------------------------
// Annotations

Annotation parseAnnotation(const QString& text) {
    // Accepts '[' then Name="value" pairs separated by commas, then ']'. Example:
    // `[ReturnName="Total", Doc="x"]` gives (ReturnName, Total), (Doc, x). Duplicate names are
    // kept in order, and values cannot contain a double quote because there is no escape.
    Annotation pairs;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return pairs;
    // Throws, so nothing after a failing fail() call runs. The message quotes the caller's
    // untrimmed text.
    auto fail = [&](const char* why) {
        throw SoapError(QStringLiteral("Anotação inválida %1: %2").arg(text, QLatin1String(why)));
    };
    if (!trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']')))
        fail("expected [Name=\"value\", ...]");
    // pos starts just past '[' and end indexes the closing ']', so the scan never consumes it.
    int pos = 1;
    const int end = trimmed.size() - 1;
    // "[]" ends the loop at once and yields no pairs. "[ ]" is rejected, because after skipping
    // the blank the name is empty.
    while (pos < end) {
        while (pos < end && trimmed[pos].isSpace())
            ++pos;
        int nameStart = pos;
        while (pos < end && (trimmed[pos].isLetterOrNumber() || trimmed[pos] == QLatin1Char('_')))
            ++pos;
        const QString name = trimmed.mid(nameStart, pos - nameStart);
        // The name must be letters, digits or underscores followed directly by '='; a space before
        // '=' fails here.
        if (name.isEmpty() || pos >= end || trimmed[pos] != QLatin1Char('='))
            fail("expected Name=");
        ++pos;
        if (pos >= end || trimmed[pos] != QLatin1Char('"'))
            fail("expected a quoted value");
        const int valueStart = ++pos;
        while (pos < end && trimmed[pos] != QLatin1Char('"'))
            ++pos;
        if (pos >= end)
            fail("unterminated value");
        pairs.append({name, trimmed.mid(valueStart, pos - valueStart)});
        ++pos;
        while (pos < end && trimmed[pos].isSpace())
            ++pos;
        // After a value only a comma or the closing bracket may follow. A trailing comma, as in
        // `[A="1",]`, leaves pos at end and is accepted.
        if (pos < end) {
            if (trimmed[pos] != QLatin1Char(','))
                fail("expected , between pairs");
            ++pos;
        }
    }
    return pairs;
}

// Reparses on every call and so throws on malformed text. It returns the first matching pair, and
// an absent name and an empty value both give an empty string.
QString annotationValue(const QString& text, const QString& name) {
    for (const auto& pair : parseAnnotation(text))
        if (pair.first == name)
            return pair.second;
    return {};
}

// Example: (A, 1), (B, 2) gives `[A="1", B="2"]`. No pairs gives an empty string, which
// parseAnnotation maps back to no pairs.
QString formatAnnotation(const Annotation& pairs) {
    if (pairs.isEmpty())
        return {};
    QStringList parts;
    for (const auto& pair : pairs)
        parts << QStringLiteral("%1=\"%2\"").arg(pair.first, pair.second);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// ---------------------------------------------------------------------------------------------
// Interface registry

QString InterfaceEntry::soapAction(const QString& operation) const {
    // Example: pattern "urn:calc/%operationName%" with operation "Add" gives "urn:calc/Add". The
    // pattern is copied first because QString::replace edits in place.
    if (options & ioHasDefaultSOAPAction) {
        QString action = defaultSoapAction;
        return action.replace(QStringLiteral("%operationName%"), operation);
    }
    // Example: namespace "urn:Calc" and operation "Add" give "urn:Calc#Add".
    return ns + QLatin1Char('#') + operation;
}

QString InterfaceEntry::resultName(const QString& operation) const {
    if (const MethodRegistration* m = method(operation)) {
        const QString name = annotationValue(m->annotation, QStringLiteral("ReturnName"));
        // An empty ReturnName counts as absent, so the style-based default is used.
        if (!name.isEmpty())
            return name;
    }
    return isDocument() ? operation + QStringLiteral("Result") : QStringLiteral("return");
}

// Returns a pointer into methods, which stays valid only while that vector is not grown.
const MethodRegistration* InterfaceEntry::method(const QString& operation) const {
    for (const auto& m : methods)
        if (m.operation == operation)
            return &m;
    return nullptr;
}

const ParamRegistration* InterfaceEntry::param(const QString& operation,
                                               const QString& name) const {
    for (const auto& p : params)
        if (p.operation == operation && p.name == name)
            return &p;
    return nullptr;
}

// The reference outlives the lock but is valid only until releaseRegistries() destroys the
// registry.
InterfaceRegistry& InterfaceRegistry::instance() {
    RegistryHolder& holder = RegistryHolder::get();
    std::lock_guard lock(holder.mutex);
    if (!holder.interfaces)
        holder.interfaces.reset(new InterfaceRegistry);
    return *holder.interfaces;
}

// Matches by GUID, not by name or pointer. Callers must already hold m_mutex.
InterfaceEntry* InterfaceRegistry::find(const InterfaceInfo& type) {
    for (auto& e : m_entries)
        if (e.type->guid == type.guid)
            return &e;
    return nullptr;
}

namespace {
InterfaceEntry& require(InterfaceEntry* entry, const InterfaceInfo& type) {
    if (!entry)
        throw SoapError(QStringLiteral("Interface %1 não registrada").arg(type.name));
    return *entry;
}
} // namespace

void InterfaceRegistry::registerInterface(std::shared_ptr<const InterfaceInfo> type,
                                          const QString& ns, const QString& encoding,
                                          const QString& documentation,
                                          const QString& externalName) {
    std::lock_guard lock(m_mutex);
    // A second registration of the same GUID keeps the first one's namespace, encoding,
    // documentation and external name.
    if (find(*type))
        return;
    InterfaceEntry entry;
    if (ns.isEmpty()) {
        // Example: unit "Calc" and interface "ICalc" give "urn:Calc-ICalc".
        entry.ns = QStringLiteral("urn:%1-%2").arg(type->unitName, type->name);
    } else {
        entry.ns = ns;
        entry.options |= ioHasNamespace;
    }
    entry.encoding = encoding;
    entry.documentation = documentation;
    entry.externalName = externalName;
    entry.type = std::move(type);
    m_entries.push_back(std::move(entry));
}

void InterfaceRegistry::registerDefaultSoapAction(const InterfaceInfo& type,
                                                  const QString& action) {
    std::lock_guard lock(m_mutex);
    InterfaceEntry& entry = require(find(type), type);
    // A later call replaces the stored pattern, and the flag stays set.
    entry.defaultSoapAction = action;
    entry.options |= ioHasDefaultSOAPAction;
}

void InterfaceRegistry::registerInvokeOptions(const InterfaceInfo& type, InvokeOptions options) {
    std::lock_guard lock(m_mutex);
    // Options are only OR-ed in, so no call here clears a bit once set.
    require(find(type), type).options |= options;
}

void InterfaceRegistry::registerMethodInfo(const InterfaceInfo& type, const QString& operation,
                                           const QString& externalName, const QString& annotation,
                                           ElementFlags flags) {
    std::lock_guard lock(m_mutex);
    InterfaceEntry& entry = require(find(type), type);
    // The operation must exist on the interface's own InterfaceInfo, not merely in earlier
    // registrations.
    if (!type.operation(operation))
        throw SoapError(
            QStringLiteral("Interface %1 não tem a operação %2").arg(type.name, operation));
    // Validated before the entry is touched, so a malformed annotation leaves it unchanged.
    parseAnnotation(annotation); // validates
    for (auto& m : entry.methods) {
        if (m.operation == operation) {
            // On a repeat call, flags accumulate, a non-empty annotation replaces the old one, and
            // the first external name is kept.
            m.flags |= flags;
            if (!annotation.isEmpty())
                m.annotation = annotation;
            return;
        }
    }
    entry.methods.push_back({operation, externalName, annotation, flags});
}

void InterfaceRegistry::registerParamInfo(const InterfaceInfo& type, const QString& operation,
                                          const QString& name, const QString& externalName,
                                          const QString& annotation, ElementFlags flags) {
    std::lock_guard lock(m_mutex);
    InterfaceEntry& entry = require(find(type), type);
    if (!type.operation(operation))
        throw SoapError(
            QStringLiteral("Interface %1 não tem a operação %2").arg(type.name, operation));
    parseAnnotation(annotation);
    // Same merge rule as methods, keyed by operation plus parameter name.
    for (auto& p : entry.params) {
        if (p.operation == operation && p.name == name) {
            p.flags |= flags;
            if (!annotation.isEmpty())
                p.annotation = annotation;
            return;
        }
    }
    entry.params.push_back({operation, name, externalName, annotation, flags});
}

void InterfaceRegistry::registerHeaderClass(const InterfaceInfo& type,
                                            std::shared_ptr<const TypeInfo> headerClass,
                                            const QString& name, const QString& ns, bool required,
                                            const QStringList& operations) {
    std::lock_guard lock(m_mutex);
    InterfaceEntry& entry = require(find(type), type);
    if (!headerClass || !headerClass->isHeader)
        throw SoapError(QStringLiteral("%1 não é uma classe de cabeçalho SOAP").arg(name));
    // Deduplicated by TypeInfo identity. A repeat registration of the same header class keeps its
    // first name, namespace, required flag and operations.
    for (const auto& h : entry.headers)
        if (h.headerClass == headerClass)
            return;
    entry.headers.push_back({std::move(headerClass), name, ns, required, operations});
}

// Looks up by interface name, not GUID. The first match in registration order is returned as a
// copy.
std::optional<InterfaceEntry> InterfaceRegistry::entry(const QString& interfaceName) const {
    std::lock_guard lock(m_mutex);
    for (const auto& e : m_entries)
        if (e.type->name == interfaceName)
            return e;
    return std::nullopt;
}

std::vector<InterfaceEntry> InterfaceRegistry::entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

std::size_t InterfaceRegistry::count() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

QString InterfaceRegistry::soapAction(const QString& interfaceName,
                                      const QString& operation) const {
    auto e = entry(interfaceName);
    if (!e)
        throw SoapError(QStringLiteral("Interface %1 não registrada").arg(interfaceName));
    // The checks run on the copy that entry() returned, so the lock is not held here.
    if (!e->type->operation(operation))
        throw SoapError(
            QStringLiteral("Interface %1 não tem a operação %2").arg(interfaceName, operation));
    return e->soapAction(operation);
}

// ---------------------------------------------------------------------------------------------
// Type registry

QString TypeEntry::propertyAnnotation(const QString& property) const {
    for (const auto& pair : propertyAnnotations)
        if (pair.first == property)
            return pair.second;
    return {};
}

TypeRegistry::TypeRegistry() {
    for (const TypeInfo* builtin : builtinTypes()) {
        // XmlDocument is the only built-in left out of the registry.
        if (builtin->builtin == Builtin::XmlDocument)
            continue;
        // The built-ins are process-wide constants: held without ownership.
        add(std::shared_ptr<const TypeInfo>(builtin, [](const TypeInfo*) {}),
            QString::fromLatin1(XsdNamespace), builtin->name, {}, true, MultiRefOption::ocDefault);
    }
}

TypeRegistry& TypeRegistry::instance() {
    RegistryHolder& holder = RegistryHolder::get();
    std::lock_guard lock(holder.mutex);
    if (!holder.types)
        holder.types.reset(new TypeRegistry);
    return *holder.types;
}

void TypeRegistry::add(std::shared_ptr<const TypeInfo> type, const QString& ns, const QString& name,
                       const QString& externalName, bool scalar, MultiRefOption multiRef) {
    // An empty name falls back to the class name, and that name is what identity is checked
    // against.
    const QString internalName = name.isEmpty() ? type->name : name;
    // Each TypeInfo object may appear once. Example: a type registered as "Point" and registered
    // again as "Point" is a no-op, but again as "PointType" throws.
    for (const auto& e : m_entries) {
        if (e.type.get() != type.get())
            continue;
        if (e.name == internalName)
            return; // rule 2: changes nothing
        throw SoapError(
            QStringLiteral("%1 já está registrado como %2").arg(type->qualifiedName(), e.name));
    }
    TypeEntry entry;
    entry.ns = ns.isEmpty() ? QStringLiteral("urn:") + type->unitName : ns;
    entry.name = internalName;
    // An external name equal to the internal one is stored empty, so xmlName() falls back to name.
    entry.externalName = externalName == internalName ? QString() : externalName;
    entry.scalar = scalar;
    entry.multiRef = multiRef;
    entry.type = std::move(type);
    m_entries.push_back(std::move(entry));
}

void TypeRegistry::registerXSClass(std::shared_ptr<const TypeInfo> type, const QString& ns,
                                   const QString& name, const QString& externalName, bool scalar,
                                   MultiRefOption multiRef) {
    // Checked before locking, so a rejected type never takes the mutex.
    if (!type || !type->isClass())
        throw SoapError(QStringLiteral("RegisterXSClass: %1 não é uma classe")
                            .arg(type ? type->name : QStringLiteral("(nulo)")));
    std::lock_guard lock(m_mutex);
    add(std::move(type), ns, name, externalName, scalar, multiRef);
}

void TypeRegistry::registerXSInfo(std::shared_ptr<const TypeInfo> type, const QString& ns,
                                  const QString& name, const QString& externalName) {
    // Only non-class, non-built-in kinds pass: arrays, enumerations and aliases.
    if (!type || type->isClass() || type->kind == TypeKind::Builtin)
        throw SoapError(QStringLiteral("RegisterXSInfo: %1 não é um array, enumeração ou alias")
                            .arg(type ? type->name : QStringLiteral("(nulo)")));
    std::lock_guard lock(m_mutex);
    add(std::move(type), ns, name, externalName, false, MultiRefOption::ocDefault);
}

void TypeRegistry::registerExternalPropName(const TypeInfo& type, const QString& property,
                                            const QString& annotation) {
    // Validated before the lock and the search, so a malformed annotation throws even for an
    // unregistered type.
    parseAnnotation(annotation);
    std::lock_guard lock(m_mutex);
    for (auto& e : m_entries) {
        if (e.type.get() != &type)
            continue;
        // An existing entry for the property is overwritten, including with an empty annotation;
        // otherwise the pair is appended.
        for (auto& pair : e.propertyAnnotations) {
            if (pair.first == property) {
                pair.second = annotation;
                return;
            }
        }
        e.propertyAnnotations.append({property, annotation});
        return;
    }
    throw SoapError(QStringLiteral("RegisterExternalPropName: %1 não registrada").arg(type.name));
}

std::optional<TypeEntry> TypeRegistry::entry(const TypeInfo& type) const {
    std::lock_guard lock(m_mutex);
    for (const auto& e : m_entries)
        if (e.type.get() == &type)
            return e;
    return std::nullopt;
}

std::vector<TypeEntry> TypeRegistry::entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

std::size_t TypeRegistry::count() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

// No uniqueness is enforced on namespace plus XML name, so several entries can match.
std::vector<TypeEntry> TypeRegistry::find(const QString& ns, const QString& xmlName) const {
    std::lock_guard lock(m_mutex);
    std::vector<TypeEntry> found;
    for (const auto& e : m_entries)
        if (e.ns == ns && e.xmlName() == xmlName)
            found.push_back(e);
    return found;
}

const TypeInfo* TypeRegistry::findByClassName(const QString& unitName,
                                              const QString& className) const {
    std::lock_guard lock(m_mutex);
    for (const auto& e : m_entries)
        if (e.type->unitName == unitName && e.type->name == className)
            return e.type.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

void releaseRegistries() {
    RegistryHolder& holder = RegistryHolder::get();
    std::unique_ptr<InterfaceRegistry> interfaces;
    std::unique_ptr<TypeRegistry> types;
    {
        std::lock_guard lock(holder.mutex);
        // Both registries are moved out under the lock and destroyed when the locals go out of
        // scope. holder.mutex is therefore not held while their entries are freed, and the next
        // instance() call builds fresh registries, built-ins included.
        interfaces = std::move(holder.interfaces);
        types = std::move(holder.types);
    }
}

bool registriesExist() {
    RegistryHolder& holder = RegistryHolder::get();
    std::lock_guard lock(holder.mutex);
    return holder.interfaces || holder.types;
}

} // namespace platform::soap
