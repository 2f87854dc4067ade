/*
 * Tests the four freight service modules (WSCargas, WSNFe, WSCTe, WSMDFe) and their interfaces
 * against the loaded type registry. It checks per-module counts, class naming when one XML name
 * repeats, that shared types agree across modules, enum encoding, element flags, operation
 * metadata and full write/read round trips. Types are found through registered, which filters
 * TypeRegistry::find results by module and element-class flag. Values are built as RemotableObject
 * or SoapMessage, written with writeEnvelope or writeObjectDocument, then read back and compared.
 * Wrong input is expected to throw SoapError.
 */
#include "contract_test_support.h"

#include "platform/soap/envelope.h"
#include "platform/soap/soap_error.h"

#include <QSet>
#include <QXmlStreamReader>

using namespace platform::soap;
using namespace livros::contracts;

namespace {

using Kind = SoapMessage::Kind;

// Shared prefix of the data-contract namespaces below; ns appends a dotted path to it, so
// ns("DUV.WebService") is this prefix followed directly by "DUV.WebService".
const QString root = QStringLiteral("http://schemas.datacontract.org/2004/07/");
// Modules and, at the same index, their interfaces; tests filter registry entries by membership in
// freightModules and loop over freightInterfaces to reach every operation.
const char* const freightModules[] = {"WSCargas", "WSNFe", "WSCTe", "WSMDFe"};
const char* const freightInterfaces[] = {"ICargas", "INFe", "ICTe", "IMDFe"};

// No separator is inserted, so path must be only the dotted tail that follows the prefix.
QString ns(const char* path) {
    return root + QLatin1String(path);
}

// The class a module registers for the XML type (ns, name): its data class, or its element class.
const TypeInfo* registered(const char* module, const QString& ns, const char* xmlName,
                           bool element = false) {
    // Returns the first entry whose unit name and element flag both match, or null if none does.
    for (const TypeEntry& e : TypeRegistry::instance().find(ns, QLatin1String(xmlName)))
        if (e.type->unitName == QLatin1String(module) && e.type->isElementClass == element)
            return e.type.get();
    return nullptr;
}

} // namespace

// Collects summary lines only for the freight modules, in the order summarizeRegistries yields
// them, and compares the list whole. Any change in a count of interfaces, operations, complex,
// element, array, enum, alias or header types fails it.
TEST_F(Loaded, FreightModulesCarryTheCountsOfTheServiceTable) {
    QStringList lines;
    for (const ModuleSummary& s : summarizeRegistries())
        if (std::find(std::begin(freightModules), std::end(freightModules), s.module) !=
            std::end(freightModules))
            lines << s.toLine();
    // In every row the element count equals the complex count: one element class per complex type.
    EXPECT_EQ(lines,
              (QStringList{
                  "WSCargas interfaces=1 operations=101 complex=234 element=234 arrays=89 "
                  "enums=91 aliases=0 headers=0",
                  "WSNFe interfaces=1 operations=34 complex=87 element=87 arrays=30 enums=50 "
                  "aliases=0 headers=0",
                  "WSCTe interfaces=1 operations=42 complex=119 element=119 arrays=49 "
                  "enums=62 aliases=0 headers=0",
                  "WSMDFe interfaces=1 operations=11 complex=47 element=47 arrays=17 "
                  "enums=32 aliases=0 headers=0",
              }));
}

