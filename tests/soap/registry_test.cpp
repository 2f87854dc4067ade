/*
 * Checks how the interface and type registries behave: they are created on first use with ten XML
 * Schema built-ins, and a release leaves only those built-ins. It also covers the defaults and
 * SOAP actions derived from a small inline module, re-registration that leaves everything
 * unchanged, merging of parameter flags, and the annotation parser. Each registry test first
 * registers a module text through registerTestModule and then queries InterfaceRegistry and
 * TypeRegistry through their instance() singletons, so registration must come before the lookups.
 * The annotation test stands alone and uses no fixture.
 */
#include "contract_test_support.h"

#include "platform/soap/soap_error.h"

using namespace platform::soap;

namespace {

// The three interfaces differ only in options: ITeste gives no namespace or action and is rpc,
// IComAcao gives a namespace and an action pattern with two placeholders, and ISemAcao gives a
// namespace with an empty action. The empty types namespace leaves Pessoa with a derived one.
const char* const testModule = R"(
module U_Teste
interface ITeste
    encoding "utf-8"
    rpc
    - Ola(nome: string): string
    - Soma(a: int, b: int): int
interface IComAcao
    namespace "urn:exemplo"
    action "urn:exemplo/%operationName%/%operationName%"
    document
    - Ola(nome: string): string
interface ISemAcao
    namespace "urn:exemplo"
    action ""
    document
    - Ola(nome: string): string
types ""
- Pessoa: Nome: string
)";

} // namespace

