/*
 * Tests the contract declaration parser. Every embedded declaration must parse to a distinct
 * module from the registration order. Malformed text is refused with a file:line message, and a
 * module that fails registers nothing. Field flags follow the section defaults and marks. Types
 * with the same name in two namespaces are told apart by qualification.
 */
#include "contract_test_support.h"

using namespace livros::contracts;
using namespace platform::soap;

namespace {

// Parses text as ruim.contract and returns the ContractError message. If parsing succeeds it
// returns a fixed marker, so the prefix comparison fails and shows why.
QString errorOf(const QString& text) {
    try {
        parseModule(QStringLiteral("ruim.contract"), text, preludeNamespaces());
    } catch (const ContractError& e) {
        return e.message();
    }
    return QStringLiteral("(nenhum erro)");
}

} // namespace

TEST_F(Unloaded, EveryEmbeddedDeclarationParsesAndNamesAModuleOfTheRegistrationOrder) {
    int modules = 0;
    QStringList names;
    // Declarations whose heading is not 'module' are skipped. The vocabularies are passed so that
    // declarations using one can resolve it.
    for (const auto& d : embeddedDeclarations()) {
        if (declarationHeading(d.text).first != QLatin1String("module"))
            continue;
        std::shared_ptr<ModuleContract> module;
        try {
            module = parseModule(d.path, d.text, preludeNamespaces(), vocabularies());
        } catch (const ContractError& e) {
            ADD_FAILURE() << e.message().toStdString();
            continue;
        }
        // Each module name must appear in moduleOrder and be declared only once.
        EXPECT_TRUE(moduleOrder().contains(module->name)) << d.path.toStdString();
        EXPECT_FALSE(names.contains(module->name))
            << "two declarations of " << module->name.toStdString();
        names << module->name;
        ++modules;
    }
    EXPECT_EQ(modules, 13);
    EXPECT_EQ(availableModules(), moduleOrder());
    EXPECT_EQ(vocabularies().keys(), QStringList{"freight"});
}

TEST(Declarations, MalformedOnesAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"interface I\n", "ruim.contract:1: a declaração começa com \"module NOME\""},
        {"module M\ninterface I\n    rpc\n    - Op(a: Desconhecido): string\n",
         "ruim.contract:4: tipo desconhecido \"Desconhecido\""},
        {"module M\ntypes \"urn:x\"\n- A: b: string,\n      c: intt\n",
         "ruim.contract:3: tipo desconhecido \"intt\""},
        {"module M\ntypes \"urn:x\"\n- A: b string\n",
         "ruim.contract:3: campo inválido \"b string\""},
        {"module M\ntypes \"urn:x\"\n- A: b: string, b: int\n",
         "ruim.contract:3: campo b repetido em A"},
        {"module M\ntypes \"urn:x\"\n- A: b: B[]\n- B: c: string\n",
         "ruim.contract:3: nenhum array de B declarado no módulo"},
        {"module M\ntypes nenhum\n", "ruim.contract:2: namespace desconhecido \"nenhum\""},
        {"module M\ninterface I\n    - Op()\n",
         "ruim.contract:2: interface I sem estilo (document ou rpc)"},
        {"module M\ninterface I\n    rpc\n    - Op(\n",
         "ruim.contract:4: parênteses, chaves ou colchetes desbalanceados"},
        {"module M\ninterface I\n    rpc\n    - Op()\n    method-info '[ReturnName=x]' 1\n",
         "ruim.contract:5: Anotação inválida"},
        {"module M\ntypes \"urn:x\"\n- A: b: string {16}\n",
         "ruim.contract:3: conjunto de flags inválido \"16\""},
        {"module M\ntypes \"urn:x\"\n- enum E: X, Y, X\n", "ruim.contract:3: valor X repetido"},
        {"module M\ntypes \"urn:x\"\n- A (class B): x: int\n- B: y: int\n",
         "ruim.contract:4: nome de classe B já usado na linha 3"},
        {"module M\ninterface I\n    rpc\n    header A\n    - Op()\ntypes \"urn:x\"\n- A: x: int\n",
         "ruim.contract:4: A não é uma classe de cabeçalho"},
        {"module M\n- A: x: int\n", "ruim.contract:2: declaração fora de uma seção"},
        {"module M\nuses nenhum\n", "ruim.contract:2: vocabulário desconhecido \"nenhum\""},
        {"module M\ntypes \"urn:x\"\n- A = G<int>\n",
         "ruim.contract:3: genérico desconhecido \"G\""},
        {"module M\ninterface I\n    document\n    infos method=5\n",
         "ruim.contract:4: esperado \"infos method=N result=N\""},
    };
    // errorOf runs a second time only to print the message when the check fails.
    for (const Case& c : cases)
        EXPECT_TRUE(errorOf(QString::fromUtf8(c.text)).startsWith(QString::fromUtf8(c.expected)))
            << "got: " << errorOf(QString::fromUtf8(c.text)).toStdString()
            << "\nexpected: " << c.expected;
}

