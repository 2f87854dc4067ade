#include "contract_test_support.h"

#include "platform/soap/envelope.h"
#include "platform/soap/remotable.h"
#include "platform/soap/soap_error.h"

#include <QXmlStreamReader>

using namespace platform::soap;

namespace {

const QString tracking = QStringLiteral("WSIntegracaoRavex");

// The child elements of the document's root, by local name.
QStringList childNames(const QByteArray& xml) {
    QXmlStreamReader in(xml);
    QStringList names;
    int depth = 0;
    while (!in.atEnd()) {
        const auto token = in.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth == 2)
                names << in.name().toString();
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    EXPECT_FALSE(in.hasError()) << in.errorString().toStdString();
    return names;
}

const char* const optionalModule = R"(
module U_Opcional
types "urn:opcional"
fields reference=5 value=1
- Registro: Texto: string, Numero: int, Valor: decimal, Ativo: boolean, Obrigatorio!: int
)";

} // namespace

TEST_F(Unloaded, OptionalPropertyNeverSetIsNotWrittenAndOneSetToEmptyOrZeroIs) {
    registerTestModule(QString::fromUtf8(optionalModule));
    auto registro =
        RemotableObject::create(QStringLiteral("U_Opcional"), QStringLiteral("Registro"));
    EXPECT_FALSE(registro->isSpecified(QStringLiteral("Texto")));
    EXPECT_FALSE(registro->hasCompanion(QStringLiteral("Obrigatorio")));
    EXPECT_EQ(childNames(writeObjectDocument(*registro)), QStringList{"Obrigatorio"});

    registro->setString(QStringLiteral("Texto"), QString());
    registro->setInteger(QStringLiteral("Numero"), 0);
    registro->setDecimal(QStringLiteral("Valor"), QStringLiteral("0"));
    registro->setBoolean(QStringLiteral("Ativo"), false);
    EXPECT_TRUE(registro->isSpecified(QStringLiteral("Texto")));
    const QByteArray xml = writeObjectDocument(*registro);
    EXPECT_EQ(childNames(xml), (QStringList{"Texto", "Numero", "Valor", "Ativo", "Obrigatorio"}));
    auto back = readObjectDocument(registro->type(), xml);
    EXPECT_TRUE(back->equals(*registro)) << back->dump().toStdString();

    // An optional nillable property set to nil is written, as nil.
    auto nil = RemotableObject::create(QStringLiteral("U_Opcional"), QStringLiteral("Registro"));
    nil->setNil(QStringLiteral("Texto"));
    const QByteArray nilXml = writeObjectDocument(*nil);
    EXPECT_EQ(childNames(nilXml), (QStringList{"Texto", "Obrigatorio"}));
    EXPECT_TRUE(nilXml.contains("nil=\"true\"")) << nilXml.toStdString();
    auto nilBack = readObjectDocument(nil->type(), nilXml);
    EXPECT_TRUE(nilBack->isNil(QStringLiteral("Texto")));
    EXPECT_TRUE(nilBack->equals(*nil)) << nilBack->dump().toStdString();
}

TEST_F(Loaded, TrackingViagemWritesIdClienteWhenUnsetAndLeavesOutIdentificador) {
    auto viagem = RemotableObject::create(tracking, QStringLiteral("Viagem"));
    const QStringList written = childNames(writeObjectDocument(*viagem));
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
    const int objectsBefore = RemotableObject::liveCount();
    const int dateTimesBefore = XsdDateTime::liveCount();
    {
        auto viagem = RemotableObject::create(tracking, QStringLiteral("ViagemPlanejada"));
        RemotableArray& entregas = viagem->array(QStringLiteral("Entregas"));
        for (int i = 0; i < 3; ++i)
            entregas.appendNewObject().setInteger(QStringLiteral("Sequencia"), i + 1);
        viagem->setDateTime(QStringLiteral("DataCriacao"),
                            QDateTime(QDate(2024, 5, 2), QTime(8, 30), Qt::UTC));
        EXPECT_EQ(RemotableObject::liveCount(), objectsBefore + 4);
        EXPECT_EQ(XsdDateTime::liveCount(), dateTimesBefore + 1);
    }
    EXPECT_EQ(RemotableObject::liveCount(), objectsBefore);
    EXPECT_EQ(XsdDateTime::liveCount(), dateTimesBefore);
}

TEST_F(Loaded, NestedObjectsDecimalsAndReplacedValuesAreFreedWithTheirHolder) {
    const int objectsBefore = RemotableObject::liveCount();
    const int decimalsBefore = XsdDecimal::liveCount();
    {
        auto viagem = RemotableObject::create(tracking, QStringLiteral("Viagem"));
        RemotableObject& entrega = viagem->array(QStringLiteral("Entregas")).appendNewObject();
        RemotableObject& nota = entrega.array(QStringLiteral("NotasFiscais")).appendNewObject();
        nota.array(QStringLiteral("Itens"))
            .appendNewObject()
            .setDecimal(QStringLiteral("Quantidade"), QStringLiteral("2.5"));
        viagem->setDecimal(QStringLiteral("Peso"), QStringLiteral("10"));
        viagem->setDecimal(QStringLiteral("Peso"), QStringLiteral("11")); // the first one is freed
        EXPECT_EQ(XsdDecimal::liveCount(), decimalsBefore + 2);
        auto copy = viagem->clone();
        EXPECT_TRUE(copy->equals(*viagem));
    }
    EXPECT_EQ(RemotableObject::liveCount(), objectsBefore);
    EXPECT_EQ(XsdDecimal::liveCount(), decimalsBefore);
}

TEST_F(Loaded, PropertiesAcceptOnlyValuesOfTheirType) {
    auto viagem = RemotableObject::create(tracking, QStringLiteral("Viagem"));
    EXPECT_THROW(viagem->setString(QStringLiteral("IdCliente"), QStringLiteral("1")), SoapError);
    EXPECT_THROW(viagem->setInteger(QStringLiteral("IdCliente"), qint64(1) << 40),
                 SoapError); // int is 32-bit
    EXPECT_THROW(viagem->setString(QStringLiteral("Inexistente"), QString()), SoapError);
    EXPECT_THROW(viagem->setDecimal(QStringLiteral("Peso"), QStringLiteral("1,5")), SoapError);
    // Entregas holds Entrega items: a NotaFiscal is another type.
    EXPECT_THROW(viagem->array(QStringLiteral("Entregas"))
                     .appendObject(RemotableObject::create(tracking, QStringLiteral("NotaFiscal"))),
                 SoapError);
    // Identificador is not nillable; IdCliente is (int?).
    EXPECT_THROW(viagem->setNil(QStringLiteral("Identificador")), SoapError);
    viagem->setNil(QStringLiteral("IdCliente"));
    EXPECT_TRUE(viagem->isNil(QStringLiteral("IdCliente")));
}

TEST_F(Loaded, EnumerationLikeResultsAndElementClassesAreTheirOwnClasses) {
    const auto* retorno =
        TypeRegistry::instance().findByClassName(tracking, QStringLiteral("Retorno"));
    const auto* retorno2 =
        TypeRegistry::instance().findByClassName(tracking, QStringLiteral("Retorno2"));
    ASSERT_TRUE(retorno && retorno2);
    EXPECT_TRUE(retorno->isElementClass);
    EXPECT_EQ(retorno->base, retorno2);
    RemotableObject object(*retorno);
    object.setInteger(QStringLiteral("Id"), 7); // the element class has the data class's fields
    EXPECT_EQ(object.integer(QStringLiteral("Id")), 7);
}