// One XML name can appear in several namespaces of a module, so its classes get numbered suffixes.
// Each row gives the expected element and data class names for one namespace.
TEST_F(Loaded, ClassNamesFollowTheModulesOrderOfNamespaces) {
    const QString carga = ns("Dominio.ObjetosDeValor.WebService.Carga");
    const QString documentos = ns("Dominio.ObjetosDeValor.Dudidediza.Documentos");
    struct Row {
        const char* module;
        QString ns;
        const char* xmlName;
        const char* element;
        const char* data;
    };
    // In WSCargas, Protocolos in the Carga namespace is element Protocolos2 and data Protocolos4,
    // but in Documentos it is Protocolos and Protocolos3. The class name alone therefore doesn't
    // tell the two apart.
    const Row rows[] = {
        {"WSCargas", carga, "Protocolos", "Protocolos2", "Protocolos4"},
        {"WSCargas", documentos, "Protocolos", "Protocolos", "Protocolos3"},
        // A name used once: element X, data X2.
        {"WSNFe", carga, "Protocolos", "Protocolos", "Protocolos2"},
        {"WSCargas", ns("DUV.WebService"), "RetornoOfint", "RetornoOfint", "RetornoOfint2"},
        // The enumeration UnidadeMedida takes the number before the data class.
        {"WSCargas", ns("Dominio.ObjetosDeValor.Dudidediza.CTe"), "UnidadeMedida", "UnidadeMedida",
         "UnidadeMedida3"},
    };
    for (const Row& row : rows) {
        const TypeInfo* element = registered(row.module, row.ns, row.xmlName, true);
        const TypeInfo* data = registered(row.module, row.ns, row.xmlName);
        ASSERT_TRUE(element && data) << row.module << " " << row.xmlName;
        EXPECT_EQ(element->name, QLatin1String(row.element)) << row.module << " " << row.xmlName;
        EXPECT_EQ(data->name, QLatin1String(row.data)) << row.module << " " << row.xmlName;
        // The element class derives from its data class, and the registry maps both back to the
        // same XML name.
        EXPECT_EQ(element->base, data);
        for (const TypeInfo* t : {element, data})
            EXPECT_EQ(TypeRegistry::instance().entry(*t)->xmlName(), QLatin1String(row.xmlName));
    }
    // In both modules, UnidadeMedida of Dominio.Enumeradores becomes class UnidadeMedida2 yet
    // keeps UnidadeMedida as its external name.
    for (const char* module : {"WSCargas", "WSCTe"}) {
        const TypeInfo* unidade = registered(module, ns("Dominio.Enumeradores"), "UnidadeMedida");
        ASSERT_TRUE(unidade) << module;
        EXPECT_EQ(unidade->name, QStringLiteral("UnidadeMedida2"));
        EXPECT_EQ(TypeRegistry::instance().entry(*unidade)->externalName,
                  QStringLiteral("UnidadeMedida"));
    }
    // Three NotaFiscal types in the cargo module: three arrays of them.
    QStringList arrays;
    // Walks every entry, element classes included; the list order is the registry's entry order.
    for (const TypeEntry& e : TypeRegistry::instance().entries())
        if (e.type->unitName == QLatin1String("WSCargas") && e.xmlName() == "ArrayOfNotaFiscal")
            arrays << e.name;
    EXPECT_EQ(arrays,
              (QStringList{"ArrayOfNotaFiscal", "ArrayOfNotaFiscal2", "ArrayOfNotaFiscal3"}));
    // The same type in four modules: eight entries (data and element classes), all different.
    const auto empresa = TypeRegistry::instance().find(
        ns("Dominio.ObjetosDeValor.Dudidediza.Pessoas"), QStringLiteral("Empresa"));
    // Distinct TypeInfo pointers. Eight entries with eight distinct pointers means no module
    // reuses another's class, and each data class differs from its element class.
    QSet<const TypeInfo*> classes;
    for (const TypeEntry& e : empresa)
        classes.insert(e.type.get());
    EXPECT_EQ(empresa.size(), 8u);
    EXPECT_EQ(classes.size(), 8);
}

// For each non-element type of the freight modules, builds a key "ns|name" and a shape string. The
// first module to register a key fixes its shape, and every later module must produce the same
// one.
TEST_F(Loaded, TheFourModulesTogetherCarryTheWholeVocabularyAndAgreeOnEveryType) {
    QHash<QString, QString> shapes; // ns|name -> fields with their flags and types
    QSet<QString> complex, enums, arrays;
    for (const TypeEntry& e : TypeRegistry::instance().entries()) {
        if (std::find(std::begin(freightModules), std::end(freightModules), e.type->unitName) ==
                std::end(freightModules) ||
            e.type->isElementClass)
            continue;
        const QString key = e.ns + QLatin1Char('|') + e.xmlName();
        (e.type->isClass() ? complex : e.type->isEnum() ? enums : arrays).insert(key);
        // Enums contribute their values joined by commas. Classes add "name:xmlType:flags " per
        // property, so a property Campo of XML type string with flag value f adds "Campo:string:f
        // ".
        QString shape = e.type->enumValues.join(QLatin1Char(','));
        for (const PropertyInfo& p : e.type->properties)
            shape += QStringLiteral("%1:%2:%3 ").arg(p.name, p.type->xmlName).arg(p.flags);
        // An array's shape is only its item type's XML name, replacing whatever was built above.
        if (e.type->isArray())
            shape = e.type->itemType->xmlName;
        // value(key, shape) falls back to shape itself, so the first sighting of a key always
        // passes and only later sightings are compared.
        EXPECT_EQ(shapes.value(key, shape), shape) << key.toStdString();
        shapes.insert(key, shape);
    }
    // Counts distinct keys, so a type shared by modules counts once: the per-module complex counts
    // sum to 234+87+119+47 = 487, but only 295 are distinct.
    EXPECT_EQ(complex.size(), 295);
    EXPECT_EQ(enums.size(), 105);
    // Likewise enums sum to 235 across modules against 105 distinct, and arrays to 185 against
    // 109.
    EXPECT_EQ(arrays.size(), 109); // StreamBody included
}

