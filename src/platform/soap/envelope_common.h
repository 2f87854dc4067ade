#pragma once

#include "platform/soap/type_info.h"

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// Private to the envelope writer and reader: the names a type goes by on the wire and the copying
// of embedded XML documents.
namespace platform::soap {

struct TypeNames {
    QString ns;
    QString xmlName;
};

// The namespace and XML name of a type: XML Schema for the built-ins, else as registered (as
// declared when the type is not registered).
TypeNames namesOf(const TypeInfo& type);
// The item-element name registered for an array-typed property of `owner` (or of the ancestor
// that declares it); empty when none is.
QString itemNameOf(const TypeInfo& owner, const PropertyInfo& property);
// Copies an XML fragment token by token with its names as written (prefixes kept), declaring
// on its root the namespace of the root's prefix when the fragment leaves it to an ancestor.
void copyFragment(QXmlStreamReader& in, QXmlStreamWriter& out);
// The fragment whose start element the reader is on, as text; leaves the reader on its end element.
QString fragmentOf(QXmlStreamReader& in);

} // namespace platform::soap
