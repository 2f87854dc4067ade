#pragma once

#include "platform/soap/soap_error.h"
#include "platform/soap/type_info.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The contracts as data: one declarative text per module, parsed and resolved at load into the
// run-time descriptions that the registrations pass (platform/soap/type_info.h). The notation is
// described in src/contracts/README.md. A declaration is parsed and resolved completely before
// anything is registered; any error is a ContractError naming the file and line.
namespace livros::contracts {

using platform::soap::ElementFlags;
using platform::soap::InterfaceInfo;
using platform::soap::TypeInfo;

// A malformed or unresolvable declaration; the message starts with "file:line: ".
class ContractError : public platform::soap::SoapError {
public:
    using platform::soap::SoapError::SoapError;
};

// Named namespaces ("namespace NAME = expression"), shared by every module through the prelude.
using NamespaceTable = QHash<QString, QString>;

// Vocabularies by name ("vocabulary NAME"): types that modules take in with "uses NAME".
struct Vocabulary;
using VocabularyTable = QHash<QString, std::shared_ptr<const Vocabulary>>;

struct MethodInfoDecl {
    QString operation;
    QString annotation;
    ElementFlags flags = 0;
};

struct ParamInfoDecl {
    QString operation;
    QString name;
    QString annotation;
    ElementFlags flags = 0;
};

struct HeaderDecl {
    const TypeInfo* headerClass = nullptr;
    QString name;
    QString ns;
    bool required = false;
    QStringList operations; // empty: all operations
};

struct InterfaceDecl {
    InterfaceInfo* info = nullptr;
    QString ns; // empty: the registry's "urn:" default
    QString encoding;
    std::optional<QString> defaultSoapAction; // absent: none registered
    bool document = false;
    std::vector<MethodInfoDecl> methodInfos; // in registration order
    std::vector<ParamInfoDecl> paramInfos;
    std::vector<HeaderDecl> headers;
};

// One registration of the type registry, in the module's order.
struct TypeDecl {
    const TypeInfo* type = nullptr;
    QString ns;
    QString externalName; // empty when equal to the class name
    // Item-name annotations of its array-typed properties (classes only), in property order.
    std::vector<std::pair<QString, QString>> propertyAnnotations;
};

// A resolved module: it owns every description it declares.
struct ModuleContract {
    QString name;
    QString fileName;
    std::vector<std::unique_ptr<TypeInfo>> ownedTypes;
    std::vector<std::unique_ptr<InterfaceInfo>> ownedInterfaces;
    std::vector<InterfaceDecl> interfaces; // in declaration order
    std::vector<TypeDecl> types;           // in registration order

    const TypeInfo* typeByClassName(const QString& className) const;
};

// Reads "namespace NAME = expression" lines (comments and blank lines allowed, nothing else).
NamespaceTable parseNamespaces(const QString& fileName, const QString& text,
                               const NamespaceTable& known = {});
// Parses and resolves one module's declaration.
std::shared_ptr<ModuleContract> parseModule(const QString& fileName, const QString& text,
                                            const NamespaceTable& namespaces,
                                            const VocabularyTable& vocabularies = {});
// Parses a vocabulary ("vocabulary NAME" first); its types are resolved by the modules using it.
std::shared_ptr<const Vocabulary> parseVocabulary(const QString& fileName, const QString& text,
                                                  const NamespaceTable& namespaces);
// The name a declaration's first line gives ("module NAME" or "vocabulary NAME"); empty when
// neither.
std::pair<QString, QString> declarationHeading(const QString& text);

} // namespace livros::contracts