// An enum is held as an EnumValue index into enumValues but written by name: index 0 goes out as
// "Nenhum" and reads back as index 0.
TEST_F(Loaded, EnumerationsAreSentByNameAndHeldByPosition) {
    SoapMessage request(QStringLiteral("ICTe"), QStringLiteral("BuscarCTes"), Kind::Request);
    const TypeInfo& tipo = *request.part(QStringLiteral("tipoDocumentoRetorno")).type;
    EXPECT_EQ(tipo.enumValues.indexOf(QStringLiteral("Nenhum")), 0);
    EXPECT_EQ(tipo.enumValues.indexOf(QStringLiteral("Todos")), 3);
    request.set(QStringLiteral("tipoDocumentoRetorno"), EnumValue{0});
    const QByteArray xml = writeEnvelope(request);
    EXPECT_TRUE(xml.contains("tipoDocumentoRetorno>Nenhum</")) << xml.toStdString();
    auto back = readEnvelope(QStringLiteral("ICTe"), xml);
    EXPECT_EQ(std::get<EnumValue>(back->value(QStringLiteral("tipoDocumentoRetorno"))).index, 0);
    // Values written with "Ã§" keep it.
    const TypeInfo* conta = registered(
        "WSCargas", ns("Dominio.ObjetosDeValor.Dudidediza.Enumeradores"), "TipoContaBanco");
    ASSERT_TRUE(conta);
    // The list is compared in order, which fixes each value's position and therefore its EnumValue
    // index.
    EXPECT_EQ(conta->enumValues,
              (QStringList{"Nenhum", "Corrente", QStringLiteral("PoupanÃ§a"), "Salario"}));
}

// objeto reads the flags of the property at index 3 of a Retorno envelope, and returns 99 instead
// of dereferencing null if the type is missing.
TEST_F(Loaded, EnvelopeObjetoIsNillableForReferencesOnly) {
    const QString duv = ns("DUV.WebService");
    auto objeto = [&](const char* envelope) {
        const TypeInfo* t = registered("WSCargas", duv, envelope);
        return t ? t->properties[3].flags : 99u;
    };
    // RetornoOfint carries a value type and is only optional; the string and class variants are
    // also nillable.
    EXPECT_EQ(objeto("RetornoOfint"), ElementFlags(IsOptional));
    EXPECT_EQ(objeto("RetornoOfstring"), ElementFlags(IsOptional | IsNillable));
    EXPECT_EQ(objeto("RetornoOfProtocolosVQbIXuKl"), ElementFlags(IsOptional | IsNillable));
    // PaginacaoOfint's first property Itens is an ArrayOfint, and its registry annotation names
    // the item element int.
    const TypeInfo* pagina = registered("WSCargas", duv, "PaginacaoOfint");
    ASSERT_TRUE(pagina);
    EXPECT_EQ(pagina->properties[0].name, QStringLiteral("Itens"));
    EXPECT_EQ(pagina->properties[0].type->xmlName, QStringLiteral("ArrayOfint"));
    EXPECT_EQ(TypeRegistry::instance().entry(*pagina)->propertyAnnotation(QStringLiteral("Itens")),
              QStringLiteral("[ArrayItemName=\"int\"]"));
}

