/*
 * Builds the request or response message of one registered interface operation as an ordered list
 * of parts with a parallel list of values. The constructor derives the parts from the operation
 * signature and from the interface's parameter registrations. set checks each value against its
 * part type, and a header is accepted only if a registered header class applies to the operation.
 * equals and dump walk parts, values and headers by index.
 */
#include "platform/soap/envelope.h"

#include "platform/soap/soap_error.h"

namespace platform::soap {

SoapMessage::SoapMessage(const QString& interfaceName, const QString& operation, Kind kind)
    : m_kind(kind) {
    auto entry = InterfaceRegistry::instance().entry(interfaceName);
    if (!entry)
        throw SoapError(QStringLiteral("Interface %1 não registrada").arg(interfaceName));
    m_entry = *entry;
    m_operation = m_entry.type->operation(operation);
    if (!m_operation)
        throw SoapError(
            QStringLiteral("Interface %1 não tem a operação %2").arg(interfaceName, operation));
    // Each part gets the default value of its type, which keeps m_values parallel to m_parts.
    // Flags and annotation come from the parameter registration when one exists.
    auto addPart = [&](const QString& name, const TypeInfo* type, bool isResult) {
        MessagePart part;
        part.name = name;
        part.type = type;
        part.isResult = isResult;
        if (const ParamRegistration* reg = m_entry.param(operation, name)) {
            part.flags = reg->flags;
            part.annotation = reg->annotation;
        }
        m_parts.push_back(part);
        m_values.push_back(defaultValue(*type));
    };
    // A response puts the result first, then the parameters: a request carries In and InOut, a
    // response carries InOut and Out. For result r and params a(In), b(InOut), c(Out), the request
    // is [a, b] and the response is [r, b, c].
    if (kind == Kind::Response && m_operation->result)
        addPart(resultName(), m_operation->result, true);
    for (const ParamInfo& p : m_operation->params) {
        const bool sent = kind == Kind::Request ? p.direction != ParamDirection::Out
                                                : p.direction != ParamDirection::In;
        if (sent)
            addPart(p.name, p.type, false);
    }
}

QString SoapMessage::resultName() const {
    return m_entry.resultName(m_operation->name);
}

const MessagePart& SoapMessage::part(const QString& name) const {
    for (const MessagePart& p : m_parts)
        if (p.name == name)
            return p;
    throw SoapError(
        QStringLiteral("A mensagem de %1 não tem a parte %2").arg(m_operation->name, name));
}

// A name that is not among the parts falls through to part(), which throws the missing-part error.
void SoapMessage::set(const QString& partName, Value value) {
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i].name == partName) {
            checkValue(*m_parts[i].type, value, m_operation->name + QLatin1Char('.') + partName);
            m_values[i] = std::move(value);
            return;
        }
    }
    part(partName); // throws
}

const Value& SoapMessage::value(const QString& partName) const {
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        if (m_parts[i].name == partName)
            return m_values[i];
    // part() throws for the unknown name, so the end is never reached.
    part(partName);
    Q_UNREACHABLE();
}

// Returns null when the part holds no object alternative or holds a nil one.
RemotableObject* SoapMessage::object(const QString& partName) const {
    const auto* p = std::get_if<std::unique_ptr<RemotableObject>>(&value(partName));
    return p ? p->get() : nullptr;
}

// The first registered header whose class is the header's class or one of its ancestors, and which
// applies to this operation, accepts it; if none does, it throws.
void SoapMessage::addHeader(std::unique_ptr<RemotableObject> header) {
    if (!header)
        throw SoapError(QStringLiteral("Cabeçalho nulo"));
    for (const HeaderRegistration& h : m_entry.headers)
        if (header->type().derivesFrom(h.headerClass.get()) && h.appliesTo(m_operation->name)) {
            m_headers.push_back(std::move(header));
            return;
        }
    throw SoapError(QStringLiteral("%1 não é um cabeçalho registrado de %2")
                        .arg(header->type().name, m_entry.type->name));
}

// Headers are compared in the order they were added, so the same headers added in another order
// make two messages unequal. Values both nil are not compared further.
bool SoapMessage::equals(const SoapMessage& other) const {
    if (m_entry.type != other.m_entry.type || m_operation->name != other.m_operation->name ||
        m_kind != other.m_kind || m_values.size() != other.m_values.size() ||
        m_headers.size() != other.m_headers.size())
        return false;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const bool nilA = isNilValue(m_values[i]), nilB = isNilValue(other.m_values[i]);
        if (nilA != nilB || (!nilA && !valuesEqual(m_values[i], other.m_values[i])))
            return false;
    }
    for (std::size_t i = 0; i < m_headers.size(); ++i)
        if (!m_headers[i]->equals(*other.m_headers[i]))
            return false;
    return true;
}

QString SoapMessage::dump() const {
    QString text =
        QStringLiteral("%1.%2 (%3)\n")
            .arg(m_entry.type->name, m_operation->name,
                 m_kind == Kind::Request ? QStringLiteral("pedido") : QStringLiteral("resposta"));
    for (const auto& h : m_headers)
        text += QStringLiteral("  cabeçalho ") + h->dump(1) + QLatin1Char('\n');
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        text += QStringLiteral("  %1 = %2\n").arg(m_parts[i].name, describeValue(m_values[i]));
    return text;
}

} // namespace platform::soap
