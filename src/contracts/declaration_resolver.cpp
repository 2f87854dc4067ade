/*
 * Turns the parsed raw declarations into a ModuleContract in fixed passes. resolve() first merges
 * any used vocabulary types and indexes m_types by XML name and by class and element name. It then
 * creates a TypeInfo for each raw type, plus an element class where one is declared. Later passes
 * link bases, array items and alias targets, spread the header mark, build properties, emit type
 * declarations and build interfaces. resolveNamed and resolveType read those indexes and
 * m_arrayOf, so their answers are right only after resolve() has filled them.
 */
#include "contracts/declaration_parser.h"

#include "platform/soap/registries.h"

#include <QHash>
#include <QUuid>

namespace livros::contracts {

using namespace platform::soap;

// Resolves a reference and, when arrayMark is set, swaps it for the module's array over that type,
// as registered by the array pass of resolve(). For example, a field "autores: Autor[]" needs an
// array type with item Autor declared in the module, otherwise the reference fails.
const TypeInfo* Parser::resolveType(const QString& ref, bool arrayMark, Context context, int line) {
    const TypeInfo* base = resolveNamed(ref, context, line);
    if (!arrayMark)
        return base;
    // An array holds the data class, also where the type alone would be its element class.
    if (const TypeInfo* array = m_arrayOf.value(base->isElementClass ? base->base : base))
        return array;
    failAt(line, QStringLiteral("nenhum array de %1 declarado no módulo").arg(ref));
}

// Looks a name up in three steps. An unqualified built-in name wins at once. Otherwise it takes
// the types sharing the XML name, filtered by namespace when prefixed. If none match, it tries the
// class and element name index. A prefix before ':' is an alias from m_namespaces and must be
// known, and a qualified name never resolves to a built-in.
const TypeInfo* Parser::resolveNamed(const QString& ref, Context context, int line) {
    QString name = ref;
    QString ns;
    bool qualified = false;
    if (const int colon = ref.indexOf(QLatin1Char(':')); colon >= 0) {
        const QString alias = ref.left(colon);
        if (!m_namespaces.contains(alias))
            failAt(line, QStringLiteral("namespace desconhecido \"%1\"").arg(alias));
        ns = m_namespaces.value(alias);
        name = ref.mid(colon + 1);
        qualified = true;
    } else if (const TypeInfo* builtin = builtinTypeByName(ref)) {
        if (builtin->builtin == Builtin::XmlDocument && context != Context::Field)
            failAt(line, QStringLiteral("xmlDocument só é permitido em campos"));
        return builtin;
    }
    // Several types may share an XML name across namespaces. Take Livro in namespaces a and b with
    // class names Livro and Livro2: "b:Livro" keeps one candidate, while plain "Livro" keeps two
    // and is narrowed below to the one whose class name is Livro.
    std::vector<const RawType*> candidates;
    for (const int i : m_byXmlName.value(name))
        if (!qualified || m_types[std::size_t(i)].ns == ns)
            candidates.push_back(&m_types[std::size_t(i)]);
    auto byClassName = [&](const RawType* t) {
        return t->className == name || t->elementName == name;
    };
    if (candidates.size() > 1) {
        std::vector<const RawType*> narrowed;
        for (const RawType* t : candidates)
            if (byClassName(t))
                narrowed.push_back(t);
        if (narrowed.empty())
            failAt(line, QStringLiteral("referência ambígua \"%1\": qualifique com "
                                        "namespace:nome ou use o nome da classe")
                             .arg(ref));
        candidates = narrowed;
    }
    // Reached only when no XML name matched, so a class name set by a "class" option, or an
    // element name, still finds its type.
    if (candidates.empty())
        if (const int i = m_byClassName.value(name, -1); i >= 0)
            if (!qualified || m_types[std::size_t(i)].ns == ns)
                candidates.push_back(&m_types[std::size_t(i)]);
    if (candidates.empty())
        failAt(line, QStringLiteral("tipo desconhecido \"%1\"").arg(ref));
    if (candidates.size() > 1)
        failAt(line, QStringLiteral("referência ambígua \"%1\": qualifique com namespace:nome "
                                    "ou use o nome da classe")
                         .arg(ref));
    const RawType* t = candidates.front();
    // Fields, array items, bases and aliases hold the data class; parameters, results and
    // headers the element class when the type has one.
    if (t->element && context == Context::Operation)
        return t->element;
    return t->data;
}

std::shared_ptr<ModuleContract> Parser::resolve() {
    // Must run before the indexes are built, because it replaces m_types with vocabulary types
    // followed by the module's own, and item indices refer to that merged order.
    if (m_uses)
        selectVocabularyTypes();
    auto module = std::make_shared<ModuleContract>();
    module->name = m_moduleName;
    module->fileName = m_fileName;
    for (int i = 0; i < int(m_types.size()); ++i) {
        const RawType& t = m_types[std::size_t(i)];
        m_byXmlName[t.xmlName].append(i);
        m_byClassName.insert(t.className, i);
        if (!t.elementName.isEmpty())
            m_byClassName.insert(t.elementName, i);
    }

    // Every class name is unique in the module.
    QHash<QString, int> classNames;
    // Class and element names share one space; a clash reports the line where the name was first
    // claimed.
    auto claim = [&](const QString& name, int line) {
        if (classNames.contains(name))
            failAt(line, QStringLiteral("nome de classe %1 já usado na linha %2")
                             .arg(name)
                             .arg(classNames.value(name)));
        classNames.insert(name, line);
    };
    for (RawType& t : m_types) {
        claim(t.className, t.line);
        if (!t.elementName.isEmpty())
            claim(t.elementName, t.line);
        // TypeInfos are owned through unique_ptr in module->ownedTypes, so the raw pointers kept
        // in t.data and t.element stay valid as that vector grows.
        auto info = std::make_unique<TypeInfo>();
        info->name = t.className;
        info->unitName = m_moduleName;
        info->xmlName = t.xmlName;
        info->declaredNamespace = t.ns;
        switch (t.kind) {
        case RawKind::Class:
            info->kind = TypeKind::Class;
            break;
        case RawKind::Array:
            info->kind = TypeKind::Array;
            break;
        case RawKind::Enumeration:
            info->kind = TypeKind::Enumeration;
            break;
        case RawKind::Alias:
            info->kind = TypeKind::Alias;
            break;
        }
        info->isHeader = t.header;
        info->enumValues = t.values;
        t.data = info.get();
        module->ownedTypes.push_back(std::move(info));
        if (!t.elementName.isEmpty()) {
            auto element = std::make_unique<TypeInfo>();
            element->kind = TypeKind::Class;
            element->name = t.elementName;
            element->unitName = m_moduleName;
            element->xmlName = t.xmlName;
            element->declaredNamespace = t.ns;
            element->base = t.data;
            element->isElementClass = true;
            t.element = element.get();
            module->ownedTypes.push_back(std::move(element));
        }
    }
    // Bases, array items and alias targets first: field types rely on arrays.
    for (RawType& t : m_types) {
        if (!t.baseName.isEmpty()) {
            const TypeInfo* base = resolveNamed(t.baseName, Context::Field, t.line);
            if (!base->isClass())
                failAt(t.line, QStringLiteral("a base %1 não é uma classe").arg(t.baseName));
            // Walks the chain of bases linked so far; reaching this type means the new link would
            // close a cycle. Take A with base B and B with base A: A gets base B, then for B the
            // walk visits A, whose base is B, and fails. A type naming itself as base fails at the
            // first step.
            for (const TypeInfo* b = base; b; b = b->base)
                if (b == t.data)
                    failAt(t.line, QStringLiteral("herança circular em %1").arg(t.className));
            t.data->base = base;
        }
        if (t.kind == RawKind::Array) {
            // A non-negative itemIndex marks an implied vocabulary array whose item is the raw
            // type pushed just before it; other arrays resolve their item reference. Only the
            // first array declared over an item type is registered, so resolveType never picks a
            // later one.
            t.data->itemType = t.itemIndex >= 0 ? m_types[std::size_t(t.itemIndex)].data
                                                : resolveNamed(t.itemRef, Context::Field, t.line);
            if (!m_arrayOf.contains(t.data->itemType))
                m_arrayOf.insert(t.data->itemType, t.data);
        }
        if (t.kind == RawKind::Alias) {
            t.data->aliasOf = resolveNamed(t.aliasRef, Context::Field, t.line);
            if (t.data->aliasOf->kind != TypeKind::Builtin)
                failAt(t.line, QStringLiteral("alias só de tipos básicos"));
        }
    }
    // Needs every base linked first. A class is a header class when it or any ancestor is marked
    // header, and its element class takes the same mark so header lookups in operation context
    // pass.
    for (RawType& t : m_types) {
        bool header = t.header;
        for (const TypeInfo* b = t.data->base; b; b = b->base)
            header = header || b->isHeader;
        t.data->isHeader = header;
        if (t.element)
            t.element->isHeader = header;
    }
    for (RawType& t : m_types) {
        if (t.kind != RawKind::Class)
            continue;
        for (const RawField& f : t.fields) {
            PropertyInfo p;
            p.name = f.name;
            p.type = resolveType(f.typeRef, f.arrayMark, Context::Field, f.line);
            // Braced flags replace the defaults outright, ignoring "!" and "?". Otherwise the
            // reference or value default captured at parse time is adjusted: "!" clears IsOptional
            // and "?" adds IsNillable.
            if (f.explicitFlags) {
                p.flags = *f.explicitFlags;
            } else {
                p.flags = p.type->isReferenceKind() ? f.defaultReference : f.defaultValue;
                if (f.requiredMark)
                    p.flags &= ~unsigned(IsOptional);
                if (f.nillableMark)
                    p.flags |= IsNillable;
            }
            // Array fields get an item name unless marked "no item name": the declared one, or
            // else the item type's XML name, so an array of Livro gives "Livro". An item name on a
            // non-array field is an error.
            if (p.type->isArray()) {
                if (!f.noItemName) {
                    p.hasArrayItemName = true;
                    p.arrayItemName = f.itemName.isEmpty() ? p.type->itemType->xmlName : f.itemName;
                }
            } else if (f.noItemName || !f.itemName.isEmpty()) {
                failAt(f.line,
                       QStringLiteral("nome de item em campo que não é array: %1").arg(f.name));
            }
            t.data->properties.push_back(p);
        }
    }
    // Registration order: each class, its item-name annotations, its element class.
    for (const RawType& t : m_types) {
        TypeDecl decl;
        decl.type = t.data;
        decl.ns = t.ns;
        // Left empty when the XML name equals the class name; a type declared "Livro (class
        // LivroDados)" records "Livro" here.
        decl.externalName = t.xmlName == t.className ? QString() : t.xmlName;
        for (const PropertyInfo& p : t.data->properties)
            if (p.type->isArray() && p.hasArrayItemName)
                decl.propertyAnnotations.push_back(
                    {p.name,
                     formatAnnotation({{QStringLiteral("ArrayItemName"), p.arrayItemName}})});
        module->types.push_back(decl);
        if (t.element) {
            TypeDecl element;
            element.type = t.element;
            element.ns = t.ns;
            element.externalName = t.xmlName == t.elementName ? QString() : t.xmlName;
            module->types.push_back(element);
        }
    }
    for (const RawInterface& raw : m_interfaces) {
        auto info = std::make_unique<InterfaceInfo>();
        info->name = raw.name;
        info->unitName = m_moduleName;
        // A name-based UUID built from a fixed namespace UUID and "module.interface", so the same
        // module and interface get the same GUID on every run.
        info->guid =
            QUuid::createUuidV5(QUuid(QStringLiteral("{6f1c2a52-8d0e-4f4e-9a57-3f0b9d1c5e21}")),
                                m_moduleName + QLatin1Char('.') + raw.name);
        if (!raw.styleGiven)
            failAt(raw.line,
                   QStringLiteral("interface %1 sem estilo (document ou rpc)").arg(raw.name));
        for (const RawOperation& op : raw.operations) {
            OperationInfo operation;
            operation.name = op.name;
            for (const RawParam& p : op.params)
                operation.params.push_back(
                    {p.field.name,
                     resolveType(p.field.typeRef, p.field.arrayMark, Context::Operation, op.line),
                     p.direction});
            if (!op.resultRef.isEmpty())
                operation.result =
                    resolveType(op.resultRef, op.resultArrayMark, Context::Operation, op.line);
            info->operations.push_back(operation);
        }
        InterfaceDecl decl;
        decl.info = info.get();
        decl.ns = raw.ns;
        decl.encoding = raw.encoding;
        decl.defaultSoapAction = raw.action;
        decl.document = raw.document;
        decl.methodInfos = raw.methodInfos;
        decl.paramInfos = raw.paramInfos;
        if (raw.infos)
            computeInfos(raw, *info, decl);
        for (const RawHeader& h : raw.headers) {
            // In operation context, a header class with an element class resolves to the element
            // class. That class passes the check because the header mark was copied to it. Every
            // operation a header lists must exist in this interface.
            const TypeInfo* cls = resolveNamed(h.classRef, Context::Operation, h.line);
            if (!cls->isClass() || !cls->isHeader)
                failAt(h.line, QStringLiteral("%1 não é uma classe de cabeçalho (opção header)")
                                   .arg(h.classRef));
            for (const QString& name : h.operations)
                if (!info->operation(name))
                    failAt(h.line, QStringLiteral("operação desconhecida %1").arg(name));
            decl.headers.push_back({cls, h.name, h.ns, h.required, h.operations});
        }
        module->interfaces.push_back(decl);
        // decl keeps a raw pointer to info; moving the unique_ptr into ownedInterfaces leaves that
        // pointer valid.
        module->ownedInterfaces.push_back(std::move(info));
    }
    return module;
}

} // namespace livros::contracts
