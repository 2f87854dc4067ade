/*
 * Tests the contratos command line and the WSDL files it exports. run drives runContratos with
 * in-memory streams. readWsdl walks an exported file and collects its port type, the operations
 * the port type lists, and the soapAction of each binding operation. The tests check the
 * per-module summary, the usage message for bad arguments, one well-formed WSDL per registered
 * interface, exact schema lines for some types, and finally an external Python checker. That
 * checker must accept every WSDL and validate a request and a response envelope for each
 * operation.
 */
#include "contract_test_support.h"

#include "contratos_command.h"
#include "platform/soap/envelope.h"
#include "platform/soap/wsdl.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace platform::soap;

namespace {

// The exit code and the captured standard output and error text of one command run.
struct RunResult {
    int code;
    QString out;
    QString err;
};

// Both streams are flushed before the strings are returned, because QTextStream buffers its output
// and the captured text could otherwise be incomplete.
RunResult run(const QStringList& arguments) {
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int code = runContratos(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

// What readWsdl found in one file; error holds the reader's message, or a note when the file
// cannot be opened.
struct WsdlContents {
    bool wellFormed = false;
    QString error;
    QString portType;
    QStringList portTypeOperations;
    QHash<QString, QString> actions; // binding operation -> soapAction
};

// Builds its result in a single streaming pass over the start elements, relying on portType coming
// before binding and on each WSDL operation element coming before its SOAP child.
WsdlContents readWsdl(const QString& path) {
    WsdlContents c;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        c.error = QStringLiteral("cannot open");
        return c;
    }
    const QString wsdl = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
    QXmlStreamReader in(&file);
    // section records whether the reader is inside portType or binding, and operation holds the
    // last WSDL operation name, so the SOAP operation element that follows can be paired with it.
    QString section, operation;
    while (!in.atEnd()) {
        const auto token = in.readNext();
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (in.namespaceUri() == wsdl &&
            (in.name() == QLatin1String("portType") || in.name() == QLatin1String("binding"))) {
            section = in.name().toString();
            if (section == QLatin1String("portType"))
                c.portType = in.attributes().value(QStringLiteral("name")).toString();
        } else if (in.namespaceUri() == wsdl && in.name() == QLatin1String("operation")) {
            operation = in.attributes().value(QStringLiteral("name")).toString();
            if (section == QLatin1String("portType"))
                c.portTypeOperations << operation;
        } else if (in.name() == QLatin1String("operation") && section == QLatin1String("binding")) {
            c.actions.insert(operation,
                             in.attributes().value(QStringLiteral("soapAction")).toString());
        }
    }
    // Set only after the whole file has been read, because the reader reports errors as it goes.
    c.wellFormed = !in.hasError();
    c.error = in.errorString();
    return c;
}

} // namespace

TEST_F(Unloaded, ResumoPrintsOneLinePerModuleInRegistrationOrder) {
    // Starting from an unloaded library, the command registers the contracts itself. It must print
    // exactly thirteen lines, one per module in registration order, each with counts for every
    // kind of declaration.
    const RunResult r = run({QStringLiteral("--resumo")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("WS_CEP interfaces=1 operations=9 complex=1 element=0 arrays=1 "
                                    "enums=0 aliases=0 headers=0\n"
                                    "WSIntegracaoRavex interfaces=3 operations=49 complex=31 "
                                    "element=4 arrays=16 enums=0 aliases=0 headers=0\n"
                                    "WSIntegracaoSafeTrace interfaces=1 operations=1 complex=0 "
                                    "element=0 arrays=0 enums=0 aliases=0 headers=0\n"
                                    "WSCargas interfaces=1 operations=101 complex=234 "
                                    "element=234 arrays=89 enums=91 aliases=0 headers=0\n"
                                    "WSNFe interfaces=1 operations=34 complex=87 element=87 "
                                    "arrays=30 enums=50 aliases=0 headers=0\n"
                                    "WSCTe interfaces=1 operations=42 complex=119 element=119 "
                                    "arrays=49 enums=62 aliases=0 headers=0\n"
                                    "WSMDFe interfaces=1 operations=11 complex=47 element=47 "
                                    "arrays=17 enums=32 aliases=0 headers=0\n"
                                    "InvoiceCareServices1 interfaces=1 operations=2 complex=0 "
                                    "element=0 arrays=0 enums=0 aliases=2 headers=0\n"
                                    "WS_MDE interfaces=1 operations=9 complex=1 element=0 arrays=1 "
                                    "enums=0 aliases=0 headers=0\n"
                                    "U_RoterizacaoVisilogWS interfaces=1 operations=3 complex=0 "
                                    "element=0 arrays=0 enums=0 aliases=0 headers=0\n"
                                    "WS_PamCard interfaces=1 operations=1 complex=2 element=0 "
                                    "arrays=1 enums=0 aliases=0 headers=0\n"
                                    "U_AverbacaoSeguroATM interfaces=1 operations=7 complex=0 "
                                    "element=0 arrays=0 enums=0 aliases=0 headers=0\n"
                                    "U_WSIntegracaoCTF interfaces=1 operations=2 complex=3 "
                                    "element=1 arrays=0 enums=0 aliases=0 headers=1\n"));
}

TEST_F(Unloaded, BadArgumentsGiveTheUsage) {
    // No arguments, a missing directory, an unknown option, a repeated option, or both options at
    // once: each must exit with code 2, print the usage on error output and write nothing to
    // standard output.
    for (const QStringList& args :
         {QStringList{}, QStringList{"--wsdl"}, QStringList{"--resumir"},
          QStringList{"--resumo", "--resumo"}, QStringList{"--resumo", "--wsdl", "w"}}) {
        const RunResult r = run(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(
            r.err.contains(QStringLiteral("uso:\n  contratos (--resumo | --wsdl DIRETORIO)")))
            << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(Unloaded, EveryExportedWsdlIsWellFormedAndNamesEveryOperation) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("wsdl"));
    // The target is a subdirectory that does not exist yet, so the command has to create it.
    const RunResult r = run({QStringLiteral("--wsdl"), target});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const auto entries = InterfaceRegistry::instance().entries();
    // Fifteen interfaces across the thirteen modules, because one module declares three interfaces
    // and every other module declares one.
    ASSERT_EQ(entries.size(), 15u);
    QStringList expectedFiles;
    for (const auto& entry : entries) {
        const QString name = entry.type->name;
        expectedFiles << name + QStringLiteral(".wsdl");
        const WsdlContents c = readWsdl(QDir(target).filePath(name + QStringLiteral(".wsdl")));
        ASSERT_TRUE(c.wellFormed) << name.toStdString() << ": " << c.error.toStdString();
        EXPECT_EQ(c.portType, name);
        QStringList operations;
        for (const OperationInfo& op : entry.type->operations) {
            operations << op.name;
            // An operation missing from the binding yields '(missing)' in place of a soapAction,
            // and that is compared with the registry's action.
            EXPECT_EQ(c.actions.value(op.name, QStringLiteral("(missing)")),
                      entry.soapAction(op.name))
                << name.toStdString() << "." << op.name.toStdString();
        }
        // The port type must list the operations in the same order as the registry.
        EXPECT_EQ(c.portTypeOperations, operations) << name.toStdString();
    }
    // Comparing the sorted directory listing with the expected names shows that no file is missing
    // and none is extra.
    QStringList files = QDir(target).entryList(QDir::Files, QDir::Name);
    expectedFiles.sort();
    EXPECT_EQ(files, expectedFiles);
}

TEST_F(Loaded, WsdlDescribesTypesWithTheirFlags) {
    // Exports from the loaded registries by interface name and checks exact schema lines. These
    // cover an unbounded, nillable, unqualified array field, a nillable int, an optional string, a
    // complex type declared only once, a header message in the binding, and a derived type's
    // extension base.
    const QByteArray wsdl = exportWsdl(QStringLiteral("WSTransacional"));
    EXPECT_TRUE(wsdl.contains("<xsd:element name=\"fields\" type=\"tns:fieldTO\" minOccurs=\"0\" "
                              "maxOccurs=\"unbounded\" nillable=\"true\" form=\"unqualified\"/>"))
        << wsdl.toStdString();
    const QByteArray tracking = exportWsdl(QStringLiteral("SiviraFullWebServiceSoap"));
    EXPECT_TRUE(
        tracking.contains("<xsd:element name=\"IdCliente\" type=\"xsd:int\" nillable=\"true\"/>"));
    EXPECT_TRUE(tracking.contains(
        "<xsd:element name=\"Identificador\" type=\"xsd:string\" minOccurs=\"0\"/>"));
    EXPECT_EQ(tracking.count("<xsd:complexType name=\"Retorno\">"), 1);
    const QByteArray copy = exportWsdl(QStringLiteral("WsCopiaSoap"));
    EXPECT_TRUE(copy.contains(
        "<soap:header message=\"tns:SoapLoginHeader\" part=\"SoapLogin\" use=\"literal\"/>"));
    EXPECT_TRUE(copy.contains("<xsd:extension base=\"tns:VO\">"));
}

TEST_F(Unloaded, AStandardWsdlReaderAcceptsEveryWsdlAndItsSchemaValidatesEveryEnvelope) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RunResult r = run({QStringLiteral("--wsdl"), dir.path()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QStringList expected;
    // For each interface, writes one request and one response envelope per operation into
    // envelopes/<interface>, with sample values in every part and every registered header.
    for (const InterfaceEntry& entry : InterfaceRegistry::instance().entries()) {
        const QString name = entry.type->name;
        const QDir envelopes(dir.filePath(QStringLiteral("envelopes/") + name));
        ASSERT_TRUE(envelopes.mkpath(QStringLiteral(".")));
        for (const OperationInfo& op : entry.type->operations) {
            for (const auto kind : {SoapMessage::Kind::Request, SoapMessage::Kind::Response}) {
                SoapMessage message(name, op.name, kind);
                for (const MessagePart& part : message.parts())
                    message.set(part.name, sampleValue(*part.type, 0));
                for (const HeaderRegistration& h : entry.headers)
                    message.addHeader(
                        std::get<std::unique_ptr<RemotableObject>>(sampleValue(*h.headerClass, 0)));
                // What the library reads back is what it wrote.
                const QByteArray xml = writeEnvelope(*readEnvelope(name, writeEnvelope(message)));
                QFile file(envelopes.filePath(op.name + (kind == SoapMessage::Kind::Request
                                                             ? QStringLiteral(".pedido.xml")
                                                             : QStringLiteral(".resposta.xml"))));
                // The file must open and take every byte of the envelope.
                ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size());
            }
        }
        // One expected summary line per interface: a single service and port, its operation count,
        // and two envelopes per operation.
        expected << QStringLiteral("%1 services=1 ports=1 operations=%2 envelopes=%3")
                        .arg(name)
                        .arg(entry.type->operations.size())
                        .arg(2 * entry.type->operations.size());
    }
    QProcess checker;
    checker.setProcessChannelMode(QProcess::MergedChannels);
    // Runs the checker script named by LIVROS_WSDL_CHECK on the directory. The channels are merged
    // so the whole output is shown if the test fails.
    checker.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(LIVROS_WSDL_CHECK), dir.path()});
    // The limit is four minutes (240000 ms), since the checker parses every WSDL and validates
    // every envelope.
    ASSERT_TRUE(checker.waitForFinished(240000)) << "python3 (with python3-zeep) did not finish";
    const QString output = QString::fromUtf8(checker.readAll());
    EXPECT_EQ(checker.exitCode(), 0) << output.toStdString();
    expected.sort();
    // Only the checker's summary lines are compared, sorted on both sides so their order does not
    // matter.
    QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                            .filter(QRegularExpression(QStringLiteral(" services=")));
    lines.sort();
    EXPECT_EQ(lines, expected) << output.toStdString();
}