// A Booking with nothing set still writes these eight children, in this order.
TEST_F(Loaded, ABookingWithNothingSetWritesEveryRequiredElementAndOtherTypesNothing) {
    const QString carga = ns("Dominio.ObjetosDeValor.WebService.Carga");
    RemotableObject booking(*registered("WSCargas", carga, "Booking"));
    EXPECT_EQ(
        childNames(writeObjectDocument(booking)),
        (QStringList{"ProtocolReferenceIntegration", "ClientReference", "Reference",
                     "ModeOfTransport", "TypeOfTransport", "Status", "Portage", "Container"}));
    // Six children are written even though nothing is set.
    RemotableObject details(*registered("WSCargas", carga, "BookingContainerDetails"));
    const QByteArray xml = writeObjectDocument(details);
    EXPECT_EQ(childNames(xml).size(), 6);
    // The unset dateTimes go as nil; reading them back gives the same object.
    EXPECT_TRUE(readObjectDocument(details.type(), xml)->equals(details)) << xml.toStdString();
    RemotableObject cargaObject(*registered("WSCargas", carga, "Carga"));
    // A fresh Carga writes no children at all.
    EXPECT_TRUE(childNames(writeObjectDocument(cargaObject)).isEmpty());
}

// The two Protocolos element classes aren't interchangeable: BuscarDocumentacao's protocolo
// accepts only the Documentos class and rejects the Carga one, while ConfirmarFrete rejects the
// Documentos one.
TEST_F(Loaded, TheTwoProtocolosAreNotInterchangeable) {
    const QString carga = ns("Dominio.ObjetosDeValor.WebService.Carga");
    const QString documentos = ns("Dominio.ObjetosDeValor.Dudidediza.Documentos");
    SoapMessage documentacao(QStringLiteral("ICargas"), QStringLiteral("BuscarDocumentacao"),
                             Kind::Request);
    EXPECT_THROW(documentacao.set(QStringLiteral("protocolo"),
                                  std::make_unique<RemotableObject>(
                                      *registered("WSCargas", carga, "Protocolos", true))),
                 SoapError);
    auto protocolo =
        std::make_unique<RemotableObject>(*registered("WSCargas", documentos, "Protocolos", true));
    EXPECT_EQ(protocolo->property(QStringLiteral("Protocolo")).type, builtinType(Builtin::Long));
    EXPECT_EQ(protocolo->property(QStringLiteral("Protocolo")).flags, ElementFlags(IsOptional));
    // 1 << 40 is 1099511627776, beyond 32 bits, so it only fits because Protocolo is Long.
    protocolo->setInteger(QStringLiteral("Protocolo"), qint64(1) << 40);
    documentacao.set(QStringLiteral("protocolo"), std::move(protocolo));
    SoapMessage frete(QStringLiteral("ICargas"), QStringLiteral("ConfirmarFrete"), Kind::Request);
    EXPECT_THROW(frete.set(QStringLiteral("protocolo"),
                           std::make_unique<RemotableObject>(
                               *registered("WSCargas", documentos, "Protocolos", true))),
                 SoapError);
}

// Each listed field is typed double. setInteger must throw SoapError, while setDouble(12345)
// writes ">12345</" with no fraction and reads back as 12345.0.
TEST_F(Loaded, FieldsTypedDoubleHoldDoubles) {
    struct Row {
        const char* module;
        const char* path;
        const char* type;
        const char* field;
    };
    const Row rows[] = {
        {"WSCargas", "Dominio.ObjetosDeValor", "Cliente", "Codigo"},
        {"WSCargas", "Dominio.ObjetosDeValor", "Cliente", "Latitude"},
        {"WSCargas", "Dominio.ObjetosDeValor", "Cliente", "Longitude"},
        {"WSCargas", "Dominio.ObjetosDeValor.Dudidediza.Logistica", "SubareaCliente",
         "CodigoCliente"},
        {"WSCTe", "Dominio.ObjetosDeValor.Dudidediza.CTe", "CTeSubstituicao", "Emitente"},
        {"WSCTe", "Dominio.ObjetosDeValor.Dudidediza.CTe", "ModalFerroviarioFerrovia", "Ferrovia"},
    };
    for (const Row& row : rows) {
        const TypeInfo* type = registered(row.module, ns(row.path), row.type);
        ASSERT_TRUE(type) << row.type;
        RemotableObject object(*type);
        const QString field = QLatin1String(row.field);
        EXPECT_THROW(object.setInteger(field, 12345), SoapError) << row.field;
        object.setDouble(field, 12345);
        const QByteArray xml = writeObjectDocument(object);
        EXPECT_TRUE(xml.contains(">12345</")) << xml.toStdString();
        EXPECT_EQ(readObjectDocument(*type, xml)->real(field), 12345.0);
    }
}

