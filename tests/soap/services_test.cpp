/*
 * Checks what livros::registerContracts registers for the contract modules: the order of modules
 * and classes, the SOAP actions, the table of interfaces with encodings and operation counts,
 * method and parameter metadata, registered spellings, results and parameter directions,
 * differences between bindings, element/data class pairs with external names and headers, and
 * types in their namespaces. The two helpers collect property names and parameter names so that
 * whole lists can be compared. Unloaded tests call registerContracts themselves, while Loaded
 * tests query the registries directly and expect them already filled.
 */
#include "contract_test_support.h"

#include "platform/soap/remotable.h"

using namespace platform::soap;
using namespace livros::contracts;

namespace {

// allProperties is used rather than properties, so names inherited from a base come along in the
// order that function returns.
QStringList propertyNames(const TypeInfo* type) {
    QStringList names;
    for (const PropertyInfo* p : type->allProperties())
        names << p->name;
    return names;
}

// Parameter order is kept, so callers can compare lists or test membership.
QStringList paramNames(const OperationInfo& op) {
    QStringList names;
    for (const ParamInfo& p : op.params)
        names << p.name;
    return names;
}

} // namespace

TEST_F(Unloaded, ModulesRegisterInTheFixedModuleOrderAndASecondInitializationRegistersNothing) {
    livros::registerContracts();
    QStringList interfaceModules;
    // Each module is collected once, in the order its first interface appears. Comparing the
    // result with availableModules checks that registration runs module by module in that fixed
    // order.
    for (const auto& e : InterfaceRegistry::instance().entries())
        if (!interfaceModules.contains(e.type->unitName))
            interfaceModules << e.type->unitName;
    EXPECT_EQ(interfaceModules, availableModules());
    // On the first registration each module is initialized exactly once.
    for (const QString& module : availableModules())
        EXPECT_EQ(moduleInitCount(module), 1) << module.toStdString();

    const auto interfaces = InterfaceRegistry::instance().count();
    const auto types = TypeRegistry::instance().count();
    // An already initialized module returns false from initializeModule, yet its count still
    // rises: the first registration, this call and the second registerContracts bring WS_CEP to 3.
    EXPECT_FALSE(initializeModule(QStringLiteral("WS_CEP")));
    livros::registerContracts();
    EXPECT_EQ(moduleInitCount(QStringLiteral("WS_CEP")), 3);
    EXPECT_EQ(InterfaceRegistry::instance().count(), interfaces);
    EXPECT_EQ(TypeRegistry::instance().count(), types);
    // Even registering the same module's declarations again leaves both registries unchanged.
    registerModule(loadedModule(QStringLiteral("WSIntegracaoRavex")));
    EXPECT_EQ(InterfaceRegistry::instance().count(), interfaces);
    EXPECT_EQ(TypeRegistry::instance().count(), types);
}

TEST_F(Loaded, WithinAModuleTheInterfaceComesFirstThenTypesInContractOrderWithTheirItemNames) {
    auto ravex = loadedModule(QStringLiteral("WSIntegracaoRavex"));
    QStringList classNames;
    // Filtering by unit name while keeping registry order shows the order in which this module's
    // classes were registered.
    for (const auto& e : TypeRegistry::instance().entries())
        if (e.type->unitName == QLatin1String("WSIntegracaoRavex"))
            classNames << e.type->name;
    // Only the first five classes are checked, and they must come in this order.
    EXPECT_EQ(classNames.mid(0, 5),
              (QStringList{"sgrRetornaReservasClienteResult2", "sgrRetornaReservasClienteResult",
                           "ReturnDataset", "ReturnDataset2", "sgrRetornaReservasCliente"}));
    const auto viagem =
        TypeRegistry::instance().entry(*ravex->typeByClassName(QStringLiteral("Viagem")));
    // Entregas has no item name, so its annotation is empty, while Coordenadas carries an
    // ArrayItemName naming its item class.
    EXPECT_TRUE(viagem->propertyAnnotation(QStringLiteral("Entregas")).isEmpty()); // no item name
    const auto roteiro =
        TypeRegistry::instance().entry(*ravex->typeByClassName(QStringLiteral("RoteiroViagem")));
    EXPECT_EQ(roteiro->propertyAnnotation(QStringLiteral("Coordenadas")),
              QStringLiteral("[ArrayItemName=\"CoordenadaRoteiro\"]"));
}

