/*
 * Provides the process-wide built-in type descriptions and the lookups on TypeInfo and
 * InterfaceInfo. The built-ins are built once, on first use, from a name table into a
 * function-local static, and the lookup functions scan its pointer list in table order.
 */
#include "platform/soap/type_info.h"

#include <algorithm>
#include <array>

namespace platform::soap {

namespace {

struct BuiltinEntry {
    Builtin builtin;
    const char* name;
};

constexpr std::array<BuiltinEntry, 11> builtinEntries{{
    {Builtin::String, "string"},
    {Builtin::Int, "int"},
    {Builtin::Long, "long"},
    {Builtin::Short, "short"},
    {Builtin::UnsignedByte, "unsignedByte"},
    {Builtin::Boolean, "boolean"},
    {Builtin::Double, "double"},
    {Builtin::Decimal, "decimal"},
    {Builtin::DateTime, "dateTime"},
    {Builtin::AnyType, "anyType"},
    {Builtin::XmlDocument, "xmlDocument"},
}};

// list points into infos, which lives inside the static instance and is never moved, so the
// pointers stay valid for the program's lifetime.
struct BuiltinTable {
    std::array<TypeInfo, builtinEntries.size()> infos;
    std::vector<const TypeInfo*> list;

    BuiltinTable() {
        for (std::size_t i = 0; i < builtinEntries.size(); ++i) {
            TypeInfo& info = infos[i];
            info.kind = TypeKind::Builtin;
            info.builtin = builtinEntries[i].builtin;
            info.name = QString::fromLatin1(builtinEntries[i].name);
            info.unitName = QStringLiteral("System");
            info.xmlName = info.name;
            info.declaredNamespace = QString::fromLatin1(XsdNamespace);
            list.push_back(&info);
        }
    }
};

// Initialised on the first call; C++ runs that initialisation only once, even across threads.
const BuiltinTable& table() {
    static const BuiltinTable instance;
    return instance;
}

} // namespace

bool TypeInfo::isReferenceKind() const {
    switch (kind) {
    case TypeKind::Class:
    case TypeKind::Array:
        return true;
    // An alias is a reference kind only if what it stands for is one; an alias with no target is
    // not.
    case TypeKind::Alias:
        return aliasOf && aliasOf->isReferenceKind();
    case TypeKind::Enumeration:
        return false;
    case TypeKind::Builtin:
        return builtin == Builtin::String || builtin == Builtin::AnyType ||
               builtin == Builtin::XmlDocument;
    }
    return false;
}

// Collects the chain child-first, then walks it backwards. For C deriving from B deriving from A,
// A's properties come first, then B's, then C's, each in declaration order.
std::vector<const PropertyInfo*> TypeInfo::allProperties() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base)
        chain.push_back(t);
    std::vector<const PropertyInfo*> result;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const PropertyInfo& p : (*it)->properties)
            result.push_back(&p);
    return result;
}

// A type counts as deriving from itself.
bool TypeInfo::derivesFrom(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other)
            return true;
    return false;
}

const TypeInfo* builtinType(Builtin builtin) {
    for (const TypeInfo* info : table().list)
        if (info->builtin == builtin)
            return info;
    return nullptr;
}

const TypeInfo* builtinTypeByName(const QString& name) {
    for (const TypeInfo* info : table().list)
        if (info->name == name)
            return info;
    return nullptr;
}

// Every Builtin enumerator has an entry in the table, so the lookup is not null here.
QString builtinXsdName(Builtin builtin) {
    return builtinType(builtin)->name;
}

const std::vector<const TypeInfo*>& builtinTypes() {
    return table().list;
}

// Returns the first operation with that name, or null.
const OperationInfo* InterfaceInfo::operation(const QString& operationName) const {
    auto it = std::find_if(operations.begin(), operations.end(),
                           [&](const OperationInfo& op) { return op.name == operationName; });
    return it == operations.end() ? nullptr : &*it;
}

} // namespace platform::soap
