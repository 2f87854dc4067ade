/*
 * Tests writing and reading SOAP envelopes for the registered contracts. Messages are built from
 * an interface and operation name with typed parts, written with writeEnvelope and read back with
 * readEnvelope. expectRoundTrip requires an equal message and byte-identical rewriting. elements
 * lists the written element tree so tests can check namespace qualification and nesting depth. The
 * cases cover document/literal and RPC services, headers, output encodings, an embedded schema,
 * unknown and missing elements, and the nesting limit on reading.
 */
#include "contract_test_support.h"

#include "platform/soap/envelope.h"
#include "platform/soap/envelope_reader.h"
#include "platform/soap/soap_error.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace platform::soap;

namespace {

using Kind = SoapMessage::Kind;

// Creates an object of a registered class, found by module and class name.
std::unique_ptr<RemotableObject> make(const char* module, const char* className) {
    return RemotableObject::create(QLatin1String(module), QLatin1String(className));
}

// A fixed UTC instant with milliseconds, on a chosen day and hour, so that date-times round trip
// with their fraction.
QDateTime at(int day, int hour) {
    return QDateTime(QDate(2024, 3, day), QTime(hour, 15, 30, 250), Qt::UTC);
}

// Writes the message, reads it back, and expects the same message.
void expectRoundTrip(const SoapMessage& message) {
    // The reader is given the message's own interface name, so it reads against the same contract
    // the writer used.
    const QByteArray xml = writeEnvelope(message);
    std::unique_ptr<SoapMessage> back;
    try {
        back = readEnvelope(message.interfaceEntry().type->name, xml);
    } catch (const SoapError& e) {
        // FAIL returns from this function, so back is never dereferenced after a read error.
        FAIL() << e.message().toStdString() << "\n" << xml.toStdString();
    }
    EXPECT_TRUE(back->equals(message)) << "written:\n"
                                       << message.dump().toStdString() << "\nread:\n"
                                       << back->dump().toStdString() << "\n"
                                       << xml.toStdString();
    // Writing what was read gives the same envelope.
    EXPECT_EQ(writeEnvelope(*back), xml);
}

// One start element: its namespace URI, its local name, and its depth counted from 1 at the
// envelope root.
struct Element {
    QString ns;
    QString name;
    int depth;
};

// Lists the start elements in document order. depth is incremented before it is stored, so the
// root is 1, Body is 2 and the operation element is 3.
std::vector<Element> elements(const QByteArray& xml) {
    std::vector<Element> found;
    QXmlStreamReader in(xml);
    int depth = 0;
    while (!in.atEnd()) {
        const auto token = in.readNext();
        if (token == QXmlStreamReader::StartElement)
            found.push_back({in.namespaceUri().toString(), in.name().toString(), ++depth});
        else if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    EXPECT_FALSE(in.hasError()) << in.errorString().toStdString();
    return found;
}

// Namespace expected on the operation element of the WSTransacional messages below.
const QString paymentNs = QStringLiteral("http://webservice.pamcard.jee.pamcary.com.br");

} // namespace

TEST_F(Loaded, PaymentServiceElementsAreUnqualifiedOnTheWire) {
    SoapMessage request(QStringLiteral("WSTransacional"), QStringLiteral("execute"), Kind::Request);
    auto arg = make("WS_PamCard", "requestTO");
    arg->setString(QStringLiteral("context"), QStringLiteral("FindCard"));
    for (const char* key : {"viagem.id", "viagem.cartao"}) {
        // Each key/value pair is a new object appended to the fields array of the argument.
        RemotableObject& field = arg->array(QStringLiteral("fields")).appendNewObject();
        field.setString(QStringLiteral("key"), QLatin1String(key));
        field.setString(QStringLiteral("value"), QStringLiteral("1"));
    }
    request.set(QStringLiteral("arg0"), std::move(arg));
    const QByteArray xml = writeEnvelope(request);
    const auto found = elements(xml);
    // Envelope, Body, execute, arg0, context, fields, key, value, fields, key, value
    ASSERT_EQ(found.size(), 11u) << xml.toStdString();
    // Only the operation element is qualified; from arg0 down, every element has an empty
    // namespace.
    EXPECT_EQ(found[2].name, QStringLiteral("execute"));
    EXPECT_EQ(found[2].ns, paymentNs);
    for (std::size_t i = 3; i < found.size(); ++i)
        EXPECT_TRUE(found[i].ns.isEmpty())
            << found[i].name.toStdString() << " in " << found[i].ns.toStdString();
    EXPECT_EQ(found[5].name, QStringLiteral("fields"));
    EXPECT_EQ(found[5].depth, found[4].depth); // the items repeat beside context (unbounded)
    expectRoundTrip(request);

    SoapMessage response(QStringLiteral("WSTransacional"), QStringLiteral("execute"),
                         Kind::Response);
    // The response's only part is named return, and its type is the array type used to build list.
    EXPECT_EQ(response.parts().front().name, QStringLiteral("return"));
    auto list = std::make_unique<RemotableArray>(*response.parts().front().type);
    RemotableObject& item = list->appendNewObject();
    item.setString(QStringLiteral("key"), QStringLiteral("mensagem.codigo"));
    item.setString(QStringLiteral("value"), QStringLiteral("0"));
    response.set(QStringLiteral("return"), std::move(list));
    const auto answer = elements(writeEnvelope(response));
    // Envelope, Body, executeResponse, return, fields, key, value: the array's items are written
    // as fields elements inside return.
    ASSERT_EQ(answer.size(), 7u);
    EXPECT_EQ(answer[2].name, QStringLiteral("executeResponse"));
    EXPECT_EQ(answer[3].name, QStringLiteral("return"));
    EXPECT_TRUE(answer[3].ns.isEmpty());
    EXPECT_EQ(answer[4].name, QStringLiteral("fields"));
    EXPECT_TRUE(answer[4].ns.isEmpty());
    expectRoundTrip(response);
}

TEST_F(Loaded, TrackingViagemRoundTripsThroughADocumentLiteralEnvelope) {
    SoapMessage request(QStringLiteral("SiviraFullWebServiceSoap"),
                        QStringLiteral("ImportarViagem"), Kind::Request);
    request.set(QStringLiteral("Login"), QStringLiteral("usuario"));
    request.set(QStringLiteral("Senha"), QStringLiteral("segredo"));
    // Exercises every scalar setter, an explicit nil, XML-special and non-ASCII characters in a
    // string, and arrays nested three levels deep.
    auto viagem = make("WSIntegracaoRavex", "Viagem");
    viagem->setString(QStringLiteral("Identificador"), QStringLiteral("V-2024-001"));
    viagem->setDateTime(QStringLiteral("EstimativaInicio"), at(4, 8));
    viagem->setInteger(QStringLiteral("IdCliente"), 42);
    viagem->setNil(QStringLiteral("IdUnidade"));
    viagem->setDecimal(QStringLiteral("Peso"), QStringLiteral("1250.75"));
    viagem->setString(QStringLiteral("Observacoes"),
                      QStringLiteral("Carga refrigerada — não empilhar <frágil> & \"leve\""));
    viagem->setBoolean(QStringLiteral("PossuiOrdemEspecial"), true);
    RemotableObject& entrega = viagem->array(QStringLiteral("Entregas")).appendNewObject();
    entrega.setInteger(QStringLiteral("Sequencia"), 1);
    entrega.setDecimal(QStringLiteral("Latitude"), QStringLiteral("-23.5505"));
    RemotableObject& nota = entrega.array(QStringLiteral("NotasFiscais")).appendNewObject();
    nota.setString(QStringLiteral("Numero"), QStringLiteral("123456"));
    nota.setInteger(QStringLiteral("Serie"), 1);
    RemotableObject& item = nota.array(QStringLiteral("Itens")).appendNewObject();
    item.setInteger(QStringLiteral("Sequencia"), 255);
    item.setDecimal(QStringLiteral("Quantidade"), QStringLiteral("3"));
    item.setDateTime(QStringLiteral("ValidoAte"), at(30, 23));
    // A second item with nothing set but an empty string, which must still round trip as set.
    viagem->array(QStringLiteral("Entregas"))
        .appendNewObject()
        .setString(QStringLiteral("Codigo"), QString());
    request.set(QStringLiteral("Viagem"), std::move(viagem));
    expectRoundTrip(request);

    // The parameters and the type's fields are qualified by the tracking namespace.
    const QString ns = request.interfaceEntry().ns;
    for (const Element& e : elements(writeEnvelope(request))) {
        // From depth 3, the operation element, down, every element carries the interface's
        // namespace, unlike the unqualified payment messages above.
        if (e.depth >= 3) {
            EXPECT_EQ(e.ns, ns) << e.name.toStdString();
        }
    }
}

TEST_F(Loaded, TrackingResultsRoundTripWithTheEmbeddedSchemaAndTheGetBindingsArrays) {
    SoapMessage response(QStringLiteral("SiviraFullWebServiceSoap"),
                         QStringLiteral("sgrAdicionarProgramacao"), Kind::Response);
    // Here the response part is named after the operation with a Result suffix, not return.
    EXPECT_EQ(response.parts().front().name, QStringLiteral("sgrAdicionarProgramacaoResult"));
    auto result = make("WSIntegracaoRavex", "sgrAdicionarProgramacaoResult");
    result->setInteger(QStringLiteral("ReturnID"), 10);
    // A schema nested three deep, as a dataset's is, reads back as it was written.
    const QString schema =
        QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\">"
                       "<xs:element name=\"Table\"><xs:complexType/></xs:element>"
                       "<xs:element name=\"Linha\"/></xs:schema>");
    // The schema is stored as an XML fragment, not as a string, so its nested elements must
    // survive the trip.
    result->setNewObject(QStringLiteral("ReturnDataset")).setXml(QStringLiteral("schema"), schema);
    response.set(QStringLiteral("sgrAdicionarProgramacaoResult"), std::move(result));
    expectRoundTrip(response);
    // Beyond equals, the fragment's text itself must come back character for character.
    const std::unique_ptr<SoapMessage> lida =
        readEnvelope(response.interfaceEntry().type->name, writeEnvelope(response));
    EXPECT_EQ(lida->object(QStringLiteral("sgrAdicionarProgramacaoResult"))
                  ->object(QStringLiteral("ReturnDataset"))
                  ->xml(QStringLiteral("schema")),
              schema);