TEST_F(Loaded, ActionsOfConsultaCepWSTransacionalAndLeitorCarnesWS) {
    auto& registry = InterfaceRegistry::instance();
    // Four shapes of action are expected. ISDMCep, ISDM and ATMWebSvrPortType give a URN plus "#"
    // plus the operation. The SOAP tracking binding gives its namespace plus "/" plus the
    // operation. Three interfaces give a namespace directly followed by the operation.
    // WSTransacional, LeitorCarnesWS and the HTTP GET binding give an empty action.
    EXPECT_EQ(registry.soapAction(QStringLiteral("ISDMCep"), QStringLiteral("ConsultaCep")),
              QStringLiteral("urn:U_SDM-ISDMCep#ConsultaCep"));
    EXPECT_EQ(registry.soapAction(QStringLiteral("WSTransacional"), QStringLiteral("execute")),
              QString());
    EXPECT_EQ(registry.soapAction(QStringLiteral("LeitorCarnesWS"), QStringLiteral("xml")),
              QString());
    EXPECT_EQ(registry.soapAction(QStringLiteral("ISDM"), QStringLiteral("XmlArmazenado")),
              QStringLiteral("urn:U_SDM-ISDM#XmlArmazenado"));
    EXPECT_EQ(registry.soapAction(QStringLiteral("ATMWebSvrPortType"), QStringLiteral("averbaATM")),
              QStringLiteral("urn:ATMWebSvr#averbaATM"));
    const QString tracking = interfaceEntry("SiviraFullWebServiceSoap").ns;
    EXPECT_EQ(registry.soapAction(QStringLiteral("SiviraFullWebServiceSoap"),
                                  QStringLiteral("Autenticar")),
              tracking + QStringLiteral("/Autenticar"));
    EXPECT_EQ(registry.soapAction(QStringLiteral("SiviraFullWebServiceHttpGet"),
                                  QStringLiteral("Autenticar")),
              QString());
    // All three of these actions are the copy service's namespace with the operation appended
    // without any separator.
    const QString target = interfaceEntry("WsCopiaSoap").ns;
    EXPECT_EQ(registry.soapAction(QStringLiteral("WsCopiaSoap"), QStringLiteral("RecuperarCopia")),
              target + QStringLiteral("RecuperarCopia"));
    EXPECT_EQ(registry.soapAction(QStringLiteral("InvoiceCareServicesSoap"),
                                  QStringLiteral("ObterDadosNFe")),
              target + QStringLiteral("ObterDadosNFe"));
    EXPECT_EQ(
        registry.soapAction(QStringLiteral("VisiLog_Rotas_PRO_WSSoap"), QStringLiteral("getRotas")),
        target + QStringLiteral("getRotas"));
}

