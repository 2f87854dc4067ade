/*
 * Checks RemotableObject and RemotableArray behaviour: which properties get written, how element
 * text is converted or refused, ownership and live counts of nested objects and value holders,
 * type checks in setters, and element classes. Objects are built by RemotableObject::create from a
 * module and class name, written with writeObjectDocument, and read back with readObjectDocument
 * against the same type. childNames lists the written element names in order, so expected lists
 * compare order too. Tests on optionalModule register it first, while the Loaded tests look up
 * classes under the tracking module name.
 */
#include "contract_test_support.h"

#include "platform/soap/envelope.h"
#include "platform/soap/remotable.h"
#include "platform/soap/soap_error.h"

#include <QXmlStreamReader>

using namespace platform::soap;

namespace {

// This is the module name under which the Loaded tests create Viagem, ViagemPlanejada, NotaFiscal
// and the Retorno pair.
const QString tracking = QStringLiteral("WSIntegracaoRavex");

// Registro has one property of each built-in kind so that every conversion can be tried.
// Obrigatorio, marked with "!", is the one property written even when nothing was set, as the
// first test expects.
const char* const optionalModule = R"(
module U_Opcional
types "urn:opcional"
fields reference=5 value=1
- Registro: Texto: string, Numero: int, Valor: decimal, Ativo: boolean, Obrigatorio!: int,
      Longo: long, Curto: short, Octeto: unsignedByte, Real: double, Qualquer: anyType
)";

// A document of the module's Registro: `elements`, then the required one.
QByteArray registroDocument(const QString& elements) {
    // Wraps the given markup in a Registro root that declares the r, xsi and xsd prefixes the
    // cases use. It always ends with Obrigatorio so the document can be read back whatever
    // elements are passed.
    return QStringLiteral("<r:Registro xmlns:r=\"urn:opcional\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                          "%1<r:Obrigatorio>1</r:Obrigatorio></r:Registro>")
        .arg(elements)
        .toUtf8();
}

} // namespace

TEST_F(Unloaded, OptionalPropertyNeverSetIsNotWrittenAndOneSetToEmptyOrZeroIs) {
    registerTestModule(QString::fromUtf8(optionalModule));
    auto registro =
        RemotableObject::create(QStringLiteral("U_Opcional"), QStringLiteral("Registro"));
    EXPECT_FALSE(registro->isSpecified(QStringLiteral("Texto")));
    EXPECT_FALSE(registro->hasCompanion(QStringLiteral("Obrigatorio")));
    // A fresh object writes only the required Obrigatorio, because optional properties that were
    // never set are left out entirely.
    EXPECT_EQ(childNames(writeObjectDocument(*registro)), QStringList{"Obrigatorio"});

    // Empty string, zero, "0" and false still mark each property as specified, so all four are
    // written in declaration order before Obrigatorio.
    registro->setString(QStringLiteral("Texto"), QString());
    registro->setInteger(QStringLiteral("Numero"), 0);
    registro->setDecimal(QStringLiteral("Valor"), QStringLiteral("0"));
    registro->setBoolean(QStringLiteral("Ativo"), false);
    EXPECT_TRUE(registro->isSpecified(QStringLiteral("Texto")));
    const QByteArray xml = writeObjectDocument(*registro);
    EXPECT_EQ(childNames(xml), (QStringList{"Texto", "Numero", "Valor", "Ativo", "Obrigatorio"}));
    auto back = readObjectDocument(registro->type(), xml);
    // The round trip must give an equal object, and the dump is printed on failure to show which
    // property differs.
    EXPECT_TRUE(back->equals(*registro)) << back->dump().toStdString();

    // An optional nillable property set to nil is written, as nil.
    auto nil = RemotableObject::create(QStringLiteral("U_Opcional"), QStringLiteral("Registro"));
    // Texto is nillable, so setNil is accepted, and the nil property counts as set and is written.
    nil->setNil(QStringLiteral("Texto"));
    const QByteArray nilXml = writeObjectDocument(*nil);
    EXPECT_EQ(childNames(nilXml), (QStringList{"Texto", "Obrigatorio"}));
    EXPECT_TRUE(nilXml.contains("nil=\"true\"")) << nilXml.toStdString();
    auto nilBack = readObjectDocument(nil->type(), nilXml);
    EXPECT_TRUE(nilBack->isNil(QStringLiteral("Texto")));
    EXPECT_TRUE(nilBack->equals(*nil)) << nilBack->dump().toStdString();

    // xsi:nil is a boolean: "1" is nil as "true" is; "0" and "false" leave the element's value.
    struct Nil {
        const char* attribute;
        bool nil;
    };
    // Whichever spelling is used, Texto must still be specified after reading, either as nil or as
    // an empty value.
    for (const Nil& c : {Nil{"true", true}, Nil{"1", true}, Nil{"false", false}, Nil{"0", false}}) {
        SCOPED_TRACE(c.attribute);
        auto back = readObjectDocument(
            registro->type(),
            registroDocument(QStringLiteral("<r:Texto xsi:nil=\"%1\"/>").arg(c.attribute)));
        EXPECT_EQ(back->isNil(QStringLiteral("Texto")), c.nil);
        EXPECT_TRUE(back->isSpecified(QStringLiteral("Texto")));
    }
}