    // Two other interfaces of the same module: a response with an array nested two levels, and a
    // request with a single string part.
    SoapMessage anomalias(QStringLiteral("SiviraFullWebServiceHttpGet"),
                          QStringLiteral("RetornarAnomalias"), Kind::Response);
    auto list = std::make_unique<RemotableArray>(*anomalias.parts().front().type);
    RemotableObject& anomalia = list->appendNewObject();
    anomalia.setString(QStringLiteral("Motivo"), QStringLiteral("Avaria"));
    anomalia.array(QStringLiteral("ItensDevolvidos"))
        .appendNewObject()
        .setDecimal(QStringLiteral("QtdeDevolvida"), QStringLiteral("2"));
    anomalias.set(QStringLiteral("return"), std::move(list));
    expectRoundTrip(anomalias);

    SoapMessage status(QStringLiteral("SiviraFullWebServiceHttpPost"),
                       QStringLiteral("RetornarStatusVeiculo"), Kind::Request);
    status.set(QStringLiteral("Placa"), QStringLiteral("ABC1D23"));
    expectRoundTrip(status);
}

TEST_F(Loaded, PostalCodeAndManifestRoundTripThroughRpcEnvelopes) {
    SoapMessage cep(QStringLiteral("ISDMCep"), QStringLiteral("ConsultaCep"), Kind::Response);
    auto list = std::make_unique<RemotableArray>(*cep.parts().front().type);
    for (const char* code : {"01001-000", "20040-002"}) {
        RemotableObject& item = list->appendNewObject();
        item.setString(QStringLiteral("cep"), QLatin1String(code));
        item.setString(QStringLiteral("uf"), QStringLiteral("SP"));
    }
    cep.set(QStringLiteral("return"), std::move(list));
    expectRoundTrip(cep);
    // RPC: the parameters are unqualified and typed.
    const QByteArray xml = writeEnvelope(cep);
    // An RPC array carries its SOAP-encoded item type and its item count, here 2.
    EXPECT_TRUE(xml.contains("SOAP-ENC:arrayType=\"ns2:CepStruct[2]\"")) << xml.toStdString();

    SoapMessage records(QStringLiteral("ISDMCep"), QStringLiteral("AS_GetRecords"), Kind::Request);
    records.set(QStringLiteral("ProviderName"), QStringLiteral("dspCep"));
    // Params and OwnerData take QVariant values, and Count takes a negative integer.
    records.set(QStringLiteral("Count"), qint64(-1));
    records.set(QStringLiteral("Params"), QVariant(12));
    records.set(QStringLiteral("OwnerData"), QVariant(QStringLiteral("dono")));
    expectRoundTrip(records);
    EXPECT_EQ(records.parts().size(), 6u); // RecsOut is [out] only

    SoapMessage notas(QStringLiteral("ISDM"), QStringLiteral("ConsultaNotasDestinadas"),
                      Kind::Response);
    auto nfes = std::make_unique<RemotableArray>(*notas.parts().front().type);
    RemotableObject& nfe = nfes->appendNewObject();
    nfe.setString(QStringLiteral("chave"),
                  QStringLiteral("35240301234567000189550010000001231000001234"));
    nfe.setInteger(QStringLiteral("nnf"), 123);
    notas.set(QStringLiteral("return"), std::move(nfes));
    expectRoundTrip(notas);

    SoapMessage xmlArmazenado(QStringLiteral("ISDM"), QStringLiteral("XmlArmazenado"),
                              Kind::Response);
    xmlArmazenado.set(QStringLiteral("return"), qint64(1));
    expectRoundTrip(xmlArmazenado);
    // 256 is outside the range of this return part and is refused when set, before anything is
    // written.
    EXPECT_THROW(xmlArmazenado.set(QStringLiteral("return"), qint64(256)), SoapError);
}

