#pragma once

#include "contracts/contract_declaration.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Private to the declarations: a module's declaration as read from its text, before any name in
// it is resolved, and the parser that reads it and then resolves it.
namespace livros::contracts {

using platform::soap::ParamDirection;

struct RawField {
    int line = 0;
    QString name;
    bool requiredMark = false;
    QString typeRef;
    bool arrayMark = false; // X[]
    bool nillableMark = false;
    bool noItemName = false;
    QString itemName; // explicit (Name)
    std::optional<ElementFlags> explicitFlags;
    ElementFlags defaultReference = 0;
    ElementFlags defaultValue = 0;
};

enum class RawKind { Class, Array, Enumeration, Alias };

struct RawType {
    int line = 0;
    RawKind kind = RawKind::Class;
    QString xmlName;
    QString className;   // data class (or the array, enumeration or alias type)
    QString elementName; // element class, empty when none
    QString baseName;
    bool header = false;
    QString ns;
    std::vector<RawField> fields;
    QString itemRef;
    bool itemArrayMark = false;
    QStringList values;
    QString aliasRef;
    TypeInfo* data = nullptr;
    TypeInfo* element = nullptr;
};

struct RawParam {
    QString name;
    QString typeRef;
    bool arrayMark = false;
    ParamDirection direction = ParamDirection::In;
};

struct RawOperation {
    int line = 0;
    QString name;
    std::vector<RawParam> params;
    QString resultRef;
    bool resultArrayMark = false;
};

struct RawHeader {
    int line = 0;
    QString classRef;
    QString name;
    QString ns;
    bool required = false;
    QStringList operations;
};

struct RawInterface {
    int line = 0;
    QString name;
    QString ns;
    QString encoding;
    std::optional<QString> action;
    bool document = false;
    bool styleGiven = false;
    std::vector<RawOperation> operations;
    std::vector<MethodInfoDecl> methodInfos;
    std::vector<ParamInfoDecl> paramInfos;
    std::vector<RawHeader> headers;
};

enum class Context { Field, Operation };

// Reads one module's declaration line by line, then resolves what it read into the module's
// contract.
class Parser {
public:
    Parser(const QString& fileName, const NamespaceTable& namespaces)
        : m_fileName(fileName), m_namespaces(namespaces) {}

    NamespaceTable namespacesOnly(const QString& text);
    std::shared_ptr<ModuleContract> module(const QString& text);

private:
    [[noreturn]] void fail(const QString& message) const { failAt(m_line, message); }
    [[noreturn]] void failAt(int line, const QString& message) const;

    // The module's lines, named namespaces and interfaces (declaration_parser.cpp).

    // "literal" | 'literal' | NAME, joined with +.
    QString stringExpression(const QString& text);
    void parseNamespaceDefinition(const QString& rest);
    static std::pair<QString, QString> keyword(const QString& text);
    void parseLine(const QString& text);
    void parseFieldDefaults(const QString& rest);
    RawInterface& currentInterface() { return m_interfaces.back(); }
    QString quoted(const QString& text, QString* rest);
    ElementFlags flagsValue(const QString& text);
    void parseInterfaceDirective(const QString& word, const QString& rest);
    void checkAnnotation(const QString& annotation);
    void parseHeader(const QString& rest);
    // TYPE[] or TYPE
    std::pair<QString, bool> typeReference(const QString& text);
    void parseOperation(const QString& text);

    // The types sections (declaration_types.cpp).

    // NAME [(options)]: body
    void parseTypeDeclaration(const QString& text);
    void parseTypeOptions(RawType& type, const QString& options);
    // name[!]: type[?][[]] [(Item) | (no item name)] [{flags}]
    RawField parseField(const QString& text);

    // Resolution (declaration_resolver.cpp).

    const TypeInfo* resolveType(const QString& ref, bool arrayMark, Context context, int line);
    const TypeInfo* resolveNamed(const QString& ref, Context context, int line);
    std::shared_ptr<ModuleContract> resolve();

    enum class Section { None, Interface, Types };

    QString m_fileName;
    NamespaceTable m_namespaces;
    int m_line = 0;
    QString m_moduleName;
    Section m_section = Section::None;
    QString m_typesNamespace;
    ElementFlags m_defaultReference = 0;
    ElementFlags m_defaultValue = 0;
    std::vector<RawType> m_types;
    std::vector<RawInterface> m_interfaces;
};

} // namespace livros::contracts
