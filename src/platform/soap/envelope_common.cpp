/*
 * Works out the names types carry on the wire and copies embedded XML from a stream reader to a
 * stream writer. namesOf and itemNameOf consult the TypeRegistry and fall back to what the type
 * declares. copyFragment replays one element and its content token by token, and fragmentOf wraps
 * it to return text; the envelope reader and writer both handle embedded documents this way.
 */
#include "platform/soap/envelope_common.h"

#include "platform/soap/registries.h"

#include <QSet>

namespace platform::soap {

TypeNames namesOf(const TypeInfo& type) {
    if (type.kind == TypeKind::Builtin)
        return {QString::fromLatin1(XsdNamespace), type.name};
    // A registration takes precedence over the namespace and name declared on the type itself.
    if (auto entry = TypeRegistry::instance().entry(type))
        return {entry->ns, entry->xmlName()};
    return {type.declaredNamespace, type.xmlName};
}

QString itemNameOf(const TypeInfo& owner, const PropertyInfo& property) {
    // The owner's own registration is tried first, then each ancestor from the nearest up. The
    // first non-empty annotation decides, and its ArrayItemName may itself be empty.
    if (auto entry = TypeRegistry::instance().entry(owner)) {
        const QString annotation = entry->propertyAnnotation(property.name);
        if (!annotation.isEmpty())
            return annotationValue(annotation, QStringLiteral("ArrayItemName"));
    }
    // Inherited properties: the annotation is registered on the declaring class.
    for (const TypeInfo* t = owner.base; t; t = t->base)
        if (auto entry = TypeRegistry::instance().entry(*t)) {
            const QString annotation = entry->propertyAnnotation(property.name);
            if (!annotation.isEmpty())
                return annotationValue(annotation, QStringLiteral("ArrayItemName"));
        }
    return {};
}

void copyFragment(QXmlStreamReader& in, QXmlStreamWriter& out) {
    // `depth` counts open elements, so the copy returns right after the root's end element and
    // leaves the reader on it.
    int depth = 0;
    bool root = true;
    while (!in.atEnd()) {
        const auto token = in.tokenType();
        if (token == QXmlStreamReader::StartElement) {
            // Names are written as read, prefixes included, and declarations are copied as plain
            // xmlns attributes, so the writer's own prefix map is not consulted.
            out.writeStartElement(in.qualifiedName().toString());
            QSet<QString> declared;
            for (const auto& d : in.namespaceDeclarations()) {
                const QString attr = d.prefix().isEmpty()
                                         ? QStringLiteral("xmlns")
                                         : QStringLiteral("xmlns:") + d.prefix().toString();
                out.writeAttribute(attr, d.namespaceUri().toString());
                declared.insert(d.prefix().toString());
            }
            // This applies to the root only: when its prefix is bound by an ancestor outside the
            // fragment, the binding is repeated so the copied text stands alone. For example, an
            // ns1:Item read inside an envelope that declares ns1 gets xmlns:ns1 added.
            if (root && !declared.contains(in.prefix().toString()) &&
                !in.namespaceUri().isEmpty()) {
                const QString attr = in.prefix().isEmpty()
                                         ? QStringLiteral("xmlns")
                                         : QStringLiteral("xmlns:") + in.prefix().toString();
                out.writeAttribute(attr, in.namespaceUri().toString());
            }
            for (const auto& a : in.attributes())
                out.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            root = false;
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            out.writeEndElement();
            if (--depth == 0)
                return;
        } else if (token == QXmlStreamReader::Characters) {
            // Whitespace text is kept too; token kinds other than elements, text and comments are
            // dropped.
            out.writeCharacters(in.text().toString());
        } else if (token == QXmlStreamReader::Comment) {
            out.writeComment(in.text().toString());
        }
        in.readNext();
    }
}

QString fragmentOf(QXmlStreamReader& in) {
    QString text;
    QXmlStreamWriter out(&text);
    copyFragment(in, out);
    return text;
}

} // namespace platform::soap