TEST_F(Loaded, CopyServiceRoundTripsWithItsSoapLoginHeader) {
    SoapMessage request(QStringLiteral("WsCopiaSoap"), QStringLiteral("RecuperarCopia"),
                        Kind::Request);
    // Headers are objects of a registered header class added to the message, and they are written
    // in Header before Body.
    auto login = make("U_WSIntegracaoCTF", "SoapLogin");
    login->setString(QStringLiteral("login"), QStringLiteral("operador"));
    request.addHeader(std::move(login));
    auto parametros = make("U_WSIntegracaoCTF", "ParametrosCopia");
    parametros->setInteger(QStringLiteral("CodTemplate"), 3);
    request.set(QStringLiteral("parametroCopia"), std::move(parametros));
    expectRoundTrip(request);
    const auto found = elements(writeEnvelope(request));
    ASSERT_GE(found.size(), 4u);
    EXPECT_EQ(found[1].name, QStringLiteral("Header"));
    EXPECT_EQ(found[2].name, QStringLiteral("SoapLogin"));
    EXPECT_EQ(found[2].ns, request.interfaceEntry().ns);
    EXPECT_EQ(found[3].name, QStringLiteral("login")); // senha never set: left out
    EXPECT_EQ(found[4].name, QStringLiteral("Body"));
    // An object whose class is not one of this interface's header classes is refused.
    EXPECT_THROW(request.addHeader(make("U_WSIntegracaoCTF", "VO")), SoapError);
}

