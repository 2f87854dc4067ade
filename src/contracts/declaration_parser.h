#pragma once

#include "contracts/contract_declaration.h"

#include <QHash>
#include <QList>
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
    // Arrays the vocabulary implies (X[]): the index of the item type in the module's types;
    // -1 for an item named by itemRef.
    int itemIndex = -1;
    bool fromVocabulary = false;
    TypeInfo* data = nullptr;
    TypeInfo* element = nullptr;
};

// "generic Name<T>: fields", instantiated by "Instance = Name<Type>".
struct RawGeneric {
    QString name;
    QString parameter;
    std::vector<RawField> fields;
};

// A vocabulary: named namespaces and types that modules use; each module carries the types its
// operations reach, named by the module (declaration_vocabulary.cpp).
struct Vocabulary {
    QString fileName;
    NamespaceTable namespaces;  // its own definitions
    QString arraysNamespace;    // of the implied arrays over built-ins
    std::vector<RawType> types; // in declaration order
    QHash<QString, QList<int>> byXmlName;
};

// A parameter is written like a field ("name: type? (Item) {flags}"), then its direction.
struct RawParam {
    RawField field;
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
    // "infos method=N result=N": method and parameter information computed for every operation.
    std::optional<std::pair<ElementFlags, ElementFlags>> infos;
};

enum class Context { Field, Operation };

// Reads one module's declaration line by line, then resolves what it read into the module's
// contract.
class Parser {
public:
    Parser(const QString& fileName, const NamespaceTable& namespaces,
           const VocabularyTable& vocabularies = {})
        : m_fileName(fileName), m_namespaces(namespaces), m_vocabularies(vocabularies) {}

    NamespaceTable namespacesOnly(const QString& text);
    std::shared_ptr<ModuleContract> module(const QString& text);
    std::shared_ptr<const Vocabulary> vocabulary(const QString& text);

private:
    [[noreturn]] void fail(const QString& message) const { failAt(m_line, message); }
    [[noreturn]] void failAt(int line, const QString& message) const {
        failIn(m_fileName, line, message);
    }
    [[noreturn]] static void failIn(const QString& fileName, int line, const QString& message);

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
    void parseInfos(const QString& rest);
    // uses NAME
    void useVocabulary(const QString& name);

    // The types sections (declaration_types.cpp).

    // NAME [(options)]: body
    void parseTypeDeclaration(const QString& text);
    void parseTypeOptions(RawType& type, const QString& options);
    // name[!]: type[?][[]] [(Item) | (no item name)] [{flags}]; `error` (with %1 for the text)
    // replaces the message of a malformed one.
    RawField parseField(const QString& text, const QString& error = {});
    // generic Name<T>: fields  |  Instance = Name<Type>
    void parseGeneric(const QString& declaration);
    void parseInstance(const QString& declaration);

    // The vocabulary's types the operations reach, named for this module
    // (declaration_vocabulary.cpp).
    void selectVocabularyTypes();
    // The vocabulary type a reference names; -1 when it names none (a built-in or unknown).
    int vocabularyType(const QString& ref, int line, const QString& fileName) const;
    void nameVocabularyTypes(std::vector<RawType>& types) const;
    void computeInfos(const RawInterface& raw, const InterfaceInfo& info, InterfaceDecl& decl);

    // Resolution (declaration_resolver.cpp).

    const TypeInfo* resolveType(const QString& ref, bool arrayMark, Context context, int line);
    const TypeInfo* resolveNamed(const QString& ref, Context context, int line);
    std::shared_ptr<ModuleContract> resolve();

    enum class Section { None, Interface, Types };

    QString m_fileName;
    NamespaceTable m_namespaces;
    VocabularyTable m_vocabularies;
    int m_line = 0;
    QString m_moduleName;
    QString m_vocabularyName; // when the text is a vocabulary
    std::shared_ptr<const Vocabulary> m_uses;
    QString m_arraysNamespace;
    std::vector<RawGeneric> m_generics;
    NamespaceTable m_ownNamespaces; // defined by this text (a vocabulary's own)
    // Indexes of m_types for the resolution.
    QHash<QString, QList<int>> m_byXmlName;
    QHash<QString, int> m_byClassName;
    QHash<const TypeInfo*, const TypeInfo*> m_arrayOf; // item type -> the module's array of it
    Section m_section = Section::None;
    QString m_typesNamespace;
    ElementFlags m_defaultReference = 0;
    ElementFlags m_defaultValue = 0;
    std::vector<RawType> m_types;
    std::vector<RawInterface> m_interfaces;
};

} // namespace livros::contracts
