#pragma once

#include "platform/soap/type_info.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The SOAP runtime's two registries: the interface registry and the type registry.
// Each is created on first use (the type registry with the XML Schema built-ins already in it),
// each operation takes the registry's own lock, and releaseRegistries() frees both with every
// registration in them (the library's unload). A later use creates them afresh.
namespace platform::soap {

// Invoke options of an interface (a bit set).
enum InvokeOption : unsigned {
    ioDefault = 0,
    ioDocument = 1,
    ioLiteral = 2,
    ioHasDefaultSOAPAction = 4,
    ioHasReturnParamNames = 8,
    ioHasNamespace = 16,
};
using InvokeOptions = unsigned;

// Multi-reference option of a registered class; every contract type here uses ocDefault.
enum class MultiRefOption { ocDefault, ocMultiRef, ocNoMultiRef };

// A parsed annotation string: the Name="value" pairs in order.
using Annotation = QList<QPair<QString, QString>>;
// Parses `[Name="value", Name2="value2"]`; an empty string gives no pairs. Throws SoapError on
// a malformed string.
Annotation parseAnnotation(const QString& text);
// The value of `name` in the annotation string; empty when absent.
QString annotationValue(const QString& text, const QString& name);
// Builds the annotation string of the pairs, in order.
QString formatAnnotation(const Annotation& pairs);

struct MethodRegistration {
    QString operation;
    QString externalName;
    QString annotation;
    ElementFlags flags = NoFlags;
};

struct ParamRegistration {
    QString operation;
    QString name;
    QString externalName;
    QString annotation;
    ElementFlags flags = NoFlags;
};

struct HeaderRegistration {
    std::shared_ptr<const TypeInfo> headerClass;
    QString name;
    QString ns;
    bool required = false;
    QStringList operations; // empty: every operation (hmtAll)

    bool appliesTo(const QString& operation) const {
        return operations.isEmpty() || operations.contains(operation);
    }
};

struct InterfaceEntry {
    std::shared_ptr<const InterfaceInfo> type;
    QString ns;
    QString encoding;
    QString documentation;
    QString externalName;
    QString defaultSoapAction;
    InvokeOptions options = ioDefault;
    std::vector<MethodRegistration> methods;
    std::vector<ParamRegistration> params;
    std::vector<HeaderRegistration> headers;

    bool isDocument() const { return options & ioDocument; }
    // The default pattern with every "%operationName%" replaced, else namespace#operation.
    QString soapAction(const QString& operation) const;
    const MethodRegistration* method(const QString& operation) const;
    // The element of an operation's result: its registered ReturnName, else operation + "Result"
    // (document style) or "return" (RPC).
    QString resultName(const QString& operation) const;
    const ParamRegistration* param(const QString& operation, const QString& name) const;
};

class InterfaceRegistry {
public:
    static InterfaceRegistry& instance();

    // Registering an interface already registered (same GUID) changes nothing. An empty
    // namespace gives "urn:" + module + "-" + interface; a non-empty one sets ioHasNamespace.
    void registerInterface(std::shared_ptr<const InterfaceInfo> type, const QString& ns,
                           const QString& encoding, const QString& documentation = {},
                           const QString& externalName = {});
    // Stores the pattern (which may be empty) and sets ioHasDefaultSOAPAction.
    void registerDefaultSoapAction(const InterfaceInfo& type, const QString& action);
    void registerInvokeOptions(const InterfaceInfo& type, InvokeOptions options);
    void registerMethodInfo(const InterfaceInfo& type, const QString& operation,
                            const QString& externalName, const QString& annotation,
                            ElementFlags flags);
    // A name not yet known to the operation is added; the flags are OR-ed into stored ones.
    void registerParamInfo(const InterfaceInfo& type, const QString& operation, const QString& name,
                           const QString& externalName, const QString& annotation,
                           ElementFlags flags);
    void registerHeaderClass(const InterfaceInfo& type, std::shared_ptr<const TypeInfo> headerClass,
                             const QString& name, const QString& ns, bool required,
                             const QStringList& operations = {});

    // Snapshots, safe to keep after the call.
    std::optional<InterfaceEntry> entry(const QString& interfaceName) const;
    std::vector<InterfaceEntry> entries() const; // in registration order
    std::size_t count() const;
    QString soapAction(const QString& interfaceName, const QString& operation) const;

private:
    InterfaceRegistry() = default;
    friend struct RegistryHolder;
    InterfaceEntry* find(const InterfaceInfo& type);

    mutable std::mutex m_mutex;
    std::vector<InterfaceEntry> m_entries;
};

struct TypeEntry {
    std::shared_ptr<const TypeInfo> type;
    QString ns;
    QString name;
    QString externalName;
    bool scalar = false;
    MultiRefOption multiRef = MultiRefOption::ocDefault;
    // Per property: the annotation of RegisterExternalPropName, in registration order.
    QList<QPair<QString, QString>> propertyAnnotations;

    QString xmlName() const { return externalName.isEmpty() ? name : externalName; }
    QString propertyAnnotation(const QString& property) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();

    // Classes. An empty namespace gives "urn:" + module, an empty name the class name.
    // Registering a type again under the same internal name changes nothing.
    void registerXSClass(std::shared_ptr<const TypeInfo> type, const QString& ns,
                         const QString& name, const QString& externalName, bool scalar = false,
                         MultiRefOption multiRef = MultiRefOption::ocDefault);
    // Arrays, enumerations and string aliases.
    void registerXSInfo(std::shared_ptr<const TypeInfo> type, const QString& ns,
                        const QString& name, const QString& externalName);
    void registerExternalPropName(const TypeInfo& type, const QString& property,
                                  const QString& annotation);

    std::optional<TypeEntry> entry(const TypeInfo& type) const;
    std::vector<TypeEntry> entries() const; // in registration order, built-ins first
    std::size_t count() const;
    // Every entry with this namespace and XML name (several modules may register the same one).
    std::vector<TypeEntry> find(const QString& ns, const QString& xmlName) const;
    // The class or type registered by this module under this class name; null when none.
    const TypeInfo* findByClassName(const QString& unitName, const QString& className) const;

private:
    TypeRegistry();
    friend struct RegistryHolder;
    void add(std::shared_ptr<const TypeInfo> type, const QString& ns, const QString& name,
             const QString& externalName, bool scalar, MultiRefOption multiRef);

    mutable std::mutex m_mutex;
    std::vector<TypeEntry> m_entries;
};

// Frees both registries and every registration (library unload).
void releaseRegistries();
// Whether a registry currently exists (for tests of the lifecycle).
bool registriesExist();

} // namespace platform::soap