TEST_F(Loaded, OperationsCarryTheirSpellingsActionsAndParameterInformation) {
    const InterfaceEntry cargas = interfaceEntry("ICargas");
    EXPECT_EQ(cargas.soapAction(QStringLiteral("AdicionarCarga")),
              QStringLiteral("http://tempuri.org/ICargas/AdicionarCarga"));
    EXPECT_TRUE(cargas.isDocument());
    for (const char* op : {"AtualizarPLPeObejtoPostalCorreios", "InformarSinitroAvariaCarga"})
        EXPECT_TRUE(cargas.type->operation(QLatin1String(op))) << op;
    EXPECT_EQ(cargas.type->operation(QStringLiteral("AverbarCarga"))->params[4].name,
              QStringLiteral("numeroOrgemServico"));
    const InterfaceEntry cte = interfaceEntry("ICTe");
    EXPECT_EQ(cte.type->operation(QStringLiteral("AnularCTe"))->params[2].name,
              QStringLiteral("valorCTeSustituicao"));
    EXPECT_EQ(cte.type->operation(QStringLiteral("BuscarCTesTk"))->params[2].name,
              QStringLiteral("token"));
    EXPECT_EQ(cte.type->operation(QStringLiteral("BuscarCTesPorPeriodoTk"))->params.back().name,
              QStringLiteral("token"));
    const InterfaceEntry nfe = interfaceEntry("INFe");
    const OperationInfo* averbacao =
        nfe.type->operation(QStringLiteral("IntegrarNotasFiscaisComAverbacaoeValePedagio"));
    ASSERT_TRUE(averbacao);
    // The fourth parameter's type is declared in the MDFe namespace even though the operation
    // belongs to INFe.
    EXPECT_EQ(averbacao->params[3].type->declaredNamespace, ns("Dominio.ObjetosDeValor.MDFe"));

    // Method information for every operation; parameter information by the rule.
    for (const char* name : freightInterfaces) {
        const InterfaceEntry e = interfaceEntry(name);
        EXPECT_EQ(e.methods.size(), e.type->operations.size()) << name;
        for (const MethodRegistration& m : e.methods) {
            EXPECT_EQ(m.flags, ElementFlags(IsOptional | IsNillable));
            EXPECT_EQ(m.annotation, QStringLiteral("[ReturnName=\"%1Result\"]").arg(m.operation));
        }
    }
    struct Row {
        const InterfaceEntry* entry;
        const char* operation;
        const char* param;
        // -1 stands for param() returning null; otherwise the row's flags and annotation are
        // compared.
        int flags; // -1: not registered
        const char* annotation;
    };
    const Row rows[] = {
        {&cargas, "CriarFaixaTemperatura", "faixaInicial", -1, ""},
        {&cargas, "AtualizarFaixaTemperatura", "faixaInicial", 4, ""},
        {&cargas, "BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", 4, ""},
        {&cargas, "EncerrarCarga", "protocoloIntegracaoCarga", -1, ""},
        {&cargas, "EncerrarCarga", "ObservacaoEncerramento", 4, ""},
        {&cargas, "AgruparCargas", "ProtocoloCargas", 4,
         "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", "
         "ArrayItemName=\"int\"]"},
        {&cargas, "AverbarCarga", "forma", 0,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.Enumeradores\"]"},
        {&cargas, "AdicionarCarga", "AdicionarCargaResult", 4,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/DUV.WebService\"]"},
        {&nfe, "EnviarImagemCanhoto", "dataEntregaNotaCliente", 4, ""},
        {&nfe, "EnviarStreamImagemCanhoto", "imagem", 0,
         "[Namespace=\"http://schemas.microsoft.com/Message\"]"},
    };
    const InterfaceEntry mdfe = interfaceEntry("IMDFe");
    // This parameter has no registration, so param() returns null.
    EXPECT_FALSE(mdfe.param(QStringLiteral("AtualizarSituacaoMDFeAquaviario"),
                            QStringLiteral("dataEvento")));
    for (const Row& row : rows) {
        const ParamRegistration* p =
            row.entry->param(QLatin1String(row.operation), QLatin1String(row.param));
        // A missing registration becomes -1, so one comparison covers both cases.
        EXPECT_EQ(p ? int(p->flags) : -1, row.flags) << row.operation << "." << row.param;
        if (p) {
            EXPECT_EQ(p->annotation, QLatin1String(row.annotation))
                << row.operation << "." << row.param;
        }
    }
}

