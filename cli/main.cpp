// livros-fiscais: the command-line front end of the registers library.
#include "contratos_command.h"
#include "demo_data.h"
#include "runtime_directory.h"
#include "sessao_command.h"

#include <QApplication>
#include <QTextStream>
#include <QUrl>
#include <cstdio>
#include <stdexcept>

namespace {

const char usage[] =
    "usage: livros-fiscais COMMAND ...\n"
    "  demo-db (FILE | postgresql://URL) [--documentos N] [--semente S]\n"
    "      creates a host database with the demo data, or with N synthetic documents per book\n"
    "  sessao (FILE | postgresql://URL)\n"
    "      runs the library's session cycle on a host database and prints each step\n"
    "  contratos (--resumo | --wsdl DIR)\n"
    "      the registered service contracts: a summary per module, or one WSDL per interface\n";

int runDemoDb(const QStringList& arguments, QTextStream& out) {
    if (arguments.isEmpty())
        throw std::invalid_argument(usage);
    int documentos = 0;
    quint32 semente = 1;
    for (qsizetype i = 1; i < arguments.size(); i += 2) {
        bool valid = i + 1 < arguments.size();
        const QString value = valid ? arguments.at(i + 1) : QString();
        if (arguments.at(i) == u"--documentos")
            documentos = value.toInt(&valid);
        else if (arguments.at(i) == u"--semente")
            semente = value.toUInt(&valid);
        else
            valid = false;
        if (!valid || documentos < 0)
            throw std::invalid_argument(usage);
    }
    host::createDemoDatabase(arguments.first(), documentos, semente);
    out << "host database created: " << QUrl(arguments.first()).toString(QUrl::RemovePassword)
        << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    host::ensureRuntimeDirectory();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("livros-fiscais"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QApplication::arguments().mid(1);
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    try {
        if (command == u"demo-db")
            return runDemoDb(arguments, out);
        if (command == u"sessao")
            return runSessao(arguments, out);
        if (command == u"contratos")
            return runContratos(arguments, out, err);
        err << usage;
        return 2;
    } catch (const std::invalid_argument& error) {
        err << error.what();
        return 2;
    } catch (const std::exception& error) {
        err << "livros-fiscais: " << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}
