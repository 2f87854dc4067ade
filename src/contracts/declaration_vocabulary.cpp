/*
 * Pulls into the module only the types of a shared vocabulary that the module actually reaches.
 * selectVocabularyTypes walks references from the module's operations and types through the
 * vocabulary with vocabularyType and adds implied ArrayOf types. It places all of them ahead of
 * the module's own types, and nameVocabularyTypes then gives them class names that clash with
 * nothing. computeInfos later builds the method and parameter infos of an interface, once its
 * operations are resolved.
 */
#include "contracts/declaration_parser.h"

#include "platform/soap/registries.h"

#include <QSet>

namespace livros::contracts {

using namespace platform::soap;

// Returns the vocabulary index of the single type with this XML name, restricted to the prefix's
// namespace when qualified. It returns -1 for an unqualified built-in or when nothing matches, and
// fails as ambiguous when two types match.
int Parser::vocabularyType(const QString& ref, int line, const QString& fileName) const {
    QString name = ref;
    QString ns;
    bool qualified = false;
    if (const int colon = ref.indexOf(QLatin1Char(':')); colon >= 0) {
        const QString alias = ref.left(colon);
        if (!m_namespaces.contains(alias))
            failIn(fileName, line, QStringLiteral("namespace desconhecido \"%1\"").arg(alias));
        ns = m_namespaces.value(alias);
        name = ref.mid(colon + 1);
        qualified = true;
    } else if (builtinTypeByName(ref)) {
        return -1;
    }
    int found = -1;
    for (const int i : m_uses->byXmlName.value(name)) {
        if (qualified && m_uses->types[std::size_t(i)].ns != ns)
            continue;
        if (found >= 0)
            failIn(fileName, line,
                   QStringLiteral("referência ambígua \"%1\": qualifique com namespace:nome")
                       .arg(ref));
        found = i;
    }
    return found;
}

void Parser::selectVocabularyTypes() {
    const std::vector<RawType>& vocabulary = m_uses->types;
    std::vector<char> reached(vocabulary.size()), arrayOver(vocabulary.size());
    QStringList builtinArrays; // in the order first named
    std::vector<int> pending;
    // A reference from the vocabulary must name one of its types or a built-in; one from the
    // module may also name a type of the module's own.
    auto visit = [&](const QString& ref, bool array, int line, const QString& fileName) {
        const int i = vocabularyType(ref, line, fileName);
        if (i < 0 && !builtinTypeByName(ref) && fileName == m_uses->fileName)
            failIn(fileName, line, QStringLiteral("tipo desconhecido \"%1\"").arg(ref));
        // An array of a vocabulary type marks it for an implied ArrayOf type. An array of a
        // built-in is recorded once, in the order first named.
        if (array && i >= 0)
            arrayOver[std::size_t(i)] = 1;
        else if (array && builtinTypeByName(ref) && !builtinArrays.contains(ref))
            builtinArrays << ref;
        // Each vocabulary type is queued once; the stack then follows its fields and its item
        // transitively.
        if (i >= 0 && !reached[std::size_t(i)]) {
            reached[std::size_t(i)] = 1;
            pending.push_back(i);
        }
    };
    for (const RawInterface& raw : m_interfaces)
        for (const RawOperation& op : raw.operations) {
            for (const RawParam& p : op.params)
                visit(p.field.typeRef, p.field.arrayMark, op.line, m_fileName);
            if (!op.resultRef.isEmpty())
                visit(op.resultRef, op.resultArrayMark, op.line, m_fileName);
        }
    for (const RawType& t : m_types) {
        for (const RawField& f : t.fields)
            visit(f.typeRef, f.arrayMark, f.line, m_fileName);
        if (t.kind == RawKind::Array)
            visit(t.itemRef, false, t.line, m_fileName);
    }
    while (!pending.empty()) {
        const RawType& t = vocabulary[std::size_t(pending.back())];
        pending.pop_back();
        for (const RawField& f : t.fields)
            visit(f.typeRef, f.arrayMark, f.line, m_uses->fileName);
        if (t.kind == RawKind::Array)
            visit(t.itemRef, false, t.line, m_uses->fileName);
    }
    // Built-in arrays have no vocabulary type to take a namespace from, so the vocabulary must
    // declare one; the error points at its first line.
    if (!builtinArrays.isEmpty() && m_uses->arraysNamespace.isEmpty())
        failIn(m_uses->fileName, 1,
               QStringLiteral("falta \"arrays NAMESPACE\" para os arrays de tipos básicos"));

    // The module's types: arrays of built-ins, then the vocabulary's in its order, each followed
    // by the array of it that the module names, then the module's own.
    std::vector<RawType> selected;
    // Implied arrays are named "ArrayOf" plus the item's XML name, for example ArrayOfLivro.
    auto impliedArray = [&](const QString& itemXmlName, const QString& ns) {
        RawType array;
        array.kind = RawKind::Array;
        array.xmlName = QStringLiteral("ArrayOf") + itemXmlName;
        array.className = array.xmlName;
        array.ns = ns;
        array.fromVocabulary = true;
        return array;
    };
    for (const QString& builtin : builtinArrays) {
        selected.push_back(impliedArray(builtin, m_uses->arraysNamespace));
        selected.back().itemRef = builtin;
    }
    for (std::size_t i = 0; i < vocabulary.size(); ++i) {
        if (!reached[i])
            continue;
        selected.push_back(vocabulary[i]);
        selected.back().fromVocabulary = true;
        if (arrayOver[i]) {
            selected.push_back(impliedArray(vocabulary[i].xmlName, vocabulary[i].ns));
            // Points at the vocabulary type pushed just before it, by its index in selected, which
            // later becomes m_types. If Autor and Livro are reached and Livro is used as an array,
            // selected is Autor, Livro, ArrayOfLivro, with itemIndex 1.
            selected.back().itemIndex = int(selected.size()) - 2;
        }
    }
    for (RawType& t : m_types)
        selected.push_back(std::move(t));
    nameVocabularyTypes(selected);
    m_types = std::move(selected);
}

void Parser::nameVocabularyTypes(std::vector<RawType>& types) const {
    // Module names are reserved first, so a vocabulary type never takes one of them.
    QSet<QString> taken;
    for (const RawType& t : types) {
        if (t.fromVocabulary)
            continue;
        taken.insert(t.className);
        if (!t.elementName.isEmpty())
            taken.insert(t.elementName);
    }
    // The name itself when free, else the name followed by the first free number from 2.
    auto claim = [&](const QString& name) {
        QString free = name;
        for (int n = 2; taken.contains(free); ++n)
            free = name + QString::number(n);
        taken.insert(free);
        return free;
    };
    // Element classes first (X, X2, ... in the module's order), then arrays and enumerations,
    // then the data classes.
    for (RawType& t : types)
        if (t.fromVocabulary && t.kind == RawKind::Class)
            t.elementName = claim(t.xmlName);
    // Aliases also land here, since every non-class kind claims its class name from the XML name.
    for (RawType& t : types)
        if (t.fromVocabulary && t.kind != RawKind::Class)
            t.className = claim(t.xmlName);
    // If the module has its own class Livro, a vocabulary class Livro got element Livro2 above and
    // takes Livro3 here; without it, the names are Livro and Livro2. Any elementName the
    // vocabulary set is overwritten.
    for (RawType& t : types)
        if (t.fromVocabulary && t.kind == RawKind::Class)
            t.className = claim(t.xmlName);
}

void Parser::computeInfos(const RawInterface& raw, const InterfaceInfo& info, InterfaceDecl& decl) {
    // raw.infos holds the flags for method infos and for results. info.operations must follow the
    // order of raw.operations, as resolve() builds them.
    const auto [methodFlags, resultFlags] = *raw.infos;
    // The type's namespace (not for built-ins), and for an array its item element.
    auto annotation = [](const TypeInfo& type, const RawField* declared) {
        Annotation pairs;
        if (type.kind != TypeKind::Builtin)
            pairs.append({QStringLiteral("Namespace"), type.declaredNamespace});
        if (type.isArray() && !(declared && declared->noItemName))
            pairs.append({QStringLiteral("ArrayItemName"), declared && !declared->itemName.isEmpty()
                                                               ? declared->itemName
                                                               : type.itemType->xmlName});
        return formatAnnotation(pairs);
    };
    for (std::size_t i = 0; i < raw.operations.size(); ++i) {
        const RawOperation& op = raw.operations[i];
        const OperationInfo& operation = info.operations[i];
        // Each method's result is named after it, so Buscar gets ReturnName BuscarResult, and that
        // name keys the result's parameter info.
        const QString resultName = op.name + QStringLiteral("Result");
        decl.methodInfos.push_back(
            {op.name, formatAnnotation({{QStringLiteral("ReturnName"), resultName}}), methodFlags});
        for (std::size_t j = 0; j < op.params.size(); ++j) {
            const RawField& f = op.params[j].field;
            const TypeInfo& type = *operation.params[j].type;
            // References and value types marked "?" are nillable.
            const ElementFlags flags =
                f.explicitFlags ? *f.explicitFlags
                                : (type.isReferenceKind() || f.nillableMark ? IsNillable : NoFlags);
            // A parameter gets an info only when it is a reference, an enumeration or carries
            // flags; a plain built-in value with no marks gets none.
            if (type.isReferenceKind() || type.isEnum() || flags != NoFlags)
                decl.paramInfos.push_back({op.name, f.name, annotation(type, &f), flags});
        }
        // The result passes no declared field, so an array result always gets its item type's XML
        // name as item name.
        if (operation.result)
            decl.paramInfos.push_back(
                {op.name, resultName, annotation(*operation.result, nullptr), resultFlags});
    }
}

} // namespace livros::contracts