TEST_F(Unloaded, RegistriesAreCreatedOnFirstUseWithTheXmlSchemaBuiltIns) {
    EXPECT_FALSE(registriesExist());
    // This first instance() call is what brings the registries into being, which is why
    // registriesExist changes from false before it to true after it.
    const auto found = TypeRegistry::instance().find(QString::fromLatin1(XsdNamespace),
                                                     QStringLiteral("dateTime"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().type.get(), builtinType(Builtin::DateTime));
    // These ten names are the whole built-in set, matching the count of ten that remains after a
    // release in the next test.
    for (const char* name : {"string", "int", "long", "short", "unsignedByte", "boolean", "double",
                             "decimal", "dateTime", "anyType"})
        EXPECT_EQ(TypeRegistry::instance()
                      .find(QString::fromLatin1(XsdNamespace), QLatin1String(name))
                      .size(),
                  1u)
            << name;
    // Built-ins go only into the type registry, so a fresh interface registry is empty.
    EXPECT_EQ(InterfaceRegistry::instance().count(), 0u);
    EXPECT_TRUE(registriesExist());
}

TEST_F(Unloaded, ReleasingTheRegistriesFreesEveryRegistration) {
    livros::registerContracts();
    ASSERT_GT(InterfaceRegistry::instance().count(), 0u);
    livros::releaseContracts();
    EXPECT_FALSE(registriesExist());
    EXPECT_EQ(InterfaceRegistry::instance().count(), 0u);
    // After the release, the instance() calls here bring the registries back holding only the ten
    // built-ins listed in the previous test.
    EXPECT_EQ(TypeRegistry::instance().count(), 10u); // the built-ins only
}

TEST_F(Unloaded, InterfaceWithoutNamespaceGetsTheUrnDefaultAndNoNamespaceOption) {
    registerTestModule(QString::fromUtf8(testModule));
    const auto entry = InterfaceRegistry::instance().entry(QStringLiteral("ITeste"));
    ASSERT_TRUE(entry);
    // With no namespace declared, it is composed as "urn:" + module + "-" + interface: U_Teste and
    // ITeste give urn:U_Teste-ITeste.
    EXPECT_EQ(entry->ns, QStringLiteral("urn:U_Teste-ITeste"));
    EXPECT_FALSE(entry->options & ioHasNamespace);
    EXPECT_FALSE(entry->options & ioHasDefaultSOAPAction);
    EXPECT_EQ(entry->encoding, QStringLiteral("utf-8"));
    EXPECT_TRUE(entry->documentation.isEmpty());
    EXPECT_TRUE(entry->externalName.isEmpty());
    const auto withNs = InterfaceRegistry::instance().entry(QStringLiteral("IComAcao"));
    EXPECT_TRUE(withNs->options & ioHasNamespace);
    EXPECT_TRUE(withNs->options & ioDocument);
}

TEST_F(Unloaded, ActionIsThePatternWithEveryOperationNameReplacedElseNamespaceHashOperation) {
    registerTestModule(QString::fromUtf8(testModule));
    auto& registry = InterfaceRegistry::instance();
    // With no action pattern, the action is namespace + "#" + operation: urn:U_Teste-ITeste plus
    // #Soma.
    EXPECT_EQ(registry.soapAction(QStringLiteral("ITeste"), QStringLiteral("Soma")),
              QStringLiteral("urn:U_Teste-ITeste#Soma"));
    // Every placeholder is replaced, not just the first:
    // urn:exemplo/%operationName%/%operationName% with Ola gives urn:exemplo/Ola/Ola.
    EXPECT_EQ(registry.soapAction(QStringLiteral("IComAcao"), QStringLiteral("Ola")),
              QStringLiteral("urn:exemplo/Ola/Ola"));
    // An empty pattern registered still sets the option and gives an empty action.
    EXPECT_TRUE(registry.entry(QStringLiteral("ISemAcao"))->options & ioHasDefaultSOAPAction);
    EXPECT_EQ(registry.soapAction(QStringLiteral("ISemAcao"), QStringLiteral("Ola")), QString());
    // An operation the interface does not declare raises SoapError rather than producing a
    // computed action.
    EXPECT_THROW(registry.soapAction(QStringLiteral("ITeste"), QStringLiteral("Nada")), SoapError);
}

TEST_F(Unloaded, RegisteringAnInterfaceOrTypeAgainChangesNothing) {
    auto module = registerTestModule(QString::fromUtf8(testModule));
    auto& interfaces = InterfaceRegistry::instance();
    auto& types = TypeRegistry::instance();
    const auto interfacesBefore = interfaces.count();
    const auto typesBefore = types.count();
    const InterfaceInfo& info = *module->interfaces.front().info;
    // The aliasing shared_ptr constructor shares ownership of the module while pointing at one
    // interface inside it, so the pointer keeps the whole module alive.
    interfaces.registerInterface(std::shared_ptr<const InterfaceInfo>(module, &info),
                                 QStringLiteral("urn:outro"), QStringLiteral("ISO-8859-1"));
    const TypeInfo* pessoa = module->typeByClassName(QStringLiteral("Pessoa"));
    types.registerXSClass(std::shared_ptr<const TypeInfo>(module, pessoa),
                          QStringLiteral("urn:outro"), QStringLiteral("Pessoa"), QString());
    EXPECT_EQ(interfaces.count(), interfacesBefore);
    EXPECT_EQ(types.count(), typesBefore);
    // The first registration wins, so the namespace stays the derived one and urn:outro is
    // ignored.
    EXPECT_EQ(interfaces.entry(QStringLiteral("ITeste"))->ns, QStringLiteral("urn:U_Teste-ITeste"));
    EXPECT_EQ(types.entry(*pessoa)->ns, QStringLiteral("urn:U_Teste")); // "urn:" + module
}

TEST_F(Unloaded, ParamInfoAddsUnknownNamesAndOrsFlagsIntoKnownOnes) {
    auto module = registerTestModule(QString::fromUtf8(testModule));
    const InterfaceInfo& info = *module->interfaces.front().info;
    auto& registry = InterfaceRegistry::instance();
    // The two calls for parameter a are merged by OR-ing their flags, while SomaResult is a new
    // name and is appended, which gives two entries in all.
    registry.registerParamInfo(info, QStringLiteral("Soma"), QStringLiteral("a"), QString(),
                               QString(), IsNillable);
    registry.registerParamInfo(info, QStringLiteral("Soma"), QStringLiteral("a"), QString(),
                               QString(), IsUnqualified);
    registry.registerParamInfo(info, QStringLiteral("Soma"), QStringLiteral("SomaResult"),
                               QString(), QStringLiteral("[Namespace=\"urn:x\"]"), IsOptional);
    const auto entry = registry.entry(QStringLiteral("ITeste"));
    ASSERT_EQ(entry->params.size(), 2u);
    EXPECT_EQ(entry->param(QStringLiteral("Soma"), QStringLiteral("a"))->flags,
              ElementFlags(IsNillable | IsUnqualified));
    EXPECT_EQ(entry->param(QStringLiteral("Soma"), QStringLiteral("SomaResult"))->annotation,
              QStringLiteral("[Namespace=\"urn:x\"]"));
}

TEST(Annotations, AreParsedAsNameValuePairsInOrder) {
    // Values must be double-quoted and the whole text enclosed in brackets. An unquoted value or
    // missing brackets throws SoapError, and an empty string gives an empty list.
    const auto pairs =
        parseAnnotation(QStringLiteral("[Namespace=\"urn:a\", ArrayItemName=\"CTeAverbacao\"]"));
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[0].first, QStringLiteral("Namespace"));
    EXPECT_EQ(pairs[1].second, QStringLiteral("CTeAverbacao"));
    // Formatting the parsed pairs reproduces the input, keeping pair order and the ", " separator.
    EXPECT_EQ(formatAnnotation(pairs),
              QStringLiteral("[Namespace=\"urn:a\", ArrayItemName=\"CTeAverbacao\"]"));
    EXPECT_TRUE(parseAnnotation(QString()).isEmpty());
    EXPECT_THROW(parseAnnotation(QStringLiteral("[ReturnName=return]")), SoapError);
    EXPECT_THROW(parseAnnotation(QStringLiteral("ReturnName=\"x\"")), SoapError);
}
