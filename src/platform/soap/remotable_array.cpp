/*
 * Holds a sequence of Values of one item type, checking each item against that type as it is
 * appended. Object items are owned through unique_ptr inside the variant. appendObject and
 * appendNewObject go through append and return a reference to the stored object. equals and clone
 * work item by item through valuesEqual and cloneValue.
 */
#include "platform/soap/remotable.h"

#include "platform/soap/soap_error.h"

namespace platform::soap {

RemotableArray::RemotableArray(const TypeInfo& arrayType) : m_type(&arrayType) {
    // Rejecting types with no item type here lets itemType() dereference without a check.
    if (!arrayType.isArray() || !arrayType.itemType)
        throw SoapError(QStringLiteral("%1 não é um tipo array").arg(arrayType.name));
}

RemotableArray::~RemotableArray() {
    // Every element freed with its slot cleared first; then the array itself.
    for (Value& item : m_items) {
        if (auto* object = std::get_if<std::unique_ptr<RemotableObject>>(&item)) {
            std::unique_ptr<RemotableObject> element = std::move(*object);
            *object = nullptr;
            element.reset();
        }
    }
    m_items.clear();
}

void RemotableArray::append(Value item) {
    // The message gives the index the item would take, e.g. "Item 3" when three items are already
    // held.
    checkValue(itemType(), item,
               QStringLiteral("Item %1 de %2").arg(m_items.size()).arg(m_type->name));
    m_items.push_back(std::move(item));
}

RemotableObject& RemotableArray::appendObject(std::unique_ptr<RemotableObject> object) {
    if (!object)
        throw SoapError(QStringLiteral("Item nulo em %1").arg(m_type->name));
    // The reference is taken before the move empties the pointer; it stays valid because vector
    // growth moves only the pointer.
    RemotableObject& ref = *object;
    append(std::move(object));
    return ref;
}

RemotableObject& RemotableArray::appendNewObject() {
    if (!itemType().isClass())
        throw SoapError(QStringLiteral("%1 não é um array de objetos").arg(m_type->name));
    return appendObject(std::make_unique<RemotableObject>(itemType()));
}

RemotableObject* RemotableArray::objectAt(std::size_t index) const {
    const auto* p = std::get_if<std::unique_ptr<RemotableObject>>(&m_items.at(index));
    // Null for a non-object item and for an unassigned object alike.
    return p ? p->get() : nullptr;
}

bool RemotableArray::equals(const RemotableArray& other) const {
    if (m_items.size() != other.m_items.size())
        return false;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (!valuesEqual(m_items[i], other.m_items[i]))
            return false;
    return true;
}

std::unique_ptr<RemotableArray> RemotableArray::clone() const {
    auto copy = std::make_unique<RemotableArray>(*m_type);
    for (const Value& item : m_items)
        copy->m_items.push_back(cloneValue(item));
    return copy;
}

} // namespace platform::soap