TEST_F(Unloaded, ATextThatIsNotAValueOfItsElementsTypeIsRefusedNamingTheElement) {
    registerTestModule(QString::fromUtf8(optionalModule));
    const auto registro =
        RemotableObject::create(QStringLiteral("U_Opcional"), QStringLiteral("Registro"));
    struct Case {
        const char* element;
        const char* attributes;
        const char* text;
        const char* read; // what the element reads as; null: refused
    };
    // The cases trace the boundaries. int takes 2147483647 and, after trimming spaces,
    // -2147483648, but refuses 2147483648. short refuses 32768, and unsignedByte refuses 256 and
    // -1. long refuses 2^63 and hex. double refuses a comma decimal and the overflowing 1e999.
    // decimal keeps -0.50 as written but refuses exponent form. anyType converts according to its
    // xsi:type and is described as any(...).
    const Case cases[] = {
        {"Numero", "", "12abc", nullptr},
        {"Numero", "", "abc", nullptr},
        {"Numero", "", "", nullptr},
        {"Numero", "", "1.5", nullptr},
        {"Numero", "", "99999999999", nullptr},
        {"Numero", "", "2147483648", nullptr},
        {"Numero", "", "2147483647", "2147483647"},
        {"Numero", "", " -2147483648 ", "-2147483648"},
        {"Longo", "", "99999999999", "99999999999"},
        {"Longo", "", "9223372036854775808", nullptr},
        {"Longo", "", "0x10", nullptr},
        {"Curto", "", "-32768", "-32768"},
        {"Curto", "", "32768", nullptr},
        {"Octeto", "", "255", "255"},
        {"Octeto", "", "256", nullptr},
        {"Octeto", "", "-1", nullptr},
        {"Real", "", "-1.5e3", "-1500"},
        {"Real", "", "abc", nullptr},
        {"Real", "", "1,5", nullptr},
        {"Real", "", "1e999", nullptr},
        {"Valor", "", "-0.50", "-0.50"},
        {"Valor", "", "1e3", nullptr},
        {"Ativo", "", "sim", nullptr},
        {"Qualquer", " xsi:type=\"xsd:int\"", "12", "any(12)"},
        {"Qualquer", " xsi:type=\"xsd:int\"", "abc", nullptr},
        {"Qualquer", " xsi:type=\"xsd:int\"", "99999999999", nullptr},
        {"Qualquer", " xsi:type=\"xsd:long\"", "12abc", nullptr},
        {"Qualquer", " xsi:type=\"xsd:double\"", "abc", nullptr},
        {"Qualquer", " xsi:type=\"xsd:boolean\"", "sim", nullptr},
        {"Qualquer", " xsi:type=\"xsd:string\"", "abc", "any(abc)"},
    };
    for (const Case& c : cases) {
        const QString element = QLatin1String(c.element);
        const QString text = QLatin1String(c.text);
        // The trace shows the element, its attributes and its text, so a failing case can be told
        // apart from the rest.
        SCOPED_TRACE(c.element + std::string(c.attributes) + " \"" + c.text + '"');
        const QByteArray xml = registroDocument(
            QStringLiteral("<r:%1%2>%3</r:%1>").arg(element, QLatin1String(c.attributes), text));
        // A case passes either by reading the expected text or by a SoapError. Reading when a
        // refusal was expected, or being refused when a value was expected, both fail.
        try {
            auto back = readObjectDocument(registro->type(), xml);
            // When c.read is null this fails and reports what the refused text was wrongly read
            // as.
            EXPECT_TRUE(c.read) << "read as " << describeValue(back->value(element)).toStdString();
            if (c.read) {
                EXPECT_EQ(describeValue(back->value(element)), QLatin1String(c.read));
            }
        } catch (const SoapError& e) {
            EXPECT_FALSE(c.read) << e.message().toStdString();
            // The message must quote both the element name and the offending text.
            EXPECT_TRUE(e.message().contains(QLatin1Char('"') + element + QLatin1Char('"')) &&
                        e.message().contains(QLatin1Char('"') + text + QLatin1Char('"')))
                << e.message().toStdString();
        }
    }
}