TEST_F(Loaded, StringOnlyServicesRoundTrip) {
    // String-only operations from four interfaces, including strings that hold XML markup, which
    // must be escaped on writing and read back unchanged.
    SoapMessage averba(QStringLiteral("ATMWebSvrPortType"), QStringLiteral("averbaATM"),
                       Kind::Request);
    averba.set(QStringLiteral("ValorContainner"), QStringLiteral("1500,00"));
    averba.set(QStringLiteral("usuario"), QStringLiteral("atm"));
    expectRoundTrip(averba);

    SoapMessage leitor(QStringLiteral("LeitorCarnesWS"), QStringLiteral("xml"), Kind::Request);
    leitor.set(QStringLiteral("xml"), QStringLiteral("<carne lote=\"7\"/>"));
    leitor.set(QStringLiteral("codigoEmpresa"), QStringLiteral("99"));
    expectRoundTrip(leitor);

    SoapMessage dados(QStringLiteral("InvoiceCareServicesSoap"), QStringLiteral("ObterDadosNFe"),
                      Kind::Response);
    EXPECT_EQ(dados.parts().front().name, QStringLiteral("ObterDadosNFeResult"));
    dados.set(QStringLiteral("ObterDadosNFeResult"), QStringLiteral("<nfe/>"));
    expectRoundTrip(dados);

    SoapMessage rotas(QStringLiteral("VisiLog_Rotas_PRO_WSSoap"), QStringLiteral("getRotasPer"),
                      Kind::Request);
    rotas.set(QStringLiteral("dateI"), QStringLiteral("01/03/2024"));
    rotas.set(QStringLiteral("dateF"), QStringLiteral("31/03/2024"));
    expectRoundTrip(rotas);
}

