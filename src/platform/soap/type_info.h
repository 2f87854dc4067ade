#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>
#include <memory>
#include <vector>

// Run-time descriptions of the contract types and interfaces (published properties, interface
// methods), the type information the SOAP runtime reads. They are built from the declarative
// contracts at load; the registries refer to them.
namespace platform::soap {

// Element flag set of properties, parameters and methods
enum ElementFlag : unsigned {
    NoFlags = 0,
    IsOptional = 1,
    IsUnbounded = 2,
    IsNillable = 4,
    IsUnqualified = 8,
    IsElementReference = 128,
};
using ElementFlags = unsigned;

// XML Schema built-ins used by the contracts, plus the embedded-schema document.
enum class Builtin {
    String,
    Int,
    Long,
    Short,
    UnsignedByte,
    Boolean,
    Double,
    Decimal,
    DateTime,
    AnyType,
    XmlDocument, // not an XSD type: an embedded XML document held by an element reference
};

enum class TypeKind { Builtin, Class, Array, Enumeration, Alias };

struct TypeInfo;

// One published property of a data class: a child element of its complex type.
struct PropertyInfo {
    QString name;
    const TypeInfo* type = nullptr;
    ElementFlags flags = NoFlags;
    // The item-element name registered for an array-typed property; empty when none is.
    QString arrayItemName;
    bool hasArrayItemName = false;

    bool isOptional() const { return flags & IsOptional; }
};

// A class or type. Built-ins are process-wide constants; every other TypeInfo belongs to the
// contract module that declares it (unitName).
struct TypeInfo {
    TypeKind kind = TypeKind::Builtin;
    QString name;     // the class or type name (identity within its unit)
    QString unitName; // the module that declares it; "System" for built-ins
    Builtin builtin = Builtin::String;

    // Classes.
    const TypeInfo* base = nullptr;       // parent data class, if any
    bool isHeader = false;                // derives from TSOAPHeader (directly or not)
    bool isElementClass = false;          // derived element class with no fields of its own
    std::vector<PropertyInfo> properties; // own properties, in declaration order

    // Arrays: the item type. Enumerations: the values, in order from 0. Aliases: the base.
    const TypeInfo* itemType = nullptr;
    QStringList enumValues;
    const TypeInfo* aliasOf = nullptr;

    // The namespace and XML name as declared by the contract (what the registration passes).
    QString declaredNamespace;
    QString xmlName;

    bool isClass() const { return kind == TypeKind::Class; }
    bool isArray() const { return kind == TypeKind::Array; }
    bool isEnum() const { return kind == TypeKind::Enumeration; }
    // string, array, class or anyType: the kinds that are references (may be null) on the wire.
    bool isReferenceKind() const;
    // Every property, inherited ones first.
    std::vector<const PropertyInfo*> allProperties() const;
    // The class or one of its ancestors is `other`.
    bool derivesFrom(const TypeInfo* other) const;
    QString qualifiedName() const { return unitName + QLatin1Char('.') + name; }
};

// The process-wide descriptions of the built-ins.
const TypeInfo* builtinType(Builtin builtin);
// By XSD name ("string", "int", ...; "xmlDocument" for the embedded schema); null when unknown.
const TypeInfo* builtinTypeByName(const QString& name);
QString builtinXsdName(Builtin builtin);
const std::vector<const TypeInfo*>& builtinTypes();

inline constexpr const char* XsdNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* XsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* SoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* SoapEncodingNamespace = "http://schemas.xmlsoap.org/soap/encoding/";

enum class ParamDirection { In, InOut, Out };

struct ParamInfo {
    QString name;
    const TypeInfo* type = nullptr;
    ParamDirection direction = ParamDirection::In;
};

// One operation of an interface as the interface type declares it.
struct OperationInfo {
    QString name;
    std::vector<ParamInfo> params;
    const TypeInfo* result = nullptr; // null: no result
};

// An invokable interface type: its identity (GUID, name, module) and its operations in
// declaration order.
struct InterfaceInfo {
    QString name;
    QString unitName;
    QUuid guid;
    std::vector<OperationInfo> operations;

    const OperationInfo* operation(const QString& name) const;
};

} // namespace platform::soap