TEST_F(Loaded, TrackingViagemWritesIdClienteWhenUnsetAndLeavesOutIdentificador) {
    auto viagem = RemotableObject::create(tracking, QStringLiteral("Viagem"));
    const QStringList written = childNames(writeObjectDocument(*viagem));
    // IdCliente is written even though it was never set, while Identificador appears only after it
    // is set.
    EXPECT_TRUE(written.contains(QStringLiteral("IdCliente")));
    EXPECT_FALSE(written.contains(QStringLiteral("Identificador")));
    // Required value fields are all written, optional reference fields none.
    EXPECT_EQ(written,
              (QStringList{"EstimativaInicio", "EstimativaFim", "IdCliente", "IdDudidediza",
                           "IdUnidade", "IdCooperativa", "IdTransportadora", "TemperaturaMinima",
                           "TemperaturaMaxima", "Peso", "Valor", "Cubagem", "ViagemPrioritaria",
                           "QtdCaixas", "PossuiOrdemEspecial", "InicioCarregamento",
                           "FimCarregamento", "InicioPreFrio"}));
    viagem->setString(QStringLiteral("Identificador"), QStringLiteral("V-1"));
    EXPECT_TRUE(childNames(writeObjectDocument(*viagem)).contains(QStringLiteral("Identificador")));
}

TEST_F(Loaded, DestroyingAnObjectFreesItsArrayOfThreeObjectsAndItsDateTime) {
    // The counts are taken relative to the start, so objects alive from other tests do not matter.
    const int objectsBefore = RemotableObject::liveCount();
    const int dateTimesBefore = XsdDateTime::liveCount();
    {
        auto viagem = RemotableObject::create(tracking, QStringLiteral("ViagemPlanejada"));
        RemotableArray& entregas = viagem->array(QStringLiteral("Entregas"));
        for (int i = 0; i < 3; ++i)
            entregas.appendNewObject().setInteger(QStringLiteral("Sequencia"), i + 1);
        viagem->setDateTime(QStringLiteral("DataCriacao"),
                            QDateTime(QDate(2024, 5, 2), QTime(8, 30), Qt::UTC));
        // Four objects are expected: the ViagemPlanejada plus its three Entregas items. There is
        // also one date-time holder.
        EXPECT_EQ(RemotableObject::liveCount(), objectsBefore + 4);
        EXPECT_EQ(XsdDateTime::liveCount(), dateTimesBefore + 1);
    }
    // Leaving the scope must bring both counts back, which shows the holder frees its array items
    // and its date-time.
    EXPECT_EQ(RemotableObject::liveCount(), objectsBefore);
    EXPECT_EQ(XsdDateTime::liveCount(), dateTimesBefore);
}