TEST_F(Loaded, InterfacesCarryTheTableOfServices) {
    struct Row {
        const char* name;
        const char* module;
        const char* encoding;
        bool document;
        std::size_t operations;
    };
    // Each row gives an interface, its module, its encoding, whether it is document style, and its
    // operation count. Because the registry count must equal the row count, the table is
    // exhaustive, so a new interface needs a row here.
    const Row rows[] = {
        {"ICargas", "WSCargas", "utf-8", true, 101},
        {"INFe", "WSNFe", "utf-8", true, 34},
        {"ICTe", "WSCTe", "utf-8", true, 42},
        {"IMDFe", "WSMDFe", "utf-8", true, 11},
        {"SiviraFullWebServiceSoap", "WSIntegracaoRavex", "utf-8", true, 27},
        {"SiviraFullWebServiceHttpGet", "WSIntegracaoRavex", "utf-8", false, 11},
        {"SiviraFullWebServiceHttpPost", "WSIntegracaoRavex", "utf-8", false, 11},
        {"ISDMCep", "WS_CEP", "utf-8", false, 9},
        {"ISDM", "WS_MDE", "utf-8", false, 9},
        {"WSTransacional", "WS_PamCard", "", true, 1},
        {"WsCopiaSoap", "U_WSIntegracaoCTF", "utf-8", true, 2},
        {"ATMWebSvrPortType", "U_AverbacaoSeguroATM", "ISO-8859-1", false, 7},
        {"LeitorCarnesWS", "WSIntegracaoSafeTrace", "UTF-8", true, 1},
        {"InvoiceCareServicesSoap", "InvoiceCareServices1", "utf-8", true, 2},
        {"VisiLog_Rotas_PRO_WSSoap", "U_RoterizacaoVisilogWS", "utf-8", true, 3},
    };
    EXPECT_EQ(InterfaceRegistry::instance().count(), std::size(rows));
    for (const Row& row : rows) {
        const InterfaceEntry e = interfaceEntry(row.name);
        EXPECT_EQ(e.type->unitName, QLatin1String(row.module)) << row.name;
        // Encodings are compared exactly, case included: "utf-8" and "UTF-8" both occur, and
        // WSTransacional's encoding is empty.
        EXPECT_EQ(e.encoding, QLatin1String(row.encoding)) << row.name;
        EXPECT_EQ(e.isDocument(), row.document) << row.name;
        EXPECT_EQ(e.type->operations.size(), row.operations) << row.name;
        // Every interface has both the namespace option and the default-action option, even those
        // whose action comes out empty.
        EXPECT_TRUE(e.options & ioHasNamespace) << row.name;
        EXPECT_TRUE(e.options & ioHasDefaultSOAPAction) << row.name;
    }
    EXPECT_EQ(interfaceEntry("ISDMCep").ns, QStringLiteral("urn:U_SDM-ISDMCep"));
    EXPECT_EQ(interfaceEntry("ISDM").ns, QStringLiteral("urn:U_SDM-ISDM"));
    EXPECT_EQ(interfaceEntry("ATMWebSvrPortType").ns, QStringLiteral("urn:ATMWebSvr"));
}

TEST_F(Loaded, OnlyThePaymentAndFreightServicesRegisterMethodAndParameterInformation) {
    // Only WSTransacional and the interfaces of the four freight modules may carry method or
    // parameter entries. Every other interface must have both lists empty.
    for (const auto& e : InterfaceRegistry::instance().entries()) {
        if (e.type->name == QLatin1String("WSTransacional") ||
            QStringList{"WSCargas", "WSNFe", "WSCTe", "WSMDFe"}.contains(e.type->unitName))
            continue;
        EXPECT_TRUE(e.methods.empty()) << e.type->name.toStdString();
        EXPECT_TRUE(e.params.empty()) << e.type->name.toStdString();
    }
    const InterfaceEntry payment = interfaceEntry("WSTransacional");
    ASSERT_EQ(payment.methods.size(), 1u);
    EXPECT_EQ(payment.methods[0].annotation, QStringLiteral("[ReturnName=\"return\"]"));
    // Since IsOptional | IsUnqualified is 9, the raw 9 checked on the requestTO and fieldTO
    // properties below is the same flag pair.
    EXPECT_EQ(payment.methods[0].flags, ElementFlags(IsOptional | IsUnqualified)); // 9
    EXPECT_EQ(payment.param(QStringLiteral("execute"), QStringLiteral("arg0"))->flags,
              ElementFlags(IsUnqualified));
    EXPECT_EQ(payment.param(QStringLiteral("execute"), QStringLiteral("return"))->flags,
              ElementFlags(IsUnqualified));
    auto module = loadedModule(QStringLiteral("WS_PamCard"));
    const TypeInfo* request = module->typeByClassName(QStringLiteral("requestTO"));
    // Property flags are compared as raw numbers here, taking properties by index in declaration
    // order.
    EXPECT_EQ(request->properties[0].flags, 9u);
    EXPECT_EQ(request->properties[1].flags, 15u);
    // The array property carries an ArrayItemName equal to its own name.
    EXPECT_EQ(
        TypeRegistry::instance().entry(*request)->propertyAnnotation(QStringLiteral("fields")),
        QStringLiteral("[ArrayItemName=\"fields\"]"));
    const TypeInfo* field = module->typeByClassName(QStringLiteral("fieldTO"));
    EXPECT_EQ(field->properties[0].flags, 9u);
    EXPECT_EQ(field->properties[1].flags, 9u);
}