TEST_F(Unloaded, AMalformedModuleRegistersNothing) {
    // Compared with the count taken before, not with zero, so only what this module adds is
    // measured.
    const auto typesBefore = TypeRegistry::instance().count();
    // The error is in the last line: nothing before it may have been registered.
    EXPECT_THROW(
        registerTestModule(QStringLiteral("module M\ninterface I\n    rpc\n    - Op(a: A): A\n"
                                          "types \"urn:x\"\n- A: x: int\n- B: y: Z\n")),
        ContractError);
    // Interface I, declared before the bad type, must not have reached the registry either, so
    // registration happens only after the whole module parses.
    EXPECT_EQ(InterfaceRegistry::instance().count(), 0u);
    EXPECT_EQ(TypeRegistry::instance().count(), typesBefore);
}

TEST(Declarations, FlagsFollowTheFieldDefaultsAndMarks) {
    // The freight notation: optional by default, reference kinds nillable, "!"
    // required, "?" nillable.
    auto module = parseModule(QStringLiteral("t.contract"), QStringLiteral(R"(
module M
types "urn:x"
fields reference=5 value=1
- A: s: string, n: int, r!: string, v!: int, q: decimal?, l: B[], e: E
- B: x: int
- array ArrayOfB: B
- enum E: Um, Dois
)"),
                              preludeNamespaces());
    const TypeInfo* a = module->typeByClassName(QStringLiteral("A"));
    ASSERT_TRUE(a);
    // Flags in field order. With the section defaults reference=5 and value=1, '!' clears the
    // optional bit 1 (string 5→4, int 1→0), '?' adds the nillable bit 4 to a decimal (1+4=5), the
    // array takes 5 and the enum takes 1.
    const ElementFlags expected[] = {5, 1, 4, 0, 5, 5, 1};
    ASSERT_EQ(a->properties.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(a->properties[i].flags, expected[i]) << a->properties[i].name.toStdString();
    // The B[] field records B as the name of its items.
    EXPECT_EQ(a->properties[5].arrayItemName, QStringLiteral("B"));
    EXPECT_EQ(module->typeByClassName(QStringLiteral("E"))->enumValues,
              (QStringList{"Um", "Dois"}));
}

TEST(Declarations, SameXmlNameInTwoNamespacesIsReachedQualified) {
    // Two types share the XML name Nota but have distinct class names. Pai reaches them through
    // the qualified references Um:Nota and Dois:Nota.
    auto module = parseModule(QStringLiteral("t.contract"), QStringLiteral(R"(
module M
namespace Um = "urn:um"
namespace Dois = "urn:dois"
types Um
- Nota (element Nota, class Nota3): x: int
types Dois
- Nota (element Nota2, class Nota4): y: int
- Pai: a: Um:Nota, b: Dois:Nota
)"),
                              preludeNamespaces());
    const TypeInfo* pai = module->typeByClassName(QStringLiteral("Pai"));
    EXPECT_EQ(pai->properties[0].type->name, QStringLiteral("Nota3"));
    EXPECT_EQ(pai->properties[1].type->name, QStringLiteral("Nota4"));
    // An unqualified reference to a name declared in two namespaces makes the module be refused.
    EXPECT_THROW(parseModule(QStringLiteral("t.contract"),
                             QStringLiteral("module M\ntypes \"urn:a\"\n- N (class N1): x: int\n"
                                            "types \"urn:b\"\n- N (class N2): x: int\n- P: n: N\n"),
                             preludeNamespaces()),
                 ContractError);
}
