/*
 * Implements the XSD dateTime and decimal wrappers: converting dateTime to and from ISO 8601 text
 * and validating decimal text, with each wrapper counting its live instances in s_live.
 */
#include "platform/soap/remotable.h"

#include "platform/soap/soap_error.h"

#include <QRegularExpression>

namespace platform::soap {

XsdDateTime::XsdDateTime(const QDateTime& value) : m_value(value) {
    ++s_live;
}
XsdDateTime::XsdDateTime(const XsdDateTime& other) : m_value(other.m_value) {
    ++s_live;
}
XsdDateTime::~XsdDateTime() {
    --s_live;
}

QString XsdDateTime::toXml() const {
    return m_value.toString(Qt::ISODateWithMs);
}

QDateTime XsdDateTime::fromXml(const QString& text) {
    QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    // Falls back to ISO without milliseconds; unparsable text yields an invalid QDateTime rather
    // than an error.
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    return parsed;
}

XsdDecimal::XsdDecimal(const QString& text) : m_text(text.trimmed()) {
    // Throws before the count is raised, and a failed constructor runs no destructor, so s_live
    // stays balanced.
    if (!isValid(m_text))
        throw SoapError(QStringLiteral("Valor decimal inválido: \"%1\"").arg(text));
    ++s_live;
}
XsdDecimal::XsdDecimal(const XsdDecimal& other) : m_text(other.m_text) {
    ++s_live;
}
XsdDecimal::~XsdDecimal() {
    --s_live;
}

bool XsdDecimal::isValid(const QString& text) {
    // Digits with an optional sign and fraction: 12, -3., .5 and +1.25 match, while 1e3, a lone
    // dot and empty text do not.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return pattern.match(text).hasMatch();
}

} // namespace platform::soap