TEST_F(Loaded, NamesAreSpelledAsRegistered) {
    auto ravex = loadedModule(QStringLiteral("WSIntegracaoRavex"));
    // Names are checked exactly as registered, including Orderm, CubagemDevolida and
    // ValorContainner, so lookups must use these same strings.
    EXPECT_EQ(propertyNames(ravex->typeByClassName(QStringLiteral("CoordenadaRoteiro"))),
              (QStringList{"Latitude", "Longitude", "Orderm"}));
    EXPECT_TRUE(propertyNames(ravex->typeByClassName(QStringLiteral("ItemDevolucao")))
                    .contains(QStringLiteral("CubagemDevolida")));
    const OperationInfo* averba =
        interfaceEntry("ATMWebSvrPortType").type->operation(QStringLiteral("averbaATM"));
    ASSERT_TRUE(averba);
    // averbaATM is a flat operation with 49 separate parameters.
    EXPECT_EQ(averba->params.size(), 49u);
    EXPECT_TRUE(paramNames(*averba).contains(QStringLiteral("ValorContainner")));
    EXPECT_FALSE(paramNames(*averba).contains(QStringLiteral("ValorContainer")));
}

TEST_F(Loaded, OperationsWithoutResultAndTheManifestsUnsignedByte) {
    for (const char* name : {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet",
                             "SiviraFullWebServiceHttpPost", "ISDMCep", "ISDM"}) {
        const InterfaceEntry e = interfaceEntry(name);
        // In these five interfaces only GravarLog and AS_Execute have a null result, and every
        // other operation must have one.
        for (const OperationInfo& op : e.type->operations) {
            const bool none =
                op.name == QLatin1String("GravarLog") || op.name == QLatin1String("AS_Execute");
            EXPECT_EQ(op.result == nullptr, none) << name << "." << op.name.toStdString();
        }
    }
    const OperationInfo* xml =
        interfaceEntry("ISDM").type->operation(QStringLiteral("XmlArmazenado"));
    // The result is the unsignedByte built-in itself, compared by pointer.
    EXPECT_EQ(xml->result, builtinType(Builtin::UnsignedByte));
    const OperationInfo* records =
        interfaceEntry("ISDMCep").type->operation(QStringLiteral("AS_GetRecords"));
    // Directions are checked by index, so parameter order matters: the fifth parameter is InOut
    // and the seventh Out.
    EXPECT_EQ(records->params[4].direction, ParamDirection::InOut);
    EXPECT_EQ(records->params[6].direction, ParamDirection::Out);
}