TEST_F(Loaded, NestedObjectsDecimalsAndReplacedValuesAreFreedWithTheirHolder) {
    const int objectsBefore = RemotableObject::liveCount();
    const int decimalsBefore = XsdDecimal::liveCount();
    {
        auto viagem = RemotableObject::create(tracking, QStringLiteral("Viagem"));
        // Each appendNewObject reference is used to reach the next level, building a three-deep
        // chain of Viagem, Entrega, NotaFiscal and item.
        RemotableObject& entrega = viagem->array(QStringLiteral("Entregas")).appendNewObject();
        RemotableObject& nota = entrega.array(QStringLiteral("NotasFiscais")).appendNewObject();
        nota.array(QStringLiteral("Itens"))
            .appendNewObject()
            .setDecimal(QStringLiteral("Quantidade"), QStringLiteral("2.5"));
        viagem->setDecimal(QStringLiteral("Peso"), QStringLiteral("10"));
        viagem->setDecimal(QStringLiteral("Peso"), QStringLiteral("11")); // the first one is freed
        // Two decimals are live, Quantidade 2.5 and the second Peso of 11, because replacing Peso
        // freed the 10.
        EXPECT_EQ(XsdDecimal::liveCount(), decimalsBefore + 2);
        // The clone lives in the same scope, so its own nested objects and decimals must also be
        // freed at the closing brace for the counts to return to their starting values.
        auto copy = viagem->clone();
        EXPECT_TRUE(copy->equals(*viagem));
    }
    EXPECT_EQ(RemotableObject::liveCount(), objectsBefore);
    EXPECT_EQ(XsdDecimal::liveCount(), decimalsBefore);
}

TEST_F(Loaded, PropertiesAcceptOnlyValuesOfTheirType) {
    auto viagem = RemotableObject::create(tracking, QStringLiteral("Viagem"));
    // IdCliente is an int property, so a string setter is refused even when the text is numeric.
    EXPECT_THROW(viagem->setString(QStringLiteral("IdCliente"), QStringLiteral("1")), SoapError);
    EXPECT_THROW(viagem->setInteger(QStringLiteral("IdCliente"), qint64(1) << 40),
                 SoapError); // int is 32-bit
    // An unknown property name is refused as well.
    EXPECT_THROW(viagem->setString(QStringLiteral("Inexistente"), QString()), SoapError);
    // Decimal text uses "." only, so "1,5" is refused, matching the read-side rule.
    EXPECT_THROW(viagem->setDecimal(QStringLiteral("Peso"), QStringLiteral("1,5")), SoapError);
    // Entregas holds Entrega items: a NotaFiscal is another type.
    EXPECT_THROW(viagem->array(QStringLiteral("Entregas"))
                     .appendObject(RemotableObject::create(tracking, QStringLiteral("NotaFiscal"))),
                 SoapError);
    // Identificador is not nillable; IdCliente is (int?).
    EXPECT_THROW(viagem->setNil(QStringLiteral("Identificador")), SoapError);
    // Setting nil is accepted for the nillable IdCliente and shows through isNil.
    viagem->setNil(QStringLiteral("IdCliente"));
    EXPECT_TRUE(viagem->isNil(QStringLiteral("IdCliente")));
}

TEST_F(Loaded, EnumerationLikeResultsAndElementClassesAreTheirOwnClasses) {
    const auto* retorno =
        TypeRegistry::instance().findByClassName(tracking, QStringLiteral("Retorno"));
    const auto* retorno2 =
        TypeRegistry::instance().findByClassName(tracking, QStringLiteral("Retorno2"));
    ASSERT_TRUE(retorno && retorno2);
    // Retorno is the element class and its base is the data class Retorno2.
    EXPECT_TRUE(retorno->isElementClass);
    EXPECT_EQ(retorno->base, retorno2);
    // An object built directly from the TypeInfo accepts Id, which is declared on the base.
    RemotableObject object(*retorno);
    object.setInteger(QStringLiteral("Id"), 7); // the element class has the data class's fields
    EXPECT_EQ(object.integer(QStringLiteral("Id")), 7);
}
