#pragma once

#include "contracts/contract_modules.h"
#include "platform/soap/registries.h"
#include "platform/soap/remotable.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <stdexcept>

#include <gtest/gtest.h>

// Every test starts from an unloaded library (no registries, no module initialized) and leaves it
// so, as the library's load and unload do.
class Unloaded : public ::testing::Test {
protected:
    void SetUp() override { livros::releaseContracts(); }
    void TearDown() override { livros::releaseContracts(); }
};

// The contracts registered as at load, once for the whole suite (its tests only read the
// registries; this keeps the program fast under valgrind).
class Loaded : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        livros::releaseContracts();
        livros::registerContracts();
    }
    static void TearDownTestSuite() { livros::releaseContracts(); }
};

// A registered interface; a name not registered fails the test with an exception.
inline platform::soap::InterfaceEntry interfaceEntry(const char* name) {
    auto entry = platform::soap::InterfaceRegistry::instance().entry(QLatin1String(name));
    if (!entry)
        throw std::runtime_error(std::string("not registered: ") + name);
    return *entry;
}

// The child elements of the document's root, by local name; the document must be well formed.
inline QStringList childNames(const QByteArray& xml) {
    QXmlStreamReader in(xml);
    QStringList names;
    int depth = 0;
    while (!in.atEnd()) {
        const auto token = in.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth == 2)
            names << in.name().toString();
        else if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    EXPECT_FALSE(in.hasError()) << in.errorString().toStdString();
    return names;
}

// A module of our own, registered like the embedded ones (for the rules that no service shows).
inline std::shared_ptr<livros::contracts::ModuleContract> registerTestModule(const QString& text) {
    auto module = livros::contracts::parseModule(QStringLiteral("teste.contract"), text,
                                                 livros::contracts::preludeNamespaces());
    livros::contracts::registerModule(module);
    return module;
}

// Sample values of every kind, for messages of any operation.
inline platform::soap::Value sampleScalar(const platform::soap::TypeInfo& type) {
    using namespace platform::soap;
    if (type.isEnum())
        return EnumValue{int(type.enumValues.size()) - 1};
    switch (type.builtin) {
    case Builtin::String:
        return QStringLiteral("texto <&> ç");
    case Builtin::Int:
    case Builtin::Short:
        return qint64(-7);
    case Builtin::Long:
        return qint64(1) << 40;
    case Builtin::UnsignedByte:
        return qint64(200);
    case Builtin::Boolean:
        return true;
    case Builtin::Double:
        return 12345.5;
    case Builtin::Decimal:
        return std::make_unique<XsdDecimal>(QStringLiteral("1250.75"));
    case Builtin::DateTime:
        return std::make_unique<XsdDateTime>(
            QDateTime(QDate(2024, 3, 4), QTime(8, 15, 30, 250), Qt::UTC));
    case Builtin::AnyType:
        return QVariant(QStringLiteral("qualquer"));
    case Builtin::XmlDocument:
        break;
    }
    return XmlFragment{};
}

inline void fillSample(platform::soap::RemotableObject& object, int depth);

// A value for every kind: objects filled two levels deep (deeper ones sent as nil where
// nillable), arrays with one item.
inline platform::soap::Value sampleValue(const platform::soap::TypeInfo& type, int depth) {
    using namespace platform::soap;
    if (type.isClass()) {
        auto object = std::make_unique<RemotableObject>(type);
        fillSample(*object, depth);
        return object;
    }
    if (type.isArray()) {
        auto array = std::make_unique<RemotableArray>(type);
        if (depth < 2)
            array->append(sampleValue(*type.itemType, depth + 1));
        return array;
    }
    return sampleScalar(type);
}

inline void fillSample(platform::soap::RemotableObject& object, int depth) {
    using namespace platform::soap;
    for (const PropertyInfo* p : object.properties()) {
        if (p->type->isClass() && depth >= 2) {
            if (p->flags & IsNillable)
                object.setNil(p->name);
            continue;
        }
        object.set(p->name, sampleValue(*p->type, depth + 1));
    }
}