TEST_F(Loaded, TrackingBindingsDifferInParameterTypesAndResultArrays) {
    const InterfaceEntry soap = interfaceEntry("SiviraFullWebServiceSoap");
    const InterfaceEntry get = interfaceEntry("SiviraFullWebServiceHttpGet");
    const InterfaceEntry post = interfaceEntry("SiviraFullWebServiceHttpPost");
    // Returns the named parameter's type name, or an empty string if there is no such parameter.
    // The operation must exist, because its pointer is dereferenced.
    const auto typeOf = [](const InterfaceEntry& e, const char* op, const char* param) {
        for (const ParamInfo& p : e.type->operation(QLatin1String(op))->params)
            if (p.name == QLatin1String(param))
                return p.type->name;
        return QString();
    };
    // The SOAP binding types these parameters as int and boolean, while the HTTP GET and POST
    // bindings use string for the same parameters.
    EXPECT_EQ(typeOf(soap, "sgrCancelaProgramacao", "IdUnidade"), QStringLiteral("int"));
    EXPECT_EQ(typeOf(soap, "CancelarViagem", "IdViagem"), QStringLiteral("int"));
    EXPECT_EQ(typeOf(soap, "RetornarAnomalias", "viagemFechadas"), QStringLiteral("boolean"));
    EXPECT_EQ(typeOf(soap, "RetornarAnomalias", "periodoHoras"), QStringLiteral("int"));
    for (const InterfaceEntry* e : {&get, &post}) {
        EXPECT_EQ(typeOf(*e, "sgrCancelaProgramacao", "IdUnidade"), QStringLiteral("string"));
        EXPECT_EQ(typeOf(*e, "CancelarViagem", "IdViagem"), QStringLiteral("string"));
        EXPECT_EQ(typeOf(*e, "RetornarAnomalias", "viagensCanceladas"), QStringLiteral("string"));
        EXPECT_EQ(typeOf(*e, "RetornarNFsEntregues", "periodoHoras"), QStringLiteral("string"));
    }
    const TypeInfo* soapArray = soap.type->operation(QStringLiteral("RetornarAnomalias"))->result;
    const TypeInfo* getArray = get.type->operation(QStringLiteral("RetornarAnomalias"))->result;
    // SOAP and GET each have their own array type for the RetornarAnomalias result, with the same
    // item type and the same XML name ArrayOfAnomalia. POST reuses the GET array.
    EXPECT_NE(soapArray, getArray);
    EXPECT_EQ(soapArray->itemType, getArray->itemType);
    EXPECT_EQ(TypeRegistry::instance().entry(*soapArray)->xmlName(),
              QStringLiteral("ArrayOfAnomalia"));
    EXPECT_EQ(TypeRegistry::instance().entry(*getArray)->xmlName(),
              QStringLiteral("ArrayOfAnomalia"));
    EXPECT_EQ(post.type->operation(QStringLiteral("RetornarAnomalias"))->result, getArray);
}