// A parameterless operation's request has no parts and writes a self-closing element, e.g.
// "prefix:BuscarCargasPorTransportador/>".
TEST_F(Loaded, OperationsWithoutParametersSendAnEmptyRequestElement) {
    for (const char* op :
         {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
          "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}) {
        SoapMessage request(QStringLiteral("ICargas"), QLatin1String(op), Kind::Request);
        EXPECT_TRUE(request.parts().empty()) << op;
        const QByteArray xml = writeEnvelope(request);
        EXPECT_TRUE(xml.contains(QByteArray(":") + op + "/>")) << xml.toStdString();
    }
}

// For every operation, both request and response are filled with sampleValue(type, 0) for each
// part, written, read back, compared, and rewritten. The rewrite must be byte-identical.
TEST_F(Loaded, AnEnvelopeOfEveryOperationOfTheFourServicesIsReadBackEqual) {
    for (const char* name : freightInterfaces) {
        for (const OperationInfo& op : interfaceEntry(name).type->operations) {
            for (const Kind kind : {Kind::Request, Kind::Response}) {
                SoapMessage message(QLatin1String(name), op.name, kind);
                for (const MessagePart& part : message.parts())
                    message.set(part.name, sampleValue(*part.type, 0));
                const QByteArray xml = writeEnvelope(message);
                std::unique_ptr<SoapMessage> back;
                try {
                    back = readEnvelope(QLatin1String(name), xml);
                } catch (const SoapError& e) {
                    ADD_FAILURE() << name << "." << op.name.toStdString() << ": "
                                  << e.message().toStdString();
                    continue;
                }
                EXPECT_TRUE(back->equals(message)) << name << "." << op.name.toStdString();
                EXPECT_EQ(writeEnvelope(*back), xml) << name << "." << op.name.toStdString();
            }
        }
    }
}

TEST_F(Loaded, ACTeTakesOnlyItsOwnNotaFiscalAndFreesItsObservations) {
    // The cargo module carries the three NotaFiscal types.
    const QString cte = ns("Dominio.ObjetosDeValor.Dudidediza.CTe");
    // liveCount counts existing RemotableObject instances, so its change measures what the CTe
    // created and freed.
    const int before = RemotableObject::liveCount();
    {
        RemotableObject object(*registered("WSCargas", cte, "CTe"));
        RemotableArray& observacoes = object.array(QStringLiteral("ObservacoesContribuinte"));
        observacoes.appendNewObject().setString(QStringLiteral("Campo"), QStringLiteral("a"));
        observacoes.appendNewObject().setString(QStringLiteral("Campo"), QStringLiteral("b"));
        object.setNewObject(QStringLiteral("ObservacoesGeral"));
        // The CTe itself, two observation objects and ObservacoesGeral give 1 + 2 + 1 = 4.
        EXPECT_EQ(RemotableObject::liveCount(), before + 4);
        RemotableArray& notas = object.array(QStringLiteral("NotasFiscais"));
        notas.appendNewObject();
        // NotaFiscal types from the NFe and Carga namespaces must be rejected; only the CTe
        // namespace's own NotaFiscal fits NotasFiscais.
        for (const char* other :
             {"Dominio.ObjetosDeValor.Dudidediza.NFe", "Dominio.ObjetosDeValor.WebService.Carga"})
            EXPECT_THROW(notas.appendObject(std::make_unique<RemotableObject>(
                             *registered("WSCargas", ns(other), "NotaFiscal"))),
                         SoapError)
                << other;
    }
    // Leaving the scope destroys the CTe, so the count returns to before only if every child it
    // owned, through properties and arrays, is freed too.
    EXPECT_EQ(RemotableObject::liveCount(), before);
}
