#pragma once

#include "platform/soap/remotable.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QXmlStreamReader>
#include <memory>

// Private to the envelope code: contract values read back from XML elements.
namespace platform::soap {

// Reads values and objects as their types are registered; anything that does not match them is
// a SoapError naming the line. Values nest at most maxNesting elements deep: the contracts' types
// refer to each other, and a document nested deeper is refused before it can exhaust the stack.
class EnvelopeReader {
public:
    explicit EnvelopeReader(const QByteArray& xml) : m_reader(xml) {}

    QXmlStreamReader& xml() { return m_reader; }

    [[noreturn]] void fail(const QString& message);
    // Moves to the next start element among the current element's children; false at its end.
    bool nextChild();
    bool isNilElement() const;
    QString text();
    static bool isEmptySchemaElement(const QString& fragment);
    // The reader is on the start element of a value of `type`; leaves it on its end element.
    // `nil` tells whether the element was sent as nil.
    Value readValue(const TypeInfo& declared, bool& nil, const QString& itemName = {});
    std::unique_ptr<RemotableObject> readObject(const TypeInfo& type);
    void store(RemotableObject& object, const PropertyInfo& p, Value value, bool nil);
    void readProperties(RemotableObject& object);

private:
    static constexpr int maxNesting = 64;

    // The text of `element` as a number, boolean or dateTime; text that is not one of `typeName`
    // (or out of its range) is refused naming the element.
    qint64 readInteger(const TypeInfo& type, const QString& element, const QString& text);
    double readDouble(const QString& element, const QString& text);
    bool readBoolean(const QString& element, const QString& text);
    QDateTime readDateTime(const QString& element, const QString& text);
    [[noreturn]] void refuse(const QString& element, const QString& text, const QString& typeName);

    QXmlStreamReader m_reader;
    int m_nesting = 0;
};

} // namespace platform::soap