TEST_F(Loaded, ClassPairsOfTrackingAndCopyAreRegisteredWithTheirExternalNames) {
    const QString ravex = QStringLiteral("WSIntegracaoRavex");
    // For each name X, class X is the element class and X2 its data base. The data class carries X
    // as its external name, and the element class carries none.
    for (const char* x : {"Retorno", "StatusVeiculo", "sgrCancelaProgramacaoResult",
                          "sgrRetornaReservasClienteResult"}) {
        const TypeInfo* element = TypeRegistry::instance().findByClassName(ravex, QLatin1String(x));
        const TypeInfo* data =
            TypeRegistry::instance().findByClassName(ravex, QLatin1String(x) + QLatin1Char('2'));
        ASSERT_TRUE(element && data) << x;
        EXPECT_EQ(element->base, data);
        EXPECT_EQ(TypeRegistry::instance().entry(*data)->externalName, QLatin1String(x));
        EXPECT_TRUE(TypeRegistry::instance().entry(*element)->externalName.isEmpty());
    }
    const TypeInfo* dataset2 =
        TypeRegistry::instance().findByClassName(ravex, QStringLiteral("ReturnDataset2"));
    EXPECT_EQ(TypeRegistry::instance().entry(*dataset2)->externalName,
              QStringLiteral("ReturnDataset"));
    // The first property of ReturnDataset2 has only IsElementReference set.
    EXPECT_EQ(dataset2->properties[0].flags, ElementFlags(IsElementReference));
    const auto* adicionar = TypeRegistry::instance().findByClassName(
        ravex, QStringLiteral("sgrAdicionarProgramacaoResult"));
    const auto* editar = TypeRegistry::instance().findByClassName(
        ravex, QStringLiteral("sgrEditarProgramacaoResult"));
    // These two result classes differ in which member of the dataset pair their third property
    // uses.
    EXPECT_EQ(adicionar->properties[2].type->name, QStringLiteral("ReturnDataset"));
    EXPECT_EQ(editar->properties[2].type->name, QStringLiteral("ReturnDataset2"));

    const QString copy = QStringLiteral("U_WSIntegracaoCTF");
    const TypeInfo* login2 =
        TypeRegistry::instance().findByClassName(copy, QStringLiteral("SoapLogin2"));
    const TypeInfo* login =
        TypeRegistry::instance().findByClassName(copy, QStringLiteral("SoapLogin"));
    // For the header the pairing is the same: SoapLogin2 is the header data class and SoapLogin
    // derives from it. The interface's single header uses SoapLogin, under the interface's own
    // namespace and not required.
    EXPECT_TRUE(login2->isHeader);
    EXPECT_EQ(login->base, login2);
    EXPECT_EQ(TypeRegistry::instance().entry(*login2)->externalName, QStringLiteral("SoapLogin"));
    EXPECT_EQ(login2->properties[0].flags, ElementFlags(IsOptional));
    const InterfaceEntry copia = interfaceEntry("WsCopiaSoap");
    ASSERT_EQ(copia.headers.size(), 1u);
    EXPECT_EQ(copia.headers[0].headerClass.get(), login);
    EXPECT_EQ(copia.headers[0].name, QStringLiteral("SoapLogin"));
    EXPECT_EQ(copia.headers[0].ns, copia.ns);
    EXPECT_FALSE(copia.headers[0].required);
    EXPECT_TRUE(copia.headers[0].operations.isEmpty()); // hmtAll
    const TypeInfo* parametros =
        TypeRegistry::instance().findByClassName(copy, QStringLiteral("ParametrosCopia"));
    // ParametrosCopia derives from VO, and none of its own properties has any flag set.
    EXPECT_EQ(parametros->base->name, QStringLiteral("VO"));
    for (const PropertyInfo& p : parametros->properties)
        EXPECT_EQ(p.flags, 0u);
}

TEST_F(Loaded, PostalCodeManifestAndNfeDataTypesLiveInTheirNamespaces) {
    // CepStruct is found by namespace and XML name and has six properties, in order and without
    // flags. Its array type sits in the same namespace.
    const auto cep = TypeRegistry::instance().find(QStringLiteral("urn:ActionWebService"),
                                                   QStringLiteral("CepStruct"));
    ASSERT_EQ(cep.size(), 1u);
    EXPECT_EQ(propertyNames(cep[0].type.get()),
              (QStringList{"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"}));
    for (const PropertyInfo& p : cep[0].type->properties)
        EXPECT_EQ(p.flags, 0u);
    EXPECT_EQ(TypeRegistry::instance()
                  .find(QStringLiteral("urn:ActionWebService"), QStringLiteral("CepStructArray"))
                  .size(),
              1u);
    const auto nfe =
        TypeRegistry::instance().find(QStringLiteral("urn:U_SDM"), QStringLiteral("NFeStruct"));
    ASSERT_EQ(nfe.size(), 1u);
    // NFeStruct lives under urn:U_SDM and has fourteen properties.
    EXPECT_EQ(nfe[0].type->properties.size(), 14u);
    const QString target = interfaceEntry("InvoiceCareServicesSoap").ns;
    // These two result names under the invoice service's namespace are registered as aliases of
    // the string built-in, not as classes.
    for (const char* alias : {"ObterDadosNFeResult", "ObterListagemNFeResult"}) {
        const auto found = TypeRegistry::instance().find(target, QLatin1String(alias));
        ASSERT_EQ(found.size(), 1u) << alias;
        EXPECT_EQ(found[0].type->kind, TypeKind::Alias);
        EXPECT_EQ(found[0].type->aliasOf, builtinType(Builtin::String));
    }
}