TEST_F(Loaded, EnvelopesThatDoNotMatchTheContractAreRefused) {
    const QByteArray unknownPart =
        "<SOAP-ENV:Envelope "
        "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
        "<m:xml "
        "xmlns:m=\"http://ws.safetrace.com.br/leitorcarnes\"><m:senhaErrada>x</m:senhaErrada></"
        "m:xml>"
        "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    // A part the contract does not know is skipped, as services add parameters over time.
    EXPECT_TRUE(readEnvelope(QStringLiteral("LeitorCarnesWS"), unknownPart)
                    ->value(QStringLiteral("xml"))
                    .index() == 1);
    // A document with no SOAP envelope root, and an interface name that is not registered, are
    // both refused with SoapError.
    EXPECT_THROW(readEnvelope(QStringLiteral("LeitorCarnesWS"), "<nada/>"), SoapError);
    EXPECT_THROW(readEnvelope(QStringLiteral("Inexistente"), QByteArray()), SoapError);
}

TEST_F(Loaded, EnvelopesAreWrittenInTheRegisteredEncoding) {
    SoapMessage averba(QStringLiteral("ATMWebSvrPortType"), QStringLiteral("averbaATM"),
                       Kind::Request);
    averba.set(QStringLiteral("Observacoes"), QStringLiteral("Maçã — frágil"));
    // This interface writes ISO-8859-1 and declares it in the XML prolog.
    const QByteArray latin1 = writeEnvelope(averba);
    EXPECT_TRUE(latin1.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // ç in one byte, the dash (not in ISO-8859-1) as a character reference.
    EXPECT_TRUE(latin1.contains("Ma\xe7\xe3 &#8212; fr\xe1gil")) << latin1.toStdString();
    expectRoundTrip(averba);

    SoapMessage leitor(QStringLiteral("LeitorCarnesWS"), QStringLiteral("xml"), Kind::Request);
    leitor.set(QStringLiteral("xml"), QStringLiteral("Maçã"));
    const QByteArray utf8 = writeEnvelope(leitor);
    EXPECT_TRUE(utf8.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The UTF-8 interface writes ç and ã as their two-byte sequences.
    EXPECT_TRUE(utf8.contains("Ma\xc3\xa7\xc3\xa3"));
}

// A dataset's embedded schema with nothing in it is read as no schema at all.
TEST(EnvelopeReading, OnlyAnXsdSchemaElementWithNothingInItIsAnEmptySchema) {
    // Only an xs:schema in the XML Schema namespace with no attributes, children or text counts as
    // empty. A schema element outside that namespace, another element name, an id attribute, a
    // child element, or text each make it non-empty.
    const struct {
        const char* fragment;
        bool empty;
    } cases[] = {
        {"<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>", true},
        {"<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"></xs:schema>", true},
        {"<schema/>", false},
        {"<xs:other xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>", false},
        {"<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\"/>", false},
        {"<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element "
         "name=\"T\"/></xs:schema>",
         false},
        {"<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">texto</xs:schema>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnvelopeReader::isEmptySchemaElement(QString::fromLatin1(c.fragment)), c.empty)
            << c.fragment;
}

TEST_F(Loaded, TheReaderSkipsUnknownElementsAndRefusesAMissingRequiredOne) {
    auto viagem = make("WSIntegracaoRavex", "Viagem");
    viagem->setString(QStringLiteral("Identificador"), QStringLiteral("V-1"));
    viagem->setInteger(QStringLiteral("IdCliente"), 42);
    // Writes the object alone as a document. Its elements carry a namespace prefix, which the
    // edits below capture and reuse.
    const QString xml = QString::fromUtf8(writeObjectDocument(*viagem));
    // A field the service added later, with content of its own, inside a known type.
    QString added = xml;
    // Inserts an unknown element, with a child of its own, before IdCliente. The reader must skip
    // the whole subtree and still produce an object equal to the original.
    added.replace(QRegularExpression(QStringLiteral("<(\\w+):IdCliente>")),
                  QStringLiteral("<\\1:Novo><\\1:Sub>x</\\1:Sub></\\1:Novo><\\1:IdCliente>"));
    ASSERT_NE(added, xml);
    auto back = readObjectDocument(viagem->type(), added.toUtf8());
    EXPECT_TRUE(back->equals(*viagem)) << back->dump().toStdString();
    QString missing = xml;
    // IdCliente is written without minOccurs="0" in the schema, so it is required, and removing it
    // must raise a SoapError that names it.
    missing.remove(QRegularExpression(QStringLiteral("<(\\w+):IdCliente>42</\\1:IdCliente>")));
    ASSERT_NE(missing, xml);
    try {
        readObjectDocument(viagem->type(), missing.toUtf8());
        ADD_FAILURE() << "a missing IdCliente was accepted";
    } catch (const SoapError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("IdCliente"))) << e.message().toStdString();
    }
}

TEST_F(Loaded, NestingPastTheLimitIsRefusedWithAMessage) {
    // A vehicle's trailers are vehicles: the type nests without an end.
    SoapMessage request(QStringLiteral("ICargas"), QStringLiteral("SalvarDocumentoTransporte"),
                        Kind::Request);
    // Builds a vehicle with eight levels of trailers and checks that this still round trips.
    auto documento = std::make_unique<RemotableObject>(
        *request.part(QStringLiteral("documentoTransporte")).type);
    RemotableObject* veiculo = &documento->setNewObject(QStringLiteral("Veiculo"));
    for (int reboque = 1; reboque <= 8; ++reboque)
        veiculo = &veiculo->array(QStringLiteral("Reboques")).appendNewObject();
    veiculo->setString(QStringLiteral("Placa"), QStringLiteral("ABC1D23"));
    request.set(QStringLiteral("documentoTransporte"), std::move(documento));
    expectRoundTrip(request);

    // About a megabyte of trailers inside trailers: refused with a message, not read until the
    // stack runs out.
    const QString xml = QString::fromUtf8(writeEnvelope(request));
    const QRegularExpressionMatch reboques =
        QRegularExpression(QStringLiteral("<((?:\\w+:)?)Reboques>")).match(xml);
    ASSERT_TRUE(reboques.hasMatch()) << xml.toStdString();
    const QString p = reboques.captured(1);
    const QString abre = QStringLiteral("<%1Veiculo><%1Reboques>").arg(p);
    const QString fecha = QStringLiteral("</%1Reboques></%1Veiculo>").arg(p);
    // The number of levels that adds about 1 MiB of text: 2^20 divided by the length of one
    // level's opening and closing tags. With no prefix the opening is 19 characters and the
    // closing 21, giving 1048576 / 40 = 26214 levels.
    const int niveis = (1 << 20) / int(abre.size() + fecha.size());
    QString fundo = xml;
    // The closings go in first, at the last closing Reboques, so the earlier position where the
    // openings go is not shifted.
    fundo.insert(xml.lastIndexOf(QStringLiteral("</%1Reboques>").arg(p)), fecha.repeated(niveis));
    // The openings go right after the first Reboques start tag, so the added levels wrap the
    // existing content.
    fundo.insert(reboques.capturedEnd(), abre.repeated(niveis));
    try {
        readEnvelope(QStringLiteral("ICargas"), fundo.toUtf8());
        ADD_FAILURE() << "a document nested " << niveis << " levels deep was read";
    } catch (const SoapError& e) {
        // The reader must stop with its depth message rather than descend through every level.
        EXPECT_TRUE(e.message().contains(QStringLiteral("está aninhado em mais de")))
            << e.message().toStdString();
    }
}
